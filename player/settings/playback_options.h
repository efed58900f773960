#pragma once
// The option groups of the settings page: playback rate, sound, channel balance, the panel's
// title scrolling and its title strip. Each group is a set of check boxes that behave as
// exclusive options; the boxes come from one table and act on the session's media player and
// on the active panel. Only a user's click applies a box.
#include <QList>
#include <QObject>
#include <QPoint>
#include <functional>

class QCheckBox;
class QWidget;

namespace korvel {

class OrlenaSession;
class SkinPanel;
class SkinWindow;

class PlaybackOptions : public QObject {
    Q_OBJECT
public:
    enum class Group { Rate, Sound, Channel, TitleScroll, TitleStrip };

    // What a box sets when it is applied: the player's rate, mute or balance, the title's
    // scrolling or the title strip, to `value` (1 and 0 for on and off).
    struct Row {
        Group group;
        const char *name;
        const char *caption;  // UTF-8
        QPoint place;         // twips in its frame
        bool initial;
        double value;
    };
    static const QList<Row> &rows();

    // `activePanel` gives the panel of the skin in use when it exists, without making one; it
    // is asked afresh for every action. The boxes go into the three frames of the page.
    PlaybackOptions(OrlenaSession &session, std::function<SkinPanel *()> activePanel, const SkinWindow &window,
                    QWidget *rateSoundFrame, QWidget *channelFrame, QWidget *titleFrame, QObject *parent = nullptr);

    QCheckBox *box(const QString &name) const;
    // Each group shows the player's rate, mute and balance and the title's settings: the box
    // whose value is in force is checked alone, none when no box matches. A group whose value
    // cannot be read without making something (no player yet, no loaded panel) stays as it is.
    void followCurrentState();

private:
    void clicked(int index, bool checked);
    void apply(const Row &row);
    SkinPanel *loadedPanel() const;

    OrlenaSession &session_;
    std::function<SkinPanel *()> activePanel_;
    QList<QCheckBox *> boxes_;  // in the order of rows()
};

}  // namespace korvel
