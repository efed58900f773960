#include "framework/skin/command_registry.h"

namespace korvel {

QAction *CommandRegistry::add(const QString &name, const QString &text, std::function<void()> handler,
                              const QKeySequence &shortcut)
{
    QAction *action = actions_.value(name);
    if (!action) {
        action = new QAction(text, this);
        action->setObjectName(name);
        actions_.insert(name, action);
    } else {
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        action->setText(text);
    }
    action->setToolTip(text);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] {
        if (handler)
            handler();
    });
    return action;
}

bool CommandRegistry::trigger(const QString &name) const
{
    QAction *action = actions_.value(name);
    if (!action)
        return false;
    action->trigger();
    return true;
}

QString CommandRegistry::text(const QString &name) const
{
    const QAction *a = action(name);
    return a ? a->text() : QString();
}

}  // namespace korvel
