#pragma once
// orlena as the desktop's media controls see it: its run state read from the session (the
// panel's play and pause marks, the player's file, the CD device) and every action run as the
// panel's command of the same name.
#include "platform/desktop/mpris_player_model.h"

namespace korvel {

class OrlenaApp;

class OrlenaMpris : public MprisPlayerModel {
public:
    explicit OrlenaMpris(OrlenaApp &app) : app_(app) {}

    static MprisIdentity identity();

    MprisState state() const override;
    qint64 positionUs() const override;

    void raise() override;
    void quit() override;
    void play() override;
    void pause() override;
    void stop() override;
    void next() override;
    void previous() override;
    bool seekTo(qint64 positionUs) override;
    bool openUri(const QString &uri) override;
    void setVolume(double volume) override;

private:
    void run(const char *command);

    OrlenaApp &app_;
};

}  // namespace korvel
