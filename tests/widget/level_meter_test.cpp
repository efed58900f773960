// links: orlena_settings korvel_fakes
// The settings window's drag meters on fake tone controls: the level each drag event sends,
// which rows it lights (read from the meter's pixels), moves outside and moves without a press,
// a refused level, the source list and the bass/treble choice; the trigger rows at other dpi and
// the double-size art where the screen scales by two.
#include "framework/skin/level_meter.h"
#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_window.h"
#include "framework/skin/twips.h"
#include "platform/fake/fake_tone_control.h"
#include "player/settings/settings_layout.h"
#include "player/settings/tone_meters.h"
#include "tests/widget/meter_rows.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace korvel;
using namespace korvel::test;
namespace sl = settings_layout;

namespace {

// Press and release carry the left button and a move carries none, but a move still reports the
// left button as held in buttons(). That held state alone does not make a drag: the meter must
// have seen a press first.
void send(QWidget *w, QEvent::Type type, QPointF pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The middle of the pixel row where the pointer is `twips` below the meter's top (96 dpi).
QPointF atHeight(int twips)
{
    // At 96 dpi a pixel is 15 twips, so 300 gives 300 / 15 + 0.5 = 20.5, the middle of row 20. The
    // x of 5.5 lies inside both meters.
    return {5.5, twips / 15.0 + 0.5};
}

// Builds the text the fake records for a call, so setLevel(420) compares equal to "setLevel(420)".
QString setLevel(double level)
{
    return QStringLiteral("setLevel(%1)").arg(level);
}

// The settings window's body, page and tone frame with the meters built in, on fake instances.
struct Rig {
    // The frames get their object names and sizes before ToneMeters builds its controls into them,
    // and the window is shown last.
    Rig()
    {
        window.resize(window.toPixels(sl::Window).size());
        auto *body = new QWidget(&window);
        body->setObjectName(QStringLiteral("Picture1"));
        body->setGeometry(window.rect());
        auto *page = new QWidget(body);
        page->setGeometry(window.toPixels(sl::Page));
        auto *frame = new QWidget(page);
        frame->setObjectName(QStringLiteral("Frame3"));
        frame->setGeometry(window.toPixels(sl::TitleToneFrame));
        auto t = std::make_unique<FakeToneControl>();
        auto s = std::make_unique<FakeToneControl>();
        tone = t.get();
        source = s.get();
        // Ownership of both fakes passes to ToneMeters here. The raw pointers were taken before
        // the move and are kept in QPointers, which turn null if a fake is destroyed.
        meters = new ToneMeters(window, frame, body, std::move(t), std::move(s));
        window.show();
    }
    LevelMeter *meter(const QString &name) { return window.findChild<LevelMeter *>(name); }

    SkinWindow window;
    QPointer<FakeToneControl> tone;
    QPointer<FakeToneControl> source;
    ToneMeters *meters = nullptr;
};

// What a test needs to find one meter and read its pixels: the object name, the number of rows,
// and the art for a dark and a lit meter.
struct MeterKind {
    const char *name;
    int rows;
    const char *dark;
    const char *lit;
};
const MeterKind Tone{"Pictures", sl::ToneSegmentCount, "settings/tone_dim.png", "settings/tone_lit.png"};
const MeterKind Source{"Picture4", sl::SourceSegmentCount, "settings/source_dark.png", "settings/source_lit.png"};

// Compares addresses, not contents, so the argument must be Tone or Source itself. A copy of Tone
// would be taken for the source meter.
FakeToneControl *instanceOf(Rig &rig, const MeterKind &kind)
{
    return &kind == &Tone ? rig.tone.data() : rig.source.data();
}

std::vector<int> litRows(Rig &rig, const MeterKind &kind)
{
    // The qualified name is needed: in this namespace the two-argument litRows hides the one from
    // korvel::test.
    return korvel::test::litRows(*rig.meter(QString::fromLatin1(kind.name)), kind.rows, skinImage(QString::fromLatin1(kind.dark)),
                   skinImage(QString::fromLatin1(kind.lit)));
}

}  // namespace

TEST(ToneMeters, LoadPlacesTheControlsAndChoosesBassAndTheFirstSource)
{
    Rig rig;
    // Finding both controls below the window shows that they were put into its object tree, not
    // just kept by ToneMeters.
    for (const char *name : {"ucEQPro1", "audio"})
        EXPECT_NE(rig.window.findChild<ToneControl *>(QString::fromLatin1(name)), nullptr) << name;
    auto *bass = rig.window.findChild<QRadioButton *>(QStringLiteral("Option2"));
    auto *treble = rig.window.findChild<QRadioButton *>(QStringLiteral("Option1"));
    auto *list = rig.window.findChild<QComboBox *>(QStringLiteral("cmbCustom"));
    ASSERT_TRUE(bass && treble && list && rig.meter(QStringLiteral("Pictures")) && rig.meter(QStringLiteral("Picture4")));
    EXPECT_EQ(bass->text(), QStringLiteral("低音"));
    EXPECT_EQ(treble->text(), QStringLiteral("高音"));
    EXPECT_TRUE(bass->isChecked());
    EXPECT_FALSE(treble->isChecked());
    // The whole call list is compared, so loading may choose a line, 101 for bass and 1 for the
    // first source, but may not send a level.
    EXPECT_EQ(rig.tone->calls(), QStringList{QStringLiteral("setLine(101)")});
    EXPECT_EQ(rig.source->calls(), QStringList{QStringLiteral("setLine(1)")});
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Wave Audio"), QStringLiteral("MIDI"), QStringLiteral("CD Audio"),
                                    QStringLiteral("Line-in")}));
    EXPECT_EQ(list->currentIndex(), 0);
    // Places: the tone meter in the tone frame, the list and source meter on the body.
    EXPECT_EQ(rig.meter(QStringLiteral("Pictures"))->geometry(), QRect(336, 12, 19, 46));
    // These are pixel values relative to each widget's parent, and they hold at 96 dpi.
    EXPECT_EQ(rig.meter(QStringLiteral("Picture4"))->geometry(), QRect(12, 292, 79, 52));
    EXPECT_EQ(list->geometry(), QRect(8, 256, 89, 20));
    EXPECT_EQ(bass->pos(), QPoint(280, 40));
    EXPECT_EQ(treble->pos(), QPoint(280, 16));
    // Both meters start dark.
    EXPECT_EQ(litRows(rig, Tone), std::vector<int>{});
    EXPECT_EQ(litRows(rig, Source), std::vector<int>{});
}

