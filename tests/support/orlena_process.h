#pragma once
// orlena as a person meets it, for end-to-end tests: the real program started on the test's X
// server with a settings folder, runtime folder and sound output of its own; its panel found by
// its title; clicks and drags placed in twips of the skin surface; and what it played, read
// back as a sequence of tones.
//
// Sound: orlena's libvlc plays through ALSA into the null device, behind a tap that appends
// every frame to a raw file (16-bit stereo, 44.1 kHz), so the test hears what a loudspeaker
// would get, volume included, across every file and disc change (libvlc's file output starts a
// fresh file at each new media and leaves the volume out). The tap is the test program itself
// started again (register it with KORVEL_ORLENA_SOUND_TAP()). It takes sound at a loudspeaker's
// pace, so what is heard after a click follows the click as it would for a listener; the null
// device is fed digital silence between the sound, which the tap leaves out.
#include "tests/support/temp_dir.h"

#include <QList>
#include <QPointF>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <gtest/gtest.h>

namespace korvel {
struct HotZone;
}

namespace korvel::test {

int runSoundTap(const QStringList &args);
bool registerSoundTap();

// A run of one tone: `tone` is its index in the frequencies listened for.
struct ToneRun {
    int tone;
    qint64 start;   // frames from the start of what was heard
    qint64 frames;
};

// What the tap wrote, read as it grows. Sound is cut into 50 ms windows; a window is one of the
// frequencies listened for when nearly all its energy lies at that frequency.
class HeardSound {
public:
    static constexpr int Rate = 44100;

    HeardSound(QString path, QList<int> tonesHz);

    // Reads what the tap wrote since the last call.
    void update();
    qint64 frames() const { return qint64(mono_.size()); }
    static qint64 framesOf(double seconds) { return qint64(seconds * Rate); }

    // Runs of at least 150 ms of one tone, in the order heard, from `from` on.
    QList<ToneRun> runs(qint64 from = 0) const;
    // The tones of those runs with repeats next to each other merged: a, b, a …
    QList<int> toneOrder(qint64 from = 0) const;
    // How long tone `tone` was heard from `from` on, in frames.
    qint64 heardFrames(int tone, qint64 from = 0) const;
    // The loudest sample in [from, to).
    int peak(qint64 from, qint64 to) const;
    // The tone being heard at frame `at`: that of the last run begun before it (-1: none).
    int toneAt(qint64 at) const;

    // Reads the tap until `done` holds or `timeoutMs` passes; returns done().
    bool waitUntil(const std::function<bool()> &done, int timeoutMs);

    // "440 Hz 1.50 s, 1000 Hz 1.45 s …" from `from` on, for failure messages.
    QString describe(qint64 from = 0) const;
    int hz(int tone) const { return tones_.value(tone); }

private:
    void classify();

    QString path_;
    QList<int> tones_;
    qint64 readBytes_ = 0;
    QByteArray partial_;
    QVector<qint16> mono_;
    QVector<qint8> window_;  // per complete window: tone index, -1 quiet, -2 unclear
};

struct PanelWindow {
    unsigned long id = 0;
    QRect geometry;
};

class OrlenaProcess {
public:
    enum class Sound { Heard, Silent };

    explicit OrlenaProcess(Sound sound = Sound::Heard, QList<int> tonesHz = {});
    ~OrlenaProcess();
    OrlenaProcess(const OrlenaProcess &) = delete;
    OrlenaProcess &operator=(const OrlenaProcess &) = delete;

    // A path inside the folder this run owns.
    QString file(const QString &name) const { return home_.file(name); }
    // Stores the second skin ("morvanj") as the skin setting before the start.
    void useSecondSkin();
    // KORVEL_CD_DEVICE: by default an empty folder, so no drive of the machine takes part.
    void setCdDevice(const QString &path);
    void setEnv(const QString &name, const QString &value);
    // Starts velmo-dvd on `args` beside this orlena: the same settings, runtime and home folders,
    // no sound, its output forwarded; `extra` adds to or overrides that environment.
    void startVelmoDvd(QProcess &dvd, const QStringList &args, const QProcessEnvironment &extra = {}) const;

    bool start(const QStringList &args = {});
    // The top-level window titled "Korvel Velmo", once it is mapped.
    PanelWindow waitForPanel(int timeoutMs = 20000);
    // A top-level window of the program by its title (and, when given, a test of its place and
    // size), once it is mapped ({} after the time).
    PanelWindow waitForWindow(const QString &title, int timeoutMs = 20000,
                              const std::function<bool(const QRect &)> &accept = {}) const;
    // Left click at a point in twips from a window's top-left corner, after a pointer move onto it.
    void clickInWindow(const PanelWindow &window, QPointF twips);
    // Left click at a point of the skin surface in twips (15 to a pixel at 96 dpi), after a
    // pointer move onto it as a hand makes one.
    void clickTwips(QPointF twips);
    void clickZone(const HotZone &zone);
    // Types text into whichever window has the keyboard focus, as keys pressed one by one.
    void typeText(const QString &text);
    // Left press at `from`, a move in steps to `to`, release there (twips of the skin surface).
    void dragTwips(QPointF from, QPointF to, int steps = 10);

    bool waitForExit(int timeoutMs = 15000);
    void terminate();
    QProcess &process() { return process_; }
    HeardSound &heard() { return heard_; }
    const PanelWindow &panel() const { return panel_; }

private:
    QPoint screenPoint(QPointF twips) const;
    static QPoint screenPoint(const PanelWindow &window, QPointF twips);
    void writeSoundSetup();

    TempDir home_;
    Sound sound_;
    QProcessEnvironment env_;
    QProcess process_;
    HeardSound heard_;
    PanelWindow panel_;
};

// The tones of a ten-second clip whose second s is a tone of 300 + 100 s Hz, so that where
// playback has got to can be told by ear: listen for these.
QList<int> secondsToneHz();
// Writes that clip as "seconds.mp3" into the run's folder (its path into `clip` when given),
// starts orlena on it and waits until its panel is up and the clip's second second is heard.
::testing::AssertionResult playSecondsClip(OrlenaProcess &orlena, QString *clip = nullptr);

// "timeout: N" of `xset q` on the test's display; -1 when it cannot be read.
int screenSaverTimeout();
// The whole "timeout … cycle …" line of `xset q`.
QString screenSaverLine();
bool runXset(const QStringList &args);

}  // namespace korvel::test

// Lets the test program act as the sound tap of the orlena it starts.
#define KORVEL_ORLENA_SOUND_TAP() \
    static const bool korvelOrlenaSoundTap_ = ::korvel::test::registerSoundTap()
