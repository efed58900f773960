#include "framework/settings/settings_store.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QSettings>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace korvel;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList corruptCopies(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral("settings.ini.corrupt-*")}, QDir::Files);
}

// Texts that break naive INI writers: separators, escapes, edges, other scripts, control bytes.
const QString kTexts[] = {
    QString(),
    QStringLiteral("morvanj"),
    QStringLiteral("line1\nline2\r\nline3"),
    QStringLiteral("a=b"),
    QStringLiteral("[morvan]"),
    QStringLiteral("; not a comment"),
    QStringLiteral("# hash"),
    QStringLiteral("C:\\Media\\a.mp4"),
    QStringLiteral("trailing backslash\\"),
    QStringLiteral("\"quoted\" and 'single'"),
    QStringLiteral("  leading and trailing  "),
    QStringLiteral(" "),
    QStringLiteral("\ttab\t"),
    QStringLiteral("/home/用户/影片/第一集.mp4"),
    QStringLiteral("@at start"),
    QStringLiteral("@@"),
    QStringLiteral("@String(x)"),
    QStringLiteral("comma, list, 3"),
    QStringLiteral("bell\x07 del\x7f esc\x1b"),
    QStringLiteral("\\x41 is not A"),
    QStringLiteral("emoji \U0001F600 end"),
    QString(QChar(0)) + QStringLiteral("1f after a NUL"),
    QStringLiteral("\x01" "abc"),
    QStringLiteral("%U4E2D %41"),
    QStringLiteral("12.5"),
};

}  // namespace

TEST(SettingsStore, AnyTextRoundTripsThroughUsAndThroughQSettings)
{
    test::TempDir dir;
    const SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    int i = 0;
    for (const QString &text : kTexts)
        ASSERT_TRUE(store.write(QStringLiteral("rt"), QStringLiteral("s"), QString::number(i++), text));

    // Every earlier value survived the later writes.
    QSettings qt(store.path(), QSettings::IniFormat);
    i = 0;
    for (const QString &text : kTexts) {
        const QString key = QString::number(i++);
        EXPECT_EQ(store.read(QStringLiteral("rt"), QStringLiteral("s"), key, QStringLiteral("absent")), text)
            << key.toStdString();
        EXPECT_EQ(qt.value(QStringLiteral("rt/s/") + key).toString(), text) << key.toStdString();
    }
    EXPECT_EQ(qt.status(), QSettings::NoError);
}

TEST(SettingsStore, WritesTheLayoutQSettingsWrites)
{
    test::TempDir dir;
    const SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    ASSERT_TRUE(store.write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvanj")));
    ASSERT_TRUE(store.write(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz1"), QStringLiteral("01:15")));
    ASSERT_TRUE(store.write(QStringLiteral("sqs"), QStringLiteral("file"), QStringLiteral("qz1"), QStringLiteral("片 1.mp4")));
    ASSERT_TRUE(store.write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvany")));
    ASSERT_TRUE(store.write(QStringLiteral("General"), QStringLiteral("a b"), QStringLiteral("键"), QStringLiteral("x;y")));

    EXPECT_EQ(fileBytes(store.path()),
              QByteArray("[morvan]\n"
                         "s\\qzs=morvany\n"
                         "\n"
                         "[sqs]\n"
                         "tim\\qz1=01:15\n"
                         "file\\qz1=\xe7\x89\x87 1.mp4\n"
                         "\n"
                         "[%General]\n"
                         "a%20b\\%U952E=\"x;y\"\n"));

    QSettings qt(store.path(), QSettings::IniFormat);
    EXPECT_EQ(qt.value(QStringLiteral("General/a b/键")).toString(), QStringLiteral("x;y"));
    EXPECT_EQ(qt.value(QStringLiteral("sqs/file/qz1")).toString(), QStringLiteral("片 1.mp4"));
}

TEST(SettingsStore, ReadsWhatQSettingsWrote)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("settings.ini"));
    {
        QSettings qt(path, QSettings::IniFormat);
        int i = 0;
        for (const QString &text : kTexts)
            qt.setValue(QStringLiteral("节 1/键/") + QString::number(i++), text);
        qt.setValue(QStringLiteral("morvan/s/qzs"), QStringLiteral("morvanj"));
        qt.setValue(QStringLiteral("General/s/k"), QStringLiteral("general app"));
    }
    const SettingsStore store(path);
    int i = 0;
    for (const QString &text : kTexts) {
        const QString key = QString::number(i++);
        EXPECT_EQ(store.read(QStringLiteral("节 1"), QStringLiteral("键"), key, QStringLiteral("absent")), text)
            << key.toStdString();
    }
    EXPECT_EQ(store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), {}), QStringLiteral("morvanj"));
    EXPECT_EQ(store.read(QStringLiteral("General"), QStringLiteral("s"), QStringLiteral("k"), {}), QStringLiteral("general app"));
}

