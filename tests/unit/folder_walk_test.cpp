// links: korvel_desktop
#include "platform/desktop/folder_walk.h"
#include "platform/desktop/media_search.h"
#include "platform/desktop/audio_disc_root.h"
#include "tests/support/cd_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <memory>
#include <condition_variable>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvel;

namespace {

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

class CollectingSink : public FolderWalk::Sink {
public:
    explicit CollectingSink(QStringList patterns)
    {
        for (const QString &p : patterns)
            patterns_.emplace_back(p);
    }
    const std::vector<WildcardPattern> &patterns() override { return patterns_; }
    void enterFolder(const std::string &folder) override
    {
        folders.push_back(folder);
        if (onFolder)
            onFolder();
    }
    void matches(const std::string &folder, const std::vector<std::string_view> &names) override
    {
        for (const std::string_view n : names)
            paths.push_back(folder + std::string(n));
    }

    std::vector<WildcardPattern> patterns_;
    std::vector<std::string> folders;
    std::vector<std::string> paths;
    std::function<void()> onFolder;
};

// A tree with every case the walk must get right; returns the expected matches of "*.mp3".
QStringList makeTree(const QString &root)
{
    touch(root + "/b.mp3");
    touch(root + "/notes.txt");
    touch(root + "/a/x.mp3");
    touch(root + "/a/B.MP3");
    touch(root + "/a/sub/y.mp3");
    touch(root + "/.hidden/z.mp3");             // folders with a leading dot are not entered
    touch(root + "/folder.mp3/in.mp3");         // a matching folder is listed and entered
    touch(root + "/d/song.txt");
    QDir().mkpath(root + "/c");
    QFile::link(root, root + "/c/loop");         // a loop back to the root: never followed
    QFile::link(root + "/a/x.mp3", root + "/c/link.mp3");  // listed as an entry, not followed
    QFile::link(root + "/a", root + "/c/into-a");
    return {
        root + "/b.mp3",
        root + "/folder.mp3",
        root + "/a/B.MP3",
        root + "/a/x.mp3",
        root + "/a/sub/y.mp3",
        root + "/c/link.mp3",
        root + "/folder.mp3/in.mp3",
    };
}

QStringList toQt(const std::vector<std::string> &v)
{
    QStringList out;
    for (const std::string &s : v)
        out.append(QString::fromStdString(s));
    return out;
}

// Threads of this process started since `before` was taken.
QList<int> newThreads(const QList<int> &before)
{
    QList<int> added;
    for (const int id : test::threadIds())
        if (!before.contains(id))
            added.append(id);
    return added;
}

bool anyOf(const QList<int> &ids, const QList<int> &in)
{
    return std::any_of(ids.begin(), ids.end(), [&](int id) { return in.contains(id); });
}

// An audio disc image whose data file is a FIFO: reading its table of contents blocks in open()
// until something writes, as a drive that does not answer does. It answers (with nothing) when
// the test releases it, or on its own after a long while, so a search that waits for it cannot
// hang the test.
class StuckDisc {
public:
    explicit StuckDisc(const QString &folder) : bin_(folder + "/stuck.bin"), cue_(folder + "/stuck.cue")
    {
        EXPECT_EQ(::mkfifo(QFile::encodeName(bin_).constData(), 0600), 0);
        QFile cue(cue_);
        EXPECT_TRUE(cue.open(QIODevice::WriteOnly));
        cue.write("FILE \"stuck.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
        cue.close();
        touch(folder + "/plain.bin");
        releaser_ = std::thread([this, plain = folder + "/plain.bin"] {
            std::unique_lock lock(mutex_);
            if (!wake_.wait_for(lock, std::chrono::milliseconds(test::kPatientMs), [this] { return release_; }))
                timedOut_ = true;
            // A writer wakes every reader blocked in open(); its close gives them end of file.
            // The file is swapped first, so no later reader blocks on the FIFO.
            const int fd = ::open(QFile::encodeName(bin_).constData(), O_RDWR);
            ::rename(QFile::encodeName(plain).constData(), QFile::encodeName(bin_).constData());
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~StuckDisc() { release(); }

    QString root() const { return AudioDiscRoot::rootOf(cue_); }
    // Whether the disc answered on its own because nobody released it.
    bool timedOut()
    {
        const std::lock_guard lock(mutex_);
        return timedOut_;
    }
    void release()
    {
        {
            const std::lock_guard lock(mutex_);
            release_ = true;
        }
        wake_.notify_all();
        if (releaser_.joinable())
            releaser_.join();
    }

private:
    const QString bin_, cue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool release_ = false;
    bool timedOut_ = false;
    std::thread releaser_;
};

}  // namespace

TEST(FolderWalk, DepthFirstInNameOrderWithoutFollowingLinks)
{
    test::TempDir dir;
    const QStringList expected = makeTree(dir.path());
    std::atomic<bool> stop{false};
    FolderWalk walk(stop);
    CollectingSink sink({QStringLiteral("*.mp3")});
    EXPECT_TRUE(walk.run(dir.path().toStdString(), sink));
    EXPECT_EQ(toQt(sink.paths), expected);
    EXPECT_EQ(sink.folders.front(), dir.path().toStdString() + "/");
    EXPECT_EQ(walk.counts().folders, 6);  // root, a, a/sub, c, d, folder.mp3
}

static int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// The walk keeps its own stack and only the innermost folders open: a tree far deeper than a
// small thread stack allows for a recursive walk, and than the open-folder cap, is walked whole,
// the folders beside the deep branch included (found again through folders closed on the way).
TEST(FolderWalk, ATreeOfAnyDepthIsWalkedWhole)
{
    test::TempDir dir;
    constexpr int Depth = 1900;  // the whole path stays below PATH_MAX, so the tree can be made
    QString deep = dir.path();
    for (int i = 0; i < Depth; ++i)
        deep += QStringLiteral("/d");
    ASSERT_TRUE(QDir().mkpath(deep));
    touch(deep + "/bottom.mp3");
    touch(dir.path() + "/d/e/beside.mp3");  // after the whole branch below d/d
    touch(dir.path() + "/later/after.mp3");

    std::atomic<bool> stop{false};
    FolderWalk walk(stop);
    CollectingSink sink({QStringLiteral("*.mp3")});
    const int before = openDescriptors();
    int mostOpen = before;
    sink.onFolder = [&] {
        if (sink.folders.size() % 50 == 0)
            mostOpen = std::max(mostOpen, openDescriptors());
    };
    bool finished = false;
    std::unique_ptr<QThread> thread(QThread::create([&] { finished = walk.run(dir.path().toStdString(), sink); }));
    thread->setStackSize(256 * 1024);
    thread->start();
    ASSERT_TRUE(thread->wait(120000));
    EXPECT_TRUE(finished);
    EXPECT_EQ(toQt(sink.paths), QStringList({deep + "/bottom.mp3", dir.path() + "/d/e/beside.mp3",
                                             dir.path() + "/later/after.mp3"}));
    EXPECT_EQ(walk.counts().folders, Depth + 3);  // the root, the chain, d/e, later
    EXPECT_EQ(walk.counts().skipped, 0);
    EXPECT_LE(mostOpen - before, int(FolderWalk::OpenFolders) + 2);
}

TEST(FolderWalk, SeveralPatternsAndAStopFromInside)
{
    test::TempDir dir;
    makeTree(dir.path());
    std::atomic<bool> stop{false};
    FolderWalk walk(stop);
    CollectingSink sink({QStringLiteral("*.txt"), QStringLiteral("b.*")});
    EXPECT_TRUE(walk.run(dir.path().toStdString(), sink));
    EXPECT_EQ(toQt(sink.paths), QStringList({dir.path() + "/b.mp3", dir.path() + "/notes.txt",
                                             dir.path() + "/a/B.MP3", dir.path() + "/d/song.txt"}));

    FolderWalk stopped(stop);
    CollectingSink first({QStringLiteral("*")});
    first.onFolder = [&] { stop = true; };
    EXPECT_FALSE(stopped.run(dir.path().toStdString(), first));
    EXPECT_EQ(first.folders.size(), 1u);
    EXPECT_TRUE(first.paths.empty());
}

TEST(FolderWalk, StaysOnItsOwnFileSystem)
{
    // /dev/pts is a file system of its own inside /dev on Linux: its ptmx is not /dev's.
    struct stat dev {}, pts {};
    if (::stat("/dev", &dev) != 0 || ::stat("/dev/pts", &pts) != 0 || dev.st_dev == pts.st_dev
        || !QFile::exists("/dev/pts/ptmx") || !QFile::exists("/dev/ptmx")) {
        GTEST_SKIP() << "needs /dev/pts mounted inside /dev";
    }
    std::atomic<bool> stop{false};
    FolderWalk walk(stop);
    CollectingSink sink({QStringLiteral("ptmx")});
    walk.run("/dev", sink);
    EXPECT_EQ(toQt(sink.paths), QStringList({"/dev/ptmx"}));
}

TEST(FolderWalk, SkipsAFolderItCannotRead)
{
    test::TempDir dir;
    touch(dir.path() + "/locked/secret.mp3");
    touch(dir.path() + "/open/song.mp3");
    ::chmod(QFile::encodeName(dir.path() + "/locked").constData(), 0);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);  // QTemporaryDir makes it 0700

    const auto walkNames = [&] {
        std::atomic<bool> stop{false};
        FolderWalk walk(stop);
        CollectingSink sink({QStringLiteral("*.mp3")});
        walk.run(dir.path().toStdString(), sink);
        std::string joined;
        for (const std::string &p : sink.paths)
            joined += p + "\n";
        return joined + "skipped=" + std::to_string(walk.counts().skipped);
    };
    const std::string expected = dir.path().toStdString() + "/open/song.mp3\nskipped=1";
    if (::geteuid() != 0) {
        EXPECT_EQ(walkNames(), expected);
        return;
    }
    // Root reads every folder whatever its mode: walk as "nobody" in a child process instead.
    for (QString p = dir.path(); p != QLatin1String("/"); p = QFileInfo(p).path()) {
        if (QFileInfo(p).permission(QFile::ExeOther) == false)
            GTEST_SKIP() << "the test folder is not reachable by other users: " << p.toStdString();
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const std::string out = walkNames();
        const ssize_t written = ::write(fds[1], out.data(), out.size());
        ::_exit(written == static_cast<ssize_t>(out.size()) ? 0 : 3);
    }
    ::close(fds[1]);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        got.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(QFile::encodeName(dir.path() + "/locked").constData(), 0755);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(got, expected);
}

TEST(MediaSearch, DeliversEverythingInWalkOrderOnTheUiThread)
{
    test::TempDir one, two;
    QStringList expected = makeTree(one.path());
    touch(two.path() + "/z/last.mp3");
    expected.append(two.path() + "/z/last.mp3");

    MediaSearch search;
    QStringList got;
    bool onUiThread = true;
    QObject::connect(&search, &MediaSearch::found, [&](const QStringList &paths) {
        onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
        got += paths;
    });
    QSignalSpy finished(&search, &MediaSearch::finished);
    ASSERT_TRUE(search.start({one.path() + "/", two.path() + "/"}, {QStringLiteral("*.mp3")}));
    EXPECT_TRUE(search.isRunning());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished.front().front().toBool());
    EXPECT_FALSE(search.isRunning());
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(onUiThread);
}

TEST(MediaSearch, StopsAtOnce)
{
    test::TempDir dir;
    for (int d = 0; d < 200; ++d) {
        for (int f = 0; f < 20; ++f)
            touch(QStringLiteral("%1/d%2/f%3.mp3").arg(dir.path()).arg(d).arg(f));
    }
    MediaSearch search;
    QSignalSpy found(&search, &MediaSearch::found);
    QSignalSpy searching(&search, &MediaSearch::searching);
    QSignalSpy finished(&search, &MediaSearch::finished);
    const QList<int> before = test::threadIds();
    ASSERT_TRUE(search.start({dir.path()}, {QStringLiteral("*.mp3")}));
    const QList<int> worker = newThreads(before);
    EXPECT_TRUE(search.stop());
    // finished(true) comes from stop() itself; nothing of that search arrives after it.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished.front().front().toBool());
    const qsizetype foundAtStop = found.size(), searchingAtStop = searching.size();
    // Whatever the cut-off worker sent is queued by the time it has ended: let it all arrive.
    ASSERT_TRUE(test::pollUntil([&] { return !anyOf(worker, test::threadIds()); }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(found.size(), foundAtStop);
    EXPECT_EQ(searching.size(), searchingAtStop);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(search.stop());

    // A new search after a stop runs to its end.
    ASSERT_TRUE(search.start({dir.path()}, {QStringLiteral("f1?.mp3")}));
    ASSERT_TRUE(finished.wait(10000));
    qsizetype total = 0;
    for (qsizetype i = foundAtStop; i < found.size(); ++i)
        total += found[i].front().toStringList().size();
    EXPECT_EQ(total, 200 * 10);
}

TEST(MediaSearch, AnAudioDiscListsItsTracks)
{
    test::TempDir dir;
    const test::AudioCdImage image = test::makeAudioCdImage(dir.path());
    const QString root = AudioDiscRoot::rootOf(image.cuePath);
    MediaSearch search;
    QStringList got;
    QObject::connect(&search, &MediaSearch::found, [&](const QStringList &paths) { got += paths; });
    QSignalSpy finished(&search, &MediaSearch::finished);
    ASSERT_TRUE(search.start({root}, {QStringLiteral("*2*.cda"), QStringLiteral("*3*.CDA")}));
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(got, QStringList({root + "Track02.cda", root + "Track03.cda"}));
}

TEST(MediaSearch, ADiscThatDoesNotAnswerHoldsUpNeitherStartNorStopNorClose)
{
    test::TempDir dir;
    StuckDisc disc(dir.path());
    touch(dir.path() + "/music/a.mp3");
    {
        MediaSearch search;
        QStringList got;
        QObject::connect(&search, &MediaSearch::found, [&](const QStringList &paths) { got += paths; });
        QSignalSpy finished(&search, &MediaSearch::finished);
        ASSERT_TRUE(search.start({disc.root()}, {QStringLiteral("*.cda")}));
        ASSERT_TRUE(test::pollUntil([] { return test::threadsOpeningFifo().size() == 1; }))
            << "the worker never got stuck on the disc";

        EXPECT_TRUE(search.stop());
        ASSERT_TRUE(search.start({dir.path() + "/music/"}, {QStringLiteral("*.mp3")}));
        EXPECT_FALSE(disc.timedOut()) << "stop() or start() waited for the stuck worker";
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2; }, 10000));
        EXPECT_EQ(finished[0].front().toBool(), true);
        EXPECT_EQ(finished[1].front().toBool(), false);
        EXPECT_EQ(got, QStringList({dir.path() + "/music/a.mp3"}));

        ASSERT_TRUE(search.start({disc.root()}, {QStringLiteral("*.cda")}));
        ASSERT_TRUE(test::pollUntil([] { return test::threadsOpeningFifo().size() == 2; }));
    }
    EXPECT_FALSE(disc.timedOut()) << "the destructor waited for the stuck worker";
    const QList<int> stuck = test::threadsOpeningFifo();
    // The stuck workers go on now; nothing of theirs may reach the search that is gone.
    disc.release();
    ASSERT_TRUE(test::pollUntil([&] { return !anyOf(stuck, test::threadIds()); })) << "the workers never ended";
    QCoreApplication::sendPostedEvents();
}
