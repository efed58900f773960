// links: korvel_kill_support
// Kill trials: one program killed with SIGKILL at a random moment while it writes bookmarks, the
// skin choice and a play-list file, 100 times, while the other one runs and writes bookmarks of
// its own into the same settings file. After every kill the file parses; every value written
// before the kill is there as written; the write cut short is there whole or not at all; the
// other program's values are all there; nothing left behind stops the next start; and the killed
// program starts again and writes.
//
// Most trials kill stand-ins that run the programs' own store and list code in a tight loop, so
// most kills land inside a write; the others kill the real programs just after they took the
// settings lock for a bookmark chosen in their own menus. The moments come from a seeded
// generator: the seed is printed, and KORVEL_KILL_SEED=<seed> replays it.
#include "dvd/tables/dvd_zone_table.h"
#include "framework/playlist/playlist_codec.h"
#include "framework/settings/bookmark_record.h"
#include "framework/settings/bookmark_slot.h"
#include "framework/settings/dvd_bookmark_record.h"
#include "framework/settings/ini_document.h"
#include "platform/desktop/single_instance.h"
#include "player/panel/panel_layout.h"
#include "player/tables/panel_zone_tables.h"
#include "tests/support/dvd_fixture.h"
#include "tests/support/kill_programs.h"
#include "tests/support/kill_watch.h"
#include "tests/support/kill_writer.h"
#include "tests/support/orlena_process.h"
#include "tests/support/popup_menu.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

using namespace korvel;
using test::KillWriterRole;