TEST(SettingsStore, ReadsHandEditedLinesAsQSettingsDoes)
{
    // Each file is what a person might leave after editing by hand.
    const char *files[] = {
        "[morvan]\ns\\qzs = morvanj   \n",
        "[morvan]\r\ns\\qzs=morvanj\r\n",
        "\xef\xbb\xbf[morvan]\ns\\qzs=morvanj\n",
        "; comment\n[morvan]\n; s\\qzs=commented\ns\\qzs=morvanj ; trailing comment\n",
        "[morvan]\ns\\qzs=\"a;b\"\n",
        "[morvan]\ns\\qzs=\"  spaced \"  \n",
        "[morvan\\s]\nqzs=from a nested header\n",
        "[morvan]\ns\\qzs=first\ns\\qzs=second\n",
        "[morvan]\ns\\qzs=one\n[sqs]\nx=1\n[morvan]\ns\\qzs=two\n",
        "[MORVAN]\ns\\qzs=other case\n",
        "[morvan]\ns\\qzs=\\x4e2d\\u\\x\n",
        "[morvan]\ns\\qzs=\\101\\t\\\"\\?\n",
        "[morvan]\ns\\qzs=\n",
        "[morvan]\ns%5Cqzs=escaped backslash is no separator\n",
        "[morvan]\n  s\\qzs\t=\tindented\n",
        "[morvan]\ns\\qzs=@@at\n",
    };
    int n = 0;
    for (const char *content : files) {
        test::TempDir dir;
        const QString path = dir.file(QStringLiteral("settings.ini"));
        putFile(path, QByteArray(content));
        const QString ours = SettingsStore(path).read(QStringLiteral("morvan"), QStringLiteral("s"),
                                                      QStringLiteral("qzs"), QStringLiteral("<absent>"));
        QSettings qt(path, QSettings::IniFormat);
        const QString theirs = qt.value(QStringLiteral("morvan/s/qzs"), QStringLiteral("<absent>")).toString();
        EXPECT_EQ(ours, theirs) << "file " << n << ": " << content;
        ++n;
    }
}

TEST(SettingsStore, AbsentAndEmptyAreDifferent)
{
    test::TempDir dir;
    const SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    EXPECT_EQ(store.read(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz3"), QStringLiteral("0")), QStringLiteral("0"));
    ASSERT_TRUE(store.write(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz3"), QString()));
    const QString read = store.read(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz3"), QStringLiteral("0"));
    EXPECT_TRUE(read.isEmpty());
    // Names are case-sensitive and nothing else answers for them.
    EXPECT_EQ(store.read(QStringLiteral("SQS"), QStringLiteral("tim"), QStringLiteral("qz3"), QStringLiteral("0")), QStringLiteral("0"));
}

TEST(SettingsStore, ReadingCreatesNothingAndWritingCreatesTheFolder)
{
    test::TempDir dir;
    const QString folder = dir.file(QStringLiteral("config/korvel"));
    const SettingsStore store(folder + QStringLiteral("/settings.ini"));
    EXPECT_EQ(store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvany")),
              QStringLiteral("morvany"));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("config"))));

    ASSERT_TRUE(store.write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvanj")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.ini")})
        << "no lock or temporary file is left behind";

    const QByteArray before = fileBytes(store.path());
    store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), {});
    store.read(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), {});
    EXPECT_EQ(fileBytes(store.path()), before);
}

TEST(SettingsStore, DefaultPathFollowsXdgConfigHome)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/somewhere/cfg");
    EXPECT_EQ(SettingsStore::defaultPath(), QStringLiteral("/somewhere/cfg/korvel/settings.ini"));
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(SettingsStore::defaultPath(), QDir::homePath() + QStringLiteral("/.config/korvel/settings.ini"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsStore::defaultPath(), QDir::homePath() + QStringLiteral("/.config/korvel/settings.ini"));
    if (!saved.isNull())
        qputenv("XDG_CONFIG_HOME", saved);
}

TEST(SettingsStore, UnusableNamesAreRefused)
{
    test::TempDir dir;
    const SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    const QString bad[][3] = {
        {QString(), QStringLiteral("s"), QStringLiteral("k")},
        {QStringLiteral("a"), QString(), QStringLiteral("k")},
        {QStringLiteral("a"), QStringLiteral("s"), QString()},
        {QStringLiteral("a/b"), QStringLiteral("s"), QStringLiteral("k")},
        {QStringLiteral("a"), QStringLiteral("s\\t"), QStringLiteral("k")},
    };
    for (const auto &names : bad) {
        EXPECT_FALSE(store.write(names[0], names[1], names[2], QStringLiteral("v")));
        EXPECT_EQ(store.read(names[0], names[1], names[2], QStringLiteral("d")), QStringLiteral("d"));
    }
    EXPECT_FALSE(QFileInfo::exists(store.path()));
}

