#pragma once
// Discs made at test time: BIN/CUE audio images (a different tone per track) and a
// folder that acts as a video CD (mpegav/avseq01.dat …, content of no importance).
#include <QList>
#include <QString>

namespace korvel::test {

struct AudioCdImage {
    QString cuePath;
    QString binPath;
    QList<int> trackSectors;  // 75 sectors to the second

    int tracks() const { return static_cast<int>(trackSectors.size()); }
    qint64 trackStartMs(int track) const;   // from the start of track 1
    qint64 trackLengthMs(int track) const;
    qint64 discLengthMs() const;
};

// One audio track: its length in sectors (75 to the second) and the tone it holds.
struct CdTrackTone {
    int sectors;
    double hz;
};

// Tracks of 1.0 s, 2.0 s and 1.6 s at 440, 660 and 880 Hz (16-bit stereo 44.1 kHz PCM).
AudioCdImage makeAudioCdImage(const QString &folder);

// `folder`/disc.bin and disc.cue holding the given tracks in order, each a sine at a quarter of
// full scale (16-bit stereo 44.1 kHz PCM).
AudioCdImage makeToneCdImage(const QString &folder, const QList<CdTrackTone> &tracks);

// `folder`/mpegav/avseq01.dat … avseqNN.dat plus the vcd/ control folder; returns `folder`.
QString makeVideoCdFolder(const QString &folder, int segments = 3);

}  // namespace korvel::test