namespace {

constexpr int WriterTrials = 90;
constexpr int ProgramTrials = 10;  // 100 in all

quint32 trialSeed()
{
    static const quint32 seed = [] {
        bool fixed = false;
        const quint32 given = qEnvironmentVariable("KORVEL_KILL_SEED").toUInt(&fixed);
        const quint32 s = fixed ? given : QRandomGenerator::system()->generate();
        std::printf("kill trials: seed %u (replay with KORVEL_KILL_SEED=%u)\n", s, s);
        std::fflush(stdout);
        return s;
    }();
    return seed;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString keyPath(const SettingValue &v)
{
    return v.application + u'/' + v.section + u'/' + v.key;
}

QString application(KillWriterRole role)
{
    return QString::fromLatin1(role == KillWriterRole::Player ? PlayerBookmarkApplication : DvdBookmarkApplication);
}

const char *roleName(KillWriterRole role)
{
    return role == KillWriterRole::Player ? "player" : "dvd";
}

// The group a stand-in writes for a bookmark: the slot's values, then the counter naming it.
QList<SettingValue> bookmarkGroup(KillWriterRole role, int slot, qint64 seq)
{
    if (role == KillWriterRole::Player)
        return bookmarkValues(slot, test::killWriterPlayerBookmark(seq));
    return dvdBookmarkValues(slot, test::killWriterDvdBookmark(seq), BookmarkRotation(application(role)));
}

QString counterPath(KillWriterRole role)
{
    return application(role) + QStringLiteral("/shuqian/qz");
}

const QString SkinPath = QStringLiteral("morvan/s/qzs");

// What is known to be stored for one stand-in: what it acknowledged, across all its runs.
struct StoredState {
    KillWriterRole role;
    QMap<int, qint64> filled;  // slot -> seq of the bookmark in it
    int counter = 0;          // the slot written last
    std::optional<qint64> skin;
    std::optional<qint64> list;
};

// Whether slot `slot` holds the bookmark of `seq` (every value but the counter), or nothing at
// all when `seq` is none.
bool slotHolds(const IniDocument &doc, KillWriterRole role, int slot, std::optional<qint64> seq)
{
    QList<SettingValue> group = bookmarkGroup(role, slot, seq.value_or(0));
    group.removeLast();
    for (const SettingValue &v : group) {
        const std::optional<QString> stored = doc.value(keyPath(v));
        if (seq ? stored != v.value : stored.has_value())
            return false;
    }
    return true;
}

std::optional<QString> counterText(int counter)
{
    return counter == 0 ? std::nullopt : std::optional<QString>(QString::number(counter));
}

// One write a stand-in had begun and not acknowledged when it was killed.
struct Pending {
    char kind;  // 'b', 's' or 'p'
    qint64 seq;
};

// One run of a stand-in: reads its acknowledgements as they come and keeps `state` up to date.
class WriterRun {
public:
    WriterRun(StoredState &state, const QString &settings, const QString &list, qint64 firstSeq)
        : state_(state), first_(firstSeq)
    {
        test::startKillWriter(process_, state.role, settings, list, firstSeq);
    }
    ~WriterRun()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    QProcess &process() { return process_; }
    bool ready() const { return ready_; }
    int acks() const { return acks_; }
    int bookmarks() const { return bookmarks_; }
    const QStringList &refused() const { return refused_; }

    // Reads what the stand-in printed, waiting up to `waitMs` for more.
    void pump(int waitMs)
    {
        // In Starting too: only a wait lets QProcess see that the stand-in has started.
        if (process_.bytesAvailable() == 0 && process_.state() != QProcess::NotRunning)
            process_.waitForReadyRead(waitMs);
        while (process_.canReadLine())
            take(QString::fromUtf8(process_.readLine()).trimmed());
    }
    // After the process ended: the rest of what it printed (a killed one's last line may be cut).
    void finish()
    {
        while (process_.canReadLine())
            take(QString::fromUtf8(process_.readLine()).trimmed());
    }

    // The write that was under way: the one after the last acknowledged, in the stand-in's order.
    Pending pending() const
    {
        if (!lastKind_)
            return {'b', first_};
        if (state_.role == KillWriterRole::Dvd)
            return {'b', lastSeq_ + 1};
        switch (lastKind_) {
        case 'b':
            return {'s', lastSeq_};
        case 's':
            return {'p', lastSeq_};
        default:
            return {'b', lastSeq_ + 1};
        }
    }

private:
    void take(const QString &line)
    {
        const QStringList f = line.split(u' ');
        if (line == QLatin1String("ready")) {
            ready_ = true;
            return;
        }
        if (f.size() >= 3 && f[0] == QLatin1String("x")) {
            refused_.append(line);
            lastKind_ = f[1].at(0).toLatin1();
            lastSeq_ = f[2].toLongLong();
            return;
        }
        if (f.size() < 2)
            return;
        lastKind_ = f[0].at(0).toLatin1();
        lastSeq_ = f[1].toLongLong();
        ++acks_;
        if (lastKind_ == 'b' && f.size() >= 3) {
            const int slot = f[2].toInt();
            state_.filled[slot] = lastSeq_;
            state_.counter = slot;
            ++bookmarks_;
        } else if (lastKind_ == 's') {
            state_.skin = lastSeq_;
        } else if (lastKind_ == 'p') {
            state_.list = lastSeq_;
        }
    }

    StoredState &state_;
    qint64 first_;
    QProcess process_;
    bool ready_ = false;
    int acks_ = 0;
    int bookmarks_ = 0;
    char lastKind_ = 0;
    qint64 lastSeq_ = 0;
    QStringList refused_;
};

// Compares what is stored for `state.role` with what it acknowledged. A `pending` write may be
// there whole instead of the value it replaces; when it is, `state` takes it in. Returns whether
// the pending write landed; every difference is a failure that names `trial`.
bool checkStored(const IniDocument &doc, const QString &listPath, StoredState &state,
                 std::optional<Pending> pending, const std::string &trial)
{
    const KillWriterRole role = state.role;
    const std::string who = trial + ", " + roleName(role) + " values";
    bool landed = false;
    int pendingSlot = 0;
    if (pending && pending->kind == 'b') {
        pendingSlot = bookmarkSlotAfter(state.counter);
        const bool newSlot = slotHolds(doc, role, pendingSlot, pending->seq);
        const bool newCounter = doc.value(counterPath(role)) == counterText(pendingSlot);
        EXPECT_EQ(newSlot, newCounter) << who << ": half of bookmark " << pending->seq << " in slot " << pendingSlot
                                       << " landed";
        landed = newSlot && newCounter;
        if (landed) {
            state.filled[pendingSlot] = pending->seq;
            state.counter = pendingSlot;
        }
    }
    for (int slot = 1; slot <= 10; ++slot) {
        if (landed && slot == pendingSlot)
            continue;
        const std::optional<qint64> seq = state.filled.contains(slot) ? std::optional(state.filled[slot]) : std::nullopt;
        EXPECT_TRUE(slotHolds(doc, role, slot, seq))
            << who << ": slot " << slot << " should hold bookmark " << (seq ? std::to_string(*seq) : "none");
    }
    EXPECT_EQ(doc.value(counterPath(role)), counterText(state.counter)) << who << ": bookmark counter";
    if (role != KillWriterRole::Player)
        return landed;

    const std::optional<QString> skin = doc.value(SkinPath);
    if (pending && pending->kind == 's' && skin == test::killWriterSkin(pending->seq)) {
        landed = true;
        state.skin = pending->seq;
    }
    EXPECT_EQ(skin, state.skin ? std::optional(test::killWriterSkin(*state.skin)) : std::nullopt) << who << ": skin";

    const bool listExists = QFileInfo::exists(listPath);
    const QByteArray list = fileBytes(listPath);
    if (pending && pending->kind == 'p' && listExists && list == encodePlaylist(test::killWriterList(pending->seq))) {
        landed = true;
        state.list = pending->seq;
    }
    if (state.list) {
        EXPECT_TRUE(list == encodePlaylist(test::killWriterList(*state.list)))
            << who << ": the list file is not list " << *state.list << " (" << list.size() << " bytes, "
            << decodePlaylist(list).size() << " entries)";
    } else {
        EXPECT_FALSE(listExists) << who << ": a list file nobody finished writing";
    }
    return landed;
}

// Temporary names QSaveFile gives a file while writing it: "<name>.XXXXXX".
bool isTemporaryOf(const QString &name, const QString &target)
{
    return name.size() == target.size() + 7 && name.startsWith(target + u'.');
}

struct Leftovers {
    int temporaries = 0;  // complete copies left between writing and renaming
};

// The folder holds `target` and, after a kill, its lock files; a temporary copy left by a kill
// between naming it and renaming it over the target must be complete. Anything else (a copy of a
// damaged file, a half file) is a failure. Temporary copies are removed, as a user may.
void checkFolder(const QString &folder, const QString &target, const QStringList &allowed, Leftovers &left,
                 const std::function<bool(const QByteArray &)> &complete, const std::string &trial)
{
    for (const QString &name : test::unexpectedFiles(folder, QStringList(allowed) << target)) {
        const QString path = folder + u'/' + name;
        if (isTemporaryOf(name, target)) {
            EXPECT_TRUE(complete(fileBytes(path))) << trial << ": a half-written " << name.toStdString() << " left";
            ++left.temporaries;
            QFile::remove(path);
            continue;
        }
        ADD_FAILURE() << trial << ": " << name.toStdString() << " left in " << folder.toStdString();
    }
}

bool parsesClean(const QByteArray &bytes)
{
    return !IniDocument::parse(bytes).hasDamage();
}

}  // namespace

// The stand-ins: the player's writes (bookmark group, skin value, list file) and the DVD
// program's (bookmark group) in loops, one of them killed after a random number of writes plus a
// random fraction of one, the other writing on through the kill and after it.
TEST(KillTrials, StandInsKilledWhileWritingLoseNothing)
{
    QRandomGenerator rng(trialSeed());
    test::TempDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.file(QStringLiteral("korvel"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString settings = folder + QStringLiteral("/settings.ini");
    const QString lists = dir.file(QStringLiteral("lists"));
    ASSERT_TRUE(QDir().mkpath(lists));
    const QString list = lists + QStringLiteral("/kill.plf");
    const QString lock = settings + QStringLiteral(".lock");

    StoredState player{KillWriterRole::Player, {}, 0, {}, {}};
    StoredState dvd{KillWriterRole::Dvd, {}, 0, {}, {}};
    int kills = 0, heldLock = 0, cutShortLanded = 0;
    QMap<char, int> cutIn;  // kills per kind of write under way: bookmark, skin, list
    Leftovers left;
    QElapsedTimer spent;
    spent.start();

    for (int trial = 1; trial <= WriterTrials; ++trial) {
        const bool killPlayer = trial % 2 == 1;
        StoredState &victimState = killPlayer ? player : dvd;
        StoredState &survivorState = killPlayer ? dvd : player;
        const int acksBeforeKill = int(rng.bounded(1, 16));
        const int extraMicros = int(rng.bounded(10000));
        const std::string what = "trial " + std::to_string(trial) + " (seed " + std::to_string(trialSeed()) +
                                 ", " + roleName(victimState.role) + " killed after " +
                                 std::to_string(acksBeforeKill) + " writes + " + std::to_string(extraMicros) + " us)";

        // Seqs never repeat, so every value tells which write made it.
        WriterRun survivor(survivorState, settings, list, qint64(trial) * 1000000);
        WriterRun victim(victimState, settings, list, qint64(trial) * 1000000 + 500000);
        const QDeadlineTimer started(30000);
        while ((victim.acks() < acksBeforeKill || survivor.acks() < 1) && !started.hasExpired() &&
               victim.process().state() != QProcess::NotRunning && survivor.process().state() != QProcess::NotRunning) {
            victim.pump(5);
            survivor.pump(1);
        }
        ASSERT_GE(victim.acks(), acksBeforeKill) << what << ": the killed stand-in did not write (its start failed?)";
        ASSERT_GE(survivor.acks(), 1) << what << ": the other stand-in did not write";

        test::pauseMicros(extraMicros);
        const qint64 victimPid = victim.process().processId();
        victim.process().kill();
        // Reaped at once: a dead writer's lock is taken over only once its process is gone.
        ASSERT_TRUE(victim.process().waitForFinished(10000)) << what;
        ++kills;
        if (test::lockHolder(lock) == victimPid)
            ++heldLock;
        victim.finish();

        // The other one writes on past the dead writer's lock, then ends between two writes.
        survivor.pump(0);
        const int before = survivor.bookmarks();
        const QDeadlineTimer onward(20000);
        while (survivor.bookmarks() < before + 3 && !onward.hasExpired() &&
               survivor.process().state() != QProcess::NotRunning)
            survivor.pump(50);
        EXPECT_GE(survivor.bookmarks(), before + 3) << what << ": the other stand-in stopped writing after the kill";
        survivor.process().closeWriteChannel();
        EXPECT_TRUE(survivor.process().waitForFinished(20000)) << what;
        EXPECT_EQ(survivor.process().exitStatus(), QProcess::NormalExit) << what;
        survivor.finish();

        EXPECT_TRUE(victim.refused().isEmpty()) << what << ": " << victim.refused().join(u", ").toStdString();
        EXPECT_TRUE(survivor.refused().isEmpty()) << what << ": " << survivor.refused().join(u", ").toStdString();

        const QByteArray bytes = fileBytes(settings);
        ASSERT_TRUE(parsesClean(bytes)) << what << ": the settings file does not parse:\n" << bytes.toStdString();
        const IniDocument doc = IniDocument::parse(bytes);
        ++cutIn[victim.pending().kind];
        if (checkStored(doc, list, victimState, victim.pending(), what))
            ++cutShortLanded;
        checkStored(doc, list, survivorState, std::nullopt, what);
        checkFolder(folder, QStringLiteral("settings.ini"),
                    {QStringLiteral("settings.ini.lock"), QStringLiteral("settings.ini.lock.rmlock")}, left,
                    parsesClean, what);
        checkFolder(lists, QStringLiteral("kill.plf"), {}, left,
                    [](const QByteArray &b) { return encodePlaylist(decodePlaylist(b)) == b; }, what);
        if (HasFailure())
            break;  // later trials would start from a state already wrong
    }

    // Each program's next start after its last kill writes as before.
    for (StoredState *state : {&player, &dvd}) {
        WriterRun again(*state, settings, list, qint64(WriterTrials + 1) * 1000000);
        const QDeadlineTimer deadline(20000);
        while (again.bookmarks() < 2 && !deadline.hasExpired() && again.process().state() != QProcess::NotRunning)
            again.pump(50);
        EXPECT_GE(again.bookmarks(), 2) << roleName(state->role) << " does not write after its last kill";
        again.process().closeWriteChannel();
        EXPECT_TRUE(again.process().waitForFinished(20000));
        again.finish();
        const IniDocument doc = IniDocument::parse(fileBytes(settings));
        checkStored(doc, list, player, std::nullopt, "after the trials");
        checkStored(doc, list, dvd, std::nullopt, "after the trials");
    }

    std::printf("kill trials, stand-ins: %d kills (%d in a bookmark, %d in a skin, %d in a list write), %d while the "
                "killed one held the settings lock, %d cut-short writes found whole, %d complete temporary copies "
                "left, %.1f s\n",
                kills, cutIn.value('b'), cutIn.value('s'), cutIn.value('p'), heldLock, cutShortLanded,
                left.temporaries, spent.elapsed() / 1000.0);
}

namespace {

using test::KillProgram;

const char *programName(KillProgram p)
{
    return p == KillProgram::Orlena ? "orlena" : "velmo-dvd";
}

QString programApplication(KillProgram p)
{
    return QString::fromLatin1(p == KillProgram::Orlena ? PlayerBookmarkApplication : DvdBookmarkApplication);
}

// The sections of one bookmark slot of each program (the counter aside).
QStringList slotSections(KillProgram p)
{
    if (p == KillProgram::Orlena)
        return {QStringLiteral("pfm"), QStringLiteral("didian"), QStringLiteral("tim"), QStringLiteral("file")};
    return {QStringLiteral("dvdfm"), QStringLiteral("dvdbt"), QStringLiteral("dvdzj")};
}

QString slotPath(KillProgram p, const QString &section, int slot)
{
    return programApplication(p) + u'/' + section + u'/' + bookmarkSlotKey(slot);
}

QString programCounterPath(KillProgram p)
{
    return programApplication(p) + QStringLiteral("/shuqian/qz");
}

// Every value a program's bookmarks keep, as stored (none: absent).
using Snapshot = QMap<QString, std::optional<QString>>;

Snapshot snapshotOf(const IniDocument &doc, KillProgram p)
{
    Snapshot s;
    s[programCounterPath(p)] = doc.value(programCounterPath(p));
    for (int slot = 1; slot <= 10; ++slot)
        for (const QString &section : slotSections(p))
            s[slotPath(p, section, slot)] = doc.value(slotPath(p, section, slot));
    return s;
}

int storedCounter(const Snapshot &s, KillProgram p)
{
    return s.value(programCounterPath(p)).value_or(QStringLiteral("0")).toInt();
}

std::string describe(const Snapshot &before, const Snapshot &after)
{
    std::string out;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            out += "\n  " + it.key().toStdString() + ": " + before.value(it.key()).value_or(QStringLiteral("(none)")).toStdString() +
                   " -> " + it.value().value_or(QStringLiteral("(none)")).toStdString();
    return out.empty() ? "\n  (no change)" : out;
}

// Whether slot `slot` holds a whole bookmark the program could have taken here: orlena on its
// clip, velmo-dvd in title 1 of the generated disc.
bool plausibleBookmark(const Snapshot &s, KillProgram p, int slot, const QString &clip)
{
    const auto value = [&](const char *section) { return s.value(slotPath(p, QString::fromLatin1(section), slot)); };
    if (p == KillProgram::Orlena) {
        bool number = false;
        const double at = value("didian").value_or(QString()).toDouble(&number);
        return value("pfm") == clip && value("file") == QStringLiteral("seconds.mp3") && value("tim").has_value() &&
               value("tim") != QStringLiteral("0") && number && at >= 0 && at <= 11;
    }
    const QString time = value("dvdfm").value_or(QString());
    return time.size() >= 8 && time.at(2) == u':' && time.at(5) == u':' && value("dvdbt") == QStringLiteral("1") &&
           (value("dvdzj") == QStringLiteral("1") || value("dvdzj") == QStringLiteral("2"));
}

// Whether `after` is `before` with one more whole bookmark of the program (true), or `before`
// unchanged (false); anything else is a failure naming `what`.
bool oneBookmarkOrNone(const Snapshot &before, const Snapshot &after, KillProgram p, const QString &clip,
                       const std::string &what)
{
    if (after == before)
        return false;
    const int slot = bookmarkSlotAfter(storedCounter(before, p));
    Snapshot expected = before;
    for (const QString &section : slotSections(p))
        expected[slotPath(p, section, slot)] = after.value(slotPath(p, section, slot));
    expected[programCounterPath(p)] = QString::number(slot);
    EXPECT_TRUE(after == expected && plausibleBookmark(after, p, slot, clip))
        << what << ": " << programName(p) << "'s values are neither as before nor one whole bookmark more in slot "
        << slot << ":" << describe(before, after);
    return true;
}

}  // namespace

// The real programs: a bookmark chosen in one program's menu, that program killed at a random
// moment of the write (a random part of the time the settings lock is held, counted from when
// the lock appears), the other program running with bookmarks of its own; then the killed one is
// started again and both take a bookmark.
TEST(KillTrials, ProgramsKilledWhileWritingABookmarkLoseNothing)
{
    QRandomGenerator rng(trialSeed() ^ 0x9e3779b9u);
    test::BookmarkingPrograms programs;
    const QString folder = programs.settingsFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString settings = programs.settingsPath();
    const QString lock = settings + QStringLiteral(".lock");
    test::FolderWatch watch(folder);
    ASSERT_TRUE(watch.isValid());
    std::string why;
    ASSERT_TRUE(programs.start(KillProgram::Orlena, &why)) << why;
    ASSERT_TRUE(programs.start(KillProgram::VelmoDvd, &why)) << why;

    const auto storedDoc = [&] { return IniDocument::parse(fileBytes(settings)); };
    QMap<KillProgram, Snapshot> known{{KillProgram::Orlena, snapshotOf(storedDoc(), KillProgram::Orlena)},
                                      {KillProgram::VelmoDvd, snapshotOf(storedDoc(), KillProgram::VelmoDvd)}};
    qint64 longestHoldUs = 0;
    // A bookmark taken and let be: it lands whole in the next slot, the other program's values stay.
    const auto addBookmark = [&](KillProgram p, const std::string &what) {
        const KillProgram other = p == KillProgram::Orlena ? KillProgram::VelmoDvd : KillProgram::Orlena;
        const int slot = bookmarkSlotAfter(storedCounter(known[p], p));
        ASSERT_TRUE(programs.addBookmark(p, [&] { watch.drain(); })) << what << ": no " << programName(p) << " bookmark menu";
        if (watch.waitForCreated(QStringLiteral("settings.ini.lock"), 10000)) {
            QElapsedTimer held;
            held.start();
            if (watch.waitForRemoved(QStringLiteral("settings.ini.lock"), 5000))
                longestHoldUs = std::max(longestHoldUs, held.nsecsElapsed() / 1000);
        }
        const QDeadlineTimer deadline(10000);
        while (storedCounter(snapshotOf(storedDoc(), p), p) != slot && !deadline.hasExpired())
            watch.waitForCreated(QStringLiteral("settings.ini"), 200);
        const QByteArray bytes = fileBytes(settings);
        ASSERT_TRUE(parsesClean(bytes)) << what << ":\n" << bytes.toStdString();
        const Snapshot now = snapshotOf(IniDocument::parse(bytes), p);
        ASSERT_EQ(storedCounter(now, p), slot) << what << ": " << programName(p) << "'s bookmark did not land";
        EXPECT_TRUE(plausibleBookmark(now, p, slot, programs.clipPath())) << what << describe(known[p], now);
        EXPECT_EQ(snapshotOf(IniDocument::parse(bytes), other), known[other]) << what << ": the other program's values changed";
        known[p] = now;
    };
    addBookmark(KillProgram::Orlena, "first orlena bookmark");
    addBookmark(KillProgram::VelmoDvd, "first velmo-dvd bookmark");
    ASSERT_FALSE(HasFailure());

    int kills = 0, heldLock = 0, landed = 0;
    Leftovers left;
    for (int trial = 1; trial <= ProgramTrials; ++trial) {
        const KillProgram victim = trial % 2 == 1 ? KillProgram::Orlena : KillProgram::VelmoDvd;
        const KillProgram other = victim == KillProgram::Orlena ? KillProgram::VelmoDvd : KillProgram::Orlena;
        const int delayUs = int(rng.bounded(quint32(std::max<qint64>(longestHoldUs * 3 / 2, 500))));
        const std::string what = "program trial " + std::to_string(trial) + " (seed " + std::to_string(trialSeed()) +
                                 ", " + programName(victim) + " killed " + std::to_string(delayUs) +
                                 " us after taking the lock)";

        const qint64 pid = programs.processId(victim);
        ASSERT_TRUE(programs.addBookmark(victim, [&] { watch.drain(); })) << what << ": no bookmark menu";
        const bool locked = watch.waitForCreated(QStringLiteral("settings.ini.lock"), 10000);
        test::pauseMicros(delayUs);
        programs.kill(victim);
        ++kills;
        EXPECT_TRUE(locked) << what << ": the program never took the settings lock";
        if (test::lockHolder(lock) == pid)
            ++heldLock;

        const QByteArray bytes = fileBytes(settings);
        ASSERT_TRUE(parsesClean(bytes)) << what << ": the settings file does not parse:\n" << bytes.toStdString();
        const IniDocument doc = IniDocument::parse(bytes);
        EXPECT_EQ(snapshotOf(doc, other), known[other]) << what << ": the other program's values changed";
        const Snapshot after = snapshotOf(doc, victim);
        if (oneBookmarkOrNone(known[victim], after, victim, programs.clipPath(), what))
            ++landed;
        known[victim] = after;
        checkFolder(folder, QStringLiteral("settings.ini"),
                    {QStringLiteral("settings.ini.lock"), QStringLiteral("settings.ini.lock.rmlock")}, left,
                    parsesClean, what);

        // The killed program starts again; the other writes past the dead one's lock, then the
        // restarted one writes too.
        ASSERT_TRUE(programs.start(victim, &why)) << what << ": " << why;
        addBookmark(other, what + ", the other program's next bookmark");
        addBookmark(victim, what + ", the next bookmark after the restart");
        if (HasFailure())
            break;
    }
    std::printf("kill trials, programs: %d kills, %d while the killed one held the settings lock, %d cut-short "
                "bookmarks found whole, %d complete temporary copies left, lock held up to %lld us\n",
                kills, heldLock, landed, left.temporaries, static_cast<long long>(longestHoldUs));
}

// A program killed between creating its single-instance lock and writing its process id into it
// leaves that lock empty (a moment too short for the trials above to hit): its next start must
// not take the empty lock for a running copy and end.
TEST(KillTrials, ProgramsKilledAsTheyTookTheirInstanceLockStartAgain)
{
    test::BookmarkingPrograms programs;
    for (const auto &[program, name] :
         {std::pair{KillProgram::Orlena, "orlena"}, std::pair{KillProgram::VelmoDvd, "velmo-dvd"}}) {
        // Where the program looks for its lock, given the runtime folder it runs with.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(programs.runtimeFolder()));
        const QString lock = SingleInstance::lockPath(QString::fromLatin1(name));
        qputenv("XDG_RUNTIME_DIR", runtime);

        QFile left(lock);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly)) << lock.toStdString();
        ASSERT_TRUE(left.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        left.close();
        std::string why;
        EXPECT_TRUE(programs.start(program, &why)) << name << " with an empty lock left: " << why;
        programs.kill(program);
    }
}
