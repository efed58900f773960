#include "platform/vlc/vlc_media_player.h"

#include "platform/vlc/audio_levels.h"
#include "platform/vlc/vlc_functions.h"
#include "platform/vlc/vlc_instance.h"
#include "platform/vlc/vlc_output_registry.h"
#include "platform/vlc/vlc_video_output.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

constexpr int kEngineEvents[] = {libvlc_MediaPlayerPlaying, libvlc_MediaPlayerSeekableChanged,
                                 libvlc_MediaPlayerESAdded, libvlc_MediaPlayerEndReached,
                                 libvlc_MediaPlayerEncounteredError};
// An audio output takes its settings within moments of its stream starting.
constexpr int kAudioSetupIntervalMs = 100;
constexpr int kAudioSetupAttempts = 30;
// A local file shows its streams within moments of playing. One that shows none by then is no
// media: a demuxer that "continues anyway" would otherwise scan gigabytes of garbage for a sync
// word while the list waits for an end that does not come.
constexpr int kStreamWaitMs = 4000;
// Balance beyond this (hundredths of a dB of the other side) leaves that side inaudible.
constexpr int kChannelSplit = 5000;
constexpr int kMaxBalance = 10000;

bool isStreamAddress(const QString &path)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    return scheme.match(path).hasMatch();
}

// The synchronous check of a local file: something to read must be there now.
bool canOpenLocalFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0)
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

libvlc_media_t *openMedia(libvlc_instance_t *instance, const QString &path)
{
    if (isStreamAddress(path)) {
        const QUrl url(path);
        if (!url.isLocalFile())
            return vlc().libvlc_media_new_location(instance, path.toUtf8().constData());
        const QString local = url.toLocalFile();
        return canOpenLocalFile(local) ? vlc().libvlc_media_new_path(instance, QFile::encodeName(local).constData())
                                       : nullptr;
    }
    if (!canOpenLocalFile(path))
        return nullptr;
    return vlc().libvlc_media_new_path(instance, QFile::encodeName(path).constData());
}

}  // namespace

VlcMediaPlayer::VlcMediaPlayer(QObject *parent)
    : MediaPlayer(parent), video_(new VlcVideoOutput(this)), audioSetup_(new QTimer(this)),
      streamWait_(new QTimer(this)),
      engine_(VlcOutputRegistry::Line::Wave, kEngineEvents, &VlcMediaPlayer::onEngineEvent, this)
{
    connect(video_, &VlcVideoOutput::frameReady, this, &MediaPlayer::frameReady);
    audioSetup_->setInterval(kAudioSetupIntervalMs);
    connect(audioSetup_, &QTimer::timeout, this, &VlcMediaPlayer::retryAudioSetup);
    streamWait_->setSingleShot(true);
    streamWait_->setInterval(kStreamWaitMs);
    connect(streamWait_, &QTimer::timeout, this, &VlcMediaPlayer::giveUpWithoutStream);
    video_->attach(player());
}

// engine_, the last member, goes first: the player is released (closing the video output, whose
// callbacks use video_) while everything its callbacks use is still there.
VlcMediaPlayer::~VlcMediaPlayer() = default;

void VlcMediaPlayer::onEngineEvent(const libvlc_event_t *event, void *opaque)
{
    // libvlc's thread: read what the event says, then hand it to the UI thread and return.
    auto *self = static_cast<VlcMediaPlayer *>(opaque);
    const quint64 run = self->run_.load();
    EngineEvent kind = EngineEvent::Playing;
    int value = 0;
    switch (event->type) {
    case libvlc_MediaPlayerPlaying: kind = EngineEvent::Playing; break;
    case libvlc_MediaPlayerSeekableChanged:
        kind = EngineEvent::SeekableChanged;
        value = event->u.media_player_seekable_changed.new_seekable != 0;
        break;
    case libvlc_MediaPlayerESAdded:
        kind = EngineEvent::StreamAdded;
        value = event->u.media_player_es_changed.i_type;
        break;
    case libvlc_MediaPlayerEndReached: kind = EngineEvent::EndReached; break;
    case libvlc_MediaPlayerEncounteredError: kind = EngineEvent::Error; break;
    default: return;
    }
    QMetaObject::invokeMethod(
        self, [self, kind, run, value] { self->handleEngineEvent(kind, run, value); }, Qt::QueuedConnection);
}

