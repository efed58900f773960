// links: korvel_desktop
#include "framework/text/utf8_text.h"
#include "platform/desktop/audio_disc_root.h"
#include "platform/desktop/wildcard_lookup.h"
#include "platform/desktop/wildcard_pattern.h"
#include "tests/support/cd_fixtures.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace korvel;

TEST(WildcardPattern, MatchesLikeTheDiscListings)
{
    // In "abcbc" the first "b" and "c" already fit "a*b*c" but leave "bc" over, so a matcher has
    // to go back and let a star take more. "*.*" matches "README" although the name has no dot,
    // which plain wildcard rules would refuse.
    const struct { const char *pattern; const char *name; bool match; } cases[] = {
        {"*.mp3", "Song.MP3", true},
        {"*.mp3", "song.mp3x", false},
        {"*.mp3", ".mp3", true},
        {"*.mp3", "mp3", false},
        {"*1*.dat", "AVSEQ01.DAT", true},
        {"*1*.dat", "avseq02.dat", false},
        {"*10*.dat", "avseq10.dat", true},
        {"*01*.cda", "Track01.cda", true},
        {"*01*.cda", "Track10.cda", false},
        {"track??.cda", "Track01.cda", true},
        {"track??.cda", "Track1.cda", false},
        {"*.*", "README", true},
        {"*", "anything at all", true},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"a*b*c", "abcbc", true},
        {"?.txt", "\xc3\xa9.txt", true},     // one character, two bytes
        {"??.txt", "\xc3\xa9.txt", false},
        {"\xc3\x84" "b*", "\xc3\xa4" "BC", true},  // case folding beyond ASCII
        {"*.MPEG", "clip.mpeg", true},
        {"clip.mpg", "CLIP.MPG", true},
        {"clip.mpg", "clip.mpgx", false},
        // A leading U+FEFF (the bytes of a byte-order mark) is a character of the name.
        {"\xc3\xa9*", "\xef\xbb\xbf" "\xc3\xa9.mp3", false},
        {"\xef\xbb\xbf" "\xc3\xa9*", "\xef\xbb\xbf" "\xc3\xa9.mp3", true},
        {"?\xc3\xa9*", "\xef\xbb\xbf" "\xc3\xa9.mp3", true},
    };
    for (const auto &c : cases) {
        const WildcardPattern p(utf8Text(c.pattern));
        // Each row runs through both overloads, raw UTF-8 bytes here and converted text below, and
        // they must agree. The U+FEFF rows also need utf8Text to keep that character: if it were
        // dropped from the name, "é*" would match.
        EXPECT_EQ(p.matches(std::string_view(c.name)), c.match) << c.pattern << " ~ " << c.name;
        EXPECT_EQ(p.matches(utf8Text(c.name)), c.match) << c.pattern << " ~ " << c.name;
    }
}

TEST(WildcardPattern, NameOrderIgnoresCaseThenBytes)
{
    // "A.mp3" and "a.mp3" are equal without case, so bytes decide and the capital comes first. A
    // pure byte order would instead put "Track10.cda" ahead of the lower-case names.
    std::vector<std::string> names = {"b.mp3", "Track10.cda", "A.mp3", "a.mp3", "track02.cda", "avseq10.dat",
                                      "avseq01.dat"};
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) { return nameOrderLess(a, b); });
    const std::vector<std::string> expected = {"A.mp3", "a.mp3", "avseq01.dat", "avseq10.dat", "b.mp3",
                                               "track02.cda", "Track10.cda"};
    EXPECT_EQ(names, expected);
}

TEST(WildcardLookup, FirstMatchInNameOrder)
{
    test::TempDir dir;
    // The names are created out of order, so creation order cannot pass for name order. "x1.txt"
    // fits "*1*" but not "*1*.dat".
    for (const char *name : {"avseq10.dat", "AVSEQ02.DAT", "avseq01.dat", "x1.txt"}) {
        QFile f(dir.file(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString folder = dir.path() + QLatin1Char('/');
    // No match and a missing folder both give an empty result. An empty and a null QString compare
    // equal, so the "" rows accept either.
    const struct { QString folder; const char *pattern; const char *first; } cases[] = {
        {folder, "*1*.dat", "avseq01.dat"},       // before avseq10.dat
        {folder, "*2*.dat", "AVSEQ02.DAT"},
        {folder, "*10*.dat", "avseq10.dat"},
        {folder, "*7*.dat", ""},
        {dir.path(), "*1*", "avseq01.dat"},       // a folder without the trailing "/"
        {folder + QStringLiteral("missing/"), "*", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WildcardLookup::firstMatch(c.folder, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.first))
            << c.folder.toStdString() << " " << c.pattern;
    // The list keeps each name's case as it is on disk, while the order ignores it.
    EXPECT_EQ(WildcardLookup::matches(folder, QStringLiteral("*.dat")),
              QStringList({"avseq01.dat", "AVSEQ02.DAT", "avseq10.dat"}));
}

TEST(WildcardLookup, AudioDiscRootListsTracksFromTheTableOfContents)
{
    test::TempDir dir;
    const test::AudioCdImage image = test::makeAudioCdImage(dir.path());
    // The root stands for the disc image and leads back to its cue file through sourceOf(), so a
    // lookup can find the tracks from the root text alone.
    const QString root = AudioDiscRoot::rootOf(image.cuePath);
    EXPECT_EQ(AudioDiscRoot::sourceOf(root), image.cuePath);
    // "Track01.cda" is the only one of the three track names containing "01".
    EXPECT_EQ(WildcardLookup::firstMatch(root, QStringLiteral("*01*.cda")), QStringLiteral("Track01.cda"));
    EXPECT_EQ(WildcardLookup::matches(root, QStringLiteral("*.cda")),
              QStringList({"Track01.cda", "Track02.cda", "Track03.cda"}));
    // The video CD probe joins "mpegav/" to the root: nothing is there.
    EXPECT_EQ(AudioDiscRoot::sourceOf(root + QStringLiteral("mpegav/")), QString());
    EXPECT_EQ(WildcardLookup::firstMatch(root + QStringLiteral("mpegav/"), QStringLiteral("*1*.dat")), QString());
}
