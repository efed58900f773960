#include "player/panel/panel_face.h"

#include "framework/skin/skin_picture.h"
#include "framework/skin/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace korvel {

PanelFace::PanelFace(QWidget *surface, const char *pictureFolder, const panel_layout::SkinLayout &layout)
    : folder_(QString::fromLatin1(pictureFolder)), textColour_(QColor(layout.displayText))
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    dpi_ = screen ? screen->logicalDotsPerInchX() : 96.0;

    Label13 = text(surface, layout.trackCount, QStringLiteral("00:00"), layout.trackCountShown);
    Label20 = text(surface, layout.trackNumber, QStringLiteral("0"), true);
    Label2 = text(surface, layout.trackTime, QStringLiteral("00:00"), true);
    Label8 = text(surface, layout.elapsed, QStringLiteral("00:00"), true);
    if (layout.captionsShown) {
        text(surface, layout.trackCaption, QStringLiteral("Track:"), true);
        text(surface, layout.timeCaption, QStringLiteral("Time:"), true);
    }
    Image1 = picture(surface, QStringLiteral("play_mark.png"), layout.playMark, false);
    Image2 = picture(surface, QStringLiteral("pause_mark.png"), layout.pauseMark, false);
    Image4 = picture(surface, QStringLiteral("loop_mark.png"), layout.loopMark, false);
    Image6 = picture(surface, QStringLiteral("repeat_mark.png"), layout.repeatMark, false);

    const bool knob = layout.hasExpansion;  // the first skin has the knob, the second a slider
    Picture8 = picture(surface, knob ? QStringLiteral("knob.png") : QStringLiteral("slider.png"), layout.volume, true);
    Picture8->setToolTip(QStringLiteral("音量设置"));
    Picture3 = picture(surface, QStringLiteral("seek_bar.png"), layout.seekBar, true);
    Image3 = picture(Picture3, QStringLiteral("seek_thumb.png"), layout.seekThumb, true);
}

QLabel *PanelFace::text(QWidget *parent, const panel_layout::TwipPoint &at, const QString &initial, bool shown)
{
    auto *label = new QLabel(initial, parent);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, textColour_);
    label->setPalette(pal);
    label->move(twipsToPixels(at.left, dpi_), twipsToPixels(at.top, dpi_));
    label->adjustSize();
    // Texts never take the mouse: the zones under them stay live.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setVisible(shown);
    return label;
}

QLabel *PanelFace::picture(QWidget *parent, const QString &name, const panel_layout::TwipRect &at, bool shown)
{
    auto *label = new QLabel(parent);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QPixmap pm = skinPixmap(folder_ + QLatin1Char('/') + name, screen ? screen->devicePixelRatio() : 1.0);
    label->setPixmap(pm);
    label->setGeometry(twipsToPixels(at.left, dpi_), twipsToPixels(at.top, dpi_), twipsToPixels(at.width, dpi_),
                       twipsToPixels(at.height, dpi_));
    // Pictures take their own presses: the zones beneath them (the volume strips under the knob)
    // never see a press, and a press on the seek bar does not move the panel.
    label->setAttribute(Qt::WA_NoMousePropagation);
    label->setVisible(shown && at.width > 0);
    return label;
}

}  // namespace korvel
