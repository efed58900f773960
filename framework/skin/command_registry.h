#pragma once
// One command path per program: every command is a QAction kept here by name, with its text,
// tooltip and shortcut. Hot zones, tool-bar labels, menu items and keys name the same command.
#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace korvel {

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Registers a command; its text doubles as the tooltip. A second add of a name replaces the
    // handler of the existing action, so keys and menus bound to it stay valid.
    QAction *add(const QString &name, const QString &text, std::function<void()> handler,
                 const QKeySequence &shortcut = {});

    QAction *action(const QString &name) const { return actions_.value(name); }
    bool has(const QString &name) const { return actions_.contains(name); }
    // Runs the command now; false (and nothing runs) for a name never registered.
    bool trigger(const QString &name) const;
    QStringList names() const { return actions_.keys(); }
    // Every command, for a window that takes their shortcuts (QWidget::addActions).
    QList<QAction *> actions() const { return actions_.values(); }

private:
    QHash<QString, QAction *> actions_;
};

}  // namespace korvel
