#include "platform/cd/cd_audio_device.h"

#include "platform/cd/cd_playback.h"
#include "platform/desktop/cdio_handle.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>

namespace korvel {

namespace {

constexpr qint64 PrevRepeatMs = 3000;
constexpr qint64 FramesPerSecond = CdToc::SectorsPerSecond;

}  // namespace

CdAudioDevice::CdAudioDevice(QObject *parent) : CdAudio(parent), playback_(new CdPlayback(this))
{
    connect(playback_, &CdPlayback::ended, this, &CdAudioDevice::onPlaybackEnded);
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
    if (mode_ != NotOpen)
        return true;
    source_ = CdSource::configured();
    if (source_.kind() != CdSource::Kind::Drive && source_.kind() != CdSource::Kind::Image)
        return false;  // a folder acting as a disc holds no audio tracks
    toc_ = CdToc::read(source_.path());
    if (toc_.isEmpty())
        return false;
    mode_ = Stopped;
    positionMs_ = 0;
    from_.reset();
    selectedTrack_ = 1;
    lastPrevAt_.reset();
    return true;
}

bool CdAudioDevice::play()
{
    if (mode_ == NotOpen)
        return false;
    if (from_) {
        positionMs_ = *from_;
        from_.reset();
        lastPrevAt_.reset();
        dropEngine();
    } else if (mode_ == Playing) {
        return true;
    } else if (positionMs_ >= discLengthMs()) {
        positionMs_ = 0;  // a disc that has ended plays again from its start
    }
    mode_ = Playing;
    scheduleSync();
    return true;
}

bool CdAudioDevice::pause()
{
    if (mode_ == Paused)
        return true;
    if (mode_ != Playing)
        return false;
    // The stream is ended rather than held: libvlc stops an input it is asked to pause before
    // it can, and "play" starts a new one where the disc stands.
    positionMs_ = currentMs();
    mode_ = Paused;
    dropEngine();
    playback_->stop();
    return true;
}

bool CdAudioDevice::stop()
{
    if (mode_ == NotOpen)
        return false;
    positionMs_ = currentMs();
    mode_ = Stopped;
    dropEngine();
    playback_->stop();  // at once: the sound ends with the command
    return true;
}

bool CdAudioDevice::close()
{
    if (mode_ == NotOpen)
        return false;
    dropEngine();
    playback_->stop();
    mode_ = NotOpen;
    toc_ = CdToc();
    positionMs_ = 0;
    from_.reset();
    selectedTrack_ = 0;
    lastPrevAt_.reset();
    return true;
}

bool CdAudioDevice::eject()
{
    const bool wasOpen = mode_ != NotOpen;
    close();
    const CdSource source = wasOpen ? source_ : CdSource::configured();
    if (source.kind() == CdSource::Kind::Image)
        return wasOpen;  // an image has no tray: ejecting it is giving it up
    if (source.kind() != CdSource::Kind::Drive)
        return false;
    CdioHandle::initialize();
    return cdio_eject_media_drive(QFile::encodeName(source.path()).constData()) == DRIVER_OP_SUCCESS;
}

bool CdAudioDevice::previous()
{
    if (mode_ == NotOpen)
        return false;
    const qint64 now = clock_();
    int target = trackAt(currentMs());
    if (lastPrevAt_ && now - *lastPrevAt_ < PrevRepeatMs)
        target = std::max(1, lastPrevTrack_ - 1);
    lastPrevAt_ = now;
    lastPrevTrack_ = target;
    moveTo(startOfTrack(target));
    return true;
}

bool CdAudioDevice::next()
{
    if (mode_ == NotOpen)
        return false;
    lastPrevAt_.reset();
    const int current = trackAt(currentMs());
    if (current >= tracks())
        return false;  // the last track: stay where we are
    moveTo(startOfTrack(current + 1));
    return true;
}

bool CdAudioDevice::setFrom(qint64 position)
{
    if (mode_ == NotOpen)
        return false;
    qint64 ms = position;
    if (timeFormat_ == Tmsf) {
        const int track = static_cast<int>(position & 0xff);
        if (track < 1 || track > tracks())
            return false;
        const qint64 minutes = (position >> 8) & 0xff;
        const qint64 seconds = (position >> 16) & 0xff;
        const qint64 frames = (position >> 24) & 0xff;
        ms = startOfTrack(track) + (minutes * 60 + seconds) * 1000 + frames * 1000 / FramesPerSecond;
    }
    // Rewinding near the start or winding past the end lands on the disc's edge.
    from_ = std::clamp<qint64>(ms, 0, discLengthMs());
    return true;
}

bool CdAudioDevice::setTimeFormat(int format)
{
    if (format != Milliseconds && format != Tmsf)
        return false;
    timeFormat_ = format;
    return true;
}

qint64 CdAudioDevice::position() const
{
    if (mode_ == NotOpen)
        return 0;
    const qint64 ms = currentMs();
    if (timeFormat_ != Tmsf)
        return ms;
    const int track = trackAt(ms);
    const qint64 frames = (ms - startOfTrack(track)) * FramesPerSecond / 1000;
    const qint64 minutes = frames / (FramesPerSecond * 60);
    const qint64 seconds = frames / FramesPerSecond % 60;
    return qint64(track) | (minutes & 0xff) << 8 | seconds << 16 | (frames % FramesPerSecond) << 24;
}

int CdAudioDevice::track() const
{
    return mode_ == NotOpen ? 0 : selectedTrack_;
}

bool CdAudioDevice::setTrack(int track)
{
    if (mode_ == NotOpen || track < 1 || track > tracks())
        return false;
    selectedTrack_ = track;
    return true;
}

int CdAudioDevice::tracks() const
{
    return mode_ == NotOpen ? 0 : static_cast<int>(toc_.tracks().size());
}

qint64 CdAudioDevice::trackLength() const
{
    if (mode_ == NotOpen || selectedTrack_ < 1 || selectedTrack_ > tracks())
        return 0;
    const CdToc::Track &t = toc_.tracks()[selectedTrack_ - 1];
    return msOfSector(t.firstSector + t.sectorCount) - msOfSector(t.firstSector);
}

qint64 CdAudioDevice::trackStart() const
{
    if (mode_ == NotOpen || selectedTrack_ < 1 || selectedTrack_ > tracks())
        return 0;
    return startOfTrack(selectedTrack_);
}

bool CdAudioDevice::setSilent(bool on)
{
    silent_ = on;
    playback_->setMute(on);
    return true;
}

qint64 CdAudioDevice::msOfSector(int sector) const
{
    return qint64(sector - toc_.discStart()) * 1000 / FramesPerSecond;
}

int CdAudioDevice::sectorOfMs(qint64 ms) const
{
    // Rounded, so the start of a track given in milliseconds maps back onto its first sector.
    return toc_.discStart() + static_cast<int>((ms * FramesPerSecond + 500) / 1000);
}

qint64 CdAudioDevice::discLengthMs() const
{
    return msOfSector(toc_.discEnd());
}

qint64 CdAudioDevice::startOfTrack(int track) const
{
    if (track < 1 || track > tracks())
        return 0;
    return msOfSector(toc_.tracks()[track - 1].firstSector);
}

int CdAudioDevice::trackAt(qint64 ms) const
{
    int track = 1;
    for (int t = 2; t <= tracks(); ++t) {
        if (startOfTrack(t) <= ms)
            track = t;
    }
    return track;
}

qint64 CdAudioDevice::currentMs() const
{
    if (mode_ != Playing || !engineLive_)
        return positionMs_;
    const qint64 ms = drainFromMs_ ? *drainFromMs_ + drainClock_.elapsed()
                                   : segmentStartMs_ + playback_->elapsedMs();
    return std::min(ms, discLengthMs());
}

void CdAudioDevice::moveTo(qint64 ms)
{
    positionMs_ = ms;
    dropEngine();
    scheduleSync();
}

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
    syncQueued_ = false;
    if (engineLive_)
        return;
    if (mode_ != Playing) {
        playback_->stop();
        return;
    }
    if (positionMs_ >= discLengthMs()) {
        positionMs_ = discLengthMs();
        mode_ = Stopped;
        playback_->stop();
        return;
    }
    const int first = sectorOfMs(positionMs_);
    if (!playback_->start(source_.path(), first, toc_.discEnd())) {
        mode_ = Stopped;
        return;
    }
    segmentStartMs_ = msOfSector(first);
    drainFromMs_.reset();
    engineLive_ = true;
}

void CdAudioDevice::onPlaybackEnded(bool error)
{
    if (mode_ != Playing || !engineLive_ || drainFromMs_)
        return;
    if (error) {
        positionMs_ = currentMs();
        mode_ = Stopped;
        dropEngine();
        playback_->stop();
        return;
    }
    const qint64 reached = currentMs();
    drainFromMs_ = reached;
    drainClock_.start();
    const int drain = drain_;
    QTimer::singleShot(std::max<qint64>(0, discLengthMs() - reached), this, [this, drain] { finishDisc(drain); });
}

void CdAudioDevice::finishDisc(int drain)
{
    if (drain != drain_ || mode_ != Playing || !engineLive_)
        return;  // moved, stopped or closed since the end was reported
    positionMs_ = discLengthMs();
    mode_ = Stopped;
    dropEngine();
    playback_->stop();
}

}  // namespace korvel
