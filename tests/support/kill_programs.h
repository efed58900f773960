#pragma once
// orlena and velmo-dvd side by side on one settings file, for kill trials: each started as a
// person starts it (orlena on a ten-second clip with the first skin's drawer open, velmo-dvd on
// the generated disc with title 1 chosen in the disc menu and paused), a bookmark taken with the
// menu's "添加书签" as a person chooses it, and either program killed and started again.
#include "tests/support/orlena_process.h"

#include <QProcess>
#include <QString>
#include <functional>
#include <string>

namespace korvel::test {

enum class KillProgram { Orlena, VelmoDvd };

class BookmarkingPrograms {
public:
    BookmarkingPrograms();
    ~BookmarkingPrograms();
    BookmarkingPrograms(const BookmarkingPrograms &) = delete;
    BookmarkingPrograms &operator=(const BookmarkingPrograms &) = delete;

    QString settingsFolder() const;  // holds settings.ini
    QString settingsPath() const;
    QString clipPath() const { return clip_; }
    QString runtimeFolder() const;  // XDG_RUNTIME_DIR of both

    // Starts the program and brings it to where a bookmark can be taken; false with `why` set
    // when it did not get there.
    bool start(KillProgram program, std::string *why);
    // Pops up the program's bookmark menu and clicks its "添加书签"; `justBefore` runs between
    // the menu showing and the click, which is sent without waiting for it, so the caller can
    // watch for the write at once. False when no menu came up.
    bool addBookmark(KillProgram program, const std::function<void()> &justBefore = {});
    // SIGKILL, then reaped at once (a dead writer's lock is taken over only once it is gone).
    void kill(KillProgram program);
    qint64 processId(KillProgram program);
    bool isRunning(KillProgram program);

private:
    bool startDvd(std::string *why);

    OrlenaProcess orlena_{OrlenaProcess::Sound::Silent};
    QProcess dvd_;
    PanelWindow dvdWindow_;
    QString clip_;
    QString disc_;
};

}  // namespace korvel::test
