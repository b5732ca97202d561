#pragma once

#include <QCoreApplication>

namespace platform {

// Installs Qt's own translation for the language of the user's locale (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG): qtbase_<language>.qm from Qt's translations folder,
// so that the texts Qt writes itself (a field's editing menu, a scroll bar's menu)
// are in that language. Call it before any window is built. Returns whether a
// translation was installed; without one (the translations package is missing,
// or Qt has none for the language) Qt's English texts stay, which is no error.
// The program's own texts are not Qt's to translate and do not change.
bool InstallQtTranslation(QCoreApplication& application);

}  // namespace platform
