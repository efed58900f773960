#pragma once
// One command path per program: every command is a QAction kept here by name, with its text,
// tooltip and shortcut. Hot zones, tool-bar labels, menu items and keys name the same command.
#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace korvel {

// One row of a program's key table: a command and the keys that run it.
struct CommandKeys {
    const char *command;
    QList<QKeySequence> keys;
};

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Registers a command; its text doubles as the tooltip. A second add of a name replaces the
    // handler of the existing action, so keys and menus bound to it stay valid.
    QAction *add(const QString &name, const QString &text, std::function<void()> handler);
    // The same with the name and text as the programs' tables write them: ASCII, UTF-8.
    QAction *add(const char *name, const char *utf8Text, std::function<void()> handler)
    {
        return add(QString::fromLatin1(name), QString::fromUtf8(utf8Text), std::move(handler));
    }

    // Gives the commands of a program's key table their keys; returns the names of the table
    // that name no command (none when the table and the registry agree).
    QStringList bindKeys(const QList<CommandKeys> &table);

    QAction *action(const QString &name) const { return actions_.value(name); }
    bool has(const QString &name) const { return actions_.contains(name); }
    // The command's text ("" for a name never registered).
    QString text(const QString &name) const;
    // Runs the command now; false (and nothing runs) for a name never registered.
    bool trigger(const QString &name) const;
    QStringList names() const { return actions_.keys(); }
    // Every command, for a window that takes their shortcuts (QWidget::addActions).
    QList<QAction *> actions() const { return actions_.values(); }

private:
    QHash<QString, QAction *> actions_;
};

// A handler that acts on a window only while it is loaded: a command never loads a window.
template <class Window, class Act>
std::function<void()> whileLoaded(const QPointer<Window> &window, Act act)
{
    return [&window, act = std::move(act)] {
        if (window)
            act(*window);
    };
}

}  // namespace korvel
