/*
 * Runs the player in a folder and environment of its own, works it with xdotool, and tells from
 * the recorded sound what it played. The constructor prepares folders and environment, and start()
 * launches the program with them, so settings must be changed before that. Points in twips are
 * placed relative to the panel last found, so waitForPanel() comes before clicks and drags on it.
 * With sound on, ALSA pipes the samples into a second run of the test program, which appends them
 * to a file; HeardSound reads that file as it grows, sorts it into windows and answers from those.
 */
#include "tests/support/orlena_process.h"

#include "framework/skin/hot_zone.h"
#include "tests/support/child_process.h"
#include "tests/support/tone_clips.h"
#include "tests/support/wait_until.h"
#include "tests/support/x11_screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <thread>
#include <unistd.h>

// Xlib last: its macros (None, Bool, Status) clash with the headers above.
#include <X11/Xlib.h>

namespace korvel::test {

namespace {

// The sound setup passes this name to the child and registerSoundTap() registers the tap under it,
// so both must use the same one.
constexpr char SoundTapChild[] = "orlena-sound-tap";
bool soundTapRegistered = false;

constexpr int BytesPerFrame = 4;        // 16-bit stereo
constexpr int SilentRunFrames = 32;     // shorter runs of zeros are part of the sound
// 2205 samples at 44100 Hz set frequencies 20 Hz apart: a tone that is a multiple of 20 Hz fits a
// whole number of cycles into a window and leaks nothing into the others.
constexpr int WindowFrames = 2205;      // 50 ms
constexpr int MinRunWindows = 3;        // 150 ms
constexpr double ToneShare = 0.6;       // of a window's energy at one frequency
// An RMS level of 200 on the 16-bit scale; a window below it counts as quiet.
constexpr double QuietMeanSquare = 200.0 * 200.0;
constexpr double TwipsPerPixel = 15.0;  // Xvfb's 96 dpi

void xdotool(const QStringList &args)
{
    // Blocks until xdotool has ended, so successive calls act in the order they are made.
    QProcess::execute(QStringLiteral("xdotool"), args);
}

// The pointer moved to `p`, once the X server has it there. Moves, presses and releases then
// reach the program in the order made, so no pause is needed between them.
QStringList movedTo(QPoint p)
{
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()), QString::number(p.y())};
}

}  // namespace

// ---- the tap ---------------------------------------------------------------------------------

