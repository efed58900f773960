#pragma once
// The program on the session bus as an MPRIS media player (org.mpris.MediaPlayer2.<name> at
// /org/mpris/MediaPlayer2), so desktop panels, media keys and playerctl control it. It answers
// from a MprisPlayerModel and tells listeners what changed by comparing the model's state
// every half second with what it last told them.
#include "platform/desktop/mpris_player_model.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

// Kept out of this header, so the programs need no D-Bus headers to start the service.
class QDBusConnection;

namespace korvel {

class MprisPlayerAdaptor;

class MprisService : public QObject {
    Q_OBJECT
public:
    MprisService(MprisPlayerModel &model, MprisIdentity identity, const QDBusConnection &bus,
                 QObject *parent = nullptr);
    ~MprisService() override;

    // On the user's session bus when one runs, started; nullptr otherwise. Never starts a bus
    // (libdbus would launch one of its own for a program that asks without an address).
    static std::unique_ptr<MprisService> onSessionBus(MprisPlayerModel &model, MprisIdentity identity);

    // Puts the object on the bus and asks for the name without waiting for the answer. False,
    // with nothing registered, when the connection is not up or the object cannot be put there.
    bool start();
    bool isRegistered() const { return registered_; }
    QString busName() const;

    // The poll: the model's state against what was last published; what changed goes out in
    // one PropertiesChanged. Also run right after every action, so listeners hear at once.
    void refresh();
    QTimer &pollTimer() { return poll_; }

    MprisPlayerModel &model() { return model_; }
    const MprisIdentity &identity() const { return identity_; }

    // The player interface's methods whose rules are MPRIS's rather than the program's.
    void playPause();
    void seekBy(qint64 offsetUs);
    void setPosition(const QString &trackId, qint64 positionUs);

private:
    // Seeked for a position moved by other means than this service (the program's own seek
    // bar, a bookmark): listeners only extrapolate from the last position they were given.
    void noticeJump(const MprisState &now);
    void announceSeek(qint64 positionUs);

    MprisPlayerModel &model_;
    MprisIdentity identity_;
    std::unique_ptr<QDBusConnection> bus_;
    MprisPlayerAdaptor *player_ = nullptr;
    QTimer poll_;
    MprisState published_;
    qint64 lastPosition_ = 0;
    QElapsedTimer sinceLastPosition_;  // invalid until the first poll
    bool registered_ = false;
};

}  // namespace korvel
