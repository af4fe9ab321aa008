#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/services/message_boxes.h"
#include "platform/widgets/check_box.h"
#include "tests/support/controls.h"
#include "tests/support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace harunami;

// Every shortcut acts exactly once wherever the focus is, after its menu's preparation.
class ShortcutTest : public QObject, private testing::MainWindowFixture {
    Q_OBJECT
private slots:
    void init() {
        // What Qt says when two shortcuts of one key compete, and neither acts.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
        setUp();
    }
    void cleanup() { tearDown(); }

    void eachShortcutActsOnceInEveryFocusState_data();
    void eachShortcutActsOnceInEveryFocusState();
    void keysOnAFocusedButton_data();
    void keysOnAFocusedButton();

private:
    void focus(const QString& where);
};

void ShortcutTest::eachShortcutActsOnceInEveryFocusState_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("fileOpen");
    QTest::addColumn<QString>("item"); // the item that must act; empty: none
    for (const char* where : {"RichTextBox1", "Command2", "chkAuto", "menu bar"}) {
        const auto row = [where](const char* keys, bool fileOpen, const char* item) {
            QTest::addRow("%s, %s%s", where, keys, fileOpen ? ", a file open" : "")
                << QString::fromLatin1(where) << QString::fromLatin1(keys) << fileOpen
                << QString::fromLatin1(item);
        };
        row("Ctrl+N", false, "mn_file_open");
        row("Ctrl+Q", false, "mn_file_quite");
        row("Ctrl+D", false, "mn_edit_sentaku");
        // Overwrite acts exactly when the opened File menu would offer it: with a file open.
        row("Ctrl+S", true, "mn_file_uwagaki");
        row("Ctrl+S", false, "");
        row("Ctrl+O", true, "");
    }
}

void ShortcutTest::focus(const QString& where) {
    if (where == QLatin1String("menu bar")) {
        // Leaving a menu with Esc keeps the menu bar highlighted, with the keyboard focus.
        QVERIFY(openEditMenuFromTheMenuBar());
        QTest::keyClick(&testing::menu(*form_, QStringLiteral("mn_edit")), Qt::Key_Escape);
        QTRY_VERIFY(!testing::menu(*form_, QStringLiteral("mn_edit")).isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), form_->menuBar());
        return;
    }
    auto* widget = form_->clientArea().findChild<QWidget*>(where);
    widget->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), widget);
}

void ShortcutTest::eachShortcutActsOnceInEveryFocusState() {
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(bool, fileOpen);
    QFETCH(QString, item);
    QVERIFY(start());
    services_->messages.answers = {kAnswerCancel}; // Quit asks; the window stays
    form_->RichTextBox1().setText(QStringLiteral("あい"));
    form_->RichTextBox1().setSelection(0, 1);
    if (fileOpen) {
        form_->setFilePath(QStringLiteral("/nonexistent/opened.txt"));
    }
    // Overwrite starts in the state opposite to the right one: only the File menu's preparation
    // before the shortcut can bring it right.
    form_->menus().mn_file_uwagaki->setEnabled(!fileOpen);
    this->focus(focus);
    QVERIFY(!QTest::currentTestFailed());

    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QList<QAction*> actions = form_->menuBar()->findChildren<QAction*>();
    for (QAction* action : actions) {
        spies.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
    }
    const QKeySequence sequence(keys);
    QTest::keyClick(QApplication::focusWidget(), sequence[0].key(),
                    sequence[0].keyboardModifiers());

    QStringList acted;
    for (std::size_t i = 0; i < spies.size(); ++i) {
        for (int n = 0; n < spies[i]->count(); ++n) {
            acted << actions[qsizetype(i)]->objectName();
        }
    }
    QCOMPARE(acted, item.isEmpty() ? QStringList() : QStringList{item});
}

void ShortcutTest::keysOnAFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");
    for (const char* name : {"Command2", "Command1", "Command4", "Command3"}) {
        const auto row = [name](const char* keys, Qt::Key key, Qt::KeyboardModifiers modifiers,
                                int clicks) {
            QTest::addRow("%s, %s", name, keys)
                << QString::fromLatin1(name) << int(key) << int(modifiers) << clicks;
        };
        row("Return", Qt::Key_Return, Qt::NoModifier, 1);
        row("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1);
        row("Space", Qt::Key_Space, Qt::NoModifier, 1);
        row("Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0);
    }
}

// Enter clicks the focused button, as on Windows and in GTK programs; with Ctrl it does not.
void ShortcutTest::keysOnAFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    QVERIFY(start());
    services_->messages.answers = {kAnswerCancel}; // the question of either button: no change
    form_->RichTextBox1().setText(QStringLiteral("あい"));
    focus(button);
    QVERIFY(!QTest::currentTestFailed());
    QSignalSpy clicked(&testing::button(*form_, button), &QPushButton::clicked);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.size(), clicks);
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("あい"));
}

QTEST_MAIN(ShortcutTest)
#include "shortcut_test.moc"