int runSoundTap(const QStringList &args)
{
    if (args.isEmpty())
        return 2;
    // Append mode keeps what an earlier tap wrote when the sound device is opened again.
    std::FILE *out = std::fopen(args.first().toLocal8Bit().constData(), "ab");
    if (!out)
        return 1;
    using Clock = std::chrono::steady_clock;
    // Sound is taken at the pace a loudspeaker plays it, a little ahead at most; after a gap
    // (a stop, the next file) it plays on from then, not faster to make up for the gap.
    constexpr auto Lead = std::chrono::milliseconds(200);
    // The moment frame 0 would have been played: frame n is due at start + n / 44100 s.
    Clock::time_point start{};
    qint64 played = 0;  // frames of sound written
    unsigned char in[16384];
    unsigned char frame[BytesPerFrame];
    // Kept across reads, because a pipe may hand over a block that ends in the middle of a frame.
    int held = 0;           // bytes of a frame split across reads
    long pendingZeros = 0;  // zero frames not yet known to be sound or filler
    static const unsigned char zeros[BytesPerFrame * SilentRunFrames] = {};
    for (;;) {
        // Zero means the player's end of the pipe was closed; zeros still pending then are dropped
        // as filler.
        const ssize_t n = ::read(0, in, sizeof in);
        if (n <= 0)
            break;
        const qint64 before = played;
        for (ssize_t i = 0; i < n; ++i) {
            frame[held++] = in[i];
            if (held < BytesPerFrame)
                continue;
            held = 0;
            if ((frame[0] | frame[1] | frame[2] | frame[3]) == 0) {
                ++pendingZeros;
                continue;
            }
            // Ten zero frames between two sounding ones are written back, 32 or more are left out.
            // The upper bound also keeps the write inside `zeros`, which holds 32 frames.
            if (pendingZeros > 0 && pendingZeros < SilentRunFrames) {
                std::fwrite(zeros, BytesPerFrame, size_t(pendingZeros), out);
                played += pendingZeros;
            }
            pendingZeros = 0;
            std::fwrite(frame, 1, BytesPerFrame, out);
            ++played;
        }
        // Flushed after each block so that the test sees the sound while the tap is still running.
        std::fflush(out);
        // A block that added no sound is not paced, so filler is swallowed as fast as it comes.
        if (played == before)
            continue;
        const auto at = [](qint64 frames) {
            return std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(double(frames) / HeardSound::Rate));
        };
        const auto now = Clock::now();
        // Example: 44100 frames were written, but the clock is already 3 s past start. Start moves
        // to 1 s before now, so the next frame is due at once and the 2 s gap is not caught up.
        if (before == 0 || start + at(before) < now)
            start = now - at(before);  // the sound (re)starts now
        // Not reading is what holds the player back: the pipe fills up and its writes block. A
        // full read of 16384 bytes is 4096 frames, about 93 ms of sound.
        if (start + at(played) - Lead > now)
            std::this_thread::sleep_until(start + at(played) - Lead);
    }
    std::fclose(out);
    return 0;
}

bool registerSoundTap()
{
    soundTapRegistered = true;
    return registerChildMain(SoundTapChild, runSoundTap);
}

// ---- what was heard -------------------------------------------------------------------------

HeardSound::HeardSound(QString path, QList<int> tonesHz) : path_(std::move(path)), tones_(std::move(tonesHz)) {}

void HeardSound::update()
{
    // Until the tap has created the file the open fails, which simply means nothing was heard yet.
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly) || f.size() <= readBytes_)
        return;
    f.seek(readBytes_);
    QByteArray bytes = partial_ + f.readAll();
    // The bytes in partial_ were counted when first read, so they are taken off here. With 2 left
    // over and 10 new ones, `bytes` holds 12 and the position moves by 10.
    readBytes_ += bytes.size() - partial_.size();
    // Cuts down to whole frames: of 4099 bytes 4096 are used and 3 wait in partial_ for the next
    // call.
    const qsizetype whole = bytes.size() / BytesPerFrame * BytesPerFrame;
    partial_ = bytes.mid(whole);
    mono_.reserve(mono_.size() + whole / BytesPerFrame);
    for (qsizetype i = 0; i < whole; i += BytesPerFrame) {
        const auto l = static_cast<qint16>(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8);
        const auto r = static_cast<qint16>(quint8(bytes[i + 2]) | quint8(bytes[i + 3]) << 8);
        // Left and right are added as int, where two 16-bit samples cannot overflow, and averaged
        // into one channel.
        mono_.append(static_cast<qint16>((int(l) + int(r)) / 2));
    }
    classify();
}

