#include "platform/desktop/cd_toc.h"

#include "platform/desktop/cdio_functions.h"
#include "platform/desktop/cdio_handle.h"

namespace korvel {

namespace {

// A CD Extra's data session follows its last audio track after a gap of 11 400 sectors
// (lead-out, lead-in and pre-gap) that the table of contents counts into the audio track.
constexpr int SessionGap = 11400;

}  // namespace

CdToc CdToc::read(const QString &source)
{
    const CdioHandle disc(source);
    return read(disc);
}

CdToc CdToc::read(const CdioHandle &disc)
{
    CdToc toc;
    CdIo_t *source = disc.get();
    if (!source)
        return toc;
    const track_t first = cdio().cdio_get_first_track_num(source);
    const track_t last = cdio().cdio_get_last_track_num(source);
    if (first == CDIO_INVALID_TRACK || last == CDIO_INVALID_TRACK || last < first)
        return toc;
    // Only a disc with a later session carries the gap (a data track in the same session does not).
    lsn_t lastSession = 0;
    if (cdio().cdio_get_last_session(source, &lastSession) != DRIVER_OP_SUCCESS)
        lastSession = 0;
    for (int t = first; t <= last; ++t) {
        const auto track = static_cast<track_t>(t);
        if (cdio().cdio_get_track_format(source, track) != TRACK_FORMAT_AUDIO)
            continue;
        const lsn_t start = cdio().cdio_get_track_lsn(source, track);
        const lsn_t next = cdio().cdio_get_track_lsn(
            source, t == last ? static_cast<track_t>(CDIO_CDROM_LEADOUT_TRACK) : static_cast<track_t>(t + 1));
        if (start == CDIO_INVALID_LSN || next == CDIO_INVALID_LSN || next <= start)
            continue;
        int count = next - start;
        if (t < last && lastSession > 0 && next >= lastSession
            && cdio().cdio_get_track_format(source, static_cast<track_t>(t + 1)) != TRACK_FORMAT_AUDIO
            && count > SessionGap) {
            count -= SessionGap;
        }
        toc.tracks_.append(Track{start, count});
    }
    return toc;
}

int CdToc::discEnd() const
{
    if (tracks_.isEmpty())
        return 0;
    return tracks_.back().firstSector + tracks_.back().sectorCount;
}

QStringList CdToc::fileNames() const
{
    QStringList names;
    for (qsizetype i = 0; i < tracks_.size(); ++i)
        names.append(QStringLiteral("Track%1.cda").arg(i + 1, 2, 10, QLatin1Char('0')));
    return names;
}

}  // namespace korvel
