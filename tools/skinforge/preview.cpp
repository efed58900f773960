/*
 * Builds five contact sheets for a person to judge the artwork: four from pictures held in a
 * ForgeOutput, one from glyphs drawn on the spot. writePreview fetches pictures by name through
 * Library, and the assemble functions paint the loose parts onto a window background at the places
 * the layout headers give, as if the program were running. Layout positions are in twips; pxRect
 * and px turn them into 1x pixels, and S scales those to the 2x pixels the assembled pictures use.
 * Panels with a mask are cut by it at the end. The ForgeOutput must be filled before writePreview
 * runs.
 */
#include "tools/skinforge/preview.h"

#include <QDir>
#include <QPainter>
#include <cstdio>

#include "dvd/dvd_layout.h"
#include "dvd/tables/dvd_zone_table.h"
#include "player/tables/panel_zone_tables.h"
#include "dvd/tables/dvd_tile_table.h"
#include "player/tables/player_tile_table.h"
#include "player/capture/capture_layout.h"
#include "player/panel/panel_layout.h"
#include "player/playlist/playlist_layout.h"
#include "player/settings/settings_layout.h"
#include "player/video/toolbar_layout.h"
#include "tools/skinforge/captions.h"
#include "tools/skinforge/contact_sheet.h"
#include "tools/skinforge/glyphs.h"
#include "tools/skinforge/panel_skins.h"
#include "tools/skinforge/twips_px.h"

namespace korvel::forge {

namespace {

// Everything here is drawn at 2x, the way a HiDPI screen shows the windows.
constexpr int S = 2;

// Looks pictures up by name and lets the sheets go on when one is absent. It keeps only a
// reference, so the ForgeOutput has to outlive it; in writePreview the Library is a local that
// ends before `out` does.
class Library {
public:
    explicit Library(const ForgeOutput &out) : out_(out) {}

