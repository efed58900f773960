#pragma once
// One command path: zones, tool-bar labels, menu items and keys that do the same thing call the
// same named command. An unknown name does nothing (a command not built yet).
#include <QHash>
#include <QString>
#include <functional>

namespace korvel {

class CommandTable {
public:
    using Command = std::function<void()>;

    void add(const QString &name, Command command) { commands_.insert(name, std::move(command)); }
    bool has(const QString &name) const { return commands_.contains(name); }
    // Runs the command; returns whether one was there to run.
    bool run(const QString &name) const
    {
        const auto it = commands_.constFind(name);
        if (it == commands_.constEnd() || !*it)
            return false;
        (*it)();
        return true;
    }

private:
    QHash<QString, Command> commands_;
};

}  // namespace korvel
