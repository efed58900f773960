// links: dvd_app korvel_fakes
// velmo-dvd's start and close on a navigator double: where the disc comes from, the window as it
// first shows, the two start failures with their messages and exits, and the close sequence.
#include "dvd/dvd_layout.h"
#include "tests/widget/dvd_harness.h"

#include "tests/support/qt_printers.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::test;

namespace {

QMessageBox *startFailureBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->objectName() == QLatin1String("startFailure") &&
                                                        box->isVisible())
            return box;
    return nullptr;
}

TEST(DvdStartup, DiscComesFromCommandLineThenSettingThenFirstDrive)
{
    struct Case {
        const char *commandLine;
        const char *setting;
        const char *drive;
        const char *opened;
    };
    const Case cases[] = {
        {"/discs/film.iso", "/dev/sr1", "/dev/sr0", "/discs/film.iso"},
        {"", "/dev/sr1", "/dev/sr0", "/dev/sr1"},
        {"", "", "/dev/sr0", "/dev/sr0"},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        DvdHarness h;
        h.firstDrive = QString::fromLatin1(c.drive);
        if (*c.setting) {
            ASSERT_TRUE(h.store.write(QStringLiteral("korvel"), QStringLiteral("dvd"), QStringLiteral("device"),
                                      QString::fromLatin1(c.setting)));
        }
        h.start(QString::fromLatin1(c.commandLine));
        EXPECT_EQ(h.events.value(1), QStringLiteral("navigator ") + QLatin1String(c.opened))
            << "command line '" << c.commandLine << "', setting '" << c.setting << "'";
    }
}

TEST(DvdStartup, WindowShowsShapedCentredAndPlaying)
{
    DvdHarness h;
    h.start();
    DvdWindow *w = h.window();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Korvel Velmo-DVD"));
    EXPECT_TRUE(w->isVisible());
    // A minimised window must come back from the task bar: no tool-window flag.
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));

    // The final size is the mask's, and the place centres that size.
    EXPECT_EQ(w->size(), QSize(dvd_layout::MaskWidthPx, dvd_layout::MaskHeightPx));
    EXPECT_FALSE(w->mask().isEmpty());
    const QRect screen = SkinWindow::screenPixels();
    EXPECT_EQ(w->geometry().center().x(), screen.center().x()) << w->x();
    EXPECT_NEAR(w->geometry().center().y(), screen.center().y(), 1) << w->y();

    // Screen saver off before the disc starts; playback asked for once.
    EXPECT_EQ(h.events.value(0), QStringLiteral("saver off"));
    EXPECT_EQ(h.nav->calls(), QStringList{QStringLiteral("startPlayback")});
    EXPECT_TRUE(h.nav->playing());
    EXPECT_FALSE(w->idleShown());
    EXPECT_TRUE(w->playMarkShown());
    EXPECT_FALSE(w->pauseMarkShown());
    EXPECT_TRUE(w->findChild<QLabel *>(QStringLiteral("Picture4"))->isVisible());
    EXPECT_TRUE(w->displayTimer().isActive());
    EXPECT_EQ(w->displayTimer().interval(), 90);
    EXPECT_EQ(w->animationCounter(), 1);
    EXPECT_EQ(h.label("Label41"), QStringLiteral("00:00:00"));

    // The texts have taken the skin's font once the window is up.
    for (const char *name : {"Label2", "Label41", "Label3", "Label4"}) {
        SCOPED_TRACE(name);
        const QLabel *text = w->findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_TRUE(text);
        EXPECT_TRUE(QTest::qWaitFor([text] {
            return text->font().family() == QStringLiteral("DejaVu Sans") && text->font().pixelSize() == 11;
        }));
    }
}

