/*
 * Ties the settings window to the program's commands, skin and A-B loop. The window is made on
 * demand and reached through window_, which goes null once it is unloaded. Closing takes one of
 * two paths: a running loop lives in the window and so keeps it loaded but hidden, otherwise
 * unload() ends the loop, detaches the window and defers its deletion.
 */
#include "player/app/settings_actions.h"

#include "player/app/orlena_app.h"
#include "player/panel/skin_panel.h"
#include "player/settings/ab_repeat.h"
#include "player/settings/mail_pages.h"
#include "player/settings/playback_options.h"
#include "player/settings/settings_commands.h"
#include "player/settings/settings_window.h"

#include <QMessageBox>

namespace korvel {

namespace sc = settings_commands;

SettingsActions::SettingsActions(OrlenaApp &app) : app_(app)
{
    registerCommands();
}

SettingsActions::~SettingsActions()
{
    delete window_.data();
}

void SettingsActions::registerCommands()
{
    CommandRegistry &r = app_.commands();
    // A generic parameter, because the page and preview handlers capture values and such lambdas
    // cannot become plain function pointers.
    const auto onWindow = [this](auto act) { return whileLoaded(window_, std::move(act)); };
    using Page = SettingsWindow::Page;
    const auto tab = [&](Page page) { return onWindow([page](SettingsWindow &w) { w.showPage(page); }); };
    r.add(sc::PageSettings, "设置", tab(Page::Settings));
    r.add(sc::PageSkins, "界面", tab(Page::Skins));
    r.add(sc::PageFeedback, "信息反馈", tab(Page::Feedback));
    r.add(sc::PageSupport, "技术支持", tab(Page::Support));
    r.add(sc::Minimize, "最小化", onWindow([](SettingsWindow &w) { w.showMinimized(); }));
    r.add(sc::Close, "关闭", [this] { closeWindow(); });
    const char *const previews[] = {sc::Preview1, sc::Preview2, sc::Preview3, sc::Preview4};
    // Runs parallel to previews. Entries count from 1 and the arrays from 0, so entry 3 takes
    // previews[2] and names[2]; PreviewCount must not exceed the four elements of each.
    const char *const names[] = {"Korvel之星", "经典之作", "光辉岁月", "典雅之选"};
    for (int entry = 1; entry <= SettingsWindow::PreviewCount; ++entry)
        r.add(previews[entry - 1], names[entry - 1], onWindow([entry](SettingsWindow &w) { w.preview(entry); }));
    r.add(sc::ApplySkin, "选定界面", [this] { applySkin(); });
    r.add(sc::AbStart, "起点", onWindow([](SettingsWindow &w) { w.abRepeat().setStart(); }));
    r.add(sc::AbEnd, "终点", onWindow([](SettingsWindow &w) { w.abRepeat().setEnd(); }));
    r.add(sc::AbLoop, "循环", onWindow([](SettingsWindow &w) { w.abRepeat().toggleLoop(); }));
    r.add(sc::SendFeedback, "发送信息", onWindow([](SettingsWindow &w) { w.feedbackPage().send(); }));
    r.add(sc::SendSupport, "提交支持", onWindow([](SettingsWindow &w) { w.supportPage().send(); }));
}

SettingsWindow *SettingsActions::window()
{
    if (!window_) {
        SettingsWindow::Hooks hooks;
        // Looked up at each call, so the window gets the panel of the skin active then, not the
        // one active when it was loaded.
        hooks.activePanel = [this] { return app_.panelIfMade(app_.activeSkin()); };
        hooks.videoWindowVisible = [this] { return app_.videoWindowVisible(); };
        window_ = new SettingsWindow(app_.session(), app_.commands(), app_.store(), app_.services(), std::move(hooks));
    }
    return window_;
}

SettingsWindow *SettingsActions::windowIfLoaded() const
{
    return window_.data();
}

void SettingsActions::show()
{
    // Read before window(), which loads a missing window and would make this true every time.
    const bool wasLoaded = window_;
    SettingsWindow *w = window();
    // A fresh load starts from its own initial boxes; a window kept loaded shows what is in
    // force now, which other windows and earlier clicks may have changed.
    if (wasLoaded)
        w->options().followCurrentState();
    const PanelState &st = app_.session().state();
    // A snapshot: the texts are copied at each opening and not refreshed from here afterwards.
    w->setInformation(st.TitleText, st.TrackTimeText, st.ElapsedText);
    if (w->isMinimized())
        w->showNormal();
    w->show();
    w->raise();
}

void SettingsActions::hide()
{
    if (window_)
        window_->hide();
}

void SettingsActions::closeWindow()
{
    if (!window_)
        return;
    if (window_->abRepeat().running())
        window_->hide();
    else
        unload();
}

void SettingsActions::unload()
{
    if (!window_)
        return;
    // Must come before window_ is cleared: endLoop() finds the loop through window_ and would
    // otherwise do nothing.
    endLoop();
    SettingsWindow *w = window_;
    window_ = nullptr;
    w->unhookDragSurfaces();
    w->hide();
    // Later: this may run inside one of the window's own handlers.
    w->deleteLater();
}

void SettingsActions::endLoop()
{
    if (window_)
        window_->abRepeat().endLoop();
}

void SettingsActions::applySkin()
{
    if (!window_)
        return;
    // Guards against the window going away during applySkin(). The message box needs it as parent,
    // so without it, or when the skin was not applied, no box appears.
    QPointer<SettingsWindow> w = window_;
    if (!app_.applySkin(w->previewedEntry()) || !w)
        return;
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Korvel Velmo"),
                                QStringLiteral("界面已经成功设定 , 请选择 (播放按钮) 激活后生效。"), QMessageBox::Ok, w);
    box->setObjectName(QStringLiteral("skinApplied"));
    // open() returns at once, so the box has to free itself when it is closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not a nested loop: the window may go while the box is up.
    box->open();
}

}  // namespace korvel
