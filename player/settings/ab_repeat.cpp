/*
 * Repeats a stretch of the playing file between a start and an end mark. toggleLoop() seeks to the
 * start and starts a timer; tick() then watches the panel's elapsed text and seeks back once it
 * reaches or steps over the end. `running_`, the seek bar's enabled flag and the repeat mark
 * change together in toggleLoop() and endLoop().
 */
#include "player/settings/ab_repeat.h"

#include "framework/text/time_text.h"
#include "player/session/orlena_session.h"

#include <QMessageBox>
#include <QWidget>

#include <utility>

namespace korvel {

namespace {

const QString ZeroTime = QStringLiteral("00:00");

}  // namespace

AbRepeat::AbRepeat(OrlenaSession &session, std::function<QWidget *()> messageParent, QObject *parent)
    : QObject(parent), session_(session), messageParent_(std::move(messageParent)), startText_(ZeroTime),
      endText_(ZeroTime)
{
    timer_.setObjectName(QStringLiteral("Timer2"));
    // Five looks a second at a text that counts whole seconds.
    timer_.setInterval(200);
    connect(&timer_, &QTimer::timeout, this, &AbRepeat::tick);
}

AbRepeat::~AbRepeat()
{
    timer_.stop();
}

QString AbRepeat::loopCaption() const
{
    return running_ ? QStringLiteral("停止") : QStringLiteral("循环");
}

bool AbRepeat::hasFile() const
{
    // Asked without making the player: a mark of nothing is no mark.
    return !session_.playerFileName().isEmpty();
}

void AbRepeat::setStart()
{
    if (!hasFile())
        return;
    const double position = session_.player().position();
    // The mark keeps the fraction; only its text is whole seconds.
    startMark_ = position;
    // At 12.4 seconds the mark stays 12.4 while the text shows second 12.
    startText_ = formatSeconds(roundHalfEven(position));
    Q_EMIT changed();
}

void AbRepeat::setEnd()
{
    if (!hasFile())
        return;
    // The end is kept only as text, because tick() compares it with the elapsed text.
    endText_ = formatSeconds(roundHalfEven(session_.player().position()));
    Q_EMIT changed();
}

void AbRepeat::jumpToStart()
{
    // The panel may still show the old time just after the seek. Remembering it lets tick() wait
    // for a new one instead of jumping again on the same end text.
    shownAtJump_ = session_.state().ElapsedText;
    lastSeen_.reset();
    MediaPlayer &player = session_.player();
    // `startMark_` must be set here; both callers check it first.
    player.setPosition(*startMark_);
    player.play();
}

void AbRepeat::toggleLoop()
{
    if (!hasFile())
        return;
    if (!startMark_) {
        auto *box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("提示"), QStringLiteral("请选择起始、结束位置！"),
                                    QMessageBox::Ok, messageParent_ ? messageParent_() : nullptr);
        box->setObjectName(QStringLiteral("abNoMarks"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    if (running_) {
        endLoop();
        return;
    }
    jumpToStart();
    timer_.start();
    running_ = true;
    session_.state().SeekBarEnabled = false;
    session_.setMark(OrlenaSession::RepeatMark, true);
    session_.notifyChanged();
    Q_EMIT changed();
}

void AbRepeat::endLoop()
{
    // A second call does nothing, so the signals go out once per loop.
    if (!running_)
        return;
    running_ = false;
    timer_.stop();
    shownAtJump_.reset();
    lastSeen_.reset();
    session_.state().SeekBarEnabled = true;
    session_.setMark(OrlenaSession::RepeatMark, false);
    session_.notifyChanged();
    Q_EMIT changed();
}

void AbRepeat::tick()
{
    if (!running_ || !startMark_ || !hasFile())
        return;
    const QString &elapsed = session_.state().ElapsedText;
    const std::optional<std::int64_t> now = secondsOfText(elapsed);
    // Stored before the early return below, so `lastSeen_` is the previous tick's time even while
    // the old text still shows.
    const std::optional<std::int64_t> before = std::exchange(lastSeen_, now);
    if (shownAtJump_) {
        if (elapsed == *shownAtJump_)
            return;
        shownAtJump_.reset();
    }
    const std::optional<std::int64_t> end = secondsOfText(endText_);
    // Catches an end second that was never shown: with the end at 30, seeing 29 and then 31 jumps
    // back. Going from 40 to 41 does not, as playback was already past the end. A text that gives
    // no seconds leaves only the exact comparison.
    const bool wentPast = before && now && end && *before < *end && *end < *now;
    if (elapsed == endText_ || wentPast)
        jumpToStart();
}

}  // namespace korvel
