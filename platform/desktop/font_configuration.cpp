#include "platform/desktop/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace korvel {

void loadFontConfigurationAhead()
{
    // FcInit loads the configuration and the font caches once per process; fontconfig is
    // thread-safe, and Qt's own later call finds them loaded. Nothing waits for the thread.
    std::thread([] { FcInit(); }).detach();
}

}  // namespace korvel
