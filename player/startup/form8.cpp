#include "player/startup/form8.h"

#include "framework/settings/settings_store.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/twips.h"
#include "player/app/orlena_app.h"
#include "player/bookmarks/form9.h"
#include "player/panel/display_strip.h"
#include "player/panel/skin_panel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace korvel {

Form8::Form8(OrlenaApp &app)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), app_(app)
{
    setObjectName(QStringLiteral("Form8"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    resize(twipsToPixels(8820, dpi), twipsToPixels(3555, dpi));
    if (screen)
        move(screen->geometry().center() - rect().center());
    timer1_.setInterval(SplashMs);
    connect(&timer1_, &QTimer::timeout, this, &Form8::timer1Tick);
}

void Form8::load()
{
    // The splash timer runs from the load; nothing else ends the splash early.
    timer1_.start();

    SkinPanel *panel = app_.skinPanel();
    panel->load();
    panel->show();
    panel->placeAboveScreenBottom();
    // Let the panel reach the screen now, in its final place, rather than after the rest of the
    // start-up.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString cdRoot = app_.findCdDrive();
    if (!cdRoot.isEmpty())
        panel->state().CdRoot = cdRoot;
    panel->setWindowState(Qt::WindowNoState);
    probeVideoCd(panel);
    probeAudioCd(panel);

    Form9 *holder = app_.form9();
    holder->show();
    holder->hide();
    holder->timer().start();
    holder->fillBookmarkMenu();

    show();
}

void Form8::probeVideoCd(SkinPanel *panel)
{
    PanelState &st = panel->state();
    st.VcdFolder = st.CdRoot + QStringLiteral("mpegav/");
    st.VcdProbe = st.VcdFolder + app_.firstMatch(st.VcdFolder, QStringLiteral("*1*.dat"));
    // A video CD is present when VcdProbe names a segment; the video window's loader takes it
    // from VcdProbe once that window exists.
}

void Form8::probeAudioCd(SkinPanel *panel)
{
    PanelState &st = panel->state();
    st.CdProbe = st.CdRoot + app_.firstMatch(st.CdRoot, QStringLiteral("*01*.cda"));
    if (st.CdProbe != st.CdRoot + QStringLiteral("Track01.cda"))
        return;
    st.TitleText = OrlenaApp::vendorHomePage();
    panel->displayStrip()->setText(st.TitleText);
    if (CdAudio *cd = panel->cdAudio()) {
        cd->command(QStringLiteral("open"));
        cd->command(QStringLiteral("play"));
    }
    st.CdProbe = QStringLiteral("null");
    panel->setPlayMark(true);
}

void Form8::timer1Tick()
{
    timer1_.stop();
    close();
}

void Form8::paintEvent(QPaintEvent *)
{
    // Loaded at the first paint: the splash shows after the panel, which should not wait for it.
    if (picture_.isNull())
        picture_ = skinPixmap(QStringLiteral("splash.png"), devicePixelRatioF());
    QPainter p(this);
    if (picture_.isNull())
        p.fillRect(rect(), QColor(24, 26, 32));
    else
        p.drawPixmap(rect(), picture_);
}

}  // namespace korvel
