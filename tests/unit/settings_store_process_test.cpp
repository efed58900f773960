// The store shared by two programs: rival writers in separate processes, and a writer killed
// in the middle of a write.
#include "framework/settings/ini_document.h"
#include "framework/settings/settings_store.h"
#include "tests/support/child_process.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

using namespace korvel;

namespace {

const QString kApp = QStringLiteral("race");

// args: file, writer name, count. Writes count distinct keys; fails if any write failed.
int writeDistinctKeys(const QStringList &args)
{
    SettingsStore store(args.at(0));
    const int count = args.at(2).toInt();
    int failed = 0;
    for (int j = 0; j < count; ++j) {
        const QString key = args.at(1) + u'_' + QString::number(j);
        if (!store.write(kApp, QStringLiteral("s"), key, QStringLiteral("值 ") + key))
            ++failed;
    }
    std::printf("failed %d\n", failed);
    return failed == 0 ? 0 : 1;
}
KORVEL_TEST_CHILD_MAIN("settings-writer", writeDistinctKeys);

// The value the churning writer writes in its write `round`: lengths that grow and shrink.
QString churnValue(int round)
{
    return QString(100 + (round % 7) * 4000, QChar(u'a' + round % 26));
}

// Where the churning writer stops: a step of one of its writes.
SettingsStore::WriteStep stopStep;
int stopRound = 0;
int writing = 0;

void stopAtChosenStep(SettingsStore::WriteStep step)
{
    if (writing != stopRound || step != stopStep)
        return;
    std::printf("stopped\n");
    std::fflush(stdout);
    for (;;)
        pause();  // until killed
}

// args: file, step, round. Rewrites one key with churnValue(round) until it reaches the step
// of that round's write, then says so and waits to be killed there.
int writeUntilStopped(const QStringList &args)
{
    SettingsStore store(args.at(0));
    stopStep = SettingsStore::WriteStep(args.at(1).toInt());
    stopRound = args.at(2).toInt();
    SettingsStore::setWriteStepHook(stopAtChosenStep);
    for (writing = 0;; ++writing)
        store.write(kApp, QStringLiteral("s"), QStringLiteral("churn"), churnValue(writing));
}
KORVEL_TEST_CHILD_MAIN("settings-churn", writeUntilStopped);

// A bookmark's five keys: written together, so a reader sees all of one round or none.
const QString kGroupKeys[] = {QStringLiteral("tim"), QStringLiteral("file"), QStringLiteral("pfm"),
                              QStringLiteral("didian"), QStringLiteral("shuqian")};

// args: file, rounds. Writes the group with every value set to the round number.
int writeGroups(const QStringList &args)
{
    SettingsStore store(args.at(0));
    const int rounds = args.at(1).toInt();
    for (int round = 1; round <= rounds; ++round) {
        QList<SettingValue> group;
        for (const QString &key : kGroupKeys)
            group.append({kApp, key, QStringLiteral("qz1"), QString::number(round)});
        if (!store.writeGroup(group))
            return 1;
    }
    return 0;
}
KORVEL_TEST_CHILD_MAIN("settings-group-writer", writeGroups);

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(SettingsStoreProcesses, ConcurrentWritersOfDifferentKeysAllLand)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("korvel/settings.ini"));
    constexpr int kWriters = 3;
    constexpr int kEach = 40;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(std::make_unique<QProcess>());
        test::startChild(*writers.back(), QStringLiteral("settings-writer"),
                         {path, QStringLiteral("w%1").arg(w), QString::number(kEach)});
    }
    // This process writes too, while the children run.
    SettingsStore store(path);
    for (int j = 0; j < kEach; ++j)
        EXPECT_TRUE(store.write(kApp, QStringLiteral("s"), QStringLiteral("parent_%1").arg(j), QStringLiteral("p")));
    for (auto &writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(60000));
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardOutput().toStdString();
    }

    QSettings qt(path, QSettings::IniFormat);
    EXPECT_EQ(qt.status(), QSettings::NoError);
    int found = 0;
    for (int w = 0; w < kWriters; ++w) {
        for (int j = 0; j < kEach; ++j) {
            const QString key = QStringLiteral("w%1_%2").arg(w).arg(j);
            found += store.read(kApp, QStringLiteral("s"), key, {}) == QStringLiteral("值 ") + key;
            EXPECT_EQ(qt.value(kApp + QStringLiteral("/s/") + key).toString(), QStringLiteral("值 ") + key);
        }
    }
    EXPECT_EQ(found, kWriters * kEach);
    for (int j = 0; j < kEach; ++j)
        EXPECT_EQ(store.read(kApp, QStringLiteral("s"), QStringLiteral("parent_%1").arg(j), {}), QStringLiteral("p"));
}