void HeardSound::classify()
{
    // window_.size() is also the number of the next window, so each one is judged once and only
    // when complete. After 5000 frames two windows are done and 590 frames wait.
    while ((window_.size() + 1) * qint64(WindowFrames) <= mono_.size()) {
        const qint16 *w = mono_.constData() + window_.size() * qint64(WindowFrames);
        double energy = 0;
        for (int i = 0; i < WindowFrames; ++i)
            energy += double(w[i]) * w[i];
        // Besides marking silence, this keeps a zero energy away from the division below.
        if (energy < QuietMeanSquare * WindowFrames) {
            window_.append(-1);
            continue;
        }
        // Goertzel: the power at each frequency listened for.
        int best = -2;
        double bestPower = 0;
        // With no frequencies to listen for, the loop does nothing and a window that is not quiet
        // stays -2.
        for (int t = 0; t < tones_.size(); ++t) {
            const double k = 2 * std::cos(2 * std::numbers::pi * tones_[t] / Rate);
            double s1 = 0, s2 = 0;
            for (int i = 0; i < WindowFrames; ++i) {
                const double s0 = w[i] + k * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            // The squared magnitude at this frequency, taken from the last two filter states
            // without working out the phase.
            const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
            if (power > bestPower) {
                bestPower = power;
                best = t;
            }
        }
        // A pure sine puts 2 |X|^2 / N of its N-sample energy at its own frequency.
        window_.append(static_cast<qint8>(2 * bestPower / (WindowFrames * energy) >= ToneShare ? best : -2));
    }
}

QList<ToneRun> HeardSound::runs(qint64 from) const
{
    QList<ToneRun> out;
    // Rounded up, so a window that began before `from` is left out and sound from before a click
    // is not credited to it. From frame 3000 the search starts at window 2, frame 4410.
    const qsizetype first = (from + WindowFrames - 1) / WindowFrames;
    qsizetype i = first;
    while (i < window_.size()) {
        const qint8 tone = window_[i];
        qsizetype j = i;
        while (j < window_.size() && window_[j] == tone)
            ++j;
        // Quiet and unclear stretches have negative values and end a run; they are never reported
        // themselves.
        if (tone >= 0 && j - i >= MinRunWindows) {
            const ToneRun run{tone, i * qint64(WindowFrames), (j - i) * qint64(WindowFrames)};
            if (!out.isEmpty() && out.last().tone == tone && out.last().start + out.last().frames == run.start)
                out.last().frames += run.frames;
            else
                out.append(run);
        }
        i = j;
    }
    return out;
}

QList<int> HeardSound::toneOrder(qint64 from) const
{
    // Runs of the same tone merge even with silence between them: tone 0, a pause, tone 0, tone 1
    // gives {0, 1}.
    QList<int> order;
    for (const ToneRun &r : runs(from))
        if (order.isEmpty() || order.last() != r.tone)
            order.append(r.tone);
    return order;
}

qint64 HeardSound::heardFrames(int tone, qint64 from) const
{
    // Built from runs, so the sum is either 0 or at least three windows, 6615 frames; shorter
    // snatches of the tone do not count.
    qint64 sum = 0;
    for (const ToneRun &r : runs(from))
        if (r.tone == tone)
            sum += r.frames;
    return sum;
}

int HeardSound::peak(qint64 from, qint64 to) const
{
    int p = 0;
    // The range is clamped to what has been read; an empty one gives 0. Samples are widened to int
    // first, so -32768 has an absolute value.
    for (qint64 i = std::max<qint64>(0, from); i < std::min<qint64>(to, mono_.size()); ++i)
        p = std::max(p, std::abs(int(mono_[i])));
    return p;
}

int HeardSound::toneAt(qint64 at) const
{
    // The run may already have ended before `at`: in a pause, the tone before the pause is
    // returned.
    int tone = -1;
    for (const ToneRun &r : runs(0))
        if (r.start < at)
            tone = r.tone;
    return tone;
}

bool HeardSound::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    // Reads new sound before each check, so `done` can query this object without calling update()
    // itself.
    return pollUntil([&] {
        update();
        return done();
    }, timeoutMs);
}

QString HeardSound::describe(qint64 from) const
{
    QStringList parts;
    for (const ToneRun &r : runs(from))
        parts << QStringLiteral("%1 Hz %2 s").arg(tones_.value(r.tone)).arg(double(r.frames) / Rate, 0, 'f', 2);
    return QStringLiteral("[%1] of %2 s heard").arg(parts.join(QStringLiteral(", "))).arg(
        double(frames() - from) / Rate, 0, 'f', 2);
}

