/*
 * Loads a translation for a locale and hands it over to the application.
 */
#include "ui/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace curvillon {

QTranslator* InstallToolkitTranslation(const QLocale& locale, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    // Tries each of the locale's languages in turn (de_DE, then de, ...).
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return nullptr;
    if (!QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    // Installing does not pass ownership, so the application becomes the parent before the
    // unique_ptr lets go; on the early returns the unique_ptr deletes the translator.
    translator->setParent(QCoreApplication::instance());
    return translator.release();
}

QTranslator* InstallToolkitTranslation()
{
    return InstallToolkitTranslation(QLocale(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace curvillon
