/*
 * Tests the settings store, which keeps texts named by application, section and key in an INI file
 * that QSettings must be able to share. The tests write to temporary folders and check the result
 * as exact bytes, through a store (often a fresh one that has nothing cached) and through
 * QSettings as the reference reader. Besides plain reading and writing they cover cache freshness,
 * groups that land whole or not at all, and files that are damaged, unreadable or oversized. Cases
 * that rest on file permissions are left out for root, except one that runs in a child process
 * which gives root up.
 */
#include "framework/settings/settings_store.h"
#include "tests/support/child_process.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QSettings>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace korvel;

namespace {

// A file that cannot be opened gives the same empty result as an empty one, so this suits
// comparisons with content known not to be empty.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is flushed and closed on return, so a setModified() that follows is not undone by a
// late write. A failed ASSERT ends this helper only, not the test that called it.
void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Sets the modification time to `nsec` past one fixed second, so two rewrites can share it.
void setModified(const QString &path, long nsec)
{
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
    // modification time.
    const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// What a rename-over writer does: a new file beside the old one, renamed over it.
void replaceFile(const QString &path, const QByteArray &bytes, long nsec)
{
    // The new file gets its date before the rename, which keeps it, so the path never shows
    // another time. With equal size and time, what still differs is that the path now names
    // another file.
    const QString next = path + QStringLiteral(".next");
    putFile(next, bytes);
    setModified(next, nsec);
    ASSERT_EQ(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()), 0);
}

QString readSkin(const SettingsStore &store)
{
    // The marker tells a missing key from one stored as an empty text.
    return store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("<absent>"));
}

QStringList corruptCopies(const QString &dir)
{
    // The names come back without their folder, so callers put dir.file() around them before
    // opening one.
    return QDir(dir).entryList({QStringLiteral("settings.ini.corrupt-*")}, QDir::Files);
}

// args: settings path, number of saves. Saves a bookmark that many times as a user who may not
// write the file (root gives its rights up first) and prints how many saves succeeded.
int saveAsOrdinaryUser(const QStringList &args)
{
    // The group has to go first: once the user id is given up, the process may no longer change
    // its group. Exit code 3 tells the parent that the rights could not be dropped, so that no
    // result is taken from a child still running as root.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 3;
    SettingsStore store(args.at(0));
    int saved = 0;
    // Each round saves a different value, so no save could be passed over as already stored.
    for (int i = 0; i < args.at(1).toInt(); ++i)
        saved += store.write(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz1"), QString::number(i)) ? 1 : 0;
    std::printf("%d\n", saved);
    return 0;
}
// ADamagedFileThatCannotBeWrittenGainsNoCopies starts the child by this name, so the two strings
// must stay the same.
KORVEL_TEST_CHILD_MAIN("save-as-ordinary-user", saveAsOrdinaryUser);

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
    SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    // The key of each text is its index in kTexts, so both loops must walk the array in the same
    // order and the counter restarts at 0 for the second.
    int i = 0;
    for (const QString &text : kTexts)
        ASSERT_TRUE(store.write(QStringLiteral("rt"), QStringLiteral("s"), QString::number(i++), text));

    // Every earlier value survived the later writes.
    QSettings qt(store.path(), QSettings::IniFormat);
    i = 0;
    for (const QString &text : kTexts) {
        const QString key = QString::number(i++);
        // The first text is empty, so the default has to be something else for a lost value to
        // show.
        EXPECT_EQ(store.read(QStringLiteral("rt"), QStringLiteral("s"), key, QStringLiteral("absent")), text)
            << key.toStdString();
        EXPECT_EQ(qt.value(QStringLiteral("rt/s/") + key).toString(), text) << key.toStdString();
    }
    EXPECT_EQ(qt.status(), QSettings::NoError);
}

