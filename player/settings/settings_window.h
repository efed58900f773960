#pragma once
// The settings window (Form5): four tab pages (settings, skins, feedback, support) on the skin
// picture, the playback options, the A-B repeat labels, the tone meters, the skin chooser, the
// multi-screen and bookmark buttons and the information texts its opener fills. Its labels run
// commands of the program's registry; what needs the rest of the program comes in as hooks.
#include "framework/skin/label_button.h"
#include "framework/skin/skin_window.h"

#include <functional>

class QLabel;

namespace korvel {

class AbRepeat;
class CommandRegistry;
class FeedbackPage;
class OrlenaSession;
class PlaybackOptions;
class SettingsStore;
class SkinPanel;
class SupportPage;
class ToneMeters;
struct OrlenaServices;

class SettingsWindow : public SkinWindow {
    Q_OBJECT
public:
    enum class Page { Settings, Skins, Feedback, Support };
    static constexpr int PreviewCount = 4;

    struct Hooks {
        // The panel of the skin in use when it exists (never made for the asking).
        std::function<SkinPanel *()> activePanel;
        // The video window is loaded, shown and not minimized.
        std::function<bool()> videoWindowVisible;
    };

    SettingsWindow(OrlenaSession &session, CommandRegistry &commands, SettingsStore &store,
                   OrlenaServices &services, Hooks hooks);
    ~SettingsWindow() override;

    // A label button by its name ("Label1", "Label45" …), or null.
    LabelButton *labelButton(const QString &name) const;
    LabelButtonGroup &tabButtons() { return tabGroup_; }
    LabelButtonGroup &skinButtons() { return skinGroup_; }
    QWidget *body() const { return body_; }
    QWidget *titleStrip() const { return titleStrip_; }
    QWidget *page(Page which) const { return pages_[int(which)]; }

    PlaybackOptions &options() { return *options_; }
    AbRepeat &abRepeat() { return *abRepeat_; }
    ToneMeters &toneMeters() { return *toneMeters_; }
    FeedbackPage &feedbackPage() { return *feedback_; }
    SupportPage &supportPage() { return *support_; }

    // A tab: its page shows, the others hide.
    void showPage(Page which);
    // The skin chooser: entry 1 to 4 previewed (its picture alone showing) and remembered.
    void preview(int entry);
    int previewedEntry() const { return previewed_; }
    // The texts the opener copies from the active panel: title, track time, elapsed time.
    void setInformation(const QString &title, const QString &trackTime, const QString &elapsed);
    // Centred on the screen.
    void centreOnScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void makePages();
    void makeButtons();
    void makeSkinPage();
    void makeInformation();
    void showRepeatTexts();
    LabelButton *textButton(LabelButtonGroup &group, QWidget *parent, const char *name, const QString &text,
                            const QRect &place);
    QAction *commandOf(const char *label) const;

    OrlenaSession &session_;
    CommandRegistry &commands_;
    Hooks hooks_;
    LabelButtonGroup tabGroup_;
    LabelButtonGroup skinGroup_;
    LabelButtonGroup windowGroup_;   // minimize, close
    LabelButtonGroup screensGroup_;  // the multi-screen buttons
    LabelButtonGroup bookmarkGroup_;
    QLabel *body_ = nullptr;
    QWidget *titleStrip_ = nullptr;
    QLabel *pages_[4] = {};
    QWidget *frames_[3] = {};  // Frame1, Frame2, Frame3 of the settings page
    QWidget *skinFrame_ = nullptr;
    QLabel *previews_[PreviewCount] = {};
    int previewed_ = 1;
    QLabel *startMark_ = nullptr;
    QLabel *endMark_ = nullptr;
    QLabel *title_ = nullptr;
    QLabel *trackTime_ = nullptr;
    QLabel *elapsed_ = nullptr;
    PlaybackOptions *options_ = nullptr;
    AbRepeat *abRepeat_ = nullptr;
    ToneMeters *toneMeters_ = nullptr;
    FeedbackPage *feedback_ = nullptr;
    SupportPage *support_ = nullptr;
};

}  // namespace korvel
