#pragma once
// Audio clips made of plain tones by ffmpeg at test time, so a test can tell by ear (by
// frequency) which clip, or which second of a clip, is being played.
#include <QList>
#include <QString>

namespace korvel::test {

struct ToneStep {
    int hz;
    double seconds;
};

// A stereo 44.1 kHz clip at `path` holding the steps one after the other, each a sine at an
// eighth of full scale. The name's extension picks the format: .mp3 (MP3) or .wav (PCM).
bool makeToneClip(const QString &path, const QList<ToneStep> &steps);

}  // namespace korvel::test