    // Returning by value is cheap, because QImage shares its pixels until one copy is written to.
    // Painting on a result therefore leaves the stored picture as it was.
    QImage x1(const QString &name) const { return find(name).normal; }
    QImage x2(const QString &name) const { return find(name).doubled; }

private:
    const Picture &find(const QString &name) const
    {
        if (const Picture *p = out_.find(name))
            return *p;
        std::fprintf(stderr, "skinforge: the preview needs %s\n", qPrintable(name));
        // The caller gets an empty picture in place of the missing one, so one gap is reported on
        // stderr without stopping the run. It is static because the function returns a reference,
        // which must stay valid after the return.
        static const Picture none;
        return none;
    }
    const ForgeOutput &out_;
};

// Scales position and size together: a 1x rectangle at (10, 4) of 20 by 6 becomes (20, 8) of 40 by
// 12. Pass 1x rectangles only, as the result is already in painter pixels.
QRect x2(const QRect &r)
{
    return QRect(r.topLeft() * S, r.size() * S);
}

// Takes the position and font size at 1x and scales both, so the default 11 gives a 22 pixel font
// in a box 30 pixels high. The box width is not scaled: 600 is in 2x pixels, which is 300 at 1x.
void text(QPainter &p, const QPoint &at1x, const QString &s, const QColor &colour, int px = 11)
{
    p.setFont(captionFont(px * S));
    p.setPen(colour);
    p.drawText(QRect(at1x * S, QSize(600, (px + 4) * S)), Qt::AlignLeft | Qt::AlignTop, s);
}

// Draws each zone's rectangle with its table index in the middle, so the numbers on the sheet are
// those that code passes to table.zone(). The conversion gives a picture of its own to paint on.
QImage zonesOverlay(const QImage &picture, const ZoneTable &table)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    p.setFont(captionFont(9 * S));
    for (int i = 0; i < table.size(); ++i) {
        const QRect r = x2(zoneRect(table.zone(i)));
        // Steps of 47 degrees keep neighbouring zones far apart in hue. The remainder wraps the
        // circle: zone 7 gets 329, zone 8 gets 376 - 360 = 16.
        const QColor colour = QColor::fromHsv((i * 47) % 360, 220, 255);
        p.setPen(QPen(colour, 1.0));
        QColor fill = colour;
        fill.setAlpha(50);
        p.setBrush(fill);
        // A one pixel pen draws a rectangle one pixel wider and higher than its size, so the far
        // edges are pulled in to keep the outline inside the zone.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QString::number(i));
    }
    return out;
}

// Copies the lit look of the first `count` strips (pressed skin) onto a picture, as the knob does.
void lightStrips(QPainter &p, const QImage &pressed2x, const ZoneTable &table, int first, int count, QPoint shift)
{
    // Source and target rectangles are the same apart from `shift`, which is in 1x pixels, so the
    // pressed picture must be the 2x one and match the face in layout. With first 24 and count 9,
    // zones 24 to 32 are lit.
    for (int i = first; i < first + count; ++i) {
        const QRect r = x2(zoneRect(table.zone(i)));
        p.drawImage(r.topLeft() + shift * S, pressed2x.copy(r));
    }
}

// Paints one skin in a playing state: the 2x face first, then display parts, texts, thumbs and the
// pressed zone, each over what came before. The layout flag chooses the positions, the zone table
// and the kind of volume control together, so these must agree for a skin. `expanded` has an
// effect only with the first layout.
QImage assemblePanel(const Library &lib, const PanelSkin &skin, bool expanded)
{
    namespace pl = panel_layout;
    const bool first = skin.firstLayout;
    const pl::SkinLayout &L = first ? pl::FirstSkin : pl::SecondSkin;
    const QString dir = QString::fromLatin1(skin.folder) + QLatin1Char('/');
    const ZoneTable &table = first ? firstSkinZones() : secondSkinZones();
    QImage face = lib.x2(dir + QStringLiteral("normal.png")).convertToFormat(QImage::Format_RGB32);
    QPainter p(&face);
    // Turns a twip rectangle into 1x pixels. The painter is not scaled, so each result still has
    // to be multiplied by S before it is used for drawing.
    const auto place = [](const pl::TwipRect &r) { return pxRect(r.left, r.top, r.width, r.height); };
    const QColor lcd = QColor::fromRgb(L.displayText);

    const QRect anim = place(L.animationBox);
    // The animation picture holds cells of 57 by 24 pixels side by side. This takes the third one,
    // which at 2x starts at x = 228 and measures 114 by 48.
    p.drawImage(anim.topLeft() * S, lib.x2(dir + QStringLiteral("anim.png")).copy(2 * 57 * S, 0, 57 * S, 24 * S));
    p.drawImage(place(L.playMark).topLeft() * S, lib.x2(dir + QStringLiteral("play_mark.png")));
    p.drawImage(place(L.loopMark).topLeft() * S, lib.x2(dir + QStringLiteral("loop_mark.png")));
    const QRect strip = place(L.displayStrip);
    // The clip cuts the long text at the edge of the display strip. Without the restore, the texts
    // and parts painted afterwards would be clipped to the strip too.
    p.save();
    p.setClipRect(x2(strip));
    text(p, strip.topLeft() + QPoint(6, 1), QStringLiteral("https://korvel.example/  Orlena Player"), lcd);
    p.restore();
    const auto at = [](const pl::TwipPoint &t) { return QPoint(px(t.left), px(t.top)); };
    if (L.trackCountShown)
        text(p, at(L.trackCount), QStringLiteral("12"), lcd);
    // Some layouts leave the captions out. Where they are drawn, the darker shade sets them back
    // from the values beside them.
    if (L.captionsShown) {
        text(p, at(L.trackCaption), QStringLiteral("Track:"), lcd.darker(140));
        text(p, at(L.timeCaption), QStringLiteral("Time:"), lcd.darker(140));
    }
    text(p, at(L.trackNumber), QStringLiteral("3"), lcd);
    text(p, at(L.trackTime), QStringLiteral("01:15"), lcd);
    text(p, at(L.elapsed), QStringLiteral("02:38"), lcd);

    const QRect seek = place(L.seekBar);
    const QRect thumb = place(L.seekThumb);
    // The thumb's left edge can move only by the bar's width less its own, so that it ends flush
    // with the right end. With a bar of 200 and a thumb of 20, travel is 180 and two fifths of it
    // puts the thumb at 72. The thumb's top is an offset inside the bar, hence the addition.
    const int travel = seek.width() - thumb.width();
    p.drawImage((seek.topLeft() + QPoint(travel * 2 / 5, thumb.top())) * S, lib.x2(dir + QStringLiteral("seek_thumb.png")));
    // The first layout shows volume by lighting strips around its knob, here nine from zone 24 on.
    // The second has a slider, whose thumb is placed by the same travel rule as the seek thumb, at
    // three quarters.
    if (first) {
        lightStrips(p, lib.x2(dir + QStringLiteral("pressed.png")), table, 24, 9, QPoint(0, 0));
    } else {
        const QRect slider = place(L.volume);
        const QRect vthumb = place(L.volumeThumb);
        p.drawImage((slider.topLeft() + QPoint((slider.width() - vthumb.width()) * 3 / 4, vthumb.top())) * S,
                    lib.x2(dir + QStringLiteral("slider_thumb.png")));
    }
    // One zone shown pressed, as during a click.
    const QRect pressedZone = x2(zoneRect(table.zone(2)));
    // The pressed picture lines up with the face, so one rectangle serves as both source and
    // target. The whole rectangle is copied, so anything painted earlier inside zone 2 is covered.
    p.drawImage(pressedZone.topLeft(), lib.x2(dir + QStringLiteral("pressed.png")).copy(pressedZone));
    if (first && expanded) {
        // The total time is placed relative to the drawer, so its converted position is added to
        // the drawer's corner. The drawer picture must come first or it would cover the text.
        const QRect drawer = place(L.expansion.panel);
        p.drawImage(drawer.topLeft() * S, lib.x2(dir + QStringLiteral("expansion.png")));
        text(p, drawer.topLeft() + QPoint(px(L.expansion.totalText.left), px(L.expansion.totalText.top)),
             QStringLiteral("04:21"), Qt::white, 10);
    }
    // Painting has to end before the face is read for cutting. The mask is passed at 1x although
    // the face is 2x; writePreview also passes 1x masks with both sizes of picture.
    p.end();
    return cutOverCheckerboard(face, lib.x1(dir + QStringLiteral("mask.bmp")));
}

// Same method as assemblePanel, with the positions taken from constants instead of a skin's
// layout. The order matters at the end: the RETURN overlay goes on last and so lies over
// everything painted before it.
QImage assembleDvd(const Library &lib)
{
    namespace dl = dvd_layout;
    QImage face = lib.x2(QStringLiteral("dvd/normal.png")).convertToFormat(QImage::Format_RGB32);
    QPainter p(&face);
    p.drawImage(pxRect(dl::IdlePicture).topLeft() * S, lib.x2(QStringLiteral("dvd/idle.png")));
    // The DVD animation's cells are 57 by 25 pixels, one row taller than those of the skins. The
    // first cell is used here, 114 by 50 at 2x.
    p.drawImage(pxRect(dl::AnimationBox).topLeft() * S, lib.x2(QStringLiteral("dvd/anim.png")).copy(0, 0, 57 * S, 25 * S));
    p.drawImage(pxRect(dl::PlayMark).topLeft() * S, lib.x2(QStringLiteral("dvd/play_mark.png")));
    const QColor c = QColor::fromRgb(dl::DisplayText);
    const auto at = [](const QPoint &t) { return QPoint(px(t.x()), px(t.y())); };
    text(p, at(dl::TitleNumber), QStringLiteral("1"), c);
    text(p, at(dl::ChapterNumber), QStringLiteral("4"), c);
    text(p, at(dl::ElapsedText), QStringLiteral("00:12:48"), c);
    text(p, at(dl::LengthText), QStringLiteral("01:38:05"), c);
    // Lights zones 33 to 40 of the DVD panel's table; renumbering that table means changing these
    // numbers as well.
    lightStrips(p, lib.x2(QStringLiteral("dvd/pressed.png")), dvdPanelZones(), 33, 8, QPoint(0, 0));
    p.drawImage(pxRect(dl::ReturnOverlay).topLeft() * S, lib.x2(QStringLiteral("dvd/return_overlay.png")));
    p.end();
    return cutOverCheckerboard(face, lib.x1(QStringLiteral("dvd/mask.bmp")));
}

// Builds the play list window with sample entries. No mask is applied, so the face is returned as
// a full rectangle.
QImage assemblePlaylist(const Library &lib)
{
    namespace pl = playlist_layout;
    QImage face = lib.x2(QStringLiteral("playlist/background.png")).convertToFormat(QImage::Format_RGB32);
    QPainter p(&face);
    p.drawImage(pxRect(pl::TitlePicture).topLeft() * S, lib.x2(QStringLiteral("playlist/title.png")));
    bool first = true;
    // Only the first button gets the hover colour, so that both caption colours can be compared in
    // one picture.
    for (const auto &b : pl::TextButtons) {
        p.setFont(captionFont(12 * S));
        p.setPen(first ? QColor::fromRgb(pl::CaptionHoverRgb) : QColor::fromRgb(pl::CaptionRgb));
        p.drawText(x2(pxRect(b.plate)), Qt::AlignCenter, QString::fromUtf8(b.caption));
        first = false;
    }
    const QRect list = pxRect(pl::PlayList);
    const char *entries[] = {"/home/user/音乐/晚风.mp3", "/home/user/视频/旅行 2019.avi", "/media/cdrom/mpegav/avseq01.dat"};
    // Lines are 15 pixels apart at 1x, so the three entries start 3, 18 and 33 pixels below the
    // top of the list.
    for (int i = 0; i < 3; ++i)
        text(p, list.topLeft() + QPoint(4, 3 + i * 15), QString::fromUtf8(entries[i]), QColor(0xe8, 0xee, 0xf4));
    text(p, pxRect(pl::StatusLine).topLeft() + QPoint(4, -1), QStringLiteral("共找到 42 个文件"), Qt::white, 10);
    p.end();
    return face;
}

// Builds the settings window around the given page picture. `withPreview` has to suit that page:
// true puts the skin preview on it, false the lit tone meter. Positions of things on the page are
// relative to the page, while the tabs, source meter and texts are placed relative to the window.
QImage assembleSettings(const Library &lib, const QString &page, bool withPreview)
{
    namespace sl = settings_layout;
    QImage face = lib.x2(QStringLiteral("settings/background.png")).convertToFormat(QImage::Format_RGB32);
    QPainter p(&face);
    const QRect pageRect = pxRect(sl::Page);
    p.drawImage(pageRect.topLeft() * S, lib.x2(page));
    for (const auto &tab : sl::Tabs) {
        p.setFont(captionFont(12 * S));
        p.setPen(QColor::fromRgb(sl::CaptionRgb));
        p.drawText(x2(pxRect(tab.plate)), Qt::AlignCenter, QString::fromUtf8(tab.caption));
    }
    if (withPreview) {
        p.drawImage((pageRect.topLeft() + pxRect(sl::Preview).topLeft()) * S, lib.x2(QStringLiteral("settings/preview1.png")));
    } else {
        const QRect frame = pxRect(sl::TitleToneFrame);
        // Three offsets add up here, since the meter is placed within its frame, the frame within
        // the page, and the page within the window.
        p.drawImage((pageRect.topLeft() + frame.topLeft() + pxRect(sl::ToneMeter).topLeft()) * S,
                    lib.x2(QStringLiteral("settings/tone_lit.png")));
    }
    p.drawImage(pxRect(sl::SourceMeter).topLeft() * S, lib.x2(QStringLiteral("settings/source_lit.png")));
    const auto at = [](const QPoint &t) { return QPoint(px(t.x()), px(t.y())); };
    text(p, at(sl::RepeatStart), QStringLiteral("起点"), Qt::black, 12);
    text(p, at(sl::RepeatEnd), QStringLiteral("终点"), Qt::black, 12);
    text(p, at(sl::RepeatLoop), QStringLiteral("循环"), QColor::fromRgb(sl::CaptionHoverRgb), 12);
    text(p, at(sl::DurationCaption), QStringLiteral("Duration:"), Qt::black);
    text(p, at(sl::ElapsedText), QStringLiteral("02:38"), Qt::black);
    text(p, at(sl::TrackTimeText), QStringLiteral("00:00"), Qt::black);
    text(p, at(sl::TitleText), QStringLiteral("/home/user/视频/旅行 2019.avi"), Qt::black);
    text(p, at(sl::StartMarkText), QStringLiteral("00:13"), Qt::black);
    text(p, at(sl::EndMarkText), QStringLiteral("00:20"), Qt::black);
    p.end();
    return face;
}

// Builds a 573 by 481 video window from scratch, as there is no background picture for it: black
// for the video area, the tool bar at the top and a plain bar 40 pixels high at the bottom.
QImage assembleVideoWindow(const Library &lib)
{
    namespace vt = video_toolbar_layout;
    const QSize window(573, 481);
    QImage face(window * S, QImage::Format_RGB32);
    face.fill(Qt::black);
    QPainter p(&face);
    p.drawImage(0, 0, lib.x2(QStringLiteral("video/toolbar.png")));
    // Outline of the button under the pointer, as the window draws it.
    const QRect hover = x2(pxRect(vt::Buttons[2].outline));
    p.setPen(QPen(Qt::white, S));
    p.setBrush(Qt::NoBrush);
    // The pen is two pixels wide and centred on the path, so moving the path in by one pixel keeps
    // the whole stroke inside the button's outline.
    p.drawRoundedRect(hover.adjusted(1, 1, -1, -1), 4 * S, 4 * S);
    p.fillRect(QRect(0, (window.height() - 40) * S, window.width() * S, 40 * S), QColor(0x2a, 0x2d, 0x33));
    // The bracket gives 481 - 40 - 443 = -2, so the box goes 2 pixels (4 at 2x) below its layout
    // position. It is painted after the bottom bar, which would otherwise cover it where they
    // overlap.
    p.drawImage(pxRect(vt::TimeBox).topLeft() * S + QPoint(0, -(481 - 40 - 443) * S), lib.x2(QStringLiteral("video/time_box.png")));
    text(p, QPoint(24, 200), QStringLiteral("（视频画面）"), QColor(0x60, 0x66, 0x70), 16);
    p.end();
    return face;
}

// Takes its width from the tool bar picture and adds 200 pixels of wall at 1x below it. That is
// meant for the first row of holders, so only Rows[0] is used.
QImage assembleCaptureWall(const Library &lib)
{
    namespace cl = capture_layout;
    const QImage bar = lib.x2(QStringLiteral("capture/toolbar.png"));
    QImage face(bar.width(), bar.height() + 200 * S, QImage::Format_RGB32);
    face.fill(QColor::fromRgb(cl::CapturingRgb));
    QPainter p(&face);
    p.drawImage(0, 0, bar);
    text(p, QPoint(px(cl::WaitText.x()), px(cl::WaitText.y())), QStringLiteral("请稍等……"), Qt::white, 12);
    for (int c = 0; c < 4; ++c) {
        // The sum is done in twips, before pxRect converts it: the row's offset counts from 135
        // twips above the lower edge of the tool bar.
        const QRect cell = x2(pxRect(cl::Columns[c], cl::Toolbar.height() - 135 + cl::Rows[0], cl::HolderWidth, cl::HolderHeight));
        p.fillRect(cell, Qt::black);
    }
    p.end();
    return face;
}

}  // namespace

