/*
 * Measures what a TextView repaints for its caret. An event filter on the viewport adds up the
 * regions of its paint events, and each test compares that sum with the view's cursorRect(). The
 * recorder has to go on after the view has settled, since earlier paints would count too. A short
 * blink time is set for the whole run and put back at the end.
 */
#include "platform/text_view/text_view.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>

using harunami::TextView;

namespace {

// Collects what a widget is asked to paint.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;

protected:
    // Returning false lets the event go on to the widget, so it still paints as usual while being
    // watched.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

QString shortLines(int count) {
    QString text;
    for (int line = 0; line < count; ++line) {
        text += QStringLiteral("第%1行の文。\n").arg(line);
    }
    return text;
}

QString longParagraph() {
    QString text;
    while (text.size() < 20000) {
        text += QStringLiteral("\u3000彼女は窓の外を見ていた。𠮷野の駅で去年の手紙を思い出した。");
    }
    return text;
}

} // namespace

class CaretBlinkTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void blinkRedrawsTheCaretAlone_data();
    void blinkRedrawsTheCaretAlone();
    void caretMoveRedrawsItsTwoPlaces();

private:
    // The blink time found at the start; the style hints belong to the whole application, so it
    // has to be restored.
    int flashTime_ = 0;
};

void CaretBlinkTest::initTestCase() {
    // A fast blink, so that a few blinks pass in a short wait.
    flashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(40);
}

void CaretBlinkTest::cleanupTestCase() {
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
}

void CaretBlinkTest::blinkRedrawsTheCaretAlone_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    // After the caret is placed, the view scrolled to this line, or to the caret's line less
    // `linesAboveCaret`; -1 leaves it where the caret put it.
    QTest::addColumn<int>("scrolledTo");
    QTest::addColumn<int>("linesAboveCaret");
    QTest::addColumn<QString>("composition");
    const QString lines = shortLines(3000);
    const QString paragraph = longParagraph();
    QTest::newRow("the caret at the start") << lines << 0 << -1 << -1 << QString();
    QTest::newRow("the caret on the last line, in view")
        << lines << int(lines.size()) << -1 << -1 << QString();
    QTest::newRow("the caret in a long paragraph's middle")
        << paragraph << 10000 << -1 << -1 << QString();
    QTest::newRow("the caret in a composition")
        << paragraph << 10000 << -1 << -1 << QStringLiteral("にほんご");
    QTest::newRow("the caret on the line partly shown at the bottom")
        << lines << 400 << -1 << 18 << QString();
    QTest::newRow("the caret below the view") << lines << int(lines.size()) << 0 << -1 << QString();
    QTest::newRow("the caret far below in a long paragraph")
        << paragraph << int(paragraph.size()) << 0 << -1 << QString();
    QTest::newRow("the caret above the view") << lines << 0 << 2000 << -1 << QString();
}

void CaretBlinkTest::blinkRedrawsTheCaretAlone() {
    // A blink draws the caret's place again and nothing else, and nothing at all for a caret the
    // view does not show.
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, scrolledTo);
    QFETCH(int, linesAboveCaret);
    QFETCH(QString, composition);
    TextView view;
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(10.5);
    view.setFont(font);
    view.resize(400, 303);
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    view.setPlainText(text);
    QApplication::processEvents(); // shown at its size before the caret moves
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(caret);
    view.setTextCursor(cursor);
    if (!composition.isEmpty()) {
        QInputMethodEvent event(composition, {});
        QApplication::sendEvent(&view, &event);
    }
    if (scrolledTo >= 0) {
        view.verticalScrollBar()->setValue(scrolledTo);
    } else if (linesAboveCaret >= 0) {
        const QRect caretLine = view.cursorRect();
        // The caret's top is relative to the viewport, so its row there plus the scroll position
        // gives its line in the document. The whole-number division drops any part of a row, such
        // as a margin at the top.
        const int lines = caretLine.top() / caretLine.height() + view.verticalScrollBar()->value();
        view.verticalScrollBar()->setValue(lines - linesAboveCaret);
    }
    QApplication::processEvents();
    // Painted at once, before the recorder is attached, so that no update left over from the
    // set-up is taken for a blink.
    view.viewport()->repaint();

    PaintRecorder recorder(*view.viewport());
    QTest::qWait(100);
    // Cut to the viewport: a caret scrolled out of view leaves an empty rectangle, which picks the
    // branch where nothing may be painted.
    const QRect shown = view.cursorRect() & view.viewport()->rect();
    if (shown.isEmpty()) {
        QVERIFY2(recorder.painted.isEmpty(), "a caret out of view made the view paint");
    } else {
        QVERIFY2(!recorder.painted.isEmpty(), "the caret did not blink");
        // Nothing of the caret may be left once the painted region is taken away, so all of it was
        // redrawn. The bounds then limit the excess: up to 4 pixels more in width, none in height.
        QVERIFY((QRegion(shown) - recorder.painted).isEmpty());
        QVERIFY(recorder.painted.boundingRect().width() <= shown.width() + 4);
        QCOMPARE(recorder.painted.boundingRect().height(), shown.height());
    }
}

void CaretBlinkTest::caretMoveRedrawsItsTwoPlaces() {
    // As in Qt's editor, a caret that moves without a selection draws its old and its new place
    // again, not the whole view.
    TextView view;
    view.resize(400, 303);
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    view.setPlainText(shortLines(50));
    QApplication::processEvents();
    const QRect before = view.cursorRect();
    PaintRecorder recorder(*view.viewport());
    QTest::keyClick(&view, Qt::Key_Down);
    QApplication::processEvents();
    const QRect after = view.cursorRect();
    // The two places must not overlap, or redrawing one could pass for redrawing both.
    QVERIFY(after.top() > before.bottom());
    QVERIFY((QRegion(before) + after - recorder.painted).isEmpty());
    // The reverse check: apart from 2 pixels to either side of each place, nothing else was
    // painted.
    QVERIFY(
        (recorder.painted - before.adjusted(-2, 0, 2, 0) - after.adjusted(-2, 0, 2, 0)).isEmpty());
}

QTEST_MAIN(CaretBlinkTest)
#include "caret_blink_test.moc"
