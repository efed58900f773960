#pragma once
// The registry names of the wall's tool bar commands: "wall" and the button's role ("wallRewind",
// "wallVolumeUp" …). The tool bar's labels name them; the program's capture actions register them.
#include "player/capture/capture_layout.h"

#include <QString>

namespace korvel::capture_commands {

inline QString nameOf(const capture_layout::ToolButton &button)
{
    QString role = QString::fromLatin1(button.role);
    role[0] = role[0].toUpper();
    return QStringLiteral("wall") + role;
}

inline QString nameOf(const char *role)
{
    for (const auto &b : capture_layout::Buttons)
        if (qstrcmp(b.role, role) == 0)
            return nameOf(b);
    return {};
}

}  // namespace korvel::capture_commands
