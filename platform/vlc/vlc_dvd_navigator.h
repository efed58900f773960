#pragma once
// The DVD navigator over libvlc's DVD access with menus (dvdnav).
//
// Source: the one given to the constructor or setSource (the command line), else the setting
// "korvel" / "dvd" / "device", else the first optical drive; a drive device, a VIDEO_TS folder
// (or the folder holding it) or a disc image. It is looked up again at every start.
//
// How the engine's view maps onto the navigator's:
// - libvlc lists the disc's menus as one title flagged "menu" (VLC's "DVD Menu"); title numbers
//   from 1 count the other titles in libvlc's order, which is the disc's title order.
// - While a menu shows, the title that was playing before it stays "current": its number,
//   chapter, length and the position it was left at are what the display calls report, so the
//   window's title-loaded test holds across a trip through the menu. Before any title has played
//   (the disc starts in its menu) and after stop, times read "00:00:00" and numbers 0.
// - Stream counts are those of the playing title; in a menu they are 0 (a menu's subpicture
//   stream holds its buttons, not subtitles). libvlc counts a stream once it has met it, a
//   fraction of a second into the title. Stream texts are libvlc's ("Track 1 - [English]").
//   Subtitles start switched off.
// - Angle counts come from the disc's title table. libvlc 3 has no angle control: the first
//   angle plays and selecting it (0) works; other angles of a multi-angle title cannot be
//   reached and selecting them fails.
// - Scan forward plays at the rate given. libvlc cannot play backwards, so scan backward jumps
//   back rate × 250 ms every 250 ms while the picture plays on; it stops at the title's start.
//   Play, pause, stop, a jump or the menu end either scan.
// - Menu go back: in a menu, back to the root menu (dvdnav cannot climb one menu level); in a
//   title, back to the start of the current chapter.
// - Menu session begin / end only record that the window holds the disc menu open
//   (menuSessionActive); dvdnav needs no session. Begin fails when no disc is open.
// - Leave disc menu resumes the title the menu was called from; with none, plays title 1.
//   During a title it fails: there is no menu to leave.
// - Volume: hundredths of a decibel, on the media player's scale (audio_levels: libvlc's gain
//   is cubic, so -2000 sets 46 and sounds 20 dB quieter); louder than 0 is refused, -10000
//   and below is silence.
// - Snapshots: the current picture, at its display aspect once libvlc knows it (a moment after
//   a title's first picture), as velmo-YYYYMMDD-HHMMSS.png in the user's pictures folder ("-2",
//   "-3" … added when the name is taken).
// - Menu buttons work while a menu shows and fail during a title (which has none). They take
//   effect once dvdnav has read the menu's buttons, a moment after it shows; a move made before
//   is lost (libvlc does not say when a menu is ready).
// - Previous chapter in the first chapter starts it again.
// - Zoom in: currentFrame() (and so the window and snapshots) is the centre two thirds of the
//   picture, shown 1.5 times larger in the same place; zoom out and mode 0 give the whole
//   picture back. (libvlc's own crop and scale act on its windows, not on our frames.)
#include "framework/components/dvd_navigator.h"
#include "platform/vlc/dvd_source.h"
#include "platform/vlc/vlc_player_handle.h"

#include <QString>
#include <QTimer>
#include <atomic>
#include <optional>
#include <vector>

struct libvlc_media_player_t;
struct libvlc_media_t;
struct libvlc_event_t;

namespace korvel {

class VlcVideoOutput;

class VlcDvdNavigator : public DvdNavigator {
    Q_OBJECT
public:
    explicit VlcDvdNavigator(QObject *parent = nullptr);
    explicit VlcDvdNavigator(const QString &source, QObject *parent = nullptr);
    ~VlcDvdNavigator() override;

    // "" falls back to the setting, then the first drive. Takes effect at the next start.
    void setSource(const QString &source) { source_ = source; }
    QString source() const { return source_; }
    // What the next start would open.
    DvdSource resolvedSource() const;

    bool menuSessionActive() const { return menuSession_; }
    // The file the last successful snapshot went to.
    QString lastSnapshotPath() const { return lastSnapshot_; }
    // Whether the engine has stopped by itself (the disc ended or could not be read), which the
    // UI thread hears of through a queued event a moment later.
    bool engineStopped() const;

