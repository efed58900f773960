#pragma once
// Small media files made by ffmpeg at test time, once per build tree (tests share them; the
// folder name carries a version so a changed recipe makes a fresh set).
#include <QString>
#include <QStringList>

namespace korvel::test {

struct MediaFixtures {
    QString mp3;          // 2 s stereo sine
    QString wav;          // 2 s stereo sine, PCM
    QString mpeg;         // 2 s MPEG-1 program stream, 640x360, square pixels, with sound; rows
                          // 344..351 black and 352..359 white
    QString vcdRoot;      // a video CD root: <vcdRoot>/mpegav/avseq01.dat .. avseq03.dat
    QStringList vcdSegments;  // the three segments (1, 1.5 and 2 s, 352x240 4:3, MPEG-1 PS)
    QString corrupt;      // random bytes named .mp3
    QString empty;        // zero bytes, named .mp3
    bool ok = false;      // false when ffmpeg is missing or failed (tests then fail loudly)
};

// Made on first call; later calls return the same set.
const MediaFixtures &mediaFixtures();

enum class ClipKind { Mp3, Wav, Mpeg1Video };
// One clip of the given kind and length (seconds) at `path` (bench drivers use longer ones).
bool makeMediaClip(const QString &path, ClipKind kind, double seconds);

}  // namespace korvel::test
