#pragma once
// The audio tracks of a disc as its table of contents lists them. Data tracks are left out and
// the audio tracks numbered from 1, so a CD Extra and a plain audio CD read alike.
#include <QList>
#include <QString>

namespace korvel {

class CdioHandle;

class CdToc {
public:
    static constexpr int SectorsPerSecond = 75;
    static constexpr int BytesPerSector = 2352;

    struct Track {
        int firstSector = 0;   // LSN
        int sectorCount = 0;
    };

    // The disc in `source` (a drive or an image); empty when there is no readable audio disc.
    static CdToc read(const QString &source);
    static CdToc read(const CdioHandle &disc);

    const QList<Track> &tracks() const { return tracks_; }
    bool isEmpty() const { return tracks_.isEmpty(); }
    // First sector of track 1 and the sector after the last audio track.
    int discStart() const { return tracks_.isEmpty() ? 0 : tracks_.front().firstSector; }
    int discEnd() const;

    // The virtual file names an audio disc shows at its root: "Track01.cda" … "TrackNN.cda".
    QStringList fileNames() const;

private:
    QList<Track> tracks_;
};

}  // namespace korvel