TEST(DvdStartup, DisplayTickShowsTimesAndNumbersOnlyWithATitle)
{
    DvdHarness h;
    h.start();
    DvdWindow *w = h.window();
    // The disc starts in its menu: nothing but the length is read, the animation stands still.
    w->displayTick();
    EXPECT_EQ(w->animationCounter(), 1);
    EXPECT_EQ(h.label("Label4"), QStringLiteral("0"));

    h.nav->jumpToTitle(2);
    h.nav->nextChapter();
    h.nav->setElapsedMilliseconds(75'000);
    w->displayTick();
    EXPECT_EQ(h.label("Label41"), QStringLiteral("00:00:30"));
    EXPECT_EQ(h.label("Label2"), QStringLiteral("00:01:15"));
    EXPECT_EQ(h.label("Label4"), QStringLiteral("2"));
    EXPECT_EQ(h.label("Label3"), QStringLiteral("2"));
    EXPECT_EQ(w->animationCounter(), 2);
    for (int i = 0; i < 4; ++i)
        w->displayTick();
    EXPECT_EQ(w->animationCounter(), 0) << "the counter runs 0 to 5 and round";
}

TEST(DvdStartup, StartFailuresShowTheirMessageThenEnd)
{
    struct Case {
        std::uint32_t code;
        QString text;
    };
    const Case cases[] = {
        {DvdError::NoDisc, QStringLiteral("驱动器中没有发现DVD盘 ,请插入一张后 ,再试。")},
        {DvdError::NoDecoder,
         QStringLiteral("要使用此DVD播放程序 ,必须有相应的解码软件 ,请向Korvel咨询!E-Mail:help@dvd.example")},
    };
    for (const Case &c : cases) {
        DvdHarness h;
        ASSERT_TRUE(h.store.write(QStringLiteral("korvel"), QStringLiteral("mail"), QStringLiteral("support"),
                                  QStringLiteral("help@dvd.example")));
        h.disc = [code = c.code](FakeDvdNavigator &n) { n.setFailure(QStringLiteral("startPlayback"), code); };
        h.start();
        QMessageBox *box = startFailureBox();
        ASSERT_TRUE(box) << c.text.toStdString();
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("提示"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        // Nothing ends while the message is up; the window keeps its idle picture.
        EXPECT_FALSE(h.events.contains(QStringLiteral("end 1")));
        EXPECT_TRUE(h.window()->idleShown());
        EXPECT_FALSE(h.window()->playMarkShown());

        box->button(QMessageBox::Ok)->click();
        EXPECT_EQ(h.events.mid(2), (QStringList{QStringLiteral("saver back"), QStringLiteral("notice"),
                                                QStringLiteral("end 1")}));
        EXPECT_FALSE(h.window()->isVisible());
        // The menu session is the close sequence's, not the start failure's.
        EXPECT_FALSE(h.nav->calls().contains(QStringLiteral("menuSessionEnd")));
    }
}

TEST(DvdStartup, OtherStartFailureKeepsThePanelRunning)
{
    DvdHarness h;
    h.disc = [](FakeDvdNavigator &n) { n.setFailure(QStringLiteral("startPlayback"), DvdError::Failed); };
    h.start();
    EXPECT_FALSE(startFailureBox());
    EXPECT_TRUE(h.window()->isVisible());
    EXPECT_FALSE(h.window()->idleShown());
    EXPECT_TRUE(h.window()->playMarkShown());
    EXPECT_EQ(h.window()->animationCounter(), 0) << "the block ended before the counter was set";
    EXPECT_FALSE(h.events.contains(QStringLiteral("end 0")));
}

TEST(DvdStartup, CloseZoneStopsTellsTheLauncherRestoresAndEnds)
{
    DvdHarness h;
    h.start();
    h.nav->clearCalls();
    h.clickZone(4);  // 关闭
    EXPECT_EQ(h.nav->calls(), (QStringList{QStringLiteral("stopPlayback"), QStringLiteral("menuSessionEnd")}));
    EXPECT_EQ(h.events.mid(2), (QStringList{QStringLiteral("notice"), QStringLiteral("saver back"),
                                            QStringLiteral("end 0")}));
    EXPECT_FALSE(h.window()->isVisible());
    EXPECT_FALSE(h.window()->surface()->drag().isHooked());

    // A later end (the event loop's) changes nothing more.
    h.app->unload(false);
    EXPECT_EQ(h.events.size(), 5);
}

TEST(DvdStartup, WindowSystemCloseRunsTheCloseSequence)
{
    DvdHarness h;
    h.start();
    h.window()->close();
    EXPECT_TRUE(h.events.contains(QStringLiteral("end 0")));
    EXPECT_TRUE(h.nav->calls().contains(QStringLiteral("stopPlayback")));
}

TEST(DvdStartup, EndingWithoutCloseStillRestoresTheScreenSaver)
{
    // A signal ends the event loop: the program object goes without the close sequence.
    DvdHarness h;
    h.start();
    h.app.reset();
    EXPECT_EQ(h.events.mid(2), QStringList{QStringLiteral("saver back")});
    EXPECT_FALSE(h.events.contains(QStringLiteral("end 0")));
}

}  // namespace
