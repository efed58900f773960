#include "platform/desktop/display_backend.h"

#include <QByteArray>

namespace korvel {

void chooseDisplayBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Our windows repaint the same small areas many times a second (the display strip and the
    // animation) and show every video frame. Through shared memory Qt waits for the server
    // to finish reading an area before painting it again, a round trip per repaint: plain
    // image requests cost both this program and the server less CPU.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace korvel
