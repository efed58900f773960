#pragma once
// Qt's own words (file dialogs, message-box buttons, the context menus of text fields) in the
// language every text of the programs is written in, whatever the user's locale.
class QCoreApplication;

namespace korvel {

// Loads Qt's own Chinese catalogue from Qt's translations folder and installs it on the
// application. Returns false, and leaves Qt's English, when the catalogue is not installed.
bool installQtTranslations(QCoreApplication &app);

}  // namespace korvel