    std::uint32_t startPlayback() override;
    std::uint32_t pausePlayback() override;
    std::uint32_t stopPlayback() override;
    std::uint32_t jumpToTitle(int title) override;
    std::uint32_t jumpToChapter(int chapter) override;
    std::uint32_t jumpToTimeText(const QString &time) override;
    std::uint32_t scanBackward(double rate) override;
    std::uint32_t scanForward(double rate) override;
    std::uint32_t openDiscMenu(int menu) override;
    std::uint32_t leaveDiscMenu() override;
    int chapterCount(int title) const override;
    std::uint32_t menuButtonUp() override;
    std::uint32_t menuButtonDown() override;
    std::uint32_t menuButtonLeft() override;
    std::uint32_t menuButtonRight() override;
    std::uint32_t menuButtonActivate() override;
    std::uint32_t nextChapter() override;
    std::uint32_t previousChapter() override;
    std::uint32_t menuGoBack() override;
    bool subtitleStreamText(int stream, QString *text) const override;
    int displayNumberA() const override;
    int displayNumberB() const override;
    QString elapsedTimeText() const override;
    QString titleLengthText() const override;
    int titleCount() const override;
    int subtitleStreamCount() const override;
    int angleCount() const override;
    int audioStreamCount() const override;
    std::uint32_t setSubtitleStream(int index) override;
    std::uint32_t setAudioStream(int index) override;
    std::uint32_t setAngleNumber(int index) override;
    int volumeLevel() const override { return volume_; }
    std::uint32_t setVolumeLevel(int hundredthsDb) override;
    std::uint32_t ejectDisc() override;
    int zoomMode() const override { return zoom_; }
    std::uint32_t setZoomMode(int mode) override;
    std::uint32_t menuSessionBegin() override;
    std::uint32_t menuSessionEnd() override;
    std::uint32_t saveSnapshot() override;
    QImage currentFrame() const override;

private:
    struct TitleInfo {
        int index;  // libvlc's title index
        bool menu;
        std::int64_t lengthMs;
    };
    // The title the display reports: the playing one, or the one a menu was called from.
    struct Current {
        int index = -1;  // libvlc's title index, -1 when none
        int chapter = -1;
        std::int64_t timeMs = 0;
        std::int64_t lengthMs = 0;
    };

    static void onVlcEvent(const libvlc_event_t *event, void *self);
    void handleEvent(int type, quint64 run);
    bool ensurePlayer();
    void closeMedia();
    bool isOpen() const { return open_ && engine_; }
    libvlc_media_player_t *player() const { return engine_ ? engine_->get() : nullptr; }
    // Reads the engine's title list once it is known; empty before.
    const std::vector<TitleInfo> &titles() const;
    int libvlcIndexOfTitle(int title) const;  // title from 1 → libvlc index, -1 when none
    int titleNumberOfIndex(int index) const;  // the reverse, 0 when none
    bool indexIsMenu(int index) const;
    int menuIndex() const;
    // The engine's title right now, and whether it is a real (non-menu) title.
    bool playingRealTitle(int *index = nullptr) const;
    bool inMenu() const;
    std::uint32_t navigateMenu(unsigned action);
    const Current &current() const;
    void stopScans();
    void backScanStep();
    void applyVolume();
    void retryVolume();  // applies, trying again until the audio output takes it
    bool selectTrack(bool audio, int index);
    struct Track {
        int id;
        QString name;
    };
    std::vector<Track> tracks(bool audio) const;

    QString source_;
    DvdSource opened_;
    libvlc_media_t *media_ = nullptr;
    VlcVideoOutput *video_ = nullptr;
    bool open_ = false;
    // Counts the media's runs: each close starts a new one, and events are tagged with the run
    // they came from, so a queued end or error of an earlier run cannot close a later one.
    std::atomic<quint64> run_{0};
    mutable std::vector<TitleInfo> titles_;
    mutable Current current_;

    QTimer backScan_;
    double backRate_ = 0;
    std::int64_t backTargetMs_ = 0;

    int volume_ = 0;
    QTimer volumeRetry_;
    int volumeAttempts_ = 0;
    int zoom_ = 0;
    QList<int> angles_;  // of each title, from the disc's title table
    bool menuSession_ = false;
    QString lastSnapshot_;
    // Made on the first start; last, so its callbacks never outlive what they use.
    std::optional<VlcPlayerHandle> engine_;
};

}  // namespace korvel
