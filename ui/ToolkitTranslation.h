#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

namespace curvillon {

// Makes Qt's own windows (the color dialog: its title, labels and buttons)
// speak a language: loads Qt's translations of itself ("qtbase") for the
// locale from the folder and installs them on the application, which must
// exist. The program's own texts are not marked for translation, so they stay
// as they are in every language.
//
// Returns the installed translator, owned by the application (deleting it
// uninstalls it), or nullptr where the folder holds no translation for the
// locale: then Qt's windows stay in English, as they are written.
QTranslator* InstallToolkitTranslation(const QLocale& locale, const QString& folder);

// The same for the user's locale, from the folder Qt's translations were
// installed in.
QTranslator* InstallToolkitTranslation();

} // namespace curvillon
