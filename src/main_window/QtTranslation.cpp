#include "main_window/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtDebug>

namespace ffill {

namespace {
// The catalogue "qt_zh_CN" takes in the modules' own catalogues (qtbase_zh_CN, ...).
const char* const kCatalogue = "qt_zh_CN";
} // namespace

bool installQtTranslation()
{
    static bool tried = false;
    static bool installed = false;
    if (tried || !QCoreApplication::instance())
        return installed;
    tried = true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLatin1String(kCatalogue), folder)) {
        qWarning().noquote() << QStringLiteral("Qt's Chinese translation (%1.qm) was not found in %2: Qt's "
                                               "own buttons and dialogs stay in English")
                                    .arg(QLatin1String(kCatalogue), folder);
        delete translator;
        return false;
    }
    installed = QCoreApplication::installTranslator(translator);
    return installed;
}

} // namespace ffill
