#pragma once
// The play tile (Form3). When a file was started from the play list or a bookmark it carries the
// file-start flag, and its close finishes that start on the panel.
#include "framework/tiles/notification_tile.h"

namespace korvel {

class PlayTile : public NotificationTile {
    Q_OBJECT
public:
    PlayTile();
    // Label1: "1" when the caller started a file from the play list or a bookmark.
    QString Label1;

Q_SIGNALS:
    // The tile closed with the file-start flag set.
    void fileStartFinished();

protected:
    void unload() override;
};

}  // namespace korvel
