/*
 * Builds two vertical level meters, each with a selector, and feeds what the user does with them
 * into two ToneControl instances. A drag travels from LevelMeter's levelChanged signal to setLevel
 * on the matching instance; which line that level lands on was decided earlier by setLine, from
 * the radio buttons or from chooseSource. Nothing here carries a level back from an instance to
 * its meter, so changing the line leaves the picture alone. The constructor selects a line on both
 * instances before any drag can arrive.
 */
#include "player/settings/tone_meters.h"

#include "framework/components/tone_control.h"
#include "framework/skin/level_meter.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_window.h"
#include "player/panel/panel_layout.h"
#include "player/settings/settings_layout.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>

#include <algorithm>
#include <iterator>

namespace korvel {

namespace sl = settings_layout;

namespace {

// The hot spot belongs to the picture, so it is dropped along with it when the picture can't be
// loaded and the standard shape stands in.
QCursor skinCursor(const QString &name, int hotX, int hotY, qreal dpr, Qt::CursorShape fallback)
{
    const QPixmap picture = skinPixmap(name, dpr);
    return picture.isNull() ? QCursor(fallback) : QCursor(picture, hotX, hotY);
}

// The lambda copies levelAtTop instead of referring to the table, because both callers pass a
// temporary that is gone once the meter is made. With a top of 620, a drag at height 120 sends
// 500.
LevelMeter *makeMeter(const MeterTable &table, const QString &dark, const QString &lit, qreal dpr, QWidget *parent)
{
    return new LevelMeter(skinPixmap(dark, dpr), skinPixmap(lit, dpr), table.segments, table.triggers,
                          [top = table.levelAtTop](double y) { return top - y; }, parent);
}

}  // namespace

MeterTable toneMeterTable()
{
    MeterTable t;
    for (int k = 0; k < sl::ToneSegmentCount; ++k) {
        t.segments.push_back(sl::toneSegment(k));
        // Heights grow downwards, so the bottom row 0 has the largest trigger: 645, then 600, 555
        // and so on. At 645 the level is 620 - 645 = -25, so the bottom of the scale reaches below
        // zero.
        t.triggers.push_back(645 - 45 * k);
    }
    t.levelAtTop = 620;
    return t;
}

MeterTable sourceMeterTable()
{
    MeterTable t;
    t.segments.assign(std::begin(sl::SourceSegments), std::end(sl::SourceSegments));
    // Unevenly spaced, so written out instead of computed. The order must follow SourceSegments,
    // bottom row first and one height per row; the levels run from 720 - 705 = 15 up to 720 - 60 =
    // 660.
    t.triggers = {705, 630, 585, 525, 465, 390, 360, 300, 240, 165, 105, 60};
    t.levelAtTop = 720;
    return t;
}

ToneMeters::ToneMeters(SkinWindow &window, QWidget *titleToneFrame, QWidget *body,
                       std::unique_ptr<ToneControl> toneInstance, std::unique_ptr<ToneControl> sourceInstance)
    : QObject(&window), tone_(toneInstance.release()), source_(sourceInstance.release())
{
    // The constructor released both unique_ptrs, so from here the QObject parent is what deletes
    // the instances. Both must be non-null, as they are used at once.
    tone_->setParent(this);
    tone_->setObjectName(QStringLiteral("ucEQPro1"));
    source_->setParent(this);
    source_->setObjectName(QStringLiteral("audio"));

    const qreal dpr = window.devicePixelRatioF();
    const QCursor meterPointer = skinCursor(QStringLiteral("cursors/zone.png"), panel_layout::ZoneCursorHotX,
                                            panel_layout::ZoneCursorHotY, dpr, Qt::PointingHandCursor);
    const QCursor dragPointer = skinCursor(QStringLiteral("cursors/drag.png"), panel_layout::DragCursorHotX,
                                           panel_layout::DragCursorHotY, dpr, Qt::SizeVerCursor);

    // The tone meter and the bass/treble choice, in the title and tone frame.
    const QRect toneRect = window.toPixels(sl::ToneMeter);
    toneMeter_ = makeMeter(toneMeterTable(), QStringLiteral("settings/tone_dim.png"),
                           QStringLiteral("settings/tone_lit.png"), dpr, titleToneFrame);
    toneMeter_->setObjectName(QStringLiteral("Pictures"));
    toneMeter_->setGeometry(toneRect);
    toneMeter_->setCursors(meterPointer, dragPointer);
    // A refused level leaves the instance as it was; the meter draws all the same.
    connect(toneMeter_, &LevelMeter::levelChanged, this, [this](double level) { tone_->setLevel(level); });

    // The group makes the two options exclusive: checking one unchecks the other.
    auto *choice = new QButtonGroup(this);
    const auto option = [&](const char *name, const QString &caption, QPoint twips) {
        auto *button = new QRadioButton(caption, titleToneFrame);
        button->setObjectName(QString::fromLatin1(name));
        const QPoint place(window.toPixels(twips.x()), window.toPixels(twips.y()));
        const QSize hint = button->sizeHint();
        // Kept clear of the meter beside it.
        button->setGeometry(QRect(place, QSize(std::min(hint.width(), toneRect.left() - place.x()), hint.height())));
        choice->addButton(button);
        return button;
    };
    treble_ = option("Option1", QStringLiteral("高音"), {4200, 240});
    bass_ = option("Option2", QStringLiteral("低音"), {4200, 600});
    bass_->setChecked(true);
    // Set by hand because the toggled handlers are connected only further down, so checking the
    // button above reached none of them.
    tone_->setLine(ToneControl::Bass);
    // The choice sets the line only: the next drag sets its level, the meter stays as drawn.
    connect(treble_, &QRadioButton::toggled, this, [this](bool on) {
        // A switch emits toggled from both buttons, once with false; only the button that was
        // turned on may set the line.
        if (on)
            tone_->setLine(ToneControl::Treble);
    });
    connect(bass_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            tone_->setLine(ToneControl::Bass);
    });