void VlcMediaPlayer::handleEngineEvent(EngineEvent event, quint64 run, int value)
{
    if (run != run_.load())
        return;  // from a media that was closed, replaced or stopped since
    switch (event) {
    case EngineEvent::Playing:
        VlcOutputRegistry::instance().apply(player());
        startAudioSetup();
        applyPendingPosition();
        if (!streamSeen_ && (!isStreamAddress(fileName_) || QUrl(fileName_).isLocalFile()))
            streamWait_->start();
        break;
    case EngineEvent::SeekableChanged:
        if (value)
            applyPendingPosition();
        break;
    case EngineEvent::StreamAdded:
        streamSeen_ = true;
        streamWait_->stop();
        if (value == libvlc_track_audio)
            startAudioSetup();
        if (value == libvlc_track_video && !pictureSeen_) {
            pictureSeen_ = true;
            Q_EMIT pictureFound();
        }
        break;
    case EngineEvent::Error:
        failed_ = true;
        if (!endRaised_) {
            endRaised_ = true;
            Q_EMIT mediaFailed();
        }
        break;
    case EngineEvent::EndReached:
        if (endRaised_)
            return;
        endRaised_ = true;
        // An "end" of a run that found no stream at all is a file libvlc could not read.
        if (failed_ || !streamSeen_)
            Q_EMIT mediaFailed();
        else
            Q_EMIT endOfMedia(0);
        break;
    }
}

void VlcMediaPlayer::stopEngine()
{
    // Synchronous in libvlc 3: the input thread is joined, so no event of the old run follows.
    vlc().libvlc_media_player_stop(player());
    run_.fetch_add(1);
    endRaised_ = false;
    failed_ = false;
    streamSeen_ = false;
    pictureSeen_ = false;
    audioSetup_->stop();
    streamWait_->stop();
}

void VlcMediaPlayer::giveUpWithoutStream()
{
    // A paused input is not to blame for showing nothing.
    if (streamSeen_ || endRaised_ || vlc().libvlc_media_player_get_state(player()) != libvlc_Playing)
        return;
    // Stopped first, so nothing goes on reading the file whatever the list does next; the new
    // run raises its own end if it is played again.
    stopEngine();
    Q_EMIT mediaFailed();
}

void VlcMediaPlayer::closeMedia()
{
    if (!player())
        return;
    stopEngine();
    vlc().libvlc_media_player_set_media(player(), nullptr);
    fileName_.clear();
    pendingPosition_.reset();
    video_->clear();
}

bool VlcMediaPlayer::setFileName(const QString &path)
{
    if (!player())
        return false;
    closeMedia();
    if (path.isEmpty())
        return true;
    libvlc_media_t *media = openMedia(sharedVlcInstance(), path);
    if (!media)
        return false;
    vlc().libvlc_media_player_set_media(player(), media);
    vlc().libvlc_media_release(media);
    fileName_ = path;
    if (vlc().libvlc_media_player_play(player()) != 0) {
        closeMedia();
        return false;
    }
    return true;
}

bool VlcMediaPlayer::hasLiveInput() const
{
    switch (vlc().libvlc_media_player_get_state(player())) {
    case libvlc_Opening:
    case libvlc_Buffering:
    case libvlc_Playing:
    case libvlc_Paused: return true;
    default: return false;
    }
}

double VlcMediaPlayer::position() const
{
    if (!player() || fileName_.isEmpty())
        return 0.0;
    if (pendingPosition_)
        return *pendingPosition_;
    if (vlc().libvlc_media_player_get_state(player()) == libvlc_Ended)
        return length();  // played to its end: it stands there until played again
    if (!hasLiveInput())
        return 0.0;
    return std::max<libvlc_time_t>(vlc().libvlc_media_player_get_time(player()), 0) / 1000.0;
}

bool VlcMediaPlayer::setPosition(double seconds)
{
    if (!player() || fileName_.isEmpty() || std::isnan(seconds))
        return false;
    pendingPosition_ = std::max(seconds, 0.0);
    applyPendingPosition();
    return true;
}

void VlcMediaPlayer::applyPendingPosition()
{
    if (!pendingPosition_ || !hasLiveInput() || !vlc().libvlc_media_player_is_seekable(player()))
        return;
    vlc().libvlc_media_player_set_time(player(), static_cast<libvlc_time_t>(std::llround(*pendingPosition_ * 1000.0)));
    pendingPosition_.reset();
}

double VlcMediaPlayer::length() const
{
    if (!player() || fileName_.isEmpty())
        return 0.0;
    libvlc_time_t ms = vlc().libvlc_media_player_get_length(player());
    if (ms <= 0) {
        // Stopped or ended: the media keeps the duration the last run found.
        libvlc_media_t *media = vlc().libvlc_media_player_get_media(player());
        if (media) {
            ms = vlc().libvlc_media_get_duration(media);
            vlc().libvlc_media_release(media);
        }
    }
    return ms > 0 ? ms / 1000.0 : 0.0;
}

