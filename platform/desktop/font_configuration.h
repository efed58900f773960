#pragma once
// The font configuration every text of a window needs. Qt reads it when the first text is
// measured, which on a fresh start costs tens of milliseconds before the first window can show;
// read ahead on a thread of its own, it is ready by then.
namespace korvel {

// Call once, early in main(), before the application object is made.
void loadFontConfigurationAhead();

}  // namespace korvel
