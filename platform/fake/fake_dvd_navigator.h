#pragma once
// A scripted DVD navigator for window tests: the test sets the disc (titles, chapters, streams,
// times, picture), failure codes per call, and reads back every call made, in order.
#include "framework/components/dvd_navigator.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace korvel {

class FakeDvdNavigator : public DvdNavigator {
    Q_OBJECT
public:
    using DvdNavigator::DvdNavigator;

    // The disc: one entry per title, its chapter count; and each title's length in seconds
    // (missing lengths read as 60 s). Like the other disc setters it announces the change, as an
    // engine does once it has read the disc.
    void setTitles(const QList<int> &chapterCounts, const QList<int> &lengthSeconds = {});
    // A null text stands for a stream whose text the engine cannot give.
    void setSubtitleTexts(const QStringList &texts);
    void setAudioStreamCount(int count);
    // Stream and angle counts hold while a title plays (none in a menu or before a title).
    // As with the real engine only the first angle (0) can be selected.
    void setAngleCount(int count);
    void setElapsedMilliseconds(std::int64_t ms) { elapsedMs_ = ms; }
    void setFrame(const QImage &frame);
    // The call named like the method (for example "jumpToTitle") returns `code` from now on and
    // changes nothing; Ok clears it.
    void setFailure(const QString &call, std::uint32_t code);

    // Every call made, as "name" or "name argument" ("jumpToTitle 2", "setVolumeLevel -500").
    QStringList calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // What the calls left behind.
    bool playing() const { return playing_; }
    bool paused() const { return paused_; }
    bool inMenu() const { return inMenu_; }
    bool menuSessionActive() const { return menuSession_; }
    double scanRate() const { return scanRate_; }
    int subtitleStream() const { return subtitle_; }
    int audioStream() const { return audio_; }
    int angle() const { return angleIndex_; }
    int snapshots() const { return snapshots_; }
    int ejects() const { return ejects_; }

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
    // The picture set, as the zoom mode shows it.
    QImage currentFrame() const override { return dvdZoomedFrame(frame_, zoom_); }

private:
    // Records the call; returns its scripted failure code (Ok when none).
    std::uint32_t enter(const QString &call, const QString &argument = {});
    void stopScans() { scanRate_ = 1.0; }
    bool titlePlaying() const;

    QList<int> chapters_;
    QList<int> lengths_;
    QStringList subtitles_;
    int audioCount_ = 0;
    int angleCount_ = 0;
    std::int64_t elapsedMs_ = 0;
    QImage frame_;
    QHash<QString, std::uint32_t> failures_;
    QStringList calls_;

    bool playing_ = false;
    bool paused_ = false;
    bool inMenu_ = false;
    bool menuSession_ = false;
    double scanRate_ = 1.0;
    int title_ = 0;
    int chapter_ = 0;
    int subtitle_ = -1;
    int audio_ = 0;
    int angleIndex_ = 0;
    int volume_ = 0;
    int zoom_ = 0;
    int snapshots_ = 0;
    int ejects_ = 0;
};

}  // namespace korvel