    // The sound sources and their level meter, on the window body.
    sourceList_ = new QComboBox(body);
    sourceList_->setObjectName(QStringLiteral("cmbCustom"));
    sourceList_->addItems({QStringLiteral("Wave Audio"), QStringLiteral("MIDI"), QStringLiteral("CD Audio"),
                           QStringLiteral("Line-in")});
    // White on black, with little padding so "Wave Audio" fits the narrow box.
    sourceList_->setStyleSheet(QStringLiteral("QComboBox { color: white; background: black; padding: 0px 2px; font-size: 11px; }"
                                              "QComboBox::drop-down { width: 12px; border: none; }"
                                              // A white triangle drawn by the arrow's borders.
                                              "QComboBox::down-arrow { image: none; width: 0px; height: 0px; "
                                              "border-left: 4px solid black; border-right: 4px solid black; "
                                              "border-top: 5px solid white; }"
                                              "QComboBox QAbstractItemView { color: white; background: black; "
                                              "selection-color: black; selection-background-color: white; }"));
    sourceList_->setGeometry(window.toPixels(sl::SourceList));

    sourceMeter_ = makeMeter(sourceMeterTable(), QStringLiteral("settings/source_dark.png"),
                             QStringLiteral("settings/source_lit.png"), dpr, body);
    sourceMeter_->setObjectName(QStringLiteral("Picture4"));
    sourceMeter_->setGeometry(window.toPixels(sl::SourceMeter));
    sourceMeter_->setCursors(meterPointer, dragPointer);
    // The level goes to whichever line chooseSource set last; the list itself is not consulted
    // here.
    connect(sourceMeter_, &LevelMeter::levelChanged, this, [this](double level) { source_->setLevel(level); });

    // Only a user's choice runs the action; the load runs it once for the first entry below.
    connect(sourceList_, &QComboBox::activated, this, &ToneMeters::chooseSource);
    sourceList_->setCurrentIndex(0);
    // Comes last because chooseSource also hands the focus to sourceMeter_, which has to exist by
    // then.
    chooseSource(0);
}

// Nothing to delete by hand: the tone instances go as QObject children, and the widgets belong to
// their own parents.
ToneMeters::~ToneMeters() = default;

// Null once the button has been destroyed with its frame, since the member is a QPointer; the
// accessors below behave the same way.
QRadioButton *ToneMeters::trebleOption() const
{
    return treble_;
}

QRadioButton *ToneMeters::bassOption() const
{
    return bass_;
}

LevelMeter *ToneMeters::toneMeter() const
{
    return toneMeter_;
}

QComboBox *ToneMeters::sourceList() const
{
    return sourceList_;
}

LevelMeter *ToneMeters::sourceMeter() const
{
    return sourceMeter_;
}

void ToneMeters::chooseSource(int position)
{
    source_->setLine(position + 1);
    if (sourceMeter_)
        sourceMeter_->setFocus(Qt::OtherFocusReason);
}

}  // namespace korvel
