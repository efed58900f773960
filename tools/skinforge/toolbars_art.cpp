/*
 * Draws the tool bars of the video window, the capture wall and the DVD program. Each forge
 * function reads its button places from a layout header, converts them from twips to pixels, and
 * passes ForgeOutput a function that paints the bar: background strip first, then wells or glass,
 * icons, separators and lettering. glyphOf links a button's role in the layout to its icon. The
 * strip and separator helpers differ in whether they restore the painter's pen, so later steps set
 * the pen they need.
 */
#include "tools/skinforge/toolbars_art.h"

#include <QLinearGradient>
#include <map>

#include "dvd/dvd_layout.h"
#include "player/capture/capture_layout.h"
#include "player/video/toolbar_layout.h"
#include "tools/skinforge/captions.h"
#include "tools/skinforge/glyphs.h"
#include "tools/skinforge/metal.h"
#include "tools/skinforge/twips_px.h"

namespace korvel::forge {

namespace {

// The picture under each button role.
Glyph glyphOf(const char *role)
{
    // Built once, on the first call. The keys are std::string so that roles are compared by their
    // text and not by pointer; for the same reason `role` must not be null. Several roles may
    // share an icon, as capture, save and snapshot do.
    static const std::map<std::string, Glyph> glyphs = {
        {"rewind", Glyph::Rewind}, {"start", Glyph::SkipStart}, {"play", Glyph::Play},
        {"fastForward", Glyph::FastForward}, {"end", Glyph::SkipEnd}, {"pause", Glyph::Pause},
        {"stop", Glyph::Stop}, {"fullScreen", Glyph::FullScreen}, {"loop", Glyph::Loop},
        {"back", Glyph::Back}, {"bookmarks", Glyph::Bookmark}, {"playlist", Glyph::Playlist},
        {"settings", Glyph::Settings}, {"capture", Glyph::Camera}, {"mainPanel", Glyph::Home},
        {"minimize", Glyph::Minimize}, {"maximize", Glyph::Maximize}, {"save", Glyph::Camera},
        {"captureMenu", Glyph::Scissors}, {"volumeUp", Glyph::VolumeUp}, {"volumeDown", Glyph::VolumeDown},
        {"exit", Glyph::Exit}, {"previousChapter", Glyph::Previous}, {"nextChapter", Glyph::Next},
        {"eject", Glyph::Eject}, {"showToolbar2", Glyph::Wrench}, {"panelMode", Glyph::Window},
        {"close", Glyph::Close}, {"restart", Glyph::Restart}, {"bookmarkMenu", Glyph::Bookmark},
        {"angleList", Glyph::Angle}, {"audioList", Glyph::Audio}, {"subtitleList", Glyph::Subtitle},
        {"snapshot", Glyph::Camera}, {"menuLeft", Glyph::ArrowLeft}, {"menuUp", Glyph::ArrowUp},
        {"menuDown", Glyph::ArrowDown}, {"menuRight", Glyph::ArrowRight}, {"menuActivate", Glyph::Activate},
        {"goBack", Glyph::Back}, {"zoomIn", Glyph::ZoomIn}, {"zoomOut", Glyph::ZoomOut},
        {"showToolbar1", Glyph::Close},
    };
    const auto it = glyphs.find(role);
    // A role without an entry gets the play icon, so an unexpected play button on a bar points to
    // a role that is not in the table.
    return it == glyphs.end() ? Glyph::Play : it->second;
}

void paintMetalStrip(QPainter &p, const QRectF &box, const Palette &pal, quint32 seed)
{
    QPainterPath path;
    path.addRect(box);
    fillBrushedMetal(p, path, pal, seed);
    p.save();
    QColor light = pal.highlight;
    light.setAlpha(120);
    p.setPen(QPen(light, 1.0));
    // The half pixel puts a one pixel line in the middle of a pixel row, so at 1x it fills that
    // row and is not spread over two. The lower line is moved up for the same reason and to stay
    // inside the box.
    p.drawLine(QPointF(box.left(), box.top() + 0.5), QPointF(box.right(), box.top() + 0.5));
    p.setPen(QPen(pal.rim, 1.0));
    p.drawLine(QPointF(box.left(), box.bottom() - 0.5), QPointF(box.right(), box.bottom() - 0.5));
    p.restore();
}

void paintBlackStrip(QPainter &p, const QRectF &box)
{
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0.0, QColor(0x1a, 0x1d, 0x22));
    g.setColorAt(0.5, QColor(0x06, 0x07, 0x09));
    g.setColorAt(1.0, QColor(0x00, 0x00, 0x00));
    p.fillRect(box, g);
    // This pen stays set after the function returns, unlike in paintMetalStrip, which restores the
    // painter.
    p.setPen(QPen(QColor(0x3a, 0x8c, 0xff, 110), 1.0));
    p.drawLine(QPointF(box.left(), box.bottom() - 0.5), QPointF(box.right(), box.bottom() - 0.5));
}

// An icon centred in a button's outline.
void paintIcon(QPainter &p, const QRectF &outline, Glyph glyph, qreal size, const QColor &colour)
{
    // The icon is a square of `size` around the centre, whatever the shape of the button, so
    // buttons of different widths still get equal icons.
    drawGlyph(p, glyph, QRectF(outline.center().x() - size / 2, outline.center().y() - size / 2, size, size), colour);
}

void paintWord(QPainter &p, const QRectF &box, const QString &word, const QColor &colour)
{
    drawEngraved(p, box, word, 10, colour, Qt::AlignCenter, true);
}

void paintSeparator(QPainter &p, qreal x, qreal top, qreal bottom)
{
    // A dark line with a faint light one to its right reads as a groove in the metal. The light
    // pen stays set on return.
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    p.drawLine(QPointF(x + 0.5, top), QPointF(x + 0.5, bottom));
    p.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
    p.drawLine(QPointF(x + 1.5, top), QPointF(x + 1.5, bottom));
}

}  // namespace