// ---- the program ----------------------------------------------------------------------------

OrlenaProcess::OrlenaProcess(Sound sound, QList<int> tonesHz)
    : sound_(sound), heard_(home_.file(QStringLiteral("heard.raw")), std::move(tonesHz))
{
    // heard_ takes its path from home_ in the initializer list, which works because home_ is
    // declared first in the class.
    env_ = QProcessEnvironment::systemEnvironment();
    const QString run = file(QStringLiteral("run"));
    QDir().mkpath(run);
    // The XDG rules want the runtime folder to be open to its owner alone.
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(file(QStringLiteral("config")));
    QDir().mkpath(file(QStringLiteral("home")));
    QDir().mkpath(file(QStringLiteral("no-disc")));
    env_.insert(QStringLiteral("XDG_CONFIG_HOME"), file(QStringLiteral("config")));
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    env_.insert(QStringLiteral("HOME"), file(QStringLiteral("home")));
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env_.insert(QStringLiteral("KORVEL_CD_DEVICE"), file(QStringLiteral("no-disc")));
    // Without sound no tap is set up, so heard.raw is not written and heard() stays empty.
    env_.insert(QStringLiteral("KORVEL_VLC_AOUT"), sound == Sound::Heard ? QStringLiteral("alsa") : QStringLiteral("dummy"));
    if (sound == Sound::Heard)
        writeSoundSetup();
}

void OrlenaProcess::startVelmoDvd(QProcess &dvd, const QStringList &args, const QProcessEnvironment &extra) const
{
    // Starts from the system environment, not from env_: what setEnv() or setCdDevice() changed
    // for orlena reaches velmo-dvd only through `extra`, which goes in last and therefore wins.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), file(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), file(QStringLiteral("run")));
    env.insert(QStringLiteral("HOME"), file(QStringLiteral("home")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("KORVEL_VLC_AOUT"), QStringLiteral("dummy"));
    env.insert(extra);
    dvd.setProcessEnvironment(env);
    dvd.setProcessChannelMode(QProcess::ForwardedChannels);
    dvd.start(qEnvironmentVariable("KORVEL_BUILD_DIR") + QStringLiteral("/dvd/velmo-dvd"), args);
}

OrlenaProcess::~OrlenaProcess()
{
    // Ends a program still running and waits for it before the members, its folder among them, are
    // destroyed.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

void OrlenaProcess::writeSoundSetup()
{
    // The default ALSA device: converted to one fixed format, copied into the tap, then dropped.
    const QString tap = QStringLiteral("KORVEL_TEST_CHILD=%1 KORVEL_TEST_CHILD_ARGS='%2' exec '%3'")
                            .arg(QString::fromLatin1(SoundTapChild), file(QStringLiteral("heard.raw")),
                                 QCoreApplication::applicationFilePath());
    // The null device needs no sound hardware and sets no pace; the tap behind the pipe does. The
    // command quotes its paths with single quotes because it stands inside a double-quoted string
    // here.
    const QString conf = QStringLiteral(
                             "pcm.!default {\n"
                             "  type plug\n"
                             "  slave { pcm \"korveltap\"; format S16_LE; rate 44100; channels 2 }\n"
                             "}\n"
                             "pcm.korveltap {\n"
                             "  type file\n"
                             "  slave.pcm \"null\"\n"
                             "  file \"|%1\"\n"
                             "  format \"raw\"\n"
                             "}\n")
                             .arg(tap);
    // ALSA reads .asoundrc from HOME, which the constructor pointed at this folder after creating
    // it.
    QFile f(file(QStringLiteral("home/.asoundrc")));
    if (f.open(QIODevice::WriteOnly))
        f.write(conf.toUtf8());
}

void OrlenaProcess::useSecondSkin()
{
    QDir().mkpath(file(QStringLiteral("config/korvel")));
    QFile f(file(QStringLiteral("config/korvel/settings.ini")));
    // Replaces the whole settings file. The backslash is how QSettings writes a nested key in an
    // INI file: qzs under s, in the group morvan.
    if (f.open(QIODevice::WriteOnly))
        f.write("[morvan]\ns\\qzs=morvanj\n");
}

void OrlenaProcess::setCdDevice(const QString &path)
{
    env_.insert(QStringLiteral("KORVEL_CD_DEVICE"), path);
}

void OrlenaProcess::setEnv(const QString &name, const QString &value)
{
    // Takes effect at the next start(), which copies env_ into the process.
    env_.insert(name, value);
}

bool OrlenaProcess::start(const QStringList &args)
{
    // Without the tap registered the sound device would start the whole test program again.
    if (sound_ == Sound::Heard && !soundTapRegistered)
        return false;
    // KORVEL_BUILD_DIR must name the build tree, as the program's path is formed from it. True
    // means only that the process runs; its window may come much later.
    process_.setProcessEnvironment(env_);
    process_.setWorkingDirectory(home_.path());
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(qEnvironmentVariable("KORVEL_BUILD_DIR") + QStringLiteral("/player/orlena"), args);
    return process_.waitForStarted();
}

// A window's title: _NET_WM_NAME as UTF-8 where set (Qt sets it; WM_NAME cannot carry every
// Chinese title), WM_NAME otherwise.
static QString windowTitle(Display *dpy, Window w)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    // The length 1024 is in 32-bit units, so up to 4096 bytes of title are read. A window without
    // the property yields Success with null data, hence the second check.
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False), 0, 1024, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) == Success && data) {
        const QString title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(items));
        XFree(data);
        return title;
    }
    QString title;
    char *name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        title = QString::fromUtf8(name);
        XFree(name);
    }
    return title;
}

