#pragma once

#include "main_window/form1.h"
#include "tests/support/controls.h"
#include "tests/support/files.h"
#include "tests/support/test_services.h"

#include <QAction>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace harunami::testing {

// A message box as one line, so that a test compares every box shown at once.
inline QString box(const QString& prompt, MessageButtons buttons = MessageButtons::Ok,
                   const QString& title = QStringLiteral("HARUNAMI")) {
    return prompt +
           (buttons == MessageButtons::Ok ? QStringLiteral(" [OK] ")
                                          : QStringLiteral(" [OK Cancel] ")) +
           title;
}

// The main window on test services with a temporary folder for its files, worked through the
// File menu. A suite inherits it and calls QVERIFY(setUp()) from init() and tearDown() from
// cleanup().
class FileCommandsFixture {
protected:
    [[nodiscard]] bool setUp() {
        services_ = new TestServices;
        form_ = new Form1(services_->services());
        dir_ = new QTemporaryDir;
        return dir_->isValid();
    }

    void tearDown() {
        delete form_;
        delete services_;
        delete dir_;
    }

    QString path(const QString& name) const { return dir_->filePath(name); }

    void open(const QString& filePath) {
        services_->fileDialogs.openAnswers = {filePath};
        testing::menuItem(*form_, QStringLiteral("mn_file_open")).trigger();
    }

    void save(const QString& filePath) {
        services_->fileDialogs.saveAnswers = {filePath};
        testing::menuItem(*form_, QStringLiteral("mn_file_save")).trigger();
    }

    void overwrite() { testing::menuItem(*form_, QStringLiteral("mn_file_uwagaki")).trigger(); }

    QStringList shown() const {
        QStringList boxes;
        for (const ShownMessage& message : services_->messages.shown) {
            boxes.append(box(message.prompt, message.buttons, message.title));
        }
        return boxes;
    }

    TestServices* services_ = nullptr;
    Form1* form_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
};

} // namespace harunami::testing