TEST(SettingsStore, WritesTheLayoutQSettingsWrites)
{
    test::TempDir dir;
    SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    ASSERT_TRUE(store.write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvanj")));
    ASSERT_TRUE(store.write(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz1"), QStringLiteral("01:15")));
    ASSERT_TRUE(store.write(QStringLiteral("sqs"), QStringLiteral("file"), QStringLiteral("qz1"), QStringLiteral("片 1.mp4")));
    // Writing qzs again must change its line in place: in the bytes below it still stands in the
    // first section, ahead of [sqs].
    ASSERT_TRUE(store.write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvany")));
    ASSERT_TRUE(store.write(QStringLiteral("General"), QStringLiteral("a b"), QStringLiteral("键"), QStringLiteral("x;y")));

    // Sections and keys stand in the order of their first write. The application named General
    // becomes [%General], because QSettings keeps plain [General] for keys without a group. In a
    // key name the space turns into %20 and 键 into %U952E, while in a value Chinese text stays as
    // UTF-8; "x;y" is quoted because a bare semicolon would start a comment.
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

    // QSettings has to undo the same escapes and find the values under their unescaped names.
    QSettings qt(store.path(), QSettings::IniFormat);
    EXPECT_EQ(qt.value(QStringLiteral("General/a b/键")).toString(), QStringLiteral("x;y"));
    EXPECT_EQ(qt.value(QStringLiteral("sqs/file/qz1")).toString(), QStringLiteral("片 1.mp4"));
}

TEST(SettingsStore, ReadsWhatQSettingsWrote)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("settings.ini"));
    {
        // QSettings writes its changes out at the latest when it is destroyed, so the block must
        // end before the store opens the file.
        QSettings qt(path, QSettings::IniFormat);
        int i = 0;
        for (const QString &text : kTexts)
            qt.setValue(QStringLiteral("节 1/键/") + QString::number(i++), text);
        qt.setValue(QStringLiteral("morvan/s/qzs"), QStringLiteral("morvanj"));
        // Here QSettings does the escaping of the name General, and the store has to find the
        // value under the plain name.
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
    // Only numbers the files in failure messages; the contents alone are hard to tell apart once
    // printed.
    int n = 0;
    for (const char *content : files) {
        // Every file gets a folder of its own, so neither reader can carry anything over from the
        // previous content.
        test::TempDir dir;
        const QString path = dir.file(QStringLiteral("settings.ini"));
        putFile(path, QByteArray(content));
        const QString ours = SettingsStore(path).read(QStringLiteral("morvan"), QStringLiteral("s"),
                                                      QStringLiteral("qzs"), QStringLiteral("<absent>"));
        // No expected values are written down: whatever QSettings returns is right, including the
        // default when it does not find the key. A new line format can be covered by adding its
        // text to the array alone.
        QSettings qt(path, QSettings::IniFormat);
        const QString theirs = qt.value(QStringLiteral("morvan/s/qzs"), QStringLiteral("<absent>")).toString();
        EXPECT_EQ(ours, theirs) << "file " << n << ": " << content;
        ++n;
    }
}

TEST(SettingsStore, AbsentAndEmptyAreDifferent)
{
    test::TempDir dir;
    SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    EXPECT_EQ(store.read(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz3"), QStringLiteral("0")), QStringLiteral("0"));
    ASSERT_TRUE(store.write(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz3"), QString()));
    // The key exists now, so the default "0" must not be used even though the stored text is
    // empty.
    const QString read = store.read(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz3"), QStringLiteral("0"));
    EXPECT_TRUE(read.isEmpty());
    // Names are case-sensitive and nothing else answers for them.
    EXPECT_EQ(store.read(QStringLiteral("SQS"), QStringLiteral("tim"), QStringLiteral("qz3"), QStringLiteral("0")), QStringLiteral("0"));
}

TEST(SettingsStore, ReadingCreatesNothingAndWritingCreatesTheFolder)
{
    test::TempDir dir;
    const QString folder = dir.file(QStringLiteral("config/korvel"));
    SettingsStore store(folder + QStringLiteral("/settings.ini"));
    EXPECT_EQ(store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvany")),
              QStringLiteral("morvany"));
    // The upper of the two missing folders is checked, so a read that created only part of the
    // path would be noticed too.
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("config"))));

    ASSERT_TRUE(store.write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvanj")));
    // Hidden files are listed as well, and the one name allowed is the settings file itself.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.ini")})
        << "no lock or temporary file is left behind";

    // Neither finding a key nor missing one may change the file.
    const QByteArray before = fileBytes(store.path());
    store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), {});
    store.read(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), {});
    EXPECT_EQ(fileBytes(store.path()), before);
}

TEST(SettingsStore, DefaultPathFollowsXdgConfigHome)
{
    // qgetenv() gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so isNull() below decides correctly whether there is a value to put back. The
    // checks are EXPECTs, which do not leave the test, so the restore runs even after a failure.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/somewhere/cfg");
    EXPECT_EQ(SettingsStore::defaultPath(), QStringLiteral("/somewhere/cfg/korvel/settings.ini"));
    // The XDG rules ask for an absolute path, so a relative one counts as if the variable were not
    // set.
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
    SettingsStore store(dir.file(QStringLiteral("settings.ini")));
    // None of the three names may be empty or hold a separator. Joined, "a/b", "s" and "k" would
    // give a/b/s/k, from which the application and section can no longer be told; the backslash
    // plays the same part inside the file.
    const QString bad[][3] = {
        {QString(), QStringLiteral("s"), QStringLiteral("k")},
        {QStringLiteral("a"), QString(), QStringLiteral("k")},
        {QStringLiteral("a"), QStringLiteral("s"), QString()},
        {QStringLiteral("a/b"), QStringLiteral("s"), QStringLiteral("k")},
        {QStringLiteral("a"), QStringLiteral("s\\t"), QStringLiteral("k")},
    };
    for (const auto &names : bad) {
        EXPECT_FALSE(store.write(names[0], names[1], names[2], QStringLiteral("v")));
        // Reading under such a name is no error: it gives the default, as for a missing key.
        EXPECT_EQ(store.read(names[0], names[1], names[2], QStringLiteral("d")), QStringLiteral("d"));
    }
    // The names are refused before anything is created on disk.
    EXPECT_FALSE(QFileInfo::exists(store.path()));
}

TEST(SettingsStore, UnreadableFileReadsAsDefaultsAndIsNotReplaced)
{
    test::TempDir dir;
    // A folder where the file should be fails for everyone; a file without read permission
    // fails only for users other than root.
    const QString asFolder = dir.file(QStringLiteral("folder/settings.ini"));
    // mkpath() makes settings.ini itself a folder, so opening it as a file fails for root as well.
    QDir().mkpath(asFolder);
    QStringList unreadable{asFolder};
    if (::geteuid() != 0) {
        const QString noRead = dir.file(QStringLiteral("noread/settings.ini"));
        QDir().mkpath(dir.file(QStringLiteral("noread")));
        putFile(noRead, "[morvan]\ns\\qzs=morvanj\n");
        // The owner may write the file but not read it. A store that took "cannot read" for
        // "empty" could still save here and lose the value inside.
        QFile::setPermissions(noRead, QFile::WriteOwner);
        unreadable << noRead;
    }
    for (const QString &path : unreadable) {
        SettingsStore store(path);
        EXPECT_EQ(store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvany")),
                  QStringLiteral("morvany"));
        // The save must fail, because it could not carry over the values it was unable to read.
        EXPECT_FALSE(store.write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("x")))
            << path.toStdString();
    }
    EXPECT_TRUE(QFileInfo(asFolder).isDir());
}

TEST(SettingsStore, DamagedFileKeepsWhatCanBeReadAndABackup)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("settings.ini"));
    // The damage covers a line without an equals sign, control and invalid bytes, a header without
    // its closing bracket, and a tail without a line break. Good lines stand between them, so a
    // reader that stops at the first bad line loses values checked below.
    static const char kDamaged[] = "[morvan]\n"
                                   "s\\qzs=morvanj\n"
                                   "this line has no equals sign\n"
                                   "\x00\x01\x02garbage=\xff\xfe\n"
                                   "[sqs\n"
                                   "tim\\qz1=01:15\n"
                                   "[sqs]\n"
                                   "file\\qz1=\xe5\xbd\xb1.mp4\n"
                                   "\xde\xad\xbe\xef\x00\x7f binary tail";
    // The text has NUL bytes inside, so its length is given explicitly; the 1 taken off is the NUL
    // that ends the literal.
    const QByteArray damaged(kDamaged, sizeof(kDamaged) - 1);
    putFile(path, damaged);
    SettingsStore store(path);

    EXPECT_EQ(store.read(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), {}), QStringLiteral("morvanj"));
    // The header above this value is "[sqs" without a bracket; the value must still be found in
    // sqs.
    EXPECT_EQ(store.read(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz1"), {}), QStringLiteral("01:15"));
    EXPECT_EQ(store.read(QStringLiteral("sqs"), QStringLiteral("file"), QStringLiteral("qz1"), {}), QStringLiteral("影.mp4"));
    EXPECT_TRUE(corruptCopies(dir.path()).isEmpty()) << "reading makes no copy";

    // The first save rewrites the file without the unreadable parts, so this is the moment the
    // damaged original has to be kept.
    ASSERT_TRUE(store.write(QStringLiteral("dvd"), QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("1")));
    const QStringList copies = corruptCopies(dir.path());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(fileBytes(dir.file(copies.first())), damaged);

    // The same three values are read again, now from the rewritten file. Only the first element
    // names std::tuple; the others take its type.
    for (const auto &[section, key, expected] :
         {std::tuple{"s", "qzs", "morvanj"}, {"tim", "qz1", "01:15"}, {"file", "qz1", "影.mp4"}}) {
        // Of the three sections only s belongs to morvan; tim and file belong to sqs.
        const QString app = QLatin1String(section) == QLatin1String("s") ? QStringLiteral("morvan") : QStringLiteral("sqs");
        EXPECT_EQ(store.read(app, QString::fromUtf8(section), QString::fromUtf8(key), {}), QString::fromUtf8(expected));
    }
    QSettings qt(path, QSettings::IniFormat);
    EXPECT_EQ(qt.value(QStringLiteral("dvd/shuqian/qz")).toString(), QStringLiteral("1"));
    EXPECT_EQ(qt.status(), QSettings::NoError) << "the rewritten file is clean";

    // The first save left a file without damage, so the second has no reason to keep another copy
    // and the count stays at 1.
    ASSERT_TRUE(store.write(QStringLiteral("dvd"), QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("2")));
    EXPECT_EQ(corruptCopies(dir.path()).size(), 1) << "a clean file needs no further copy";
}

TEST(SettingsStore, KeepsValuesOfOtherTypesThatQSettingsWrote)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("settings.ini"));
    const QStringList list{QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("中")};
    {
        // The block ends before the store writes, so QSettings has put all four values on disk by
        // then.
        QSettings qt(path, QSettings::IniFormat);
        qt.setValue(QStringLiteral("other/list"), list);
        qt.setValue(QStringLiteral("other/rect"), QRect(1, 2, 3, 4));
        qt.setValue(QStringLiteral("other/bytes"), QByteArray("\x01\x02", 2));
        // A key without a group, which QSettings files under [General]. It has no application or
        // section, so the store cannot name it but must still keep it.
        qt.setValue(QStringLiteral("rootkey"), 7);
    }
    // The store handles texts only, yet a save rewrites the file with everything in it. The list,
    // rectangle and byte array must pass through in the form QSettings gave them, or they would
    // come back as plain text or not at all.
    ASSERT_TRUE(SettingsStore(path).write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvanj")));

    QSettings qt(path, QSettings::IniFormat);
    EXPECT_EQ(qt.value(QStringLiteral("other/list")).toStringList(), list);
    EXPECT_EQ(qt.value(QStringLiteral("other/rect")).toRect(), QRect(1, 2, 3, 4));
    EXPECT_EQ(qt.value(QStringLiteral("other/bytes")).toByteArray(), QByteArray("\x01\x02", 2));
    EXPECT_EQ(qt.value(QStringLiteral("rootkey")).toInt(), 7);
    EXPECT_EQ(qt.value(QStringLiteral("morvan/s/qzs")).toString(), QStringLiteral("morvanj"));
}