void forgeVideoToolbar(ForgeOutput &out)
{
    namespace vt = video_toolbar_layout;
    const Palette pal = darkSteel();
    const QRect strip = pxRect(vt::Strip);
    const QRect group = pxRect(vt::WindowButtons);
    out.picture(QStringLiteral("video/toolbar.png"), strip.size(), [&](QPainter &p) {
        paintMetalStrip(p, strip, pal, 51);
        // The window-button group sits in a well of its own.
        drawWell(p, QRectF(group).adjusted(1, 3, -1, -3), 5, pal);
        for (const auto &b : vt::WindowButtonList) {
            // These places are relative to the button group, so they are moved by its corner. The
            // buttons in the next loop are used as they stand, relative to the strip.
            const QRectF place = pxRect(b.place).translated(group.topLeft());
            paintIcon(p, place, glyphOf(b.role), 12, pal.glyph);
        }
        for (const auto &b : vt::Buttons) {
            // Hidden buttons keep their entry in the layout but must leave no icon on the bar.
            if (!b.visible)
                continue;
            paintIcon(p, pxRect(b.outline), glyphOf(b.role), 15, pal.glyph);
        }
        // Group the transport from the window commands, as the buttons themselves are grouped.
        paintSeparator(p, 336, 5, 23);
        paintSeparator(p, 413, 5, 23);
        paintSeparator(p, 540, 5, 23);
        // The move handle: a grip with a four-way cross.
        const QRectF handle = pxRect(vt::MoveHandle);
        drawWell(p, handle, 3, pal);
        paintIcon(p, handle, Glyph::MoveCross, 15, pal.engrave);
        drawEngraved(p, QRectF(strip.width() - 210, 0, 200, strip.height()), QStringLiteral("KORVEL  ORLENA  VIDEO"), 9,
                     pal.engrave, Qt::AlignRight | Qt::AlignVCenter, true);
    });
    // Both parts are cut from the finished tool bar so that they match it exactly when laid over
    // it. The crops have to come after the picture they name as their source.
    out.crop(QStringLiteral("video/window_buttons.png"), QStringLiteral("video/toolbar.png"), group);
    out.crop(QStringLiteral("video/move_handle.png"), QStringLiteral("video/toolbar.png"), pxRect(vt::MoveHandle));
    const QRect time = pxRect(vt::TimeBox);
    // Drawn from its own origin, since the box is a separate picture; its place in the window
    // comes from the layout.
    out.picture(QStringLiteral("video/time_box.png"), time.size(), [&](QPainter &p) {
        drawGlass(p, QRectF(QPointF(0, 0), time.size()), 2, pal);
    });
}

