#pragma once
// The media player over libvlc 3: files, video CD segments and network streams, pictures into
// our own frame buffer (VlcVideoOutput), sound on the process's "wave" line (VlcOutputRegistry).
//
// Behaviour beyond the contract, as libvlc 3 allows it:
// - A local path must name a non-empty regular file that opens for reading, or it is refused at
//   once (an empty file has nothing to play). Addresses with a scheme (http://, rtsp://, mms:// ...)
//   are taken as streams without a check; file:// addresses are checked like paths.
// - A file that opens but holds nothing libvlc can decode (no stream found) leaves the player
//   silent and raises no end of media (the end-of-media handler would otherwise replay it in a
//   tight loop) but mediaFailed, once. Streams that fail to connect behave the same.
// - Position writes with nothing seekable yet (opening, stopped, ended) are kept and applied as
//   soon as the media can seek; a stopped player starts from them on its next play. Negative
//   positions count as 0. A stopped player reads 0, one that played to its end reads the length.
// - Volume, balance and mute are kept by the player and given to libvlc's audio output each time
//   one starts (libvlc 3 makes a new output per media, and some outputs take settings only once
//   their stream runs); setting them works with nothing loaded. An output without volume
//   control (the dummy one of tests) keeps them inaudible.
// - Balance: libvlc 3 has no stereo balance, only channel selection. |balance| >= 5000 (one side
//   at least 50 dB down, i.e. silent) plays the favoured channel alone on both speakers (what the
//   "split 1/2" karaoke choice wants); smaller values play both channels. The value reads back.
// - Display size 3 is a request to the hosting window (displaySizeChanged(3), each time); 4 is
//   emitted when it changes. Pictures always fit the surface that paints them.
// - Input enabled (1021) is passed to libvlc's key and mouse input switches; with our own
//   surface painting the pictures, it has no visible effect and only reads back.
#include "framework/components/media_player.h"
#include "platform/vlc/vlc_player_handle.h"

#include <QTimer>
#include <atomic>
#include <optional>

struct libvlc_event_t;
struct libvlc_media_player_t;

namespace korvel {

class VlcVideoOutput;

class VlcMediaPlayer : public MediaPlayer {
    Q_OBJECT
public:
    explicit VlcMediaPlayer(QObject *parent = nullptr);
    ~VlcMediaPlayer() override;

    // False when libvlc could not start; every call then fails.
    bool isAvailable() const { return player() != nullptr; }

    bool setFileName(const QString &path) override;
    QString fileName() const override { return fileName_; }
    double position() const override;
    bool setPosition(double seconds) override;
    double length() const override;
    bool play() override;
    bool pause() override;
    bool stop() override;
    double rate() const override { return rate_; }
    bool setRate(double rate) override;
    int volume() const override { return volume_; }
    bool setVolume(int hundredthsDb) override;
    int balance() const override { return balance_; }
    bool setBalance(int balance) override;
    bool mute() const override { return mute_; }
    bool setMute(bool on) override;
    int displaySize() const override { return displaySize_; }
    bool setDisplaySize(int size) override;
    bool inputEnabled() const override { return inputEnabled_; }
    bool setInputEnabled(bool on) override;
    QImage currentFrame() const override;

private:
    enum class EngineEvent { Playing, SeekableChanged, StreamAdded, EndReached, Error };

    static void onEngineEvent(const libvlc_event_t *event, void *self);
    // `value`: the new seekable flag, or the added stream's libvlc track type.
    void handleEngineEvent(EngineEvent event, quint64 run, int value);
    // Stop libvlc and start a new run: events still queued from the old one are dropped.
    void stopEngine();
    void closeMedia();
    bool hasLiveInput() const;
    void applyPendingPosition();
    bool applyVolume();
    bool applyBalance();
    bool applyMute();
    // Give the audio settings to the output of this run until it takes them all.
    void startAudioSetup();
    void retryAudioSetup();
    // A local input that plays for a while without a single stream is passed over as failed.
    void giveUpWithoutStream();

    libvlc_media_player_t *player() const { return engine_.get(); }

    VlcVideoOutput *video_ = nullptr;
    QString fileName_;
    std::optional<double> pendingPosition_;
    std::atomic<quint64> run_{0};
    bool endRaised_ = false;
    bool failed_ = false;
    bool streamSeen_ = false;
    bool pictureSeen_ = false;
    QTimer *audioSetup_ = nullptr;
    QTimer *streamWait_ = nullptr;
    int audioAttempts_ = 0;
    double rate_ = 1.0;
    int volume_ = 0;
    int balance_ = 0;
    bool mute_ = false;
    int displaySize_ = FitToControl;
    bool inputEnabled_ = true;
    // Last, so it is destroyed first (see the destructor).
    VlcPlayerHandle engine_;
};

}  // namespace korvel