TEST(SettingsStore, UnreadableFileReadsAsDefaultsAndIsNotReplaced)
{
    test::TempDir dir;
    // A folder where the file should be fails for everyone; a file without read permission
    // fails only for users other than root.
    const QString asFolder = dir.file(QStringLiteral("folder/settings.ini"));
    QDir().mkpath(asFolder);
    QStringList unreadable{asFolder};
    if (::geteuid() != 0) {
        const QString noRead = dir.file(QStringLiteral("noread/settings.ini"));
        QDir().mkpath(dir.file(QStringLiteral("noread")));
        putFile(noRead, "[morvan]\ns\\qzs=morvanj\n");
        QFile::setPermissions(noRead, QFile::WriteOwner);
        unreadable << noRead;
    }
    for (const QString &path : unreadable) {
        const SettingsStore store(path);
        EXPECT_EQ(store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvany")),
                  QStringLiteral("morvany"));
        EXPECT_FALSE(store.write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("x")))
            << path.toStdString();
    }
    EXPECT_TRUE(QFileInfo(asFolder).isDir());
}

TEST(SettingsStore, DamagedFileKeepsWhatCanBeReadAndABackup)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("settings.ini"));
    static const char kDamaged[] = "[morvan]\n"
                                   "s\\qzs=morvanj\n"
                                   "this line has no equals sign\n"
                                   "\x00\x01\x02garbage=\xff\xfe\n"
                                   "[sqs\n"
                                   "tim\\qz1=01:15\n"
                                   "[sqs]\n"
                                   "file\\qz1=\xe5\xbd\xb1.mp4\n"
                                   "\xde\xad\xbe\xef\x00\x7f binary tail";
    const QByteArray damaged(kDamaged, sizeof(kDamaged) - 1);
    putFile(path, damaged);
    const SettingsStore store(path);

    EXPECT_EQ(store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), {}), QStringLiteral("morvanj"));
    EXPECT_EQ(store.read(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz1"), {}), QStringLiteral("01:15"));
    EXPECT_EQ(store.read(QStringLiteral("sqs"), QStringLiteral("file"), QStringLiteral("qz1"), {}), QStringLiteral("影.mp4"));
    EXPECT_TRUE(corruptCopies(dir.path()).isEmpty()) << "reading makes no copy";

    ASSERT_TRUE(store.write(QStringLiteral("dvd"), QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("1")));
    const QStringList copies = corruptCopies(dir.path());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(fileBytes(dir.file(copies.first())), damaged);

    for (const auto &[section, key, expected] :
         {std::tuple{"s", "qzs", "morvanj"}, {"tim", "qz1", "01:15"}, {"file", "qz1", "影.mp4"}}) {
        const QString app = QLatin1String(section) == QLatin1String("s") ? QStringLiteral("morvan") : QStringLiteral("sqs");
        EXPECT_EQ(store.read(app, QString::fromUtf8(section), QString::fromUtf8(key), {}), QString::fromUtf8(expected));
    }
    QSettings qt(path, QSettings::IniFormat);
    EXPECT_EQ(qt.value(QStringLiteral("dvd/shuqian/qz")).toString(), QStringLiteral("1"));
    EXPECT_EQ(qt.status(), QSettings::NoError) << "the rewritten file is clean";

    ASSERT_TRUE(store.write(QStringLiteral("dvd"), QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("2")));
    EXPECT_EQ(corruptCopies(dir.path()).size(), 1) << "a clean file needs no further copy";
}

TEST(SettingsStore, KeepsValuesOfOtherTypesThatQSettingsWrote)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("settings.ini"));
    const QStringList list{QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("中")};
    {
        QSettings qt(path, QSettings::IniFormat);
        qt.setValue(QStringLiteral("other/list"), list);
        qt.setValue(QStringLiteral("other/rect"), QRect(1, 2, 3, 4));
        qt.setValue(QStringLiteral("other/bytes"), QByteArray("\x01\x02", 2));
        qt.setValue(QStringLiteral("rootkey"), 7);
    }
    ASSERT_TRUE(SettingsStore(path).write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvanj")));

    QSettings qt(path, QSettings::IniFormat);
    EXPECT_EQ(qt.value(QStringLiteral("other/list")).toStringList(), list);
    EXPECT_EQ(qt.value(QStringLiteral("other/rect")).toRect(), QRect(1, 2, 3, 4));
    EXPECT_EQ(qt.value(QStringLiteral("other/bytes")).toByteArray(), QByteArray("\x01\x02", 2));
    EXPECT_EQ(qt.value(QStringLiteral("rootkey")).toInt(), 7);
    EXPECT_EQ(qt.value(QStringLiteral("morvan/s/qzs")).toString(), QStringLiteral("morvanj"));
}