PanelWindow OrlenaProcess::waitForWindow(const QString &title, int timeoutMs,
                                        const std::function<bool(const QRect &)> &accept) const
{
    // Uses a connection of its own, closed before returning. Only direct children of the root
    // window are looked at, so a window that a window manager had put into a frame would not be
    // found.
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return {};
    PanelWindow found;
    test::pollUntil([&] {
        Window rootRet, parent, *children = nullptr;
        unsigned int n = 0;
        XQueryTree(dpy, DefaultRootWindow(dpy), &rootRet, &parent, &children, &n);
        for (unsigned int i = 0; i < n && found.id == 0; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable)
                continue;
            // The position is relative to the parent; as that is the root window, it is a screen
            // position that xdotool can use.
            const QRect geometry(a.x, a.y, a.width, a.height);
            if (windowTitle(dpy, children[i]) == title && (!accept || accept(geometry)))
                found = {children[i], geometry};
        }
        if (children)
            XFree(children);
        return found.id != 0;
    }, timeoutMs);
    // Mapped is not yet painted: wait for the picture (a test reads it, a person aims at it).
    if (found.id != 0 && !pollUntil([&] { return showsPicture(dpy, found.geometry); }, timeoutMs))
        found = {};
    XCloseDisplay(dpy);
    return found;
}

PanelWindow OrlenaProcess::waitForPanel(int timeoutMs)
{
    // A timeout leaves panel_ empty as well, in place of a panel found earlier.
    panel_ = waitForWindow(QStringLiteral("Korvel Velmo"), timeoutMs);
    return panel_;
}

QPoint OrlenaProcess::screenPoint(QPointF twips) const
{
    return screenPoint(panel_, twips);
}

QPoint OrlenaProcess::screenPoint(const PanelWindow &window, QPointF twips)
{
    // Rounded to the nearest pixel: 100 twips are 6.67 pixels, so the point lies 7 pixels from the
    // corner.
    return window.geometry.topLeft() +
           QPoint(int(std::lround(twips.x() / TwipsPerPixel)), int(std::lround(twips.y() / TwipsPerPixel)));
}

