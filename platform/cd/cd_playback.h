#pragma once
// The sound of the CD device: a libvlc player fed a CdSectorStream, on the audio output the
// media player uses and registered as the tone control's CD line. UI thread only; libvlc's
// events are posted to it.
#include "platform/vlc/vlc_player_handle.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class QTimer;
struct libvlc_event_t;
struct libvlc_media_player_t;

namespace korvel {

class CdSectorStream;

class CdPlayback : public QObject {
    Q_OBJECT
public:
    explicit CdPlayback(QObject *parent = nullptr);
    ~CdPlayback() override;

    // Plays sectors [firstSector, endSector) of `source`, ending any stream before.
    bool start(const QString &source, int firstSector, int endSector);
    void stop();
    bool isActive() const { return stream_ != nullptr; }
    // Time played of the current stream; 0 until libvlc knows it.
    qint64 elapsedMs() const;
    void setMute(bool on);

Q_SIGNALS:
    // The current stream played to its end (error: it could not be played on); once per start.
    void ended(bool error);

private:
    static void onEngineEvent(const libvlc_event_t *event, void *opaque);
    void handleEngineEvent(int type, quint64 run);
    void retryAudioSetup();

    libvlc_media_player_t *player() const { return engine_.get(); }

    std::unique_ptr<CdSectorStream> stream_;
    std::atomic<quint64> run_{0};
    bool mute_ = false;
    QTimer *audioSetup_;
    int audioAttempts_ = 0;
    // Last, so it is destroyed first: no event reaches this object once its members start going.
    VlcPlayerHandle engine_;
};

}  // namespace korvel
