#pragma once
// The run state of the shown skin panel, read and written by the other windows of the player.
// Texts are compared exactly, as they are stored. The hovered and pressed zones are the skin
// surface's own (HotZoneSurface::hoverZone / pressedZone).
#include <QString>

namespace korvel {

struct PanelState {
    QString CdRoot;                        // root of the first CD-ROM drive, "" when none
    QString VcdFolder;                     // CdRoot + "mpegav/"
    QString VcdProbe;                      // VcdFolder + latest segment lookup
    QString CdProbe;                       // CdRoot + first "*01*.cda"; "null" once opened
    QString TitleText;                     // scrolled in the display strip
    QString TrackNumber = QStringLiteral("0");
    QString TrackCount = QStringLiteral("00:00");
    QString ElapsedText = QStringLiteral("00:00");
    QString TotalText = QStringLiteral("00:00");
    QString TrackTimeText = QStringLiteral("00:00");
    QString SeekFollow = QStringLiteral("1");  // "1" thumb follows playback, "2" user holds it
    QString ScrollOn = QStringLiteral("1");    // "1" the title scrolls
    QString LoopMode = QStringLiteral("1");    // "1" next entry, "2" same file again
    QString CdPlusTen;                     // "1": next NO.k selects track k + 10
    QString VcdPlusTen;                    // "10": next NO.k selects segment k + 10
    double ScrollX = 0;                    // twips, left edge of the scrolling text
    int AnimCell = 1;                      // 0..5
};

}  // namespace korvel