void forgeCaptureToolbar(ForgeOutput &out)
{
    namespace cl = capture_layout;
    const Palette pal = darkSteel();
    const QRect strip = pxRect(cl::Toolbar);
    out.picture(QStringLiteral("capture/toolbar.png"), strip.size(), [&](QPainter &p) {
        paintMetalStrip(p, strip, pal, 61);
        // Taking 8 off the height centres the lettering a little above the middle of the bar, as
        // for the words at the right end.
        drawEngraved(p, QRectF(10, 0, 78, strip.height() - 8), QStringLiteral("16 画面"), 13, pal.lit,
                     Qt::AlignLeft | Qt::AlignVCenter, true);
        // The buttons sit 0 or 2 pixels down; their icons share one line so the row looks even.
        for (const auto &b : cl::Buttons) {
            const QRectF place = pxRect(b.place);
            // Uses a fixed top of 1 in place of the button's own top; only the left edge and the
            // size come from the layout.
            paintIcon(p, QRectF(place.left(), 1, place.width(), place.height()), glyphOf(b.role), 18, pal.glyph);
        }
        paintSeparator(p, 276, 6, 32);
        paintSeparator(p, 363, 6, 32);
        paintSeparator(p, 443, 6, 32);
        // The "please wait" text of the wall appears on a glass plate at the right.
        drawGlass(p, QRectF(cl::WaitText.x() / TwipsPerPixel - 6, 10, 160, 20), 3, pal);
        drawEngraved(p, QRectF(strip.width() - 260, 0, 250, strip.height() - 8), QStringLiteral("KORVEL  CAPTURE WALL"), 9,
                     pal.engrave, Qt::AlignRight | Qt::AlignVCenter, true);
    });
}

void forgeDvdToolbars(ForgeOutput &out)
{
    namespace dl = dvd_layout;
    const Palette pal = dvdSteel();
    const QRect strip = pxRect(dl::Toolbar);
    const QColor icon(0xd8, 0xe4, 0xf2);
    out.picture(QStringLiteral("dvd/toolbar1.png"), strip.size(), [&](QPainter &p) {
        paintBlackStrip(p, strip);
        // The elapsed time sits on its own glass at the left.
        drawGlass(p, QRectF(12, 5, 56, 18), 3, pal);
        for (const auto &b : dl::Toolbar1Buttons) {
            const QRectF outline = pxRect(b.outline);
            const QString role = QString::fromLatin1(b.role);
            // The roles shown as words have no entry in glyphOf and would get its play icon, so
            // they are caught first. The volume roles do have entries, but this bar uses plain
            // arrows for them. Every other role goes through the table.
            if (role == QLatin1String("menu"))
                paintWord(p, outline, QStringLiteral("MENU"), icon);
            else if (role == QLatin1String("chapterList"))
                paintWord(p, outline, QStringLiteral("CHAPTER"), icon);
            else if (role == QLatin1String("titleList"))
                paintWord(p, outline, QStringLiteral("TITLE"), icon);
            else if (role == QLatin1String("freeWindow"))
                paintWord(p, outline, QStringLiteral("FREE"), icon);
            else if (role == QLatin1String("volumeUp"))
                paintIcon(p, outline, Glyph::ArrowUp, 14, icon);
            else if (role == QLatin1String("volumeDown"))
                paintIcon(p, outline, Glyph::ArrowDown, 14, icon);
            else
                paintIcon(p, outline, glyphOf(b.role), 15, icon);
        }
        paintIcon(p, pxRect(dl::Toolbar1MoveOutline), Glyph::MoveCross, 16, QColor(0x72, 0xa8, 0xe8));
        paintSeparator(p, 354, 5, 23);
        paintSeparator(p, 586, 5, 23);
        paintSeparator(p, 654, 5, 23);
        paintSeparator(p, 724, 5, 23);
    });
    out.picture(QStringLiteral("dvd/toolbar2.png"), strip.size(), [&](QPainter &p) {
        paintBlackStrip(p, strip);
        QPainterPath name = captionPath(QStringLiteral("Velmo"), 13, true, QPointF(8, 19));
        // paintBlackStrip leaves its blue pen set, and drawPath would outline the letters with it.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe8, 0xee, 0xf6));
        p.drawPath(name);
        p.setBrush(QColor(0x72, 0xc8, 0xff));
        // The second part of the name starts where the first ends: its left margin of 8, plus its
        // measured width, plus a gap of 1.5. Changing the font size moves it along without further
        // edits.
        p.drawPath(captionPath(QStringLiteral("-DVD"), 13, true, QPointF(8 + name.boundingRect().width() + 1.5, 19)));
        // Every button on this bar is an icon from the table, so a role added to the layout needs
        // an entry in glyphOf.
        for (const auto &b : dl::Toolbar2Buttons)
            paintIcon(p, pxRect(b.outline), glyphOf(b.role), 15, icon);
        paintSeparator(p, 243, 5, 23);
        paintSeparator(p, 355, 5, 23);
        paintSeparator(p, 466, 5, 23);
    });
}

}  // namespace korvel::forge