bool VlcMediaPlayer::play()
{
    if (!player() || fileName_.isEmpty())
        return false;
    const libvlc_state_t state = vlc().libvlc_media_player_get_state(player());
    if (state == libvlc_Paused) {
        vlc().libvlc_media_player_set_pause(player(), 0);
        return true;
    }
    if (state == libvlc_Playing || state == libvlc_Opening || state == libvlc_Buffering)
        return true;
    // An ended or failed input only restarts after a stop in libvlc 3.
    if (state == libvlc_Ended || state == libvlc_Error)
        stopEngine();
    return vlc().libvlc_media_player_play(player()) == 0;
}

bool VlcMediaPlayer::pause()
{
    if (!player() || fileName_.isEmpty())
        return false;
    if (!vlc().libvlc_media_player_can_pause(player()))
        return false;
    vlc().libvlc_media_player_set_pause(player(), 1);
    return true;
}

bool VlcMediaPlayer::stop()
{
    if (!player() || fileName_.isEmpty())
        return false;
    stopEngine();
    pendingPosition_.reset();
    return true;
}

bool VlcMediaPlayer::setRate(double rate)
{
    if (!player() || !(rate > 0.0) || !std::isfinite(rate))
        return false;
    if (vlc().libvlc_media_player_set_rate(player(), static_cast<float>(rate)) != 0)
        return false;
    rate_ = rate;
    return true;
}

bool VlcMediaPlayer::setVolume(int hundredthsDb)
{
    if (!player())
        return false;
    volume_ = hundredthsDb;
    applyVolume();
    return true;
}

bool VlcMediaPlayer::applyVolume()
{
    return VlcOutputRegistry::instance().setPlayerGain(player(), audio::playerVolumeToAmplitude(volume_));
}

bool VlcMediaPlayer::setBalance(int balance)
{
    if (!player() || balance < -kMaxBalance || balance > kMaxBalance)
        return false;
    balance_ = balance;
    applyBalance();
    return true;
}

bool VlcMediaPlayer::applyBalance()
{
    int channel = libvlc_AudioChannel_Stereo;
    if (balance_ >= kChannelSplit)
        channel = libvlc_AudioChannel_Right;
    else if (balance_ <= -kChannelSplit)
        channel = libvlc_AudioChannel_Left;
    // A fresh output starts in stereo; leave its own mode (e.g. Dolby surround) alone then.
    if (channel == libvlc_AudioChannel_Stereo) {
        const int current = vlc().libvlc_audio_get_channel(player());
        if (current != libvlc_AudioChannel_Left && current != libvlc_AudioChannel_Right)
            return true;
    }
    return vlc().libvlc_audio_set_channel(player(), channel) == 0;
}

bool VlcMediaPlayer::setMute(bool on)
{
    if (!player())
        return false;
    mute_ = on;
    applyMute();
    return true;
}

bool VlcMediaPlayer::applyMute()
{
    vlc().libvlc_audio_set_mute(player(), mute_ ? 1 : 0);
    return vlc().libvlc_audio_get_mute(player()) == (mute_ ? 1 : 0);
}

void VlcMediaPlayer::startAudioSetup()
{
    audioAttempts_ = 0;
    retryAudioSetup();
    if (audioAttempts_ > 0)
        audioSetup_->start();
}

void VlcMediaPlayer::retryAudioSetup()
{
    // Each step runs every time; any that the output did not take yet is tried again shortly.
    const bool volume = applyVolume();
    const bool mute = applyMute();
    const bool balance = applyBalance();
    if ((volume && mute && balance) || !hasLiveInput() || ++audioAttempts_ > kAudioSetupAttempts) {
        audioSetup_->stop();
        audioAttempts_ = 0;
    }
}

bool VlcMediaPlayer::setDisplaySize(int size)
{
    if (size != FullScreen && size != FitToControl)
        return false;
    const bool changed = size != displaySize_;
    displaySize_ = size;
    if (changed || size == FullScreen)
        Q_EMIT displaySizeChanged(size);
    return true;
}

bool VlcMediaPlayer::setInputEnabled(bool on)
{
    if (!player())
        return false;
    inputEnabled_ = on;
    vlc().libvlc_video_set_key_input(player(), on ? 1 : 0);
    vlc().libvlc_video_set_mouse_input(player(), on ? 1 : 0);
    return true;
}

QImage VlcMediaPlayer::currentFrame() const { return video_->currentFrame(); }

}  // namespace korvel
