// links: korvel_desktop
// The notice to the launcher window on a real X server: found by its exact title however the
// title is carried, sent message 2025, and able to read "1" from the clipboard.
#include "platform/desktop/launcher_notice.h"
#include "platform/desktop/x11_window_lookup.h"
#include "tests/support/child_process.h"
#include "tests/support/qt_printers.h"
#include "tests/support/x11_test_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace korvel;
using test::TitleStyle;

KORVEL_TEST_CHILD_MAIN("x11-test-window", test::runX11TestWindow);

namespace {

QList<QByteArray> outputLines(QProcess &process)
{
    process.waitForFinished(10000);
    QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (QByteArray &line : lines)
        line = line.trimmed();
    return lines;
}

}  // namespace

TEST(WindowLookup, FindsTheExactTitleWhereverItIsCarried)
{
    const struct { TitleStyle style; const char *title; bool found; } cases[] = {
        {TitleStyle::Both, "Autorun", true},
        {TitleStyle::WmNameOnly, "Autorun", true},
        {TitleStyle::NetWmNameOnly, "Autorun", true},
        {TitleStyle::Framed, "Autorun", true},
        {TitleStyle::Both, "autorun", false},
        {TitleStyle::Both, "Autorun ", false},
        {TitleStyle::Both, "Autorun2", false},
        {TitleStyle::NetWmNameOnly, "自动运行", false},
    };
    for (const auto &c : cases) {
        QProcess window;
        const unsigned long id = test::startX11TestWindow(window, c.style, QString::fromUtf8(c.title), 0);
        ASSERT_NE(id, 0u) << c.title;
        EXPECT_EQ(findTopLevelWindowByTitle(QStringLiteral("Autorun")), c.found ? id : 0u)
            << "style " << int(c.style) << " title '" << c.title << "'";
        window.closeWriteChannel();
        ASSERT_TRUE(window.waitForFinished());
    }

    // Titles in other scripts are matched as UTF-8.
    QProcess window;
    const unsigned long id =
        test::startX11TestWindow(window, TitleStyle::NetWmNameOnly, QStringLiteral("自动运行"), 0);
    EXPECT_EQ(findTopLevelWindowByTitle(QStringLiteral("自动运行")), id);
    window.closeWriteChannel();
    window.waitForFinished();
}

TEST(LauncherNotice, LauncherGetsMessage2025AndReadsOneFromTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier text"));
    QProcess launcher;
    ASSERT_NE(test::startX11TestWindow(launcher, TitleStyle::Both, QStringLiteral("Autorun"), 5000), 0u);

    EXPECT_TRUE(LauncherNotice::send());
    // From here on this process answers no clipboard request (waitForFinished runs no event
    // loop), as if it had exited: the launcher must have had its answer already.
    const QList<QByteArray> lines = outputLines(launcher);
    EXPECT_TRUE(lines.contains("message KORVEL_LAUNCHER_NOTICE 32 2025 0 0 0 0")) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.contains("clipboard 1")) << lines.join(" | ").toStdString();
}

TEST(LauncherNotice, NoLauncherWindowNothingSent)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier text"));
    std::vector<std::unique_ptr<QProcess>> lookalikes;
    for (const char *title : {"autorun", "Autorun ", "AutorunX"}) {
        lookalikes.push_back(std::make_unique<QProcess>());
        ASSERT_NE(test::startX11TestWindow(*lookalikes.back(), TitleStyle::Both, QString::fromUtf8(title), 1500), 0u);
    }

    EXPECT_FALSE(LauncherNotice::send());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1"));
    for (auto &window : lookalikes)
        EXPECT_TRUE(outputLines(*window).contains("no message"));
}