TEST(SettingsStoreProcesses, WriterKilledMidWriteLeavesAReadableFile)
{
    using Step = SettingsStore::WriteStep;
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("settings.ini"));
    SettingsStore store(path);
    // Other values that must come through every kill.
    for (int j = 0; j < 60; ++j)
        ASSERT_TRUE(store.write(QStringLiteral("keep"), QStringLiteral("s"), QStringLiteral("k%1").arg(j),
                                QStringLiteral("旧值 %1 ").arg(j).repeated(40)));

    // Killed at each step of a write whose value grows (round 2) and of one whose value shrinks
    // (round 7): until the new file replaced the old, the old value stands whole.
    const Step steps[] = {Step::Locked, Step::TempOpened, Step::HalfWritten, Step::Written, Step::Replaced};
    int trial = 0;
    for (const int round : {2, 7}) {
        for (const Step step : steps) {
            const std::string what = "round " + std::to_string(round) + ", step " + std::to_string(int(step));
            QProcess churn;
            test::startChild(churn, QStringLiteral("settings-churn"),
                             {path, QString::number(int(step)), QString::number(round)});
            ASSERT_TRUE(test::waitForLine(churn, "stopped")) << what;
            churn.kill();  // SIGKILL: no chance to clean up
            ASSERT_TRUE(churn.waitForFinished(10000)) << what;

            const IniDocument doc = IniDocument::parse(fileBytes(path));
            ASSERT_FALSE(doc.hasDamage()) << what;
            for (int j = 0; j < 60; j += 7) {
                EXPECT_EQ(doc.value(QStringLiteral("keep/s/k%1").arg(j)).value_or(QString()),
                          QStringLiteral("旧值 %1 ").arg(j).repeated(40)) << what;
            }
            const QString expected = churnValue(step == Step::Replaced ? round : round - 1);
            EXPECT_EQ(doc.value(kApp + QStringLiteral("/s/churn")).value_or(QString()), expected) << what;

            // The dead writer's lock does not block the next writer.
            EXPECT_TRUE(store.write(QStringLiteral("after"), QStringLiteral("s"), QStringLiteral("trial"),
                                    QString::number(trial)))
                << what;
            ++trial;
        }
    }
    QSettings qt(path, QSettings::IniFormat);
    EXPECT_EQ(qt.status(), QSettings::NoError);
    EXPECT_EQ(qt.value(QStringLiteral("after/s/trial")).toString(), QString::number(trial - 1));
}

TEST(SettingsStoreProcesses, AReaderSeesWholeGroupsOnly)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("settings.ini"));
    const SettingsStore store(path);
    EXPECT_EQ(store.read(kApp, QStringLiteral("tim"), QStringLiteral("qz1"), QStringLiteral("none")), QStringLiteral("none"));

    constexpr int kRounds = 150;
    QProcess writer;
    test::startChild(writer, QStringLiteral("settings-group-writer"), {path, QString::number(kRounds)});
    const QDeadlineTimer deadline(60000);
    bool writerDone = false;
    while (!writerDone) {
        ASSERT_FALSE(deadline.hasExpired()) << "the writer never finished";
        writerDone = writer.waitForFinished(0) || writer.state() == QProcess::NotRunning;
        // One read of the file is one version of it; the store reads key by key.
        const IniDocument doc = IniDocument::parse(fileBytes(path));
        QStringList seen;
        for (const QString &key : kGroupKeys)
            seen << doc.value(kApp + u'/' + key + QStringLiteral("/qz1")).value_or(QStringLiteral("none"));
        ASSERT_EQ(seen.count(seen.first()), seen.size()) << seen.join(u' ').toStdString();
    }
    EXPECT_EQ(writer.exitCode(), 0);

    // The store read before the other program wrote, and sees its last group now.
    for (const QString &key : kGroupKeys)
        EXPECT_EQ(store.read(kApp, key, QStringLiteral("qz1"), {}), QString::number(kRounds)) << key.toStdString();
}
