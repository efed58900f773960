/*
 * Carries out named commands on an audio disc and keeps the playback engine in step with them.
 * Commands change the mode and the stored position at once, while starting the engine is left to a
 * sync queued on the event loop. The position is read from the running engine, from a wall clock
 * while the disc plays out, or from the stored value when neither applies. Engine ends come back
 * as a signal and lead to the stopped mode.
 */
#include "platform/cd/cd_audio_device.h"

#include "platform/cd/cd_playback.h"
#include "platform/desktop/cdio_functions.h"
#include "platform/desktop/cdio_handle.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>

namespace korvel {

CdAudioDevice::CdAudioDevice(QObject *parent) : CdAudioBase(parent), playback_(new CdPlayback(this))
{
    connect(playback_, &CdPlayback::ended, this, &CdAudioDevice::onPlaybackEnded);
    // std::function needs a copyable callable, so the lambda shares the timer and keeps it alive.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    clock_ = [timer] { return timer->elapsed(); };
}

CdAudioDevice::~CdAudioDevice() = default;

void CdAudioDevice::setClock(std::function<qint64()> clock)
{
    clock_ = std::move(clock);
}

bool CdAudioDevice::command(const QString &name)
{
    if (name == QLatin1String("open"))
        return open();
    if (name == QLatin1String("play"))
        return play();
    if (name == QLatin1String("pause"))
        return pause();
    if (name == QLatin1String("stop"))
        return stop();
    if (name == QLatin1String("close"))
        return close();
    if (name == QLatin1String("eject"))
        return eject();
    if (name == QLatin1String("prev"))
        return previous();
    if (name == QLatin1String("next"))
        return next();
    return false;
}

bool CdAudioDevice::open()
{
    // Opening an open disc succeeds and leaves its position and mode alone.
    if (isOpen())
        return true;
    source_ = CdSource::configured();
    if (source_.kind() != CdSource::Kind::Drive && source_.kind() != CdSource::Kind::Image)
        return false;  // a folder acting as a disc holds no audio tracks
    toc_ = CdToc::read(source_.path());
    if (toc_.isEmpty())
        return false;
    QList<CdDiscGeometry::Track> tracks;
    for (const CdToc::Track &t : toc_.tracks()) {
        // The length is the difference of two converted positions, so truncation cannot open a gap
        // between adjoining tracks.
        const qint64 start = msOfSector(t.firstSector);
        tracks.append({start, msOfSector(t.firstSector + t.sectorCount) - start});
    }
    openDisc(CdDiscGeometry(std::move(tracks), msOfSector(toc_.discEnd())));
    positionMs_ = 0;
    return true;
}

bool CdAudioDevice::play()
{
    if (!isOpen())
        return false;
    // A given start position wins even while playing: dropping the engine makes the queued sync
    // restart it there.
    if (const std::optional<qint64> from = takeFrom()) {
        positionMs_ = *from;
        dropEngine();
    } else if (mode() == Playing) {
        return true;
    } else if (positionMs_ >= disc().length()) {
        positionMs_ = 0;  // a disc that has ended plays again from its start
    }
    setMode(Playing);
    // The command reports success before the engine has been tried; a failed start shows later as
    // the stopped mode.
    scheduleSync();
    return true;
}

bool CdAudioDevice::pause()
{
    if (mode() == Paused)
        return true;
    if (mode() != Playing)
        return false;
    // The stream is ended rather than held: libvlc stops an input it is asked to pause before
    // it can, and "play" starts a new one where the disc stands.
    positionMs_ = currentMs();
    setMode(Paused);
    dropEngine();
    playback_->stop();
    return true;
}

bool CdAudioDevice::stop()
{
    if (!isOpen())
        return false;
    // Must come before setMode() and dropEngine(), after which currentMs() would just return the
    // old positionMs_.
    positionMs_ = currentMs();
    setMode(Stopped);
    dropEngine();
    playback_->stop();  // at once: the sound ends with the command
    return true;
}

bool CdAudioDevice::close()
{
    if (!isOpen())
        return false;
    dropEngine();
    playback_->stop();
    closeDisc();
    toc_ = CdToc();
    positionMs_ = 0;
    return true;
}

bool CdAudioDevice::eject()
{
    const bool wasOpen = isOpen();
    close();
    // close() leaves source_ in place, so an open disc is ejected from the drive it was opened
    // from, even if the configuration has changed since.
    const CdSource source = wasOpen ? source_ : CdSource::configured();
    if (source.kind() == CdSource::Kind::Image)
        return wasOpen;  // an image has no tray: ejecting it is giving it up
    if (source.kind() != CdSource::Kind::Drive)
        return false;
    CdioHandle::initialize();
    return cdio().cdio_eject_media_drive(QFile::encodeName(source.path()).constData()) == DRIVER_OP_SUCCESS;
}

bool CdAudioDevice::previous()
{
    if (!isOpen())
        return false;
    moveTo(previousStart(clock_()));
    return true;
}

bool CdAudioDevice::next()
{
    if (!isOpen())
        return false;
    const std::optional<qint64> start = nextStart();
    if (!start)
        return false;  // the last track: stay where we are
    moveTo(*start);
    return true;
}

bool CdAudioDevice::setSilent(bool on)
{
    playback_->setMute(on);
    return CdAudioBase::setSilent(on);
}

qint64 CdAudioDevice::msOfSector(int sector) const
{
    return qint64(sector - toc_.discStart()) * 1000 / CdToc::SectorsPerSecond;
}

// At 75 sectors a second, sector 100 of the disc starts at 1333 ms after truncation. Back again,
// 1333 * 75 + 500 = 100475 gives 100, where plain division would give 99.
int CdAudioDevice::sectorOfMs(qint64 ms) const
{
    // Rounded, so the start of a track given in milliseconds maps back onto its first sector.
    return toc_.discStart() + static_cast<int>((ms * CdToc::SectorsPerSecond + 500) / 1000);
}

qint64 CdAudioDevice::currentMs() const
{
    // Between a move and its sync the engine is not live, and positionMs_ already holds the
    // target.
    if (mode() != Playing || !engineLive_)
        return positionMs_;
    const qint64 ms = drainFromMs_ ? *drainFromMs_ + drainClock_.elapsed()
                                   : segmentStartMs_ + playback_->elapsedMs();
    // The timer that finishes the disc may fire late, so the wall clock can run past the end.
    return std::min(ms, disc().length());
}

void CdAudioDevice::moveTo(qint64 ms)
{
    positionMs_ = ms;
    dropEngine();
    scheduleSync();
}

// Marks the engine's state as stale without stopping the player; callers follow with
// playback_->stop() or a sync. The new drain_ number disarms a finishDisc() timer still pending.
void CdAudioDevice::dropEngine()
{
    engineLive_ = false;
    drainFromMs_.reset();
    ++drain_;
}

void CdAudioDevice::scheduleSync()
{
    // Moves given in quick succession ("prev" four times) restart the engine once.
    if (syncQueued_)
        return;
    syncQueued_ = true;
    QTimer::singleShot(0, this, &CdAudioDevice::sync);
}

void CdAudioDevice::sync()
{
    // Cleared before the early returns, or later moves could no longer queue a sync.
    syncQueued_ = false;
    if (engineLive_)
        return;
    // Reached when a move was made on a halted disc, or when playing was halted after the sync was
    // queued.
    if (mode() != Playing) {
        playback_->stop();
        return;
    }
    if (positionMs_ >= disc().length()) {
        positionMs_ = disc().length();
        setMode(Stopped);
        playback_->stop();
        return;
    }
    const int first = sectorOfMs(positionMs_);
    // Plays to the end of the disc, not of the track, so passing into the next track needs no
    // restart. On failure positionMs_ is kept, and "play" tries the same place again.
    if (!playback_->start(source_.path(), first, toc_.discEnd())) {
        setMode(Stopped);
        return;
    }
    // Taken from the sector, not from positionMs_, because the sound starts on a sector boundary:
    // 1005 ms maps to sector 75, which starts at 1000 ms.
    segmentStartMs_ = msOfSector(first);
    drainFromMs_.reset();
    engineLive_ = true;
}

void CdAudioDevice::onPlaybackEnded(bool error)
{
    if (mode() != Playing || !engineLive_ || drainFromMs_)
        return;
    if (error) {
        positionMs_ = currentMs();
        setMode(Stopped);
        dropEngine();
        playback_->stop();
        return;
    }
    // Read while drainFromMs_ is still empty, so it comes from the engine's time. With 199700 ms
    // reached on a 200000 ms disc, the timer below waits 300 ms.
    const qint64 reached = currentMs();
    drainFromMs_ = reached;
    drainClock_.start();
    const int drain = drain_;
    QTimer::singleShot(std::max<qint64>(0, disc().length() - reached), this, [this, drain] { finishDisc(drain); });
}

void CdAudioDevice::finishDisc(int drain)
{
    if (drain != drain_ || mode() != Playing || !engineLive_)
        return;  // moved, stopped or closed since the end was reported
    // Standing at the full length is what makes the next play() start over from 0.
    positionMs_ = disc().length();
    setMode(Stopped);
    dropEngine();
    playback_->stop();
}

}  // namespace korvel
