#include "main_window/form1.h"
#include "platform/services/qt_services.h"
#include "platform/services/qt_translations.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/program_icon.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    harunami::installJapaneseQtTranslations(application);
    harunami::registerFontSubstitutions();
    QApplication::setWindowIcon(harunami::programIcon());
    // Lets the desktop match the running windows with the installed menu entry.
    QApplication::setDesktopFileName(QStringLiteral("example.harunami.Harunami"));
    QApplication::setFont(harunami::defaultUiFont());
    harunami::QtServices services;
    harunami::Form1 form(services.services());
    form.load();
    form.show();
    return QApplication::exec();
}
