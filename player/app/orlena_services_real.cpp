#include "player/app/orlena_services.h"

#include <QCoreApplication>

namespace korvel {

OrlenaServices OrlenaServices::real()
{
    OrlenaServices s;
    s.endProcess = [] { QCoreApplication::exit(0); };
    return s;
}

}  // namespace korvel
