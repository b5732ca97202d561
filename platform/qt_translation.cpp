#include "platform/qt_translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool InstallQtTranslation(QCoreApplication& application) {
    // Owned by the application, which uses it until its own end.
    auto* translator = new QTranslator(&application);
    // QLocale() tries each of the user's languages in turn, cs_CZ before cs.
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        return true;
    }
    delete translator;
    return false;
}

}  // namespace platform
