// links: korvel_playlist
#include "framework/playlist/playlist_codec.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace korvel;

namespace {

// Encoded as UTF-8 in some tests and as GB18030 in others, so both ways of reading a list are held
// to the same expected text.
const QString kChinesePath = QStringLiteral("/home/用户/音乐/周杰伦 - 晴天.mp3");

QString longPath()
{
    // 5000 characters, half of them outside ASCII, as one line.
    QString path = QStringLiteral("/");
    // Each pass adds one UTF-16 unit: size 1 is odd and adds 长, size 2 is even and adds "a", and
    // so on, so the loop ends at exactly 5000.
    while (path.size() < 5000)
        path += (path.size() % 2) ? QStringLiteral("长") : QStringLiteral("a");
    return path;
}

QByteArray gb18030(const QString &text)
{
    // GB18030 is looked up by name because it is not one of Qt's built-in encodings. Where Qt
    // lacks the codec the encoder is invalid, which is why the code page test checks for it first.
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one when a test compares
    // bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void putFile(const QString &path, const QByteArray &bytes)
{
    // A failed ASSERT here leaves only this helper; the calling test goes on. The file is closed
    // on return, so the bytes are on disk for whatever loads them next.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

TEST(PlaylistCodec, EncodesEachEntryThenOneEmptyLine)
{
    const struct {
        const char *name;
        QStringList entries;
        QByteArray bytes;
        QStringList skipped;
    } cases[] = {
        {"empty list", {}, "\r\n", {}},
        {"one", {QStringLiteral("/m/a.mp3")}, "/m/a.mp3\r\n\r\n", {}},
        {"several", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c d")}, "a\r\nb\r\nc d\r\n\r\n", {}},
        {"empty entry kept", {QString(), QStringLiteral("x")}, "\r\nx\r\n\r\n", {}},
        {"chinese", {kChinesePath}, kChinesePath.toUtf8() + "\r\n\r\n", {}},
        {"5000 chars", {longPath()}, longPath().toUtf8() + "\r\n\r\n", {}},
        {"line breaks skipped",
         {QStringLiteral("a"), QStringLiteral("b\nc"), QStringLiteral("d"), QStringLiteral("e\r")},
         "a\r\nd\r\n\r\n",
         {QStringLiteral("b\nc"), QStringLiteral("e\r")}},
    };
    for (const auto &c : cases) {
        // The list starts with a leftover so that an encoder which appends, instead of replacing
        // the contents, fails every case.
        QStringList skipped{QStringLiteral("left from an earlier call")};
        EXPECT_EQ(encodePlaylist(c.entries, &skipped), c.bytes) << c.name;
        EXPECT_EQ(skipped, c.skipped) << c.name;
        EXPECT_EQ(encodePlaylist(c.entries), c.bytes) << c.name << " without a skipped list";

        // Reading back gives the entries minus the skipped ones: from a, "b\nc", d, "e\r" only a
        // and d remain.
        QStringList kept = c.entries;
        for (const QString &s : c.skipped)
            kept.removeOne(s);
        EXPECT_EQ(decodePlaylist(c.bytes), kept) << c.name << " read back";
    }
    EXPECT_EQ(longPath().size(), 5000);
}

// The expectations follow one rule: CR LF, a lone LF and a lone CR each end a line, and one empty
// line at the end is dropped. "a\r\nb\r\n\r\n" has the lines a, b and an empty one, giving a and
// b; with one more CR LF, one empty entry stays.
TEST(PlaylistCodec, DecodesEveryLineAndDropsTheTrailingEmptyOne)
{
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    // The BOM literals are split before a following "a" or "b", since a hex escape would take that
    // letter as another of its digits.
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList entries;
    } cases[] = {
        {"empty file", "", {}},
        {"only the closing line", "\r\n", {}},
        {"no line break", "a", {a}},
        {"last entry ended by one CR LF", "a\r\nb\r\n", {a, b}},
        {"as written", "a\r\nb\r\n\r\n", {a, b}},
        {"one empty entry kept", "a\r\nb\r\nc\r\n\r\n\r\n", {a, b, c, QString()}},
        {"empty entries inside", "a\r\n\r\nb\r\n\r\n", {a, QString(), b}},
        {"lone LF and lone CR", "a\nb\rc\n\n", {a, b, c}},
        {"CR before CR LF", "a\r\r\nb", {a, QString(), b}},
        {"LF then CR are two breaks", "\n\r", {QString()}},
        {"spaces kept", "  a b  \r\n\r\n", {QStringLiteral("  a b  ")}},
        {"BOM", "\xEF\xBB\xBF" "a\r\nb\r\n\r\n", {a, b}},
        {"BOM only", "\xEF\xBB\xBF", {}},
        {"BOM character inside kept", "a\r\n\xEF\xBB\xBF" "b\r\n\r\n", {a, QStringLiteral("\uFEFFb")}},
        {"BOM and chinese", "\xEF\xBB\xBF" + kChinesePath.toUtf8() + "\r\n\r\n", {kChinesePath}},
        {"long path without break", longPath().toUtf8(), {longPath()}},
    };
    for (const auto &t : cases)
        EXPECT_EQ(decodePlaylist(t.bytes), t.entries) << t.name;
}

TEST(PlaylistCodec, ReadsListsInTheChineseWindowsCodePage)
{
    ASSERT_TRUE(QStringDecoder("GB18030").isValid()) << "Qt was built without the GB18030 codec";
    const QString ascii = QStringLiteral("D:/mp3/a.mp3");
    // The middle line is plain ASCII, which has the same bytes in both encodings, so it must come
    // through whichever one is chosen.
    const QByteArray bytes = gb18030(kChinesePath) + "\r\n" + ascii.toLatin1() + "\r\n"
        + gb18030(QStringLiteral("D:/视频/电影.avi")) + "\r\n\r\n";

    QStringDecoder utf8(QStringConverter::Utf8);
    // decode() only returns a proxy; converting it to a QString runs the decoder, and hasError()
    // means nothing before that.
    const QString asUtf8 = utf8.decode(bytes);
    ASSERT_TRUE(utf8.hasError()) << "the fixture must not be valid UTF-8";

    EXPECT_EQ(decodePlaylist(bytes), (QStringList{kChinesePath, ascii, QStringLiteral("D:/视频/电影.avi")}));
}

TEST(PlaylistCodec, BytesValidInNoEncodingKeepTheirLines)
{
    // The NUL case passes its length of 6 (a, NUL, b, CR, LF, 0xFF), because a plain literal would
    // end at the NUL.
    const struct {
        const char *name;
        QByteArray bytes;
        qsizetype lines;
    } cases[] = {
        {"0xFF and lone 0x80", "\xFF\xFF\x80\r\n\xC3\r\n\r\n", 2},
        {"cut four-byte character at the end", "ok\r\n\x81\x30", 2},
        {"lead bytes before breaks", "\x81\r\n\x81\n\xFE", 3},
        {"NUL bytes", QByteArray("a\0b\r\n\xFF", 6), 2},
    };
    for (const auto &c : cases) {
        const QStringList entries = decodePlaylist(c.bytes);
        EXPECT_EQ(entries.size(), c.lines) << c.name;
        for (const QString &e : entries) {
            // An entry with undecodable bytes must stay visible as something, or it could not be
            // told from an entry that was empty in the file.
            EXPECT_FALSE(e.isEmpty()) << c.name << ": a line with bytes gave an empty entry";
            EXPECT_FALSE(e.contains(QLatin1Char('\n')) || e.contains(QLatin1Char('\r'))) << c.name;
        }
    }

    // A lead byte cut off by a break must not swallow the next line's first byte.
    const QString relative = QStringLiteral("音乐/晴天.mp3");
    const QByteArray bytes = "\xFF\r\n\xC3\n" + gb18030(relative) + "\r\n\r\n";
    // Each broken line becomes a single replacement character, and the line after them is still
    // read as GB18030.
    EXPECT_EQ(decodePlaylist(bytes), (QStringList{QStringLiteral("\uFFFD"), QStringLiteral("\uFFFD"), relative}));
}

TEST(PlaylistFile, SavedListLoadsBackAndASecondSaveReplacesIt)
{
    const test::TempDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.file(QStringLiteral("列表.plf"));
    // The empty entry stands in the middle, where it must survive; the decoder drops an empty line
    // only at the end.
    const QStringList first{kChinesePath, QString(), longPath(), QStringLiteral("/m/b.mp3")};

    // A successful save has to clear an old message, so the string does not start empty.
    QString error = QStringLiteral("stale");
    QStringList skipped;
    ASSERT_TRUE(savePlaylistFile(path, first, &error, &skipped));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(skipped.isEmpty());
    EXPECT_EQ(fileBytes(path), encodePlaylist(first));
    EXPECT_EQ(loadPlaylistFile(path), first);

    // A shorter list must not leave the tail of the longer one behind.
    const QStringList second{QStringLiteral("/m/c.mp3"), QStringLiteral("/m/x\ny.mp3")};
    // A skipped entry does not make the save fail: it returns true and reports the entry, and the
    // rest is written.
    ASSERT_TRUE(savePlaylistFile(path, second, &error, &skipped));
    EXPECT_EQ(skipped, QStringList{QStringLiteral("/m/x\ny.mp3")});
    EXPECT_EQ(fileBytes(path), QByteArray("/m/c.mp3\r\n\r\n"));
    EXPECT_EQ(loadPlaylistFile(path), QStringList{QStringLiteral("/m/c.mp3")});

    // An empty list is still written, as one CR LF, and loads as an empty list, not as the nullopt
    // that stands for a failed load.
    EXPECT_TRUE(savePlaylistFile(path, {}));
    EXPECT_EQ(loadPlaylistFile(path), QStringList{});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("列表.plf")});
}

TEST(PlaylistFile, LoadGivesNothingForAMissingOrUnreadableFile)
{
    const test::TempDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(loadPlaylistFile(dir.file(QStringLiteral("none.plf"))), std::nullopt);
    EXPECT_EQ(loadPlaylistFile(dir.path()), std::nullopt) << "a folder";

    putFile(dir.file(QStringLiteral("empty.plf")), {});
    // A file of zero bytes was read successfully, so it gives an empty list where the missing file
    // above gives nullopt.
    EXPECT_EQ(loadPlaylistFile(dir.file(QStringLiteral("empty.plf"))), QStringList{});
}

TEST(PlaylistFile, FailedSaveSaysWhyAndLeavesNoFile)
{
    const test::TempDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList list{QStringLiteral("/m/a.mp3")};

    const QString missing = dir.file(QStringLiteral("no such folder/list.plf"));
    QString error;
    EXPECT_FALSE(savePlaylistFile(missing, list, &error));
    EXPECT_FALSE(error.isEmpty());
    // Saving does not create missing parent folders.
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("no such folder"))));

    // The name is taken by a folder: the write succeeds, the final rename cannot.
    const QString taken = dir.file(QStringLiteral("taken.plf"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.plf")));
    // The file inside shows that the failed save neither emptied nor replaced the folder.
    putFile(taken + QStringLiteral("/inside"), "keep");
    error.clear();
    EXPECT_FALSE(savePlaylistFile(taken, list, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(taken).isDir());
    EXPECT_EQ(fileBytes(taken + QStringLiteral("/inside")), QByteArray("keep"));
    // Hidden entries are listed too, so a temporary file with a leading dot would also be caught.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("taken.plf")})
        << "no temporary file left behind";
}

TEST(PlaylistFile, ReadOnlyFolderKeepsTheOldList)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    const test::TempDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.file(QStringLiteral("list.plf"));
    ASSERT_TRUE(savePlaylistFile(path, {QStringLiteral("/m/old.mp3")}));
    // Only the folder loses its write permission; the file stays writable. A save that wrote into
    // the old file directly would therefore succeed here and destroy the old list.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    QString error;
    EXPECT_FALSE(savePlaylistFile(path, {QStringLiteral("/m/new.mp3")}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(loadPlaylistFile(path), QStringList{QStringLiteral("/m/old.mp3")});

    // Deleting a file needs write permission on its folder, so the permission is given back before
    // the temporary folder is cleaned up.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
