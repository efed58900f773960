/*
 * Lets the test executable act as a writer process that can be killed. startKillWriter launches
 * the same executable with the role, paths and first seq in environment variables; runKillWriter
 * finds them while the application object is being made, loops in writePlayer or writeDvd, and
 * exits before any test runs. Each written value is computed from seq by the killWriter functions,
 * so the parent can compute it again and compare it with what it finds on disk.
 */
#include "tests/support/kill_writer.h"

#include "framework/playlist/playlist_codec.h"
#include "framework/settings/bookmark_slot.h"
#include "framework/settings/settings_store.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdlib>

#include <poll.h>
#include <unistd.h>

namespace korvel::test {

namespace {

const char RoleVar[] = "KORVEL_KILL_WRITER";
const char SettingsVar[] = "KORVEL_KILL_WRITER_SETTINGS";
const char ListVar[] = "KORVEL_KILL_WRITER_LIST";
const char SeqVar[] = "KORVEL_KILL_WRITER_SEQ";

// 3725 gives 01:02:05. Hours are not wrapped at 24.
QString timeTextOf(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// One whole line per write(2): the test may kill the writer at any instant, and what it already
// printed must reach the pipe complete.
void say(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write may take only part of the line, so the rest is sent from done onwards.
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

// The test closes the writer's input to end it between two writes.
bool inputClosed()
{
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // A timeout of 0 keeps the loop from pausing here. An open pipe with nothing in it gives 0,
    // while a closed one counts as ready and its read returns 0.
    if (::poll(&p, 1, 0) <= 0)
        return false;
    char c = 0;
    return ::read(STDIN_FILENO, &c, 1) <= 0;
}

int writePlayer(SettingsStore &store, const QString &list, qint64 seq)
{
    const BookmarkRotation rotation(QString::fromLatin1(PlayerBookmarkApplication));
    for (;; ++seq) {
        // Checked once per seq, so closing the input lets the bookmark, skin and list of the
        // current seq finish first.
        if (inputClosed())
            return 0;
        const int slot = rotation.nextSlot(store);
        // The line is printed only after the write has returned. A kill between the two leaves a
        // write on disk that was never reported, so a reader must allow for one more than the last
        // line says.
        say(store.writeGroup(bookmarkValues(slot, killWriterPlayerBookmark(seq)))
                ? QStringLiteral("b %1 %2").arg(seq).arg(slot)
                : QStringLiteral("x b %1").arg(seq));
        say(store.write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), killWriterSkin(seq))
                ? QStringLiteral("s %1").arg(seq)
                : QStringLiteral("x s %1").arg(seq));
        say(savePlaylistFile(list, killWriterList(seq)) ? QStringLiteral("p %1").arg(seq)
                                                        : QStringLiteral("x p %1").arg(seq));
    }
}

int writeDvd(SettingsStore &store, qint64 seq)
{
    BookmarkRotation rotation(QString::fromLatin1(DvdBookmarkApplication));
    for (;; ++seq) {
        if (inputClosed())
            return 0;
        const int slot = rotation.nextSlot(store);
        // Slot 0 is treated as no slot and reported as a refused write.
        if (slot != 0 && store.writeGroup(dvdBookmarkValues(slot, killWriterDvdBookmark(seq), rotation))) {
            // The rotation is told only about writes that succeeded, and before the next slot is
            // asked for.
            rotation.written(slot);
            say(QStringLiteral("b %1 %2").arg(seq).arg(slot));
        } else {
            say(QStringLiteral("x b %1").arg(seq));
        }
    }
}

// Runs as the application object is made, when every static of the program is in place (the
// store's section names are statics): the writer needs no more of the test program.
void runKillWriter()
{
    // In an ordinary test run the variable is unset and the start goes on as usual.
    const QByteArray role = qgetenv(RoleVar);
    if (role.isEmpty())
        return;
    SettingsStore store(qEnvironmentVariable(SettingsVar));
    const qint64 first = qEnvironmentVariable(SeqVar).toLongLong();
    say(QStringLiteral("ready"));
    const int code = role == "player" ? writePlayer(store, qEnvironmentVariable(ListVar), first) : writeDvd(store, first);
    // Ends the process without returning to the application's constructor, and without running
    // static destructors or exit handlers.
    std::_Exit(code);
}

}  // namespace

// Qt calls the function from the QCoreApplication constructor, so the test program must create an
// application object for the writer to run.
Q_COREAPP_STARTUP_FUNCTION(runKillWriter)

void startKillWriter(QProcess &process, KillWriterRole role, const QString &settingsPath, const QString &listPath,
                     qint64 firstSeq)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(RoleVar), role == KillWriterRole::Player ? QStringLiteral("player") : QStringLiteral("dvd"));
    env.insert(QString::fromLatin1(SettingsVar), settingsPath);
    env.insert(QString::fromLatin1(ListVar), listPath);
    env.insert(QString::fromLatin1(SeqVar), QString::number(firstSeq));
    // No display needed: the application object is made only to reach the writer.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    // Standard output stays readable for the report lines, while error output goes to the parent's
    // own.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {});
}

BookmarkRecord killWriterPlayerBookmark(qint64 seq)
{
    // Seq 65 gives clip-65.mp3, 65.375 and 00:01:05. The fraction .375 is exact in binary, and the
    // path brings in a space and non-ASCII characters.
    return {QStringLiteral("/媒体/kill trials/clip-%1.mp3").arg(seq), double(seq) + 0.375, timeTextOf(seq)};
}

DvdBookmarkRecord killWriterDvdBookmark(qint64 seq)
{
    // Seq 5 gives 00:00:05, 2 and 3. The two numbers repeat every six writes, so the time text
    // tells the writes apart.
    return {timeTextOf(seq), int(1 + seq % 2), int(1 + seq % 3)};
}

QString killWriterSkin(qint64 seq)
{
    // Successive writes always change the value, but it shows only whether seq was odd or even.
    return seq % 2 ? QStringLiteral("morvanj") : QStringLiteral("morvany");
}

QStringList killWriterList(qint64 seq)
{
    QStringList entries;
    // Lengths run from 200 to 499 and drop back, as from seq 299 to 300, so a shorter list also
    // replaces a longer one. Every entry names its seq, which would reveal a mix of two lists.
    const int count = int(200 + seq % 300);
    for (int i = 0; i < count; ++i)
        entries.append(QStringLiteral("/媒体/list-%1/track %2.mp3").arg(seq).arg(i));
    return entries;
}

}  // namespace korvel::test
