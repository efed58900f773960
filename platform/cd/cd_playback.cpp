#include "platform/cd/cd_playback.h"

#include "platform/cd/cd_sector_stream.h"
#include "platform/vlc/vlc_functions.h"
#include "platform/vlc/vlc_instance.h"
#include "platform/vlc/vlc_output_registry.h"

#include <QTimer>

namespace korvel {

namespace {

constexpr int EngineEvents[] = {
    libvlc_MediaPlayerPlaying,
    libvlc_MediaPlayerEndReached,
    libvlc_MediaPlayerEncounteredError,
};
// The audio output takes volume and mute only once it runs: try again for a few seconds.
constexpr int AudioSetupIntervalMs = 100;
constexpr int AudioSetupAttempts = 30;

}  // namespace

CdPlayback::CdPlayback(QObject *parent)
    : QObject(parent), audioSetup_(new QTimer(this)),
      engine_(VlcOutputRegistry::Line::Cd, EngineEvents, &CdPlayback::onEngineEvent, this)
{
    audioSetup_->setInterval(AudioSetupIntervalMs);
    connect(audioSetup_, &QTimer::timeout, this, &CdPlayback::retryAudioSetup);
}

CdPlayback::~CdPlayback()
{
    // The stream's reads must fail before libvlc's stop can return, so it is ended here, with no
    // event coming in meanwhile; engine_ then releases the player.
    engine_.detachEvents();
    stop();
}

bool CdPlayback::start(const QString &source, int firstSector, int endSector)
{
    stop();
    if (!player() || endSector <= firstSector)
        return false;
    auto stream = std::make_unique<CdSectorStream>(source, firstSector, endSector);
    libvlc_media_t *media = vlc().libvlc_media_new_callbacks(sharedVlcInstance(), &CdSectorStream::open,
                                                             &CdSectorStream::read, &CdSectorStream::seek,
                                                             &CdSectorStream::close, stream.get());
    if (!media)
        return false;
    vlc().libvlc_media_add_option(media, ":demux=wav");
    vlc().libvlc_media_player_set_media(player(), media);
    vlc().libvlc_media_release(media);
    stream_ = std::move(stream);
    if (vlc().libvlc_media_player_play(player()) != 0) {
        stop();
        return false;
    }
    return true;
}

void CdPlayback::stop()
{
    audioSetup_->stop();
    if (!stream_ || !player())
        return;
    // Reads fail from here on, so the input thread ends and stop() returns.
    stream_->cancel();
    vlc().libvlc_media_player_stop(player());
    // Events of the stream just ended may still be queued: they carry the old run and are dropped.
    ++run_;
    // The player still holds the media whose callbacks point at the stream: drop both together.
    vlc().libvlc_media_player_set_media(player(), nullptr);
    stream_.reset();
}

qint64 CdPlayback::elapsedMs() const
{
    if (!stream_ || !player())
        return 0;
    const libvlc_time_t t = vlc().libvlc_media_player_get_time(player());
    return t > 0 ? t : 0;
}

void CdPlayback::setMute(bool on)
{
    mute_ = on;
    // Before any sound the engine is not started for this; the mute is applied when audio starts.
    if (engine_.existing())
        vlc().libvlc_audio_set_mute(engine_.existing(), on ? 1 : 0);
}

void CdPlayback::onEngineEvent(const libvlc_event_t *event, void *opaque)
{
    // libvlc's thread: note the run and hand the event to the UI thread.
    auto *self = static_cast<CdPlayback *>(opaque);
    const quint64 run = self->run_.load();
    const int type = event->type;
    QMetaObject::invokeMethod(self, [self, type, run] { self->handleEngineEvent(type, run); }, Qt::QueuedConnection);
}

void CdPlayback::handleEngineEvent(int type, quint64 run)
{
    if (run != run_.load() || !stream_)
        return;
    switch (type) {
    case libvlc_MediaPlayerPlaying:
        audioAttempts_ = 0;
        retryAudioSetup();
        if (audioAttempts_ > 0)
            audioSetup_->start();
        break;
    case libvlc_MediaPlayerEndReached:
    case libvlc_MediaPlayerEncounteredError:
        ++run_;  // once per start
        Q_EMIT ended(type == libvlc_MediaPlayerEncounteredError);
        break;
    default:
        break;
    }
}

void CdPlayback::retryAudioSetup()
{
    const bool levels = VlcOutputRegistry::instance().apply(player());
    vlc().libvlc_audio_set_mute(player(), mute_ ? 1 : 0);
    const bool mute = vlc().libvlc_audio_get_mute(player()) == (mute_ ? 1 : 0);
    if ((levels && mute) || !stream_ || ++audioAttempts_ > AudioSetupAttempts) {
        audioSetup_->stop();
        audioAttempts_ = 0;
    }
}

}  // namespace korvel
