#pragma once
// velmo-dvd as the desktop's media controls see it: playing or paused as the window's marks
// show, the current title and its time from the navigator, and every transport action run as
// the window's command of the same name.
#include "platform/desktop/mpris_player_model.h"

namespace korvel {

class DvdApp;

class DvdMpris : public MprisPlayerModel {
public:
    // `source`: the disc as named on the command line ("" when none was named).
    DvdMpris(DvdApp &app, QString source);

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
    // One disc per run: another address is not opened.
    bool openUri(const QString &uri) override;
    void setVolume(double volume) override;

private:
    void run(const char *command);

    DvdApp &app_;
    QString discName_;
    QString discUrl_;
};

}  // namespace korvel
