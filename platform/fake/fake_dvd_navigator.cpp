/*
 * Imitates a DVD engine with a few state fields instead of a disc: playing and paused flags, the
 * current title and chapter, a menu flag and a scan rate. Calls that return an error code go
 * through enter() first, which records them and may return a scripted failure before any state
 * changes; after that each checks its own preconditions. The plain queries are not recorded.
 * Playback has to be started before jumpToTitle() works, and a title has to be chosen before
 * chapters, times and streams are available.
 */
#include "platform/fake/fake_dvd_navigator.h"

#include "framework/components/dvd_time_text.h"

#include <algorithm>

namespace korvel {

namespace {

// Lower bound of the volume in hundredths of a decibel, that is -100 dB.
constexpr int kQuietest = -10000;

// Gives the short form in the call log: a rate of 2.0 is recorded as "2", 1.5 as "1.5".
QString number(double v) { return QString::number(v); }

}  // namespace

// The lists are matched by index, title 1 being entry 0. The current title and chapter are not
// touched, so set the disc before playback starts.
void FakeDvdNavigator::setTitles(const QList<int> &chapterCounts, const QList<int> &lengthSeconds)
{
    chapters_ = chapterCounts;
    lengths_ = lengthSeconds;
    Q_EMIT discContentsChanged();
}

void FakeDvdNavigator::setSubtitleTexts(const QStringList &texts)
{
    subtitles_ = texts;
    Q_EMIT discContentsChanged();
}

void FakeDvdNavigator::setAudioStreamCount(int count)
{
    audioCount_ = count;
    Q_EMIT discContentsChanged();
}

void FakeDvdNavigator::setAngleCount(int count)
{
    angleCount_ = count;
    Q_EMIT discContentsChanged();
}

void FakeDvdNavigator::setFrame(const QImage &frame)
{
    frame_ = frame;
    Q_EMIT frameReady();
}

// Ok removes the entry rather than storing it, so the table holds just the calls that are to fail.
void FakeDvdNavigator::setFailure(const QString &call, std::uint32_t code)
{
    if (code == DvdError::Ok)
        failures_.remove(call);
    else
        failures_.insert(call, code);
}

// Recording comes before the lookup, so failed calls show up in the log too. Callers test the
// result as a condition, which relies on Ok being zero. An empty argument is logged as the bare
// name.
std::uint32_t FakeDvdNavigator::enter(const QString &call, const QString &argument)
{
    calls_ << (argument.isEmpty() ? call : call + QLatin1Char(' ') + argument);
    return failures_.value(call, DvdError::Ok);
}

std::uint32_t FakeDvdNavigator::startPlayback()
{
    if (const auto e = enter(QStringLiteral("startPlayback")))
        return e;
    // Also resumes from a pause and returns to normal speed. No title is chosen here: after a
    // first start title_ is still 0 and the stream counts read 0.
    playing_ = true;
    paused_ = false;
    stopScans();
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::pausePlayback()
{
    if (const auto e = enter(QStringLiteral("pausePlayback")))
        return e;
    if (!playing_)
        return DvdError::Failed;
    // playing_ stays true during a pause, so jumps, menus and scans are still accepted.
    paused_ = true;
    stopScans();
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::stopPlayback()
{
    if (const auto e = enter(QStringLiteral("stopPlayback")))
        return e;
    // Forgets the place on the disc, so the next start needs a new jumpToTitle(). Stream choices,
    // volume, zoom and the menu session survive.
    playing_ = paused_ = inMenu_ = false;
    title_ = chapter_ = 0;
    elapsedMs_ = 0;
    stopScans();
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::jumpToTitle(int title)
{
    if (const auto e = enter(QStringLiteral("jumpToTitle"), QString::number(title)))
        return e;
    // Titles count from 1: with two entries in chapters_, 1 and 2 are accepted, 0 and 3 fail.
    if (!playing_ || title < 1 || title > chapters_.size())
        return DvdError::Failed;
    title_ = title;
    chapter_ = 1;
    elapsedMs_ = 0;
    inMenu_ = false;
    stopScans();
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::jumpToChapter(int chapter)
{
    if (const auto e = enter(QStringLiteral("jumpToChapter"), QString::number(chapter)))
        return e;
    // Needs a chosen title but also works from its menu, which it closes. The elapsed time is left
    // as it was.
    if (title_ < 1 || chapter < 1 || chapter > chapterCount(title_))
        return DvdError::Failed;
    chapter_ = chapter;
    inMenu_ = false;
    stopScans();
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::jumpToTimeText(const QString &time)
{
    if (const auto e = enter(QStringLiteral("jumpToTimeText"), time))
        return e;
    std::int64_t ms = 0;
    // The parse has to succeed before `ms` is compared. The exact end is still allowed: a title of
    // 90 seconds accepts up to 90000 ms. Lists are indexed from 0, hence title_ - 1.
    if (title_ < 1 || inMenu_ || !parseDvdTimeText(time, &ms) || ms > lengths_.value(title_ - 1, 60) * 1000LL)
        return DvdError::Failed;
    elapsedMs_ = ms;
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::scanBackward(double rate)
{
    if (const auto e = enter(QStringLiteral("scanBackward"), number(rate)))
        return e;
    if (!playing_ || rate <= 0)
        return DvdError::Failed;
    // The sign carries the direction: a backward scan at 2 is stored as -2.0, and 1.0 means normal
    // play.
    scanRate_ = -rate;
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::scanForward(double rate)
{
    if (const auto e = enter(QStringLiteral("scanForward"), number(rate)))
        return e;
    if (!playing_ || rate <= 0)
        return DvdError::Failed;
    scanRate_ = rate;
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::openDiscMenu(int menu)
{
    if (const auto e = enter(QStringLiteral("openDiscMenu"), QString::number(menu)))
        return e;
    // Only 2 to 7 are accepted, and which menu was opened is seen in the call log alone. title_
    // and chapter_ are kept, so leaving the menu returns to the same place.
    if (!playing_ || menu < 2 || menu > 7)
        return DvdError::Failed;
    inMenu_ = true;
    stopScans();
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::leaveDiscMenu()
{
    if (const auto e = enter(QStringLiteral("leaveDiscMenu")))
        return e;
    if (!inMenu_)
        return DvdError::Failed;
    inMenu_ = false;
    return DvdError::Ok;
}

int FakeDvdNavigator::chapterCount(int title) const
{
    // An index outside the list yields 0, so title 0 or an unknown title has no chapters and the
    // range checks of the callers fail by themselves.
    return chapters_.value(title - 1, 0);
}

// The five button calls keep no selection: a scripted failure comes first, otherwise success
// depends on a menu being open.
std::uint32_t FakeDvdNavigator::menuButtonUp()
{
    const auto e = enter(QStringLiteral("menuButtonUp"));
    return e ? e : (inMenu_ ? DvdError::Ok : DvdError::Failed);
}

std::uint32_t FakeDvdNavigator::menuButtonDown()
{
    const auto e = enter(QStringLiteral("menuButtonDown"));
    return e ? e : (inMenu_ ? DvdError::Ok : DvdError::Failed);
}

std::uint32_t FakeDvdNavigator::menuButtonLeft()
{
    const auto e = enter(QStringLiteral("menuButtonLeft"));
    return e ? e : (inMenu_ ? DvdError::Ok : DvdError::Failed);
}

std::uint32_t FakeDvdNavigator::menuButtonRight()
{
    const auto e = enter(QStringLiteral("menuButtonRight"));
    return e ? e : (inMenu_ ? DvdError::Ok : DvdError::Failed);
}

// Activating does not close the menu; a test that expects this has to call leaveDiscMenu() or a
// jump.
std::uint32_t FakeDvdNavigator::menuButtonActivate()
{
    const auto e = enter(QStringLiteral("menuButtonActivate"));
    return e ? e : (inMenu_ ? DvdError::Ok : DvdError::Failed);
}

std::uint32_t FakeDvdNavigator::nextChapter()
{
    if (const auto e = enter(QStringLiteral("nextChapter")))
        return e;
    // There is no step past the last chapter: in a title with three, the call works from 1 and 2
    // and fails from 3.
    if (title_ < 1 || inMenu_ || chapter_ >= chapterCount(title_))
        return DvdError::Failed;
    ++chapter_;
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::previousChapter()
{
    if (const auto e = enter(QStringLiteral("previousChapter")))
        return e;
    if (title_ < 1 || inMenu_)
        return DvdError::Failed;
    // In the first chapter it starts again, as the real engine does.
    if (chapter_ <= 1)
        elapsedMs_ = 0;
    // From chapter 3 this goes to 2 and keeps the elapsed time; from chapter 1 it stays at 1.
    chapter_ = std::max(1, chapter_ - 1);
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::menuGoBack()
{
    if (const auto e = enter(QStringLiteral("menuGoBack")))
        return e;
    // Only reports whether there is somewhere to go back to; no state changes.
    return playing_ && (inMenu_ || title_ > 0) ? DvdError::Ok : DvdError::Failed;
}

bool FakeDvdNavigator::subtitleStreamText(int stream, QString *text) const
{
    // The count is 0 in a menu or before a title, so the request fails there as well. An empty but
    // non-null text is a success. `text` is written in both cases and must not be null.
    if (stream < 0 || stream >= subtitleStreamCount() || subtitles_[stream].isNull()) {
        text->clear();
        return false;
    }
    *text = subtitles_[stream];
    return true;
}

int FakeDvdNavigator::displayNumberA() const { return title_; }

int FakeDvdNavigator::displayNumberB() const { return chapter_; }

QString FakeDvdNavigator::elapsedTimeText() const
{
    // Without a title the time reads as zero, whatever value the test has set.
    return dvdTimeText(title_ > 0 ? elapsedMs_ : 0);
}

QString FakeDvdNavigator::titleLengthText() const
{
    return dvdTimeText(title_ > 0 ? lengths_.value(title_ - 1, 60) * 1000LL : 0);
}

int FakeDvdNavigator::titleCount() const { return static_cast<int>(chapters_.size()); }

// Streams belong to a playing title, as with the real engine: none in a menu or before a title.
bool FakeDvdNavigator::titlePlaying() const { return title_ > 0 && !inMenu_; }

int FakeDvdNavigator::subtitleStreamCount() const { return titlePlaying() ? static_cast<int>(subtitles_.size()) : 0; }

int FakeDvdNavigator::angleCount() const { return titlePlaying() ? angleCount_ : 0; }

int FakeDvdNavigator::audioStreamCount() const { return titlePlaying() ? audioCount_ : 0; }

std::uint32_t FakeDvdNavigator::setSubtitleStream(int index)
{
    if (const auto e = enter(QStringLiteral("setSubtitleStream"), QString::number(index)))
        return e;
    // Valid indexes run from 0 to count - 1. A negative index is refused, so the initial -1 cannot
    // be set again through this call.
    if (index < 0 || index >= subtitleStreamCount())
        return DvdError::Failed;
    subtitle_ = index;
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::setAudioStream(int index)
{
    if (const auto e = enter(QStringLiteral("setAudioStream"), QString::number(index)))
        return e;
    if (index < 0 || index >= audioStreamCount())
        return DvdError::Failed;
    audio_ = index;
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::setAngleNumber(int index)
{
    if (const auto e = enter(QStringLiteral("setAngleNumber"), QString::number(index)))
        return e;
    // The engine plays every title at its first angle and cannot switch to another.
    if (index != 0 || angleCount() < 1)
        return DvdError::Failed;
    angleIndex_ = index;
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::setVolumeLevel(int hundredthsDb)
{
    if (const auto e = enter(QStringLiteral("setVolumeLevel"), QString::number(hundredthsDb)))
        return e;
    // Same range rule as the real navigator: nothing louder than 0, anything below silence is silence.
    if (hundredthsDb > 0)
        return DvdError::Failed;
    // For example -12000 is stored as -10000. A refused positive value leaves the old volume in
    // place.
    volume_ = std::max(hundredthsDb, kQuietest);
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::ejectDisc()
{
    if (const auto e = enter(QStringLiteral("ejectDisc")))
        return e;
    // The scripted titles stay, so playback can be started again after an eject without calling
    // setTitles().
    playing_ = paused_ = inMenu_ = false;
    title_ = chapter_ = 0;
    ++ejects_;
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::setZoomMode(int mode)
{
    if (const auto e = enter(QStringLiteral("setZoomMode"), QString::number(mode)))
        return e;
    if (mode < 0 || mode > 2)
        return DvdError::Failed;
    zoom_ = mode;
    // zoom_ is already set when the signals go out, so a slot reading currentFrame() gets the new
    // view. Both are sent even when the mode is unchanged.
    Q_EMIT zoomModeChanged(mode);
    Q_EMIT frameReady();
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::menuSessionBegin()
{
    if (const auto e = enter(QStringLiteral("menuSessionBegin")))
        return e;
    // Beginning needs playback, ending does not. The session flag is separate from inMenu_, so
    // neither one changes the other.
    if (!playing_)
        return DvdError::Failed;
    menuSession_ = true;
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::menuSessionEnd()
{
    if (const auto e = enter(QStringLiteral("menuSessionEnd")))
        return e;
    menuSession_ = false;
    return DvdError::Ok;
}

std::uint32_t FakeDvdNavigator::saveSnapshot()
{
    if (const auto e = enter(QStringLiteral("saveSnapshot")))
        return e;
    // A picture must have been set with setFrame(); the snapshot is merely counted.
    if (frame_.isNull())
        return DvdError::Failed;
    ++snapshots_;
    return DvdError::Ok;
}

}  // namespace korvel