// Writes the sheets one after another into `folder`, creating it if needed. The result tells only
// whether all the sheets were saved; a picture that was not found is reported by Library on stderr
// and does not change it.
bool writePreview(const ForgeOutput &out, const QString &folder)
{
    QDir().mkpath(folder);
    const Library lib(out);
    bool ok = true;

    // The width works out as 1300 + 1400 = 2700, the widest of the five sheets.
    ContactSheet panels(QStringLiteral("orlena: skin panels (2x; masks cut over a checkerboard)"), 2 * 650 * S / 2 + 1400);
    for (const PanelSkin &skin : PanelSkins) {
        const bool first = skin.firstLayout;
        const QString dir = QString::fromLatin1(skin.folder) + QLatin1Char('/');
        const QString name = QString::fromLatin1(skin.folder) + (first ? QStringLiteral(" (first layout)") : QStringLiteral(" (second layout)"));
        const QImage mask = lib.x1(dir + QStringLiteral("mask.bmp"));
        panels.newRow();
        panels.add(name + QStringLiteral(": as shown (playing, zone 2 pressed)"), assemblePanel(lib, skin, false));
        if (first)
            panels.add(name + QStringLiteral(": expansion panel open"), assemblePanel(lib, skin, true));
        panels.add(QStringLiteral("chooser preview"), lib.x2(QString::fromLatin1(skin.preview)));
        panels.newRow();
        panels.add(name + QStringLiteral(": normal.png"), cutOverCheckerboard(lib.x2(dir + QStringLiteral("normal.png")), mask));
        panels.add(name + QStringLiteral(": pressed.png"), cutOverCheckerboard(lib.x2(dir + QStringLiteral("pressed.png")), mask));
        panels.newRow();
        // The overlay is given the uncut picture, so zones that reach past the window's outline
        // can still be seen.
        panels.add(name + QStringLiteral(": zones over normal.png"),
                   zonesOverlay(lib.x2(dir + QStringLiteral("normal.png")), first ? firstSkinZones() : secondSkinZones()));
        // The 1x picture is cut first and doubled afterwards, so the mask's steps show as blocks
        // of two by two pixels at the same scale as the 2x art.
        panels.add(name + QStringLiteral(": 1x, pixels doubled"), pixelsDoubled(cutOverCheckerboard(lib.x1(dir + QStringLiteral("normal.png")), mask)));
        panels.newRow();
        panels.add(QStringLiteral("mask.bmp"), pixelsDoubled(mask));
        panels.add(QStringLiteral("anim.png"), lib.x2(dir + QStringLiteral("anim.png")));
        for (const char *part : {"play_mark", "pause_mark", "loop_mark", "repeat_mark", "seek_thumb"})
            panels.add(QString::fromLatin1(part), lib.x2(dir + QString::fromLatin1(part) + QStringLiteral(".png")));
        // The two layouts have different parts: knob and expansion drawer for the first, slider
        // and slider thumb for the second. This is the same split as in assemblePanel.
        panels.add(first ? QStringLiteral("knob.png") : QStringLiteral("slider.png"),
                   lib.x2(dir + (first ? QStringLiteral("knob.png") : QStringLiteral("slider.png"))));
        if (first)
            panels.add(QStringLiteral("expansion.png"), lib.x2(dir + QStringLiteral("expansion.png")));
        else
            panels.add(QStringLiteral("slider_thumb.png"), lib.x2(dir + QStringLiteral("slider_thumb.png")));
    }
    // save() stands before `ok` on purpose: with the operands swapped, one failed sheet would
    // short-circuit the test and later sheets would not be written.
    ok = panels.save(folder + QStringLiteral("/01_panels.png")) && ok;

    ContactSheet dvd(QStringLiteral("velmo-dvd: main window, tool bars, parts (2x)"), 2200);
    const QImage dvdMask = lib.x1(QStringLiteral("dvd/mask.bmp"));
    dvd.add(QStringLiteral("as shown (idle picture, playing, RETURN overlay)"), assembleDvd(lib));
    dvd.add(QStringLiteral("normal.png"), cutOverCheckerboard(lib.x2(QStringLiteral("dvd/normal.png")), dvdMask));
    dvd.newRow();
    dvd.add(QStringLiteral("pressed.png"), cutOverCheckerboard(lib.x2(QStringLiteral("dvd/pressed.png")), dvdMask));
    dvd.add(QStringLiteral("zones over normal.png"), zonesOverlay(lib.x2(QStringLiteral("dvd/normal.png")), dvdPanelZones()));
    dvd.newRow();
    dvd.add(QStringLiteral("toolbar1.png"), lib.x2(QStringLiteral("dvd/toolbar1.png")));
    dvd.newRow();
    dvd.add(QStringLiteral("toolbar2.png"), lib.x2(QStringLiteral("dvd/toolbar2.png")));
    dvd.newRow();
    dvd.add(QStringLiteral("idle.png"), lib.x2(QStringLiteral("dvd/idle.png")));
    dvd.add(QStringLiteral("1x, pixels doubled"), pixelsDoubled(cutOverCheckerboard(lib.x1(QStringLiteral("dvd/normal.png")), dvdMask)));
    dvd.newRow();
    for (const char *part : {"anim", "return_overlay", "return_toolbar", "full_toolbar", "grip", "play_mark", "pause_mark", "volume_meter"})
        dvd.add(QString::fromLatin1(part), lib.x2(QStringLiteral("dvd/") + QString::fromLatin1(part) + QStringLiteral(".png")));
    dvd.add(QStringLiteral("mask.bmp"), dvdMask);
    ok = dvd.save(folder + QStringLiteral("/02_dvd.png")) && ok;

    ContactSheet windows(QStringLiteral("orlena: splash and windows (2x)"), 2400);
    windows.add(QStringLiteral("splash.png"), lib.x2(QStringLiteral("splash.png")));
    windows.add(QStringLiteral("video window (tool bar, play button under the pointer)"), assembleVideoWindow(lib));
    windows.newRow();
    windows.add(QStringLiteral("play list window"), assemblePlaylist(lib));
    // The flag follows the page: false for the settings page with its tone meter, true for the
    // skin page with its preview.
    windows.add(QStringLiteral("settings window, settings page"), assembleSettings(lib, QStringLiteral("settings/page_settings.png"), false));
    windows.add(QStringLiteral("settings window, skin page"), assembleSettings(lib, QStringLiteral("settings/page_skins.png"), true));
    windows.newRow();
    for (const char *page : {"page_feedback", "page_support"})
        windows.add(QString::fromLatin1(page), lib.x2(QStringLiteral("settings/") + QString::fromLatin1(page) + QStringLiteral(".png")));
    for (const char *part : {"tone_dim", "tone_lit", "source_dark", "source_lit"})
        windows.add(QString::fromLatin1(part), lib.x2(QStringLiteral("settings/") + QString::fromLatin1(part) + QStringLiteral(".png")));
    windows.newRow();
    for (const char *part : {"preview1", "preview2", "preview3", "preview4"})
        windows.add(QString::fromLatin1(part), lib.x2(QStringLiteral("settings/") + QString::fromLatin1(part) + QStringLiteral(".png")));
    windows.newRow();
    windows.add(QStringLiteral("capture wall (tool bar)"), assembleCaptureWall(lib));
    windows.newRow();
    windows.add(QStringLiteral("icons/orlena.png"), lib.x1(QStringLiteral("icons/orlena.png")));
    windows.add(QStringLiteral("icons/velmo-dvd.png"), lib.x1(QStringLiteral("icons/velmo-dvd.png")));
    // The label on each 1x cursor names both sizes, and the 2x picture comes right after it.
    windows.add(QStringLiteral("cursors/zone.png 1x, 2x"), lib.x1(QStringLiteral("cursors/zone.png")));
    windows.add(QString(), lib.x2(QStringLiteral("cursors/zone.png")));
    windows.add(QStringLiteral("cursors/drag.png 1x, 2x"), lib.x1(QStringLiteral("cursors/drag.png")));
    windows.add(QString(), lib.x2(QStringLiteral("cursors/drag.png")));
    ok = windows.save(folder + QStringLiteral("/03_windows.png")) && ok;

    ContactSheet tiles(QStringLiteral("notification tiles: 2x, then 1x with pixels doubled (cut by their masks)"), 2000);
    // Pointers let one loop serve both tables without copying them. Each table gets a row at 2x
    // and then a row at 1x in the same order, so the two sizes can be compared; both are cut by
    // the same 1x mask.
    for (const auto *set : {&tile_table::PlayerTiles, &tile_table::DvdTiles}) {
        tiles.newRow();
        for (const auto &row : *set) {
            const QString base = QStringLiteral("tiles/") + QString::fromLatin1(row.name);
            const QImage mask = lib.x1(base + QStringLiteral("_mask.bmp"));
            tiles.add(QString::fromLatin1(row.name), cutOverCheckerboard(lib.x2(base + QStringLiteral(".png")), mask));
        }
        tiles.newRow();
        for (const auto &row : *set) {
            const QString base = QStringLiteral("tiles/") + QString::fromLatin1(row.name);
            const QImage mask = lib.x1(base + QStringLiteral("_mask.bmp"));
            tiles.add(QStringLiteral("1x"), pixelsDoubled(cutOverCheckerboard(lib.x1(base + QStringLiteral(".png")), mask)));
        }
    }
    ok = tiles.save(folder + QStringLiteral("/04_tiles.png")) && ok;

    ContactSheet glyphs(QStringLiteral("icons drawn as vector paths (48 and 16 pixels)"), 1400);
    // Runs over the enum by number, so Speaker must stay the last glyph and the values must have
    // no gaps. A glyph added after Speaker would not appear on the sheet.
    for (int g = 0; g <= static_cast<int>(Glyph::Speaker); ++g) {
        QImage cell(72, 56, QImage::Format_RGB32);
        cell.fill(QColor(0x1c, 0x1e, 0x22));
        QPainter p(&cell);
        p.setRenderHint(QPainter::Antialiasing);
        // Both sizes are centred on the same line: 4 + 48 / 2 and 20 + 16 / 2 are both 28, half
        // the cell's height.
        drawGlyph(p, static_cast<Glyph>(g), QRectF(2, 4, 48, 48), QColor(0xe4, 0xe8, 0xee));
        drawGlyph(p, static_cast<Glyph>(g), QRectF(52, 20, 16, 16), QColor(0xe4, 0xe8, 0xee));
        p.end();
        glyphs.add(QString::number(g), cell);
    }
    ok = glyphs.save(folder + QStringLiteral("/05_glyphs.png")) && ok;
    return ok;
}

}  // namespace korvel::forge