void OrlenaProcess::clickTwips(QPointF twips)
{
    clickInWindow(panel_, twips);
}

void OrlenaProcess::clickInWindow(const PanelWindow &window, QPointF twips)
{
    const QPoint at = screenPoint(window, twips);
    // Coming from one pixel to the left makes the second move a real one, so the window gets a
    // motion event even if the pointer already stood on the target.
    xdotool(movedTo(at - QPoint(1, 0)));
    xdotool(movedTo(at));
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

void OrlenaProcess::clickZone(const HotZone &zone)
{
    // Aims at the middle: a zone from 300 to 600 twips across is clicked at 450, pixel 30 of the
    // panel.
    clickTwips(QPointF((zone.left + zone.right) / 2, (zone.top + zone.bottom) / 2));
}

void OrlenaProcess::typeText(const QString &text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void OrlenaProcess::dragTwips(QPointF from, QPointF to, int steps)
{
    const QPoint a = screenPoint(from);
    const QPoint b = screenPoint(to);
    xdotool(movedTo(a - QPoint(1, 0)));
    xdotool(movedTo(a));
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    // Multiplied before dividing, so the last step lands exactly on `b`. For a drag of 100 pixels
    // in 10 steps the pointer stops every 10 pixels.
    for (int s = 1; s <= steps; ++s)
        xdotool(movedTo(a + (b - a) * s / steps));
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

bool OrlenaProcess::waitForExit(int timeoutMs)
{
    // The state is checked first because waitForFinished() returns false for a process that has
    // already ended.
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
}

void OrlenaProcess::terminate()
{
    // Asks the program to quit and returns at once; waitForExit() tells when it has gone.
    process_.terminate();
}

// ---- the ten-second clip --------------------------------------------------------------------

QList<int> secondsToneHz()
{
    QList<int> hz;
    for (int s = 0; s < 10; ++s)
        hz << 300 + 100 * s;
    return hz;
}

::testing::AssertionResult playSecondsClip(OrlenaProcess &orlena, QString *clip)
{
    QList<ToneStep> steps;
    // The run must have been constructed with secondsToneHz(), since tones are told by their index
    // in that list.
    for (const int hz : secondsToneHz())
        steps.append({hz, 1.0});
    const QString path = orlena.file(QStringLiteral("seconds.mp3"));
    // Set before anything can fail, so the caller has the path even when the result is a failure.
    if (clip)
        *clip = path;
    if (!makeToneClip(path, steps))
        return ::testing::AssertionFailure() << "cannot make " << path.toStdString();
    if (!orlena.start({path}))
        return ::testing::AssertionFailure() << "orlena did not start";
    if (orlena.waitForPanel().id == 0)
        return ::testing::AssertionFailure() << "no panel came up";
    HeardSound &heard = orlena.heard();
    // Index 1 is 400 Hz, the clip's second second. At least 150 ms of it must be heard, so
    // playback is a little over 1 s in when this returns.
    if (!heard.waitUntil([&] { return heard.heardFrames(1) > 0; }, 20000))
        return ::testing::AssertionFailure() << heard.describe().toStdString();
    return ::testing::AssertionSuccess();
}

// ---- the X server's screen saver ------------------------------------------------------------

QString screenSaverLine()
{
    QProcess xset;
    xset.start(QStringLiteral("xset"), {QStringLiteral("q")});
    if (!xset.waitForFinished(10000))
        return {};
    for (const QByteArray &line : xset.readAllStandardOutput().split('\n'))
        if (line.trimmed().startsWith("timeout:"))
            return QString::fromLatin1(line.simplified());
    return {};
}

int screenSaverTimeout()
{
    static const QRegularExpression timeout(QStringLiteral("^timeout: (\\d+)"));
    const QRegularExpressionMatch m = timeout.match(screenSaverLine());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool runXset(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("xset"), args) == 0;
}

}  // namespace korvel::test
