#include "dvd/app/stream_lists.h"

#include "dvd/app/dvd_app.h"
#include "dvd/dvd_layout.h"
#include "dvd/window/dvd_toolbar.h"
#include "dvd/window/dvd_window.h"
#include "dvd/window/stream_list.h"
#include "framework/components/dvd_navigator.h"
#include "framework/skin/command_registry.h"
#include "framework/video/video_surface.h"

#include <algorithm>

namespace korvel {

namespace {

struct ListLook {
    const char *objectName;
    const char *command;
    const char *tooltip;      // UTF-8
    const char *entryPrefix;  // UTF-8; none for subtitles, whose texts come from the disc
    const char *emptyText;    // UTF-8
    int rowTwips;
    const char *barButton;    // the tool bar button that opens it
};

// In the order of StreamLists::Kind.
constexpr ListLook Looks[] = {
    {"List5", "titleList", "题目", "影片", "影片禁用", 210, "Label13"},
    {"List6", "chapterList", "章节", "章节", "章节禁用", 185, "Label12"},
    {"List7", "subtitleList", "字幕", nullptr, "字幕禁用", 210, "Label26"},
    {"List8", "audioList", "音频", "音频控制", "音频禁用", 210, "Label25"},
    {"List9", "angleList", "视角", "视角选择", "视角禁用", 210, "Label24"},
};

// Entries numbered from 1 for a count; each sends its index from 0.
void fillNumbered(StreamList &list, const char *prefix, int count)
{
    QStringList texts;
    QList<int> values;
    for (int i = 0; i < count; ++i) {
        texts << QString::fromUtf8(prefix) + QString::number(i + 1);
        values << i;
    }
    list.setEntries(texts, values);
}

}  // namespace

StreamLists::StreamLists(DvdApp &app) : app_(app) {}

void StreamLists::registerAll(CommandRegistry &commands)
{
    for (int k = 0; k < KindCount; ++k)
        commands.add(QString::fromLatin1(Looks[k].command), QString::fromUtf8(Looks[k].tooltip),
                     [this, k] { open(Kind(k)); });
}

void StreamLists::attach(DvdWindow &window)
{
    window_ = &window;
}

bool StreamLists::opensFromBar(const DvdWindow &window)
{
    // The bars show only outside the panel, and the panel's zones only on it.
    return window.mode() != DvdWindow::Mode::Panel;
}

void StreamLists::follow(DvdNavigator *navigator)
{
    disconnect(following_);
    if (navigator)
        following_ = connect(navigator, &DvdNavigator::discContentsChanged, this, &StreamLists::refillOpenLists);
}

void StreamLists::refillOpenLists()
{
    const DvdWindow *w = app_.window();
    for (int k = 0; k < KindCount; ++k) {
        StreamList *l = lists_[k].data();
        // The chapter list holds the chosen title's chapters, which a new stream does not change.
        if (k == Chapter || !l || l->isHidden())
            continue;
        fill(Kind(k));  // enables the list when it has entries
        // Under a tool bar button the list is as tall as its entries.
        if (w && opensFromBar(*w))
            placeUnderButton(Kind(k));
    }
}

StreamList *StreamLists::list(Kind kind) const
{
    // Made when first needed: a list nobody opens costs the window's start nothing.
    if (!lists_[kind] && window_) {
        const ListLook &look = Looks[kind];
        auto *l = new StreamList(QString::fromLatin1(look.objectName), QString::fromUtf8(look.emptyText),
                                 window_->toPixels(look.rowTwips), window_->surface());
        l->resize(window_->toPixels(dvd_layout::StreamList.width()), l->height());
        l->hide();
        lists_[kind] = l;
        auto *self = const_cast<StreamLists *>(this);
        connect(l, &StreamList::chosen, self, [self, kind](int value) {
            if (kind == Title)
                self->chooseTitle(value);
            else if (kind == Chapter)
                self->chooseChapter(value);
            else
                self->chooseStream(kind, value);
        });
    }
    return lists_[kind].data();
}

void StreamLists::hideAll()
{
    for (auto &list : lists_)
        if (list)
            list->hide();
}

void StreamLists::hide(std::initializer_list<Kind> kinds)
{
    for (Kind kind : kinds)
        if (lists_[kind])
            lists_[kind]->hide();
}

void StreamLists::emptyAndHideAll()
{
    for (auto &list : lists_)
        if (list) {
            list->clearEntries();
            list->hide();
        }
}

void StreamLists::open(Kind kind)
{
    StreamList *l = list(kind);
    DvdWindow *w = app_.window();
    if (!l || !w)
        return;
    const bool fromBar = opensFromBar(*w);
    // A chapter list that holds only its "disabled" entry stays disabled: choosing it would
    // jump to chapter 1 of whatever plays.
    l->enableIfChoosable();
    for (int k = 0; k < KindCount; ++k)
        if (k != kind && lists_[k])
            lists_[k]->hide();
    if (!fromBar)
        placeOverVideo(kind);
    // The chapter list keeps what the last title choice put in it.
    if (kind != Chapter)
        fill(kind);
    if (kind == Title) {
        w->setReturnOverlayShown(false);
        w->setToolbarReturnShown(false);
    }
    if (fromBar)
        placeUnderButton(kind);
    l->setVisible(l->isHidden());
}

void StreamLists::placeUnderButton(Kind kind)
{
    StreamList *l = list(kind);
    DvdWindow *w = app_.window();
    if (!l || !w)
        return;
    const QWidget *button = nullptr;
    for (DvdToolbar *bar : {w->mainToolbar(), w->settingsToolbar()})
        if (bar && !button)
            button = bar->button(QString::fromLatin1(Looks[kind].barButton));
    if (!button)
        return;
    // The bars and the lists' skin surface are both children of the window.
    const QRect b(w->surface()->mapFrom(w, button->mapTo(w, QPoint(0, 0))), button->size());
    const int rows = std::max(1, int(l->texts().size()));
    l->placeClipped(QRect(b.left(), b.bottom() + 1 + w->toPixels(50), w->toPixels(dvd_layout::StreamList.width()),
                          rows * l->rowHeight()));
}

void StreamLists::placeOverVideo(Kind kind)
{
    StreamList *l = list(kind);
    DvdWindow *w = app_.window();
    if (!l || !w)
        return;
    // The list covers the right part of the video area, as tall as the video.
    const QRect video = w->video()->geometry();
    l->placeClipped(QRect(w->toPixels(dvd_layout::StreamList.left()), video.top(),
                          w->toPixels(dvd_layout::StreamList.width()), video.height()));
}

void StreamLists::fill(Kind kind)
{
    StreamList *l = list(kind);
    if (!l)
        return;
    const DvdNavigator *n = app_.navigator();
    switch (kind) {
    case Title:
        fillNumbered(*l, Looks[Title].entryPrefix, n ? n->titleCount() : 0);
        break;
    case Chapter:
        break;
    case Subtitle: {
        // Each entry keeps its own stream number: a stream whose text fails leaves a gap, and
        // the streams after it are still chosen by their own numbers.
        QStringList texts;
        QList<int> streams;
        const int count = n ? n->subtitleStreamCount() : 0;
        for (int s = 0; n && s <= count; ++s) {
            QString text;
            if (n->subtitleStreamText(s, &text)) {
                texts << text;
                streams << s;
            }
        }
        l->setEntries(texts, streams);
        break;
    }
    case Audio:
        fillNumbered(*l, Looks[Audio].entryPrefix, n ? n->audioStreamCount() : 0);
        break;
    case Angle:
        fillNumbered(*l, Looks[Angle].entryPrefix, n ? n->angleCount() : 0);
        break;
    case KindCount:
        break;
    }
}

void StreamLists::fillChapters(int title)
{
    if (StreamList *l = list(Chapter)) {
        const DvdNavigator *n = app_.navigator();
        fillNumbered(*l, Looks[Chapter].entryPrefix, n ? n->chapterCount(title) : 0);
    }
}

void StreamLists::chooseTitle(int index)
{
    if (DvdNavigator *n = app_.navigator())
        n->jumpToTitle(index + 1);
    fillChapters(index + 1);
    // On the panel the chapter list takes the title list's place over the video; with the main
    // bar shown it opens under the bar's chapter button.
    const DvdWindow *w = app_.window();
    const DvdToolbar *bar = w ? w->mainToolbar() : nullptr;
    if (bar && !bar->isHidden())
        placeUnderButton(Chapter);
    else
        placeOverVideo(Chapter);
    if (StreamList *chapters = list(Chapter))
        chapters->show();
    if (StreamList *titles = list(Title))
        titles->hide();
}

void StreamLists::chooseChapter(int index)
{
    if (DvdNavigator *n = app_.navigator())
        n->jumpToChapter(index + 1);
    if (DvdWindow *w = app_.window()) {
        w->setReturnOverlayShown(false);
        w->setToolbarReturnShown(false);
    }
    if (StreamList *l = list(Chapter))
        l->hide();
}

void StreamLists::chooseStream(Kind kind, int value)
{
    // A failed selection still closes the list.
    if (DvdNavigator *n = app_.navigator()) {
        if (kind == Subtitle)
            n->setSubtitleStream(value);
        else if (kind == Audio)
            n->setAudioStream(value);
        else if (kind == Angle)
            n->setAngleNumber(value);
    }
    if (StreamList *l = list(kind))
        l->hide();
}

}  // namespace korvel
