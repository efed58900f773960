#pragma once
// The DVD window's five pop-up lists (List5 titles, List6 chapters, List7 subtitles, List8 audio
// streams, List9 angles): the commands that fill them from the navigator and toggle them, and
// what a choice sends to the navigator.
#include <QObject>
#include <QPointer>

#include <initializer_list>

namespace korvel {

class CommandRegistry;
class DvdApp;
class DvdNavigator;
class DvdWindow;
class StreamList;

class StreamLists : public QObject {
    Q_OBJECT
public:
    enum Kind { Title, Chapter, Subtitle, Audio, Angle, KindCount };

    explicit StreamLists(DvdApp &app);

    void registerAll(CommandRegistry &commands);
    // The window whose skin surface the lists open on.
    void attach(DvdWindow &window);

    // Refills an open list when the navigator learns more of its disc: a list opened before the
    // engine had read the disc would otherwise stay "disabled".
    void follow(DvdNavigator *navigator);

    // The list, made hidden on the window when first asked for.
    StreamList *list(Kind kind) const;
    void hideAll();
    void hide(std::initializer_list<Kind> kinds);
    // Eject: nothing of the old disc stays in a list.
    void emptyAndHideAll();

private:
    // A list command: on the panel the list opens over the right of the video area, from a tool
    // bar right under the bar's button for it, as tall as its entries.
    void open(Kind kind);
    void fill(Kind kind);
    void refillOpenLists();
    static bool opensFromBar(const DvdWindow &window);
    void fillChapters(int title);
    void placeOverVideo(Kind kind);
    void placeUnderButton(Kind kind);
    void chooseTitle(int index);
    void chooseChapter(int index);
    void chooseStream(Kind kind, int value);

    DvdApp &app_;
    QPointer<DvdWindow> window_;
    QMetaObject::Connection following_;
    mutable QPointer<StreamList> lists_[KindCount];
};

}  // namespace korvel
