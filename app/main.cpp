#include "command_line.h"
#include "main_window/form1.h"
#include "main_window/recovery/recovery_keeper.h"
#include "platform/services/file_recovery_store.h"
#include "platform/services/qt_services.h"
#include "platform/services/qt_translations.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/program_icon.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char* argv[]) {
    using harunami::CommandLine;
    // Help and version need no display; the toolkit's own options (-platform and the like)
    // are taken out by QApplication before the arguments are read for good.
    const CommandLine early = harunami::parseCommandLine(argumentsOf(argc, argv));
    if (early.action == CommandLine::Action::Help) {
        print(stdout, harunami::usageText());
        return 0;
    }
    if (early.action == CommandLine::Action::Version) {
        print(stdout, harunami::versionText());
        return 0;
    }
    QApplication application(argc, argv);
    const CommandLine line = harunami::parseCommandLine(argumentsOf(argc, argv));
    if (line.action == CommandLine::Action::Error) {
        print(stderr, QStringLiteral("harunami: ") + line.error + QLatin1Char('\n') +
                          harunami::usageText());
        return 2;
    }
    harunami::installJapaneseQtTranslations(application);
    harunami::registerFontSubstitutions();
    QApplication::setWindowIcon(harunami::programIcon());
    // Lets the desktop match the running windows with the installed menu entry.
    QApplication::setDesktopFileName(QStringLiteral("example.harunami.Harunami"));
    QApplication::setFont(harunami::defaultUiFont());
    harunami::QtServices services;
    harunami::FileRecoveryStore recoveryStore(harunami::FileRecoveryStore::defaultFolder());
    harunami::Form1 form(services.services());
    harunami::RecoveryKeeper recovery(form, recoveryStore);
    form.load();
    form.show();
    if (line.file.isEmpty()) {
        // A text that a run which never closed left is offered back once the window shows. With
        // a file to open it waits for a start without one, so that neither replaces the other.
        QTimer::singleShot(0, &form, [&recovery] { recovery.offerLeftover(); });
    } else {
        // Once the window has loaded and shows, as if the file had been chosen in Open's dialog.
        const QString path = QFileInfo(line.file).absoluteFilePath();
        QTimer::singleShot(0, &form, [&form, path] { form.openFile(path); });
    }
    return QApplication::exec();
}
