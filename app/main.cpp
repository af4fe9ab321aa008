#include "main_window/form1.h"
#include "platform/fonts.h"
#include "platform/qt_services.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    harunami::registerFontSubstitutions();
    QApplication::setFont(harunami::defaultUiFont());
    harunami::QtServices services;
    harunami::Form1 form(services.services());
    form.load();
    form.show();
    return QApplication::exec();
}
