#pragma once

#include "main_window/form1.h"
#include "platform/widgets/check_box.h"
#include "tests/support/controls.h"
#include "tests/support/test_services.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace harunami::testing {

// The main window on test services, worked through its Edit menu as a writer would. A suite
// inherits it and calls setUp() from init() and tearDown() from cleanup().
class MainWindowFixture {
protected:
    void setUp() { services_ = new TestServices; }

    void tearDown() {
        if (form_ != nullptr) {
            testing::menu(*form_, QStringLiteral("mn_edit")).hide();
        }
        delete form_;
        form_ = nullptr;
        delete services_;
        services_ = nullptr;
    }

    // A shown, active window as the writer sees it; the detail window stays out of the way.
    void start() { start(services_->services()); }

    void start(const Services& services) {
        form_ = new Form1(services);
        form_->chkSho().setValue(CheckValue::Unchecked);
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
    }

    void openEditMenuFromTheMenuBar() {
        QMenu& menu = testing::menu(*form_, QStringLiteral("mn_edit"));
        QMenuBar* bar = form_->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu.menuAction()).center());
        QTRY_VERIFY(menu.isVisible());
    }

    // Opens the Edit menu and chooses the item by its access key.
    void choose(const QString& itemName) {
        openEditMenuFromTheMenuBar();
        QAction& item = testing::menuItem(*form_, itemName);
        QVERIFY2(item.isEnabled(), qPrintable(itemName));
        const QKeySequence accessKey = QKeySequence::mnemonic(item.text());
        QVERIFY(!accessKey.isEmpty());
        QTest::keyClick(&testing::menu(*form_, QStringLiteral("mn_edit")),
                        accessKey[0].key() & ~Qt::KeyboardModifierMask);
        QTRY_VERIFY(!testing::menu(*form_, QStringLiteral("mn_edit")).isVisible());
    }

    void setAutoCount(bool on) {
        form_->chkAuto().setValue(on ? CheckValue::Checked : CheckValue::Unchecked);
    }

    QString label() const { return form_->countLabel().text(); }

    TestServices* services_ = nullptr;
    Form1* form_ = nullptr;
};

} // namespace harunami::testing
