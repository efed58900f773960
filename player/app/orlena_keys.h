#pragma once
// orlena's keys: the ones users of other players reach for, bound to the commands of the
// program's registry.
#include "framework/skin/command_registry.h"

namespace korvel {

const QList<CommandKeys> &orlenaKeys();

}  // namespace korvel
