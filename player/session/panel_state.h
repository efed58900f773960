#pragma once
// The player's run state shown by the skin panel and read and written by the other windows.
// Texts are compared exactly, as they are stored. It lives in the session, so a panel swap or a
// window that is not loaded loses none of it.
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
    double SeekThumbLeft = 0;              // twips inside the seek bar
    bool SeekBarEnabled = true;            // off while A-B repeat runs
};

// What the position tick shows in the video window (its time label, progress bar, seek slider).
struct VideoDisplay {
    QString elapsedText = QStringLiteral("00:00");
    double progressMaximum = 0;  // seconds; 0 shows an empty bar
    double progressValue = 0;
    int sliderMaximum = 0;
    int sliderValue = 0;
};

}  // namespace korvel