TEST(ToneMeters, EachDragEventSendsItsLevelAndLightsTheRowsOfItsTrigger)
{
    // A level is the meter's value at the top minus the height in twips. That value is 620 for
    // tone, so 645 gives -25, and 720 for source, so 300 gives 420. On a trigger height the rows
    // up to its own light and those above go dark; between triggers only row 0 is lit and the
    // others stay as they were.
    const struct {
        const char *what;
        // A reference, because instanceOf tells the meters apart by address.
        const MeterKind &meter;
        std::vector<int> heights;  // twips from the meter top: a press, then moves
        double level;              // the last level sent
        std::vector<int> lit;
    } cases[] = {
        {"tone at its lowest trigger", Tone, {645}, -25, {0}},
        {"tone at its top trigger", Tone, {15}, 605, upTo(14)},
        {"tone back down darkens the rows above", Tone, {15, 645}, -25, {0}},
        {"tone between triggers lights only row 0", Tone, {300}, 320, {0}},
        {"source at 300", Source, {300}, 420, upTo(7)},
        {"source between triggers, fresh", Source, {405}, 315, {0}},
        {"source between triggers keeps the other rows", Source, {300, 405}, 315, upTo(7)},
        {"source down to its lowest trigger", Source, {60, 705}, 15, {0}},
        {"source at its top trigger", Source, {60}, 660, upTo(11)},
    };
    for (const auto &c : cases) {
        // A fresh rig for each case, since the rows lit by one case would stay lit into the next.
        Rig rig;
        LevelMeter *m = rig.meter(QString::fromLatin1(c.meter.name));
        FakeToneControl *instance = instanceOf(rig, c.meter);
        // Drops the setLine call made on loading, so that only the drag's calls are counted.
        instance->clearCalls();
        send(m, QEvent::MouseButtonPress, atHeight(c.heights.front()));
        for (std::size_t i = 1; i < c.heights.size(); ++i)
            send(m, QEvent::MouseMove, atHeight(c.heights[i]));
        send(m, QEvent::MouseButtonRelease, atHeight(c.heights.back()));

        // One call for each press or move and none for the release: heights {300, 405} must give
        // exactly two.
        EXPECT_EQ(instance->calls().size(), qsizetype(c.heights.size())) << c.what;
        // value() gives an empty string for an index out of range, so an empty call list fails the
        // comparison instead of stopping the program.
        EXPECT_EQ(instance->calls().value(instance->calls().size() - 1), setLevel(c.level)) << c.what;
        EXPECT_EQ(litRows(rig, c.meter), c.lit) << c.what;
    }
}