TEST(SettingsStore, CachedReadSeesEveryChangeOnDisk)
{
    // Each change leaves the file as close to the cached one as it can: "morvany" and "morvanj"
    // are the same size, and the modification time is put back into the same second.
    static const char kSkinY[] = "[morvan]\ns\\qzs=morvany\n";
    static const char kSkinJ[] = "[morvan]\ns\\qzs=morvanj\n";
    using Change = std::function<void(SettingsStore &cached, const QString &path)>;
    // Every case runs the same way: write the file, read it once through the store, change it
    // behind the store's back, read again.
    const struct {
        const char *name;
        const char *before;  // nullptr: no file yet
        Change change;
        const char *expected;
    } cases[] = {
        {"another store writes", kSkinY,
         [](SettingsStore &, const QString &path) {
             SettingsStore(path).write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvanj"));
         },
         "morvanj"},
        {"QSettings writes", kSkinY,
         [](SettingsStore &, const QString &path) {
             QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("morvan/s/qzs"), QStringLiteral("morvanj"));
         },
         "morvanj"},
        {"rewritten in place, other size, same time", kSkinY,
         [](SettingsStore &, const QString &path) {
             // One byte longer than the cached content with the same modification time, so only
             // the size gives the change away.
             putFile(path, "[morvan]\ns\\qzs=morvanjj\n");
             setModified(path, 100000100);
         },
         "morvanjj"},
        {"rewritten in place, same size, same millisecond", kSkinY,
         [](SettingsStore &, const QString &path) {
             putFile(path, kSkinJ);
             // 100000200 ns is 100 ns later than the time of the cached file, and both fall in
             // millisecond 100. A cache that compares times in milliseconds would miss the change.
             setModified(path, 100000200);
         },
         "morvanj"},
        {"renamed over, same size, same time", kSkinY,
         [](SettingsStore &, const QString &path) { replaceFile(path, kSkinJ, 100000100); },
         "morvanj"},
        {"removed", kSkinY,
         [](SettingsStore &, const QString &path) { QFile::remove(path); },
         "<absent>"},
        {"created", nullptr,
         [](SettingsStore &, const QString &path) { putFile(path, kSkinJ); },
         "morvanj"},
        {"own write, then another store's", kSkinY,
         [](SettingsStore &cached, const QString &path) {
             // The store's own write must refresh its cache, and must not make it blind to the
             // next foreign write; all the values have the same length. An ASSERT that fails here
             // leaves only the lambda.
             ASSERT_TRUE(cached.write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvanj")));
             ASSERT_EQ(readSkin(cached), QStringLiteral("morvanj"));
             SettingsStore(path).write(QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvanx"));
         },
         "morvanx"},
    };
    for (const auto &c : cases) {
        test::TempDir dir;
        const QString path = dir.file(QStringLiteral("settings.ini"));
        if (c.before) {
            putFile(path, c.before);
            // The fixed time that the "same time" cases set again after their change.
            setModified(path, 100000100);
        }
        SettingsStore store(path);
        // This read does more than check the start: it fills the cache. Without it the second read
        // would be the first and could not be stale.
        ASSERT_EQ(readSkin(store), c.before ? QStringLiteral("morvany") : QStringLiteral("<absent>")) << c.name;
        c.change(store, path);
        EXPECT_EQ(readSkin(store), QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST(SettingsStore, GroupWriteLandsInOneLayout)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("settings.ini"));
    // The file starts with a value for shuqian\qz, which the group sets twice, so the test covers
    // changing a line as well as adding some.
    putFile(path, "[morvan]\ns\\qzs=morvanj\n\n[sqs]\nshuqian\\qz=2\n");
    SettingsStore store(path);
    EXPECT_TRUE(store.writeGroup({})) << "an empty group has nothing to refuse";
    // A bookmark's keys and its slot; a key given twice keeps the later value, as two writes would.
    ASSERT_TRUE(store.writeGroup({
        {QStringLiteral("sqs"), QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("9")},
        {QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz3"), QStringLiteral("01:15")},
        {QStringLiteral("sqs"), QStringLiteral("file"), QStringLiteral("qz3"), QStringLiteral("假期.mp4")},
        {QStringLiteral("sqs"), QStringLiteral("pfm"), QStringLiteral("qz3"), QStringLiteral("/home/anna/假期.mp4")},
        {QStringLiteral("sqs"), QStringLiteral("didian"), QStringLiteral("qz3"), QStringLiteral("75.4")},
        {QStringLiteral("dvd"), QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("0")},
        {QStringLiteral("sqs"), QStringLiteral("shuqian"), QStringLiteral("qz"), QStringLiteral("3")},
    }));
    // shuqian\qz goes from 2 to 3 on its old line and the 9 never shows. The new keys follow it in
    // the order of the group, and the new application gets a section at the end, after an empty
    // line.
    EXPECT_EQ(fileBytes(path), QByteArray("[morvan]\n"
                                          "s\\qzs=morvanj\n"
                                          "\n"
                                          "[sqs]\n"
                                          "shuqian\\qz=3\n"
                                          "tim\\qz3=01:15\n"
                                          "file\\qz3=\xe5\x81\x87\xe6\x9c\x9f.mp4\n"
                                          "pfm\\qz3=/home/anna/\xe5\x81\x87\xe6\x9c\x9f.mp4\n"
                                          "didian\\qz3=75.4\n"
                                          "\n"
                                          "[dvd]\n"
                                          "shuqian\\qz=0\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.ini")});

    // A new store has nothing cached, so these values come from the file.
    const SettingsStore fresh(path);
    EXPECT_EQ(fresh.read(QStringLiteral("sqs"), QStringLiteral("file"), QStringLiteral("qz3"), {}), QStringLiteral("假期.mp4"));
    EXPECT_EQ(fresh.read(QStringLiteral("sqs"), QStringLiteral("shuqian"), QStringLiteral("qz"), {}), QStringLiteral("3"));
    EXPECT_EQ(fresh.read(QStringLiteral("dvd"), QStringLiteral("shuqian"), QStringLiteral("qz"), {}), QStringLiteral("0"));
}

TEST(SettingsStore, RefusedGroupLandsNothing)
{
    // Three points at which a group can fail: a name the store refuses, existing content it cannot
    // read, and a folder where no new file can be put.
    enum class Refusal { NameThatCannotBeStored, FileWithoutReadPermission, ReadOnlyFolder };
    const Refusal refusals[] = {Refusal::NameThatCannotBeStored, Refusal::FileWithoutReadPermission,
                                Refusal::ReadOnlyFolder};
    const QList<SettingValue> group = {
        {QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz1"), QStringLiteral("01:15")},
        {QStringLiteral("sqs"), QStringLiteral("file"), QStringLiteral("qz1"), QStringLiteral("a.mp4")},
        {QStringLiteral("morvan"), QStringLiteral("s"), QStringLiteral("qzs"), QStringLiteral("morvanj")},
    };
    static const char kBefore[] = "[morvan]\ns\\qzs=morvany\n";
    for (const Refusal refusal : refusals) {
        // Permissions do not stop root.
        if (refusal != Refusal::NameThatCannotBeStored && ::geteuid() == 0)
            continue;
        test::TempDir dir;
        const QString folder = dir.file(QStringLiteral("korvel"));
        const QString path = folder + QStringLiteral("/settings.ini");
        QDir().mkpath(folder);
        putFile(path, kBefore);
        QList<SettingValue> values = group;
        // The bad name comes last, after three good values. A store that checked each value only
        // when its turn came could already have written those.
        if (refusal == Refusal::NameThatCannotBeStored)
            values.append({QStringLiteral("dvd"), QStringLiteral("a/b"), QStringLiteral("qz"), QStringLiteral("1")});
        if (refusal == Refusal::FileWithoutReadPermission)
            QFile::setPermissions(path, QFile::WriteOwner);
        if (refusal == Refusal::ReadOnlyFolder)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

        SettingsStore store(path);
        EXPECT_FALSE(store.writeGroup(values)) << int(refusal);

        // The permissions are given back before anything is checked, since the file has to be
        // readable for that and the folder writable for its removal. The folder comes first, then
        // the file in it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(fileBytes(path), QByteArray(kBefore)) << int(refusal);
        const SettingsStore fresh(path);
        // The loop runs over the three good values, not over the list with the bad name. tim and
        // file must still be absent, and qzs must keep the morvany it had before.
        for (const SettingValue &v : group)
            EXPECT_EQ(fresh.read(v.application, v.section, v.key, QStringLiteral("<absent>")),
                      v.key == QStringLiteral("qzs") ? QStringLiteral("morvany") : QStringLiteral("<absent>"))
                << int(refusal) << ' ' << v.key.toStdString();
    }
}

TEST(SettingsStore, TenThousandSectionsReadAndWriteBack)
{
    constexpr int kSections = 10000;
    // Builds one section exactly as the store lays it out. For 0 and "01:15" that is [app0],
    // file\qz1=f0.mp4 and tim\qz1=01:15, each ended by a line break.
    const auto sectionText = [](int s, const QByteArray &time) {
        const QByteArray n = QByteArray::number(s);
        return "[app" + n + "]\nfile\\qz1=f" + n + ".mp4\ntim\\qz1=" + time + "\n";
    };
    QByteArray text;
    // An empty line goes between sections but not before the first, as in the files the store
    // writes; only then can the result be compared byte for byte.
    for (int s = 0; s < kSections; ++s)
        text += (s > 0 ? "\n" : "") + sectionText(s, "01:15");
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("settings.ini"));
    putFile(path, text);

    SettingsStore store(path);
    // The first, the middle and the last section, so a reader that stops early is caught.
    for (int s : {0, kSections / 2, kSections - 1}) {
        EXPECT_EQ(store.read(QStringLiteral("app%1").arg(s), QStringLiteral("file"), QStringLiteral("qz1"), {}),
                  QStringLiteral("f%1.mp4").arg(s));
    }

    // A changed value stays in its place; a new key follows the others of its section.
    ASSERT_TRUE(store.writeGroup({
        {QStringLiteral("app%1").arg(kSections - 1), QStringLiteral("tim"), QStringLiteral("qz1"), QStringLiteral("02:30")},
        {QStringLiteral("app0"), QStringLiteral("didian"), QStringLiteral("qz1"), QStringLiteral("75.4")},
    }));
    // The expected file is made from the original text by the same two changes. The last section
    // is cut off and added again with 02:30; the new key goes in at the end of section 0, which is
    // 37 bytes long, so before the empty line that follows it.
    QByteArray expected = text;
    expected.chop(sectionText(kSections - 1, "01:15").size());
    expected += sectionText(kSections - 1, "02:30");
    expected.insert(sectionText(0, "01:15").size(), "didian\\qz1=75.4\n");
    // Compared as a plain condition, so a failure prints this one message and not two texts of
    // over 400 KB each.
    EXPECT_TRUE(fileBytes(path) == expected) << "the file changed beyond the two values";

    const SettingsStore fresh(path);
    EXPECT_EQ(fresh.read(QStringLiteral("app%1").arg(kSections - 1), QStringLiteral("tim"), QStringLiteral("qz1"), {}),
              QStringLiteral("02:30"));
    EXPECT_EQ(fresh.read(QStringLiteral("app0"), QStringLiteral("didian"), QStringLiteral("qz1"), {}), QStringLiteral("75.4"));
}

// A save that cannot land keeps no copy: a damaged file its user may not write stays as it is,
// with nothing beside it, however often a bookmark is tried.
TEST(SettingsStore, ADamagedFileThatCannotBeWrittenGainsNoCopies)
{
    // Replacing a file by a rename needs rights on the folder only, so in an open folder such a
    // save would go through. The store has to respect the permission of the file itself, and do so
    // before it makes a copy of the damaged content.
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("settings.ini"));
    const QByteArray damaged("[sqs]\ntim\\qz1=01:15\nno equals sign here\n");
    putFile(path, damaged);
    // The folder is open to the saver, the file is not.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    // Read-only for everyone including the owner, so the test also holds when it is not run as
    // root and the child keeps the same user.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);

    QProcess saver;
    // Four saves, so a store that left one copy per attempt would leave four.
    test::startChild(saver, QStringLiteral("save-as-ordinary-user"), {path, QStringLiteral("4")});
    ASSERT_TRUE(saver.waitForFinished(30000));
    // Any other code means the child could not give up root or did not finish its saves, and its
    // count would prove nothing.
    ASSERT_EQ(saver.exitCode(), 0);
    // The child prints the number of saves that succeeded, and none may.
    EXPECT_EQ(saver.readAllStandardOutput().trimmed(), "0");
    EXPECT_EQ(corruptCopies(dir.path()), QStringList());
    EXPECT_EQ(fileBytes(path), damaged);
}

// A file far larger than settings ever are is damage: it reads as defaults at once, and the
// next save moves it aside whole (no copy of it is made) and starts a clean file.
TEST(SettingsStore, AFileFarTooLargeIsMovedAsideAndStartedAgain)
{
    // The second case is 6 + 14 * 140000 = 1960006 bytes of valid INI text, so it can be refused
    // for its size alone. In the third, 100 is made a qint64 before the shift, because the result
    // does not fit into an int.
    const struct { const char *what; qint64 sparseSize; QByteArray repeated; } cases[] = {
        {"2 MB of NULs", 0, QByteArray(2 << 20, '\0')},
        {"2 MB of well-formed keys", 0, QByteArray("[sqs]\n") + QByteArray("tim\\qz1=01:15\n").repeated(140000)},
        {"a sparse file of 100 GB (last: a file system without room for it skips it)", qint64(100) << 30, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const QString path = dir.file(QStringLiteral("settings.ini"));
        {
            // The block closes the file, so its full size is on disk before it is measured below.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            if (c.sparseSize > 0) {
                // Growing a file with resize() writes no data, so the 100 GB take up hardly any
                // room where sparse files are supported. The skip ends the whole test, so this
                // case has to stay the last one.
                if (!f.resize(c.sparseSize))
                    GTEST_SKIP() << "the test folder's file system holds no sparse file this large";
            } else {
                f.write(c.repeated);
            }
        }
        const qint64 size = QFileInfo(path).size();
        SettingsStore store(path);
        // The well-formed case does hold tim\qz1, yet the default is expected: an oversized file
        // is not searched for values at all.
        EXPECT_EQ(store.read(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz1"), QStringLiteral("<absent>")),
                  QStringLiteral("<absent>"));

        ASSERT_TRUE(store.write(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz2"), QStringLiteral("02:30")));
        // Unlike a damaged file of normal size, nothing is carried over; the new file holds just
        // the value saved now.
        EXPECT_EQ(fileBytes(path), QByteArray("[sqs]\ntim\\qz2=02:30\n"));
        const QStringList aside = corruptCopies(dir.path());
        ASSERT_EQ(aside.size(), 1);
        // Only the size is compared, because reading 100 GB back to check the bytes is out of the
        // question.
        EXPECT_EQ(QFileInfo(dir.file(aside.first())).size(), size) << "the original, whole";

        // The file is small and well formed again, so this save moves nothing aside and the one
        // earlier file stays the only one.
        ASSERT_TRUE(store.write(QStringLiteral("sqs"), QStringLiteral("tim"), QStringLiteral("qz3"), QStringLiteral("03:45")));
        EXPECT_EQ(corruptCopies(dir.path()).size(), 1) << "the clean file needs nothing kept";
    }
}
