/*
 * Plays clicks, drags and multiple clicks on the text view and on Qt's editor and compares the
 * two. The table of steps covers what gets selected and where the caret lands. Two further tests
 * compare speed: a helper drags in one widget, waits for it to scroll and reads the interval of
 * its running timer, first for Qt's editor and then for the view. The value from Qt's editor is
 * the expected one, so no interval is written down here.
 */
#include "tests/support/beside_qt.h"

#include <QAbstractEventDispatcher>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>

using harunami::testing::BesideQt;
using harunami::testing::besideQtFont;
using harunami::testing::shortLines;

namespace {

// Lines 16 px high from y = 4: "alpha" from x 4, "beta" 44–73, "gamma" 77–123, "delta" 128–165.
const QString kWords = QStringLiteral("alpha beta gamma delta\nsecond paragraph here\nthird one");

// Drags from inside `widget` to `beyond` pixels past its bottom (above its top when negative)
// and holds the pointer there until the view has scrolled: the autoscroll timer's interval then,
// -1 when it did not scroll.
int autoScrollInterval(QAbstractScrollArea& widget, int beyond) {
    widget.clearFocus(); // no caret blink among the widget's timers
    QWidget* viewport = widget.viewport();
    // `held` is the state after the event, as in Qt's own mouse events: the left button for the
    // press and the move, none for the release. The event goes to the viewport, which is where a
    // scroll area gets its mouse input.
    const auto send = [viewport](QEvent::Type type, const QPoint& point, Qt::MouseButton button,
                                 Qt::MouseButtons held) {
        QMouseEvent event(type, point, viewport->mapToGlobal(point), button, held, {});
        QApplication::sendEvent(viewport, &event);
    };
    // Starting halfway leaves room to scroll both ways, for a drag above the top as well as one
    // below the bottom.
    widget.verticalScrollBar()->setValue(widget.verticalScrollBar()->maximum() / 2);
    const int start = widget.verticalScrollBar()->value();
    send(QEvent::MouseButtonPress, QPoint(20, viewport->height() / 2), Qt::LeftButton,
         Qt::LeftButton);
    const QPoint outside(20, beyond > 0 ? viewport->height() + beyond : beyond);
    // An event sent by hand does not move the real pointer. Code that asks QCursor::pos() while
    // the timer runs would otherwise find it somewhere else and scroll at another pace or not at
    // all.
    QCursor::setPos(viewport->mapToGlobal(outside));
    send(QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
    int interval = -1;
    // The wait runs the event loop, so the timer can fire; if it times out, the interval stays -1.
    if (QTest::qWaitFor([&] { return widget.verticalScrollBar()->value() != start; })) {
        const QList<QAbstractEventDispatcher::TimerInfo> timers =
            QAbstractEventDispatcher::instance()->registeredTimers(&widget);
        // With more than one timer on the widget there is no telling which one scrolls, so that
        // counts as -1 too. This is why the focus is cleared first.
        interval = timers.size() == 1 ? timers.first().interval : -1;
    }
    // The timer is read while the button is still held; only then does the release end the drag.
    send(QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
    return interval;
}

// Drags a text over `widget` to `y` in its viewport and holds it there until the view has
// scrolled: the autoscroll timer's interval then, -1 when it did not scroll.
int dragOverInterval(QAbstractScrollArea& widget, int y) {
    widget.clearFocus();
    QWidget* viewport = widget.viewport();
    widget.verticalScrollBar()->setValue(widget.verticalScrollBar()->maximum() / 2);
    const int start = widget.verticalScrollBar()->value();
    // The drag events only point to this data and do not own it, so it has to outlive them all,
    // the leave event's handling included.
    QMimeData text;
    text.setText(QStringLiteral("窓"));
    const QPoint point(40, y);
    QDragEnterEvent enter(point, Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    int interval = -1;
    if (QTest::qWaitFor([&] { return widget.verticalScrollBar()->value() != start; })) {
        const QList<QAbstractEventDispatcher::TimerInfo> timers =
            QAbstractEventDispatcher::instance()->registeredTimers(&widget);
        interval = timers.size() == 1 ? timers.first().interval : -1;
    }
    // Leaving ends the drag without a drop, so the dragged text is not inserted.
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport, &leave);
    return interval;
}

} // namespace

// Clicks, drags and multiple clicks in the text view, step by step beside Qt's editor.
class TextViewMouseTest : public QObject {
    Q_OBJECT
private slots:
    void mouseAsInQt_data();
    void mouseAsInQt();
    void dragOutsideScrollsAtQtsPace_data();
    void dragOutsideScrollsAtQtsPace();
    void dragAndDropNearAnEdgeScrollsAtQtsPace_data();
    void dragAndDropNearAnEdgeScrollsAtQtsPace();
};

void TextViewMouseTest::mouseAsInQt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("steps");
    const QSize size(400, 300);
    const QString twoLines = QStringLiteral("日本語の文章です。\n二行目");
    QTest::newRow("click below the text: its end")
        << twoLines << size << QStringList{"click 30,200", "click 300,60"};
    QTest::newRow("click in the top margin: the start")
        << twoLines << size << QStringList{"click 60,30", "click 60,1", "click 200,2"};
    // The click after each double click is at most 1 px away and comes at once, which makes it the
    // third. At y 44 it falls on the last paragraph, which has no break after it.
    QTest::newRow("triple click: the paragraph with its break")
        << kWords << size
        << QStringList{"dclick 50,12", "click 51,12", "dclick 60,44", "click 60,44"};
    QTest::newRow("click after the triple-click time: the caret")
        << kWords << size << QStringList{"dclick 50,12", "wait", "click 51,12"};
    QTest::newRow("click too far for a triple click: the caret")
        << kWords << size << QStringList{"dclick 50,12", "click 90,12"};
    // The move of 2 px stays under Qt's default drag distance of 10 px, so no real drag begins,
    // which would run an event loop of its own.
    QTest::newRow("press on a word double-clicked earlier: a drag may start")
        << kWords << size
        << QStringList{"dclick 50,12", "wait", "press 55,12", "move 57,12", "release 57,12"};
    // From "beta" the pointer goes to "gamma" (x 90), "delta" (150), the left half of "delta"
    // (135), back past the start to "alpha" (10) and down to the second line (y 28).
    QTest::newRow("double-click drag: by words")
        << kWords << size
        << QStringList{"dclick 50,12", "move 90,12", "move 150,12",  "move 135,12",
                       "move 10,12",   "move 10,28", "release 10,28"};
    QTest::newRow("double-click, shift-click: by words")
        << kWords << size << QStringList{"dclick 50,12", "click 140,12 shift"};
    QTest::newRow("triple-click drag: by paragraphs")
        << kWords << size
        << QStringList{"dclick 90,28", "press 90,28",   "move 30,44",       "move 20,6",
                       "move 90,30",   "release 90,30", "click 40,44 shift"};
    QTest::newRow("double-click drag across wrapped lines: by words")
        << QStringLiteral("the window was open and a letter lay on the desk. ").repeated(40)
        << QSize(300, 250)
        << QStringList{"dclick 60,28", "move 100,60",    "move 200,92",       "move 30,10",
                       "move 150,28",  "release 150,28", "click 90,120 shift"};
    QTest::newRow("drag onto the partly shown bottom line: no scrolling")
        << shortLines(40) << QSize(300, 250)
        << QStringList{"press 20,10", "move 30,245", "release 30,245"};
    QTest::newRow("clicks beside the scroll bar's handle: pages")
        << shortLines(60) << QSize(300, 250)
        << QStringList{"place 100", "bar down", "bar down", "click 40,100", "bar up",
                       "bar down",  "bar down", "bar down", "bar up"};
    // The letter typed last shows where the caret went and that the composition no longer takes
    // part.
    QTest::newRow("click away from a composition: it ends")
        << twoLines << size << QStringList{"place 3", "compose にほんご", "click 150,12", "type x"};
    QTest::newRow("double click away from a composition: it ends")
        << kWords << size << QStringList{"place 3", "compose にほんご", "dclick 150,28", "type x"};
}

void TextViewMouseTest::mouseAsInQt() {
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(QStringList, steps);
    BesideQt sides(besideQtFont(), size, text);
    RUN_BESIDE_QT(sides, steps);
}

void TextViewMouseTest::dragOutsideScrollsAtQtsPace_data() {
    QTest::addColumn<int>("beyond");
    // Positive values lie below the viewport, negative ones above it. Zero would not do: it gives
    // y 0, which is still inside.
    for (const int beyond : {3, 10, 30, 60, 100, -5, -40}) {
        QTest::addRow("%d px", beyond) << beyond;
    }
}

void TextViewMouseTest::dragOutsideScrollsAtQtsPace() {
    QFETCH(int, beyond);
    BesideQt sides(besideQtFont(), QSize(300, 200), shortLines(300));
    const int qt = autoScrollInterval(sides.qt(), beyond);
    // When neither widget scrolls, both intervals are -1 and would compare equal, so Qt's editor
    // must be seen to scroll first.
    QVERIFY(qt >= 0); // 0 when far out: a step at every turn of the event loop
    QCOMPARE(autoScrollInterval(sides.view(), beyond), qt);
}

void TextViewMouseTest::dragAndDropNearAnEdgeScrollsAtQtsPace_data() {
    QTest::addColumn<int>("fromBottom"); // negative: from the top
    for (const int fromBottom : {2, 10, 19, -3, -15}) {
        QTest::addRow("%d px", fromBottom) << fromBottom;
    }
}

void TextViewMouseTest::dragAndDropNearAnEdgeScrollsAtQtsPace() {
    QFETCH(int, fromBottom);
    BesideQt sides(besideQtFont(), QSize(300, 200), shortLines(300));
    // The point stays inside the viewport here: with a height of 200, 19 gives y 181 and -15 gives
    // y 15. The height is taken from each widget in turn, so the distance to the edge is the same
    // in both.
    const auto y = [fromBottom](QAbstractScrollArea& widget) {
        return fromBottom > 0 ? widget.viewport()->height() - fromBottom : -fromBottom;
    };
    const int qt = dragOverInterval(sides.qt(), y(sides.qt()));
    QVERIFY(qt >= 0);
    QCOMPARE(dragOverInterval(sides.view(), y(sides.view())), qt);
}

QTEST_MAIN(TextViewMouseTest)
#include "text_view_mouse_test.moc"
