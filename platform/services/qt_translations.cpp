/*
 * Loads Qt's own Japanese texts and installs them for the application.
 */
#include "platform/services/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace harunami {

void installJapaneseQtTranslations(QCoreApplication& application) {
    // The application is the parent because installTranslator() takes no ownership and the
    // translator must outlive this call.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator; // without the translations Qt's texts stay in English
    }
}

} // namespace harunami