TEST(ToneMeters, OnlyDragMovesOverTheMeterCount)
{
    Rig rig;
    LevelMeter *m = rig.meter(QStringLiteral("Picture4"));
    rig.source->clearCalls();
    // A move with no press before it is no drag.
    send(m, QEvent::MouseMove, atHeight(300));
    EXPECT_TRUE(rig.source->calls().isEmpty());
    EXPECT_EQ(litRows(rig, Source), std::vector<int>{});

    send(m, QEvent::MouseButtonPress, atHeight(300));
    EXPECT_EQ(rig.source->calls(), QStringList{setLevel(420)});
    // Comparing whole pictures also catches a change that litRows would not read as a lit row.
    const QImage afterPress = m->grab().toImage();
    // Held, outside the meter (below, above, to the left and right): nothing sent, nothing drawn.
    for (const QPointF outside : {QPointF(5.5, m->height() + 2.5), QPointF(5.5, -0.5), QPointF(-1.0, 20.5),
                                  QPointF(m->width() + 0.5, 20.5)})
        send(m, QEvent::MouseMove, outside);
    // The points lie just past the edges. At y = -0.5 a cast that cuts toward zero would give row
    // 0 and send 720, so this also checks that the position is rounded down.
    EXPECT_EQ(rig.source->calls(), QStringList{setLevel(420)});
    EXPECT_EQ(m->grab().toImage(), afterPress);
    // Released: moves over the meter count no more.
    send(m, QEvent::MouseButtonRelease, atHeight(300));
    // Height 60 is a trigger that would send 660 if the drag were still on.
    send(m, QEvent::MouseMove, atHeight(60));
    EXPECT_EQ(rig.source->calls(), QStringList{setLevel(420)});
}

TEST(ToneMeters, ARefusedLevelStillRedrawsTheMeter)
{
    Rig rig;
    rig.source->setFailingLines({ToneControl::WaveAudio});
    LevelMeter *m = rig.meter(QStringLiteral("Picture4"));
    send(m, QEvent::MouseButtonPress, atHeight(300));
    // The fake keeps its level at 0, yet rows 0..7 light up: the meter draws from the pointer's
    // height, not from what the control accepted.
    EXPECT_EQ(rig.source->levelOf(ToneControl::WaveAudio), 0);
    EXPECT_EQ(litRows(rig, Source), upTo(7));
}

TEST(ToneMeters, ChoosingASourceSetsItsLineAndFocusesTheMeter)
{
    Rig rig;
    auto *list = rig.window.findChild<QComboBox *>(QStringLiteral("cmbCustom"));
    rig.window.activateWindow();
    // Qt reports a focus widget only for the active window, so the focus check below needs the
    // window to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
    // The list takes the focus first, so finding it on the meter later proves that the choice
    // moved it.
    list->setFocus();
    rig.source->clearCalls();
    // Only the user's choice runs the action.
    list->setCurrentIndex(3);
    EXPECT_TRUE(rig.source->calls().isEmpty());
    // Back to the first entry, so that one Down key lands on the second.
    list->setCurrentIndex(0);

    QTest::keyClick(list, Qt::Key_Down);  // "MIDI"
    EXPECT_EQ(list->currentText(), QStringLiteral("MIDI"));
    EXPECT_EQ(rig.source->calls(), QStringList{QStringLiteral("setLine(2)")});
    EXPECT_EQ(QApplication::focusWidget(), rig.meter(QStringLiteral("Picture4")));

    // The next drag sets MIDI's level.
    send(rig.meter(QStringLiteral("Picture4")), QEvent::MouseButtonPress, atHeight(300));
    EXPECT_EQ(rig.source->levelOf(ToneControl::Midi), 420);
}

