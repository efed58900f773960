/*
 * Writes test discs straight to files: a raw PCM image with its CUE sheet, and a folder laid out
 * like a video CD. The audio path synthesises each track, appends it to one BIN file and records
 * in the sheet where it began. Sector counts kept in the returned image drive the millisecond
 * figures, so these agree with what was requested. The target folder must already exist for the
 * audio image, since opening a file creates no directories.
 */
#include "tests/support/cd_fixtures.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <numbers>

namespace korvel::test {

namespace {

constexpr int BytesPerSector = 2352;
constexpr int SampleRate = 44100;

// A CUE time counts 75 frames to the second: sector 225 gives 00:03:00, sector 80 gives 00:01:05.
QString msf(int sector)
{
    return QStringLiteral("%1:%2:%3")
        .arg(sector / (75 * 60), 2, 10, QLatin1Char('0'))
        .arg(sector / 75 % 60, 2, 10, QLatin1Char('0'))
        .arg(sector % 75, 2, 10, QLatin1Char('0'));
}

// Four bytes hold one stereo sample, so a sector has 588 of them and 75 sectors make exactly
// 44100, one second.
QByteArray tone(int sectors, double hz)
{
    QByteArray pcm(sectors * BytesPerSector, Qt::Uninitialized);
    const int frames = pcm.size() / 4;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<qint16>(8000 * std::sin(2 * std::numbers::pi * hz * i / SampleRate));
        const auto u = static_cast<quint16>(v);
        for (int ch = 0; ch < 2; ++ch) {  // little-endian, left then right
            pcm[4 * i + 2 * ch] = static_cast<char>(u & 0xff);
            pcm[4 * i + 2 * ch + 1] = static_cast<char>(u >> 8);
        }
    }
    return pcm;
}

}  // namespace

// Sectors are summed before the division, so rounding down happens once instead of once per track.
qint64 AudioCdImage::trackStartMs(int track) const
{
    qint64 sectors = 0;
    for (int t = 1; t < track; ++t)
        sectors += trackSectors[t - 1];
    return sectors * 1000 / 75;
}

qint64 AudioCdImage::trackLengthMs(int track) const
{
    return qint64(trackSectors[track - 1]) * 1000 / 75;
}

// Needs at least one track, because the last one is looked up by number.
qint64 AudioCdImage::discLengthMs() const
{
    return trackStartMs(tracks()) + trackLengthMs(tracks());
}

AudioCdImage makeAudioCdImage(const QString &folder)
{
    return makeToneCdImage(folder, {{75, 440.0}, {150, 660.0}, {120, 880.0}});
}

AudioCdImage makeToneCdImage(const QString &folder, const QList<CdTrackTone> &tracks)
{
    AudioCdImage image;
    for (const CdTrackTone &t : tracks)
        image.trackSectors.append(t.sectors);
    image.binPath = QDir(folder).filePath(QStringLiteral("disc.bin"));
    image.cuePath = QDir(folder).filePath(QStringLiteral("disc.cue"));

    QFile bin(image.binPath);
    QString cue = QStringLiteral("FILE \"disc.bin\" BINARY\n");
    if (!bin.open(QIODevice::WriteOnly))
        return image;
    int sector = 0;
    for (int t = 0; t < image.tracks(); ++t) {
        bin.write(tone(image.trackSectors[t], tracks[t].hz));
        cue += QStringLiteral("  TRACK %1 AUDIO\n    INDEX 01 %2\n").arg(t + 1, 2, 10, QLatin1Char('0')).arg(msf(sector));
        // INDEX times count from the start of the BIN file: lengths 75, 150 and 120 start at
        // sectors 0, 75 and 225.
        sector += image.trackSectors[t];
    }
    QFile cueFile(image.cuePath);
    if (cueFile.open(QIODevice::WriteOnly))
        cueFile.write(cue.toLatin1());
    return image;
}

QString makeVideoCdFolder(const QString &folder, int segments)
{
    QDir dir(folder);
    dir.mkpath(QStringLiteral("mpegav"));
    dir.mkpath(QStringLiteral("vcd"));
    QFile info(dir.filePath(QStringLiteral("vcd/info.vcd")));
    if (info.open(QIODevice::WriteOnly))
        info.write("VIDEO_CD");
    for (int n = 1; n <= segments; ++n) {
        QFile f(dir.filePath(QStringLiteral("mpegav/avseq%1.dat").arg(n, 2, 10, QLatin1Char('0'))));
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(2048, static_cast<char>(n)));
    }
    return folder;
}

}  // namespace korvel::test
