/*
 * Creates the option check boxes from one static table and makes them behave as exclusive options.
 * When a click checks a box, clicked() unchecks the rest of its group and then uses apply() to
 * pass the row's value to the player, the CD device, the session state or the panel.
 * followCurrentState() works the other way: it reads the current values and sets the marks without
 * applying anything. The panel is looked up afresh through loadedPanel(), since it can be absent.
 */
#include "player/settings/playback_options.h"

#include "framework/skin/skin_window.h"
#include "player/panel/display_strip.h"
#include "player/panel/skin_panel.h"
#include "player/session/orlena_session.h"

#include <QCheckBox>
#include <cmath>

namespace korvel {

namespace {

using G = PlaybackOptions::Group;

// The session state holds scrolling as text. apply() writes these two strings and
// followCurrentState() compares against them, so both sides must use the same pair.
const char *const ScrollingCaption = "1";
const char *const StoppedCaption = "2";

}  // namespace

const QList<PlaybackOptions::Row> &PlaybackOptions::rows()
{
    // Row order is the index shared with boxes_. What value means is up to the group: for Sound it
    // is the mute flag, so the normal box carries 0.
    static const QList<Row> table = {
        {G::Rate, "Check2", "慢动作 1", {240, 240}, false, 0.8},
        {G::Rate, "Check3", "慢动作 2", {240, 600}, false, 0.5},
        {G::Rate, "Check1", "2 倍速", {2280, 240}, false, 2.0},
        {G::Rate, "Check4", "正常播放", {2280, 600}, true, 1.0},
        {G::Sound, "Check11", "正常", {4200, 240}, true, 0},
        {G::Sound, "Check10", "静音", {4200, 600}, false, 1},
        {G::Channel, "Check5", "拆分1/2", {240, 240}, false, 9640},
        {G::Channel, "Check6", "声道合并  ", {2280, 240}, true, 0},
        {G::Channel, "Check7", "拆分1/2", {4200, 240}, false, -9640},
        {G::TitleScroll, "Check8", "字幕开", {240, 240}, true, 1},
        {G::TitleScroll, "Check9", "字幕关", {240, 600}, false, 0},
        {G::TitleStrip, "Check18", "显示字幕", {2280, 240}, true, 1},
        {G::TitleStrip, "Check17", "隐藏字幕", {2280, 600}, false, 0},
    };
    return table;
}

PlaybackOptions::PlaybackOptions(OrlenaSession &session, std::function<SkinPanel *()> activePanel,
                                 const SkinWindow &window, QWidget *rateSoundFrame, QWidget *channelFrame,
                                 QWidget *titleFrame, QObject *parent)
    : QObject(parent), session_(session), activePanel_(std::move(activePanel))
{
    const QList<Row> &table = rows();
    for (int i = 0; i < table.size(); ++i) {
        const Row &row = table[i];
        QWidget *frame = row.group == G::Channel ? channelFrame
                         : row.group == G::TitleScroll || row.group == G::TitleStrip ? titleFrame
                                                                                       : rateSoundFrame;
        auto *box = new QCheckBox(QString::fromUtf8(row.caption), frame);
        box->setObjectName(QString::fromLatin1(row.name));
        // Only the mark is set; the initial values are not sent to the player or the panel.
        box->setChecked(row.initial);
        box->adjustSize();
        box->move(window.toPixels(row.place.x()), window.toPixels(row.place.y()));
        // A click only: a box checked or unchecked by the program applies nothing.
        connect(box, &QCheckBox::clicked, this, [this, i](bool checked) { clicked(i, checked); });
        boxes_ << box;
    }
}

QCheckBox *PlaybackOptions::box(const QString &name) const
{
    for (QCheckBox *b : boxes_)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

void PlaybackOptions::clicked(int index, bool checked)
{
    const QList<Row> &table = rows();
    if (checked) {
        // The box given up applies its own setting once, so the clicked one is applied last and
        // is the one in force ("字幕关" given up puts the title at the left edge first).
        for (int i = 0; i < table.size(); ++i)
            if (i != index && table[i].group == table[index].group && boxes_[i]->isChecked()) {
                // setChecked() does not emit clicked(), so this cannot re-enter. With 2.0 in force
                // and the 0.5 box clicked, the player gets setRate(2.0) and then setRate(0.5).
                boxes_[i]->setChecked(false);
                apply(table[i]);
            }
    }
    apply(table[index]);
}

SkinPanel *PlaybackOptions::loadedPanel() const
{
    SkinPanel *panel = activePanel_ ? activePanel_() : nullptr;
    // A panel that exists but is not loaded counts as none.
    return panel && panel->isLoadedPanel() ? panel : nullptr;
}

void PlaybackOptions::apply(const Row &row)
{
    // Used by the on/off groups; Rate and Channel pass the number itself.
    const bool on = row.value != 0;
    switch (row.group) {
    case G::Rate:
        if (session_.hasPlayer())
            session_.player().setRate(row.value);
        break;
    case G::Sound:
        if (session_.hasPlayer())
            session_.player().setMute(on);
        // The panel's CD device goes silent too, when there is one to tell.
        if (loadedPanel() && session_.hasCd())
            session_.cd().setSilent(on);
        break;
    case G::Channel:
        if (session_.hasPlayer())
            session_.player().setBalance(int(row.value));
        break;
    case G::TitleScroll:
        // Written even with no panel loaded; the panel itself is told just when scrolling stops.
        session_.state().ScrollOn = QString::fromLatin1(on ? ScrollingCaption : StoppedCaption);
        if (!on)
            if (SkinPanel *panel = loadedPanel())
                panel->resetTitleScroll();
        break;
    case G::TitleStrip:
        if (SkinPanel *panel = loadedPanel())
            panel->setTitleStripShown(on);
        break;
    }
}

void PlaybackOptions::followCurrentState()
{
    SkinPanel *panel = loadedPanel();
    const auto current = [&](G group, double &value) {
        switch (group) {
        case G::Rate:
            value = session_.hasPlayer() ? session_.player().rate() : 0;
            return session_.hasPlayer();
        case G::Sound:
            value = session_.hasPlayer() && session_.player().mute() ? 1 : 0;
            return session_.hasPlayer();
        case G::Channel:
            value = session_.hasPlayer() ? session_.player().balance() : 0;
            return session_.hasPlayer();
        case G::TitleScroll: {
            const QString &scroll = session_.state().ScrollOn;
            // Text other than the two strings gives -1, which matches no row and clears both
            // boxes.
            value = scroll == QLatin1String(ScrollingCaption) ? 1 : scroll == QLatin1String(StoppedCaption) ? 0 : -1;
            return true;
        }
        case G::TitleStrip:
            // isHidden() asks about the strip itself; isVisible() would also be false while its
            // panel is hidden.
            value = panel && !panel->displayStrip()->isHidden() ? 1 : 0;
            return panel != nullptr;
        }
        return false;
    };
    const QList<Row> &table = rows();
    for (const G group : {G::Rate, G::Sound, G::Channel, G::TitleScroll, G::TitleStrip}) {
        double value = 0;
        if (!current(group, value))
            continue;
        // The tolerance absorbs rounding: 0.8 kept as a float comes back off by about 1e-8, well
        // under 1e-6. A rate of 1.5 matches no row, so the whole group is cleared.
        for (int i = 0; i < table.size(); ++i)
            if (table[i].group == group)
                boxes_[i]->setChecked(std::abs(table[i].value - value) < 1e-6);
    }
}

}  // namespace korvel