TEST(ToneMeters, TrebleAndBassChooseTheLineAndLeaveTheMeterAsItWas)
{
    Rig rig;
    LevelMeter *m = rig.meter(QStringLiteral("Pictures"));
    // 330 twips is a trigger of the tone meter and sends 620 - 330 = 290, the bass level checked
    // at the end.
    send(m, QEvent::MouseButtonPress, atHeight(330));  // rows 0..7
    send(m, QEvent::MouseButtonRelease, atHeight(330));
    const QImage drawn = m->grab().toImage();
    rig.tone->clearCalls();

    QTest::mouseClick(rig.window.findChild<QRadioButton *>(QStringLiteral("Option1")), Qt::LeftButton);
    EXPECT_EQ(rig.tone->calls(), QStringList{QStringLiteral("setLine(102)")});
    // The meter does not follow the level of the newly chosen line; it keeps the drawing of the
    // last drag.
    EXPECT_EQ(m->grab().toImage(), drawn);

    // The next drag sets the treble; bass keeps its level.
    send(m, QEvent::MouseButtonPress, atHeight(645));
    // The two levels are kept apart: treble gets 620 - 645 = -25, while bass still has the 290
    // from the first press.
    EXPECT_EQ(rig.tone->levelOf(ToneControl::Treble), -25);
    EXPECT_EQ(rig.tone->levelOf(ToneControl::Bass), 290);

    rig.tone->clearCalls();
    QTest::mouseClick(rig.window.findChild<QRadioButton *>(QStringLiteral("Option2")), Qt::LeftButton);
    EXPECT_EQ(rig.tone->calls(), QStringList{QStringLiteral("setLine(101)")});
}

// At every dpi each trigger height has a pixel row of its own that lights its rows.
TEST(LevelMeter, TriggerRowsAreTheirOwnAtEveryDpi)
{
    // Turns each trigger height into a pixel row and expects its own index back. Two triggers that
    // fell on one row would fail here, as would a lookup that rounds unlike twipsToPixels: at 144
    // dpi 15 twips is 1.5 pixels, so both must round the same way.
    for (const MeterTable &table : {toneMeterTable(), sourceMeterTable()})
        for (const double dpi : {96.0, 120.0, 144.0, 192.0})
            for (std::size_t k = 0; k < table.triggers.size(); ++k)
                EXPECT_EQ(meterTriggerAt(twipsToPixels(table.triggers[k], dpi), table.triggers, dpi), int(k))
                    << "trigger " << table.triggers[k] << " at dpi " << dpi;
    // Between triggers and outside the meter: none.
    const MeterTable tone = toneMeterTable();
    // At 96 dpi the lowest tone trigger, 645, is row 43, so 42 and 44 are its neighbours. Row 0
    // lies above the top trigger in row 1, and -1 and 46 are outside a meter 46 pixels high.
    for (const int row : {42, 44, 0, -1, 46})
        EXPECT_EQ(meterTriggerAt(row, tone.triggers, 96.0), std::nullopt) << row;
}

namespace {

// A meter on a 144 dpi screen, where a pixel is 10 twips.
class MeterAt144Dpi : public LevelMeter {
public:
    using LevelMeter::LevelMeter;

protected:
    // Overrides only the two logical dpi values, which makes the meter's dpi independent of the
    // screen the test runs on. Other metrics, such as size and pixel ratio, stay real.
    int metric(PaintDeviceMetric m) const override
    {
        return m == PdmDpiX || m == PdmDpiY ? 144 : LevelMeter::metric(m);
    }
};

}  // namespace

