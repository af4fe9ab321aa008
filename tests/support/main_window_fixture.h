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
// inherits it and calls setUp() from init() and tearDown() from cleanup(). Each step that can
// fail says so, for the test to QVERIFY: a check inside a helper would end only the helper.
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
    [[nodiscard]] bool start() { return start(services_->services()); }

    [[nodiscard]] bool start(const Services& services) {
        form_ = new Form1(services);
        form_->chkSho().setValue(CheckValue::Unchecked);
        form_->show();
        form_->activateWindow();
        return QTest::qWaitForWindowActive(form_);
    }

    [[nodiscard]] bool openEditMenuFromTheMenuBar() {
        QMenu& menu = testing::menu(*form_, QStringLiteral("mn_edit"));
        QMenuBar* bar = form_->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu.menuAction()).center());
        return QTest::qWaitFor([&] { return menu.isVisible(); });
    }

    // Opens the Edit menu and chooses the item by its access key; false when the menu did not
    // open, the item is disabled or has no access key, or the menu stayed open.
    [[nodiscard]] bool choose(const QString& itemName) {
        if (!openEditMenuFromTheMenuBar()) {
            return false;
        }
        QAction& item = testing::menuItem(*form_, itemName);
        const QKeySequence accessKey = QKeySequence::mnemonic(item.text());
        if (!item.isEnabled() || accessKey.isEmpty()) {
            return false;
        }
        QMenu& menu = testing::menu(*form_, QStringLiteral("mn_edit"));
        QTest::keyClick(&menu, accessKey[0].key() & ~Qt::KeyboardModifierMask);
        return QTest::qWaitFor([&] { return !menu.isVisible(); });
    }

    void setAutoCount(bool on) {
        form_->chkAuto().setValue(on ? CheckValue::Checked : CheckValue::Unchecked);
    }

    QString label() const { return form_->countLabel().text(); }

    TestServices* services_ = nullptr;
    Form1* form_ = nullptr;
};

} // namespace harunami::testing
