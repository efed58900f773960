/*
 * Builds the widgets that lie over a skin's surface and fills them from the session. The
 * constructor reads the screen's dpi first, because the helpers that turn the layout's twips into
 * pixels depend on it. It gives the labels placeholder texts and hides the marks, so showState has
 * to run before the face tells anything true. The labels and the seek bar belong to their Qt
 * parents, and the public pointers to them are good only while the surface lives.
 */
#include "player/panel/panel_face.h"

#include "framework/skin/command_registry.h"
#include "framework/skin/outline_shape.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_text.h"
#include "framework/skin/twips.h"
#include "player/panel/seek_bar.h"
#include "player/panel/volume_control.h"
#include "player/session/orlena_session.h"

#include <QGuiApplication>
#include <QScreen>

namespace korvel {

namespace {

QRect toPixels(const panel_layout::TwipRect &r, double dpi)
{
    // Twips are 1/1440 inch, so 96 dpi gives 15 to a pixel: the first skin's volume place {840,
    // 120, 885, 750} becomes {56, 8, 59, 50}.
    return {twipsToPixels(r.left, dpi), twipsToPixels(r.top, dpi), twipsToPixels(r.width, dpi),
            twipsToPixels(r.height, dpi)};
}

}  // namespace

PanelFace::PanelFace(QWidget *surface, OrlenaSession &session, CommandRegistry &commands, const SkinDefinition &skin,
                     const QPixmap &normal, const QPixmap &pressed)
    : folder_(QString::fromLatin1(skin.pictureFolder)), textColour_(QColor(skin.layout.displayText))
{
    const panel_layout::SkinLayout &layout = skin.layout;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The horizontal dpi serves for heights as well. Without a screen, 96 keeps the conversions
    // usable.
    dpi_ = screen ? screen->logicalDotsPerInchX() : 96.0;

    // Made even where the layout hides it, as on the second skin, so showState always has a label
    // to write to.
    trackCountText = text(surface, "Label13", layout.trackCount, QStringLiteral("00:00"), layout.trackCountShown, textColour_);
    trackNumberText = text(surface, "Label20", layout.trackNumber, QStringLiteral("0"), true, textColour_);
    trackTimeText = text(surface, "Label2", layout.trackTime, QStringLiteral("00:00"), true, textColour_);
    elapsedText = text(surface, "Label8", layout.elapsed, QStringLiteral("00:00"), true, textColour_);
    // The captions never change after this, so their pointers are not kept.
    if (layout.captionsShown) {
        text(surface, "Label14", layout.trackCaption, QStringLiteral("Track:"), true, textColour_);
        text(surface, "Label15", layout.timeCaption, QStringLiteral("Time:"), true, textColour_);
    }
    playMark = picture(surface, "Image1", QStringLiteral("play_mark.png"), layout.playMark, false);
    pauseMark = picture(surface, "Image2", QStringLiteral("pause_mark.png"), layout.pauseMark, false);
    loopMark = picture(surface, "Image4", QStringLiteral("loop_mark.png"), layout.loopMark, false);
    repeatMark = picture(surface, "Image6", QStringLiteral("repeat_mark.png"), layout.repeatMark, false);

    const bool knob = layout.hasExpansion;  // the first skin has the knob, the second a slider
    // A knob has no thumb, hence the null pixmap; the slider borrows the seek bar's thumb picture.
    volume = new VolumeControl(surface, session, layout, pixmap(knob ? QStringLiteral("knob.png") : QStringLiteral("slider.png")),
                               knob ? QPixmap() : pixmap(QStringLiteral("seek_thumb.png")), normal, pressed, skin.zones());
    volume->setGeometry(toPixels(layout.volume, dpi_));
    // The face is made after the panel is shown: its parts show themselves.
    volume->show();

    // The thumb's place goes in as twips, since SeekBar converts it itself. The travel is 4515 -
    // 315 = 4200 twips on the first skin and 3195 - 120 = 3075 on the second.
    seekBar = new SeekBar(surface, session, pixmap(QStringLiteral("seek_bar.png")), pixmap(QStringLiteral("seek_thumb.png")),
                          QRect(layout.seekThumb.left, layout.seekThumb.top, layout.seekThumb.width, layout.seekThumb.height),
                          seekTravel(layout));
    seekBar->setGeometry(toPixels(layout.seekBar, dpi_));
    seekBar->show();

    // Without an expansion the panel, total text and button pointers stay null, which
    // SkinPanel::toggleExpansion tests for.
    if (layout.hasExpansion)
        makeExpansion(surface, commands, layout.expansion);
}

PanelFace::~PanelFace() = default;

// Everything inside is made as a child of the panel, not of the surface: the places count from the
// panel's corner, and the parts appear and vanish with it.
void PanelFace::makeExpansion(QWidget *surface, CommandRegistry &commands, const panel_layout::ExpansionLayout &layout)
{
    auto *panel = new QLabel(surface);
    panel->setObjectName(QStringLiteral("Picture5"));
    panel->setPixmap(pixmap(QStringLiteral("expansion.png")));
    panel->setGeometry(toPixels(layout.panel, dpi_));
    // Its own presses: the selection zones beneath it are covered while it shows.
    panel->setAttribute(Qt::WA_NoMousePropagation);
    expansionPanel = panel;
    // Shown here means only not hidden by itself; the label appears once the panel does.
    totalText = text(panel, "Label9", layout.totalText, QStringLiteral("00:00"), true, Qt::white);

    // The buttons are handed a raw pointer to this group, so it must exist before the first of
    // them is made.
    expansionButtons_ = std::make_unique<LabelButtonGroup>(LabelButtonGroup::Feedback::Outline,
                                                           LabelButtonGroup::Trigger::Click);
    // The buttons need no show() of their own: their panel is not visible yet when they are made,
    // so Qt shows them along with it.
    const auto button = [&](const char *name, const char *command, const char *caption, const panel_layout::TwipRect &at) {
        const QRect place = toPixels(at, dpi_);
        auto *outline = new OutlineShape(panel, place);
        auto *b = new LabelButton(expansionButtons_.get(), panel, place, QString(), commands.action(QString::fromLatin1(command)),
                                  outline);
        b->setObjectName(QString::fromLatin1(name));
        // The captions are not Latin-1, unlike the object and command names, so they must be read
        // as UTF-8.
        b->setText(QString::fromUtf8(caption));
        b->setAlignment(Qt::AlignCenter);
        QPalette pal = b->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        b->setPalette(pal);
        return b;
    };
    bookmarkButton = button("Label6", "bookmarks", "书签", layout.bookmark);
    loopButton = button("Label4", "loop", "循环", layout.loop);
    expansionButtons_->watchBackground(panel);
    // An explicit hide also survives the surface being hidden and shown again. toggleExpansion
    // flips this same flag, read through isHidden.
    panel->hide();
}

// SkinPanel calls this right after making the face and again at each change the session signals,
// so it sets everything anew and keeps no record of what changed.
void PanelFace::showState(const OrlenaSession &session)
{
    const PanelState &st = session.state();
    const auto set = setSkinText;
    set(trackCountText, st.TrackCount);
    set(trackNumberText, st.TrackNumber);
    set(trackTimeText, st.TrackTimeText);
    set(elapsedText, st.ElapsedText);
    set(totalText, st.TotalText);
    // The marks are asked of the session itself, not read from the panel state like the texts.
    playMark->setVisible(session.mark(OrlenaSession::PlayMark));
    pauseMark->setVisible(session.mark(OrlenaSession::PauseMark));
    loopMark->setVisible(session.mark(OrlenaSession::LoopMark));
    repeatMark->setVisible(session.mark(OrlenaSession::RepeatMark));
    // A disabled bar takes no press: SeekBar::pressAt returns at once.
    seekBar->setEnabled(st.SeekBarEnabled);
    // The thumb is painted, not a widget, so a moved position shows only after this repaint
    // request.
    seekBar->syncThumb();
}

QPixmap PanelFace::pixmap(const QString &file) const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The file name is joined to the skin's folder: "knob.png" in "panel1" becomes
    // "panel1/knob.png".
    return skinPixmap(folder_ + QLatin1Char('/') + file, screen ? screen->devicePixelRatio() : 1.0);
}

QLabel *PanelFace::text(QWidget *parent, const char *name, const panel_layout::TwipPoint &at, const QString &initial,
                        bool shown, const QColor &colour)
{
    QLabel *label =
        makeSkinText(parent, name, QPoint(twipsToPixels(at.left, dpi_), twipsToPixels(at.top, dpi_)), initial, colour);
    label->setVisible(shown);
    return label;
}

QLabel *PanelFace::picture(QWidget *parent, const char *name, const QString &file, const panel_layout::TwipRect &at,
                           bool shown)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(pixmap(file));
    // QLabel does not scale its pixmap by default, so a picture larger than this rectangle is cut
    // off.
    label->setGeometry(toPixels(at, dpi_));
    // Marks never take the mouse either.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The marks pass false and stay hidden until showState turns them on.
    label->setVisible(shown && at.width > 0);
    return label;
}

}  // namespace korvel