TEST(LevelMeter, AtHeight400TheSourceMeterSends320AndLightsOnlyRow0)
{
    // Row 40 at 144 dpi is 40 * 10 = 400 twips, which is no trigger, so the level is 720 - 400 =
    // 320 and just row 0 lights.
    const MeterTable table = sourceMeterTable();
    // The level function copies the top value into itself, so it does not depend on the table's
    // lifetime.
    MeterAt144Dpi m(skinPixmap(QStringLiteral("settings/source_dark.png"), 1.0),
                    skinPixmap(QStringLiteral("settings/source_lit.png"), 1.0), table.segments, table.triggers,
                    [top = table.levelAtTop](double y) { return top - y; });
    m.resize(twipsToPixels(sl::SourceMeter.width(), 144), twipsToPixels(sl::SourceMeter.height(), 144));
    // If the metric override did not reach the meter, the heights below would mean other twips, so
    // the test stops here.
    ASSERT_EQ(m.dpi(), 144.0);
    std::vector<double> sent;
    QObject::connect(&m, &LevelMeter::levelChanged, [&](double level) { sent.push_back(level); });

    const QImage dark = m.grab().toImage();
    const QRect row0 = m.segmentRect(0);
    // Calls the drag step directly, so no press is needed first.
    m.dragOverAt({5.5, 40.5});
    EXPECT_EQ(sent, std::vector<double>{320});
    const QImage once = m.grab().toImage();
    int changedInRow0 = 0;
    for (int y = 0; y < once.height(); ++y)
        for (int x = 0; x < once.width(); ++x) {
            // Inside row 0 some change is enough, because dark and lit art may share pixels.
            // Outside it no pixel may change.
            if (row0.contains(x, y))
                changedInRow0 += once.pixel(x, y) != dark.pixel(x, y);
            else
                ASSERT_EQ(once.pixel(x, y), dark.pixel(x, y)) << x << "," << y;
        }
    EXPECT_GT(changedInRow0, 0);

    // After a trigger lit rows 0..7, the same event leaves every row as it was.
    m.dragOverAt({5.5, 30.5});
    // Row 30 is 300 twips, a trigger, which sends 720 - 300 = 420.
    const QImage lit = m.grab().toImage();
    EXPECT_NE(lit, once);
    m.dragOverAt({5.5, 40.5});
    EXPECT_EQ(sent, (std::vector<double>{320, 420, 320}));
    EXPECT_EQ(m.grab().toImage(), lit);
}

TEST(LevelMeter, OnAScreenThatScalesByTwoTheMeterDrawsTheDoubleSizeArt)
{
    const MeterTable table = sourceMeterTable();
    LevelMeter m(skinPixmap(QStringLiteral("settings/source_dark.png"), 2.0),
                 skinPixmap(QStringLiteral("settings/source_lit.png"), 2.0), table.segments, table.triggers,
                 [top = table.levelAtTop](double y) { return top - y; });
    m.resize(twipsToPixels(sl::SourceMeter.width()), twipsToPixels(sl::SourceMeter.height()));
    m.dragOverAt(atHeight(300));  // rows 0..7 lit

    // The pixmap has twice as many pixels each way and a device pixel ratio of 2, so the meter
    // paints in its normal coordinates and each unit covers two by two pixels.
    QPixmap shown(m.size() * 2);
    shown.setDevicePixelRatio(2.0);
    // A colour to show up gaps: a pixel the meter fails to paint stays magenta and differs from
    // the art.
    shown.fill(Qt::magenta);
    m.render(&shown);
    const QImage picture = shown.toImage();
    const QImage dark = skinImage(QStringLiteral("settings/source_dark@2x.png"));
    const QImage lit = skinImage(QStringLiteral("settings/source_lit@2x.png"));
    // Equal sizes are needed before the loops, which read both pictures with the same x and y.
    ASSERT_EQ(picture.size(), dark.size());
    // segmentRect is in the widget's own units, so corner and size are doubled to match the art's
    // pixels.
    const auto scaled = [&](int row) {
        const QRect r = m.segmentRect(row);
        return QRect(r.topLeft() * 2, r.size() * 2);
    };
    // Outside the lit rows every device pixel is the dark art's; where only row 0 lies, the lit art's.
    int compared = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            bool inLitRow = false;
            for (int row = 0; row <= 7 && !inLitRow; ++row)
                inLitRow = scaled(row).contains(x, y);
            // Row 1 is left out because neighbouring rows may overlap. The other pixels of the lit
            // rows are skipped, not compared.
            const bool onlyRow0 = scaled(0).contains(x, y) && !scaled(1).contains(x, y);
            if (!inLitRow || onlyRow0) {
                const QImage &art = inLitRow ? lit : dark;
                // The mask drops the alpha byte, so only red, green and blue are compared.
                ASSERT_EQ(picture.pixel(x, y) & 0xffffff, art.pixel(x, y) & 0xffffff) << x << "," << y;
                ++compared;
            }
        }
    // Guards against a loop that skips nearly everything. For a meter of 79 by 52 the picture has
    // 158 * 104 = 16432 pixels, so more than 5477 must have been compared.
    EXPECT_GT(compared, picture.width() * picture.height() / 3);
}
