#pragma once
// Work that waits until a window's first picture is on the screen: the skin goes up first, and
// what is slow to make and not needed for the first look (texts whose fonts load on first use)
// follows on the next turn of the event loop.
#include <QObject>
#include <QWidget>

#include <functional>

namespace korvel {

// Runs `work` on the turn of the event loop after `window` is first exposed (drawn and sent to
// the screen), or on the next turn when it already is. Dropped if `context` goes first.
void afterFirstPicture(QWidget *window, QObject *context, std::function<void()> work);

}  // namespace korvel
