/*
 * Keeps one QAction per name, created as the registry's child, and reaches it by name for running,
 * key binding and lookup. Commands must be added before bindKeys, which reports any it cannot
 * find.
 */
#include "framework/skin/command_registry.h"

namespace korvel {

QAction *CommandRegistry::add(const QString &name, const QString &text, std::function<void()> handler)
{
    QAction *action = actions_.value(name);
    if (!action) {
        action = new QAction(text, this);
        action->setObjectName(name);
        actions_.insert(name, action);
    } else {
        // Cuts every connection to triggered, whoever made it; otherwise one trigger would run the
        // old handler as well as the new.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        action->setText(text);
    }
    action->setToolTip(text);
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
    // The result says only that the name is registered: a command with an empty handler also gives
    // true.
    action->trigger();
    return true;
}

QStringList CommandRegistry::bindKeys(const QList<CommandKeys> &table)
{
    QStringList unknown;
    for (const CommandKeys &row : table) {
        QAction *a = action(QString::fromLatin1(row.command));
        if (a)
            a->setShortcuts(row.keys);
        else
            unknown << QString::fromLatin1(row.command);
    }
    return unknown;
}

QString CommandRegistry::text(const QString &name) const
{
    const QAction *a = action(name);
    return a ? a->text() : QString();
}

}  // namespace korvel
