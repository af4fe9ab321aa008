/*
 * Checks that text passes between the program and the real Qt clipboard with the right line
 * breaks: LF on the desktop's side, CR LF inside the program. Tests that need the window start it
 * with the fixture's services but with a QtClipboard among them, so that keys, menu items and the
 * button reach QApplication::clipboard(). One test reads through a QtClipboard and a lone TextArea
 * without a window. The application clipboard is shared by the whole process, so each test puts
 * its own content there before it reads.
 */
#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/services/qt_clipboard.h"
#include "tests/support/controls.h"
#include "tests/support/main_window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using namespace harunami;

// The desktop clipboard, whose line breaks other programs expect as LF.
class QtClipboardTest : public QObject, private testing::MainWindowFixture {
    Q_OBJECT
private slots:
    // Qt Test runs slots, and the fixture is no QObject slot holder for it, so init and cleanup
    // pass the calls on.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void desktopClipboardHoldsLfBreaks();
    void clipboardTextComesBackWithCrLf_data();
    void clipboardTextComesBackWithCrLf();
    void everyPasteKeepsALeadingFeff_data();
    void everyPasteKeepsALeadingFeff();

private:
    [[nodiscard]] bool startWithTheDesktopClipboard();
    // Lives as long as the test object, so it is still there when tearDown runs after a test.
    QtClipboard desktop_;
};

bool QtClipboardTest::startWithTheDesktopClipboard() {
    Services services = services_->services();
    // The services go in by position. desktop_ takes the clipboard's place and the others stay the
    // fixture's own, which is why messages can still be read from services_.
    return start({services.messages, services.beeper, services.pointer, desktop_,
                  services.fileDialogs, services.fontDialog, services.settings,
                  services.textFiles});
}

void QtClipboardTest::desktopClipboardHoldsLfBreaks() {
    QVERIFY(startWithTheDesktopClipboard());
    TextArea& area = form_->RichTextBox1();
    area.setText(QStringLiteral("ab\r\ncd\r\n"));

    // Copy puts what other programs expect on the desktop clipboard.
    area.setSelection(1, 4);
    // The expected text fits a start of 1 and a length of 4, with CR LF counted as two characters:
    // b, CR, LF, c.
    QVERIFY(choose(QStringLiteral("mn_edit_copy")));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("b\nc"));

    // The area's own copy of the whole text, then "クリップボード": nothing differs, nothing asked.
    area.setFocus();
    QTest::keyClick(&area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&area, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ab\ncd\n"));
    // The clipboard now holds LF and the area CR LF. Only because the clipboard text comes back
    // with CR LF are the two equal and no question is shown.
    testing::button(*form_, QStringLiteral("Command3")).click();
    QVERIFY(services_->messages.shown.isEmpty());

    // A text with LF breaks from another program pastes as CR LF.
    QApplication::clipboard()->setText(QStringLiteral("x\ny"));
    // An empty selection at the start makes the paste insert before the old text instead of
    // replacing it.
    area.setSelection(0, 0);
    QVERIFY(choose(QStringLiteral("mn_edit_paste")));
    QCOMPARE(area.text(), QStringLiteral("x\r\nyab\r\ncd\r\n"));
}

void QtClipboardTest::clipboardTextComesBackWithCrLf_data() {
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("program");
    QTest::newRow("nominal: LF") << "a\nb\n"
                                 << "a\r\nb\r\n";
    QTest::newRow("CR LF stays") << "a\r\nb"
                                 << "a\r\nb";
    QTest::newRow("lone CR") << "a\rb"
                             << "a\r\nb";
    // Only CR followed by LF is one break; in this order each of the two becomes a CR LF of its
    // own.
    QTest::newRow("LF then CR are two breaks") << "a\n\rb"
                                               << "a\r\n\r\nb";
    // QTextDocument::toPlainText turns these four characters into LF, so a text read that way
    // would gain breaks it never had.
    QTest::newRow("separators are no line breaks") << "a\u2028b\u2029c\ufdd0\ufdd1\n"
                                                   << "a\u2028b\u2029c\ufdd0\ufdd1\r\n";
    QTest::newRow("no line break") << "𠮷　a"
                                   << "𠮷　a";
}

void QtClipboardTest::clipboardTextComesBackWithCrLf() {
    QFETCH(QString, desktop);
    QFETCH(QString, program);
    QApplication::clipboard()->setText(desktop);
    QCOMPARE(QtClipboard().text(), program);
    // The area holds exactly that form, so the equality test of "クリップボード" can hold.
    TextArea area;
    area.setText(desktop);
    QCOMPARE(area.text(), program);
}

void QtClipboardTest::everyPasteKeepsALeadingFeff_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("path");
    // The bytes as X11 hands them over: text/plain decoded by Qt, the charset form as sent.
    for (const char* format : {"text/plain", "text/plain;charset=utf-8"}) {
        // Two formats times three ways to paste give six rows; the path is also the name of the
        // menu item or button.
        for (const char* path : {"Ctrl+V", "mn_edit_paste", "Command3"}) {
            QTest::addRow("%s, %s", format, path)
                << QString::fromLatin1(format) << QString::fromLatin1(path);
        }
    }
}

void QtClipboardTest::everyPasteKeepsALeadingFeff() {
    QFETCH(QString, format);
    QFETCH(QString, path);
    QVERIFY(startWithTheDesktopClipboard());
    auto* data = new QMimeData;
    // EF BB BF is U+FEFF in UTF-8. The literal is split because the hex escape would otherwise
    // take the letters a and b as further digits.
    data->setData(format, QByteArrayLiteral("\xEF\xBB\xBF"
                                            "ab\nc"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    TextArea& area = form_->RichTextBox1();
    if (path == QLatin1String("Ctrl+V")) {
        area.setFocus();
        QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
    } else if (path == QLatin1String("Command3")) {
        testing::button(*form_, path).click(); // the text area is empty: nothing to ask
    } else {
        QVERIFY(choose(path));
    }
    QCOMPARE(area.text(), QStringLiteral("\ufeffab\r\nc"));
}

QTEST_MAIN(QtClipboardTest)
#include "qt_clipboard_test.moc"
