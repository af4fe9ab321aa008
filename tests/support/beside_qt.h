#pragma once

#include "platform/text_view/text_view.h"
#include "tests/support/typing.h"

#include <algorithm>

#include <QApplication>
#include <QDebug>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

namespace harunami::testing {

// The font of the suites beside Qt: IPAPGothic 10.5 pt, lines 16 px high from y = 4.
inline QFont besideQtFont() {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(10.5);
    return font;
}

// `count` short lines of Japanese: 行 0 の文, 行 1 の文, …
inline QString shortLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines << QStringLiteral("行 %1 の文").arg(i);
    }
    return lines.join(QLatin1Char('\n'));
}

// The document position of the first character on Qt's editor's top line.
inline int firstCharacterShown(const QPlainTextEdit& qt) {
    const QTextDocument* document = qt.document();
    const int top = qt.verticalScrollBar()->value();
    const QTextBlock block = document->findBlockByLineNumber(top);
    document->documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineAt(top - block.firstLineNumber());
    return block.position() + (line.isValid() ? line.textStart() : 0);
}

// Through a resize or a font change the view keeps the first character it shows on its top
// line, scrolled by whole pixels, where Qt's editor keeps the top line's index: this brings Qt's
// editor to the line that holds `position`, as far as its scroll bar reaches, by whole pixels
// (as Qt's editor scrolls when it draws nothing), for the rest to be compared. Where the editor
// is on that line already, the view is too, with the editor's part of a pixel.
inline void bringToTheTop(QPlainTextEdit& qt, int position) {
    const QTextBlock block = qt.document()->findBlock(position);
    qt.document()->documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    const int number = block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
    QScrollBar* bar = qt.verticalScrollBar();
    if (bar->value() == std::min(number, bar->maximum())) {
        return; // the editor ends on that line itself, and the view ends as it does
    }
    qt.viewport()->setUpdatesEnabled(false);
    // Through another line first, so that the editor takes the top line anew.
    bar->setValue(number < bar->maximum() ? number + 1 : number - 1);
    bar->setValue(number);
    qt.viewport()->setUpdatesEnabled(true);
}

// The text view beside Qt's own plain-text editor, the same font, size and text, driven by the
// same events one step at a time, so that each step's caret, selection, text and scrolling can
// be compared with Qt's. Nothing is laid out between steps beyond what painting lays out.
class BesideQt {
public:
    BesideQt(const QFont& font, const QSize& size, const QString& text) {
        for (QAbstractScrollArea* widget : both()) {
            widget->setFont(font);
            widget->resize(size);
            widget->show();
        }
        view_.setPlainText(text);
        qt_.setPlainText(text);
        settle();
    }

    TextView& view() { return view_; }
    QPlainTextEdit& qt() { return qt_; }
    QList<QAbstractScrollArea*> both() { return {&view_, &qt_}; }

    // Runs one step of a script on both: "click x,y", "press x,y", "move x,y", "release x,y",
    // "dclick x,y" (a double click as Qt delivers it: press, release, press, double click,
    // release), "middle x,y", "wait" (past the double-click interval), "key K" with K as
    // QKeySequence reads it ("Shift+PgDown"), "type T", "compose T" (an input method's
    // composition), "wheel N modifiers" (N notches down, modifiers as "Shift" or "Ctrl"),
    // "place N" (the caret put at N), "bar down" or "bar up" (a click beside the scroll bar's
    // handle), "resize W,H" (the widget's new size). "shift" after a point holds Shift down.
    void run(const QString& step) {
        if (step == QLatin1String("wait")) {
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
            return;
        }
        for (QAbstractScrollArea* widget : both()) {
            runOn(widget, step);
        }
        settle();
    }

    // The same step on one of the two, `view()` or `qt()`.
    void runOn(QAbstractScrollArea* widget, const QString& step) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString rest = step.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("key")) {
            const QKeyCombination key = QKeySequence::fromString(rest)[0];
            QTest::keyClick(widget, key.key(), key.keyboardModifiers());
        } else if (verb == QLatin1String("type")) {
            typeText(widget, rest);
        } else if (verb == QLatin1String("compose")) {
            QInputMethodEvent event(rest, {});
            QApplication::sendEvent(widget, &event);
        } else if (verb == QLatin1String("place")) {
            QTextCursor cursor = textCursorOf(widget);
            cursor.setPosition(rest.toInt());
            setTextCursorOf(widget, cursor);
        } else if (verb == QLatin1String("bar")) {
            widget->verticalScrollBar()->triggerAction(rest == QLatin1String("up")
                                                           ? QAbstractSlider::SliderPageStepSub
                                                           : QAbstractSlider::SliderPageStepAdd);
        } else if (verb == QLatin1String("resize")) {
            widget->resize(rest.section(QLatin1Char(','), 0, 0).toInt(),
                           rest.section(QLatin1Char(','), 1, 1).toInt());
        } else if (verb == QLatin1String("wheel")) {
            wheel(widget, rest.section(QLatin1Char(' '), 0, 0).toInt(),
                  modifiersOf(rest.section(QLatin1Char(' '), 1)));
        } else {
            mouse(widget, verb, rest);
        }
        widget->viewport()->repaint();
    }

    // Painted as on screen, so that whatever a paint keeps or computes takes part.
    void settle() {
        for (QAbstractScrollArea* widget : both()) {
            widget->viewport()->repaint();
        }
        QApplication::processEvents();
    }

private:
    QTextCursor textCursorOf(QAbstractScrollArea* widget) const {
        return widget == &view_ ? view_.textCursor() : qt_.textCursor();
    }
    void setTextCursorOf(QAbstractScrollArea* widget, const QTextCursor& cursor) {
        if (widget == &view_) {
            view_.setTextCursor(cursor);
        } else {
            qt_.setTextCursor(cursor);
        }
    }

    static Qt::KeyboardModifiers modifiersOf(const QString& names) {
        Qt::KeyboardModifiers modifiers;
        if (names.contains(QLatin1String("Shift"), Qt::CaseInsensitive)) {
            modifiers |= Qt::ShiftModifier;
        }
        if (names.contains(QLatin1String("Ctrl"), Qt::CaseInsensitive)) {
            modifiers |= Qt::ControlModifier;
        }
        return modifiers;
    }

    static void wheel(QAbstractScrollArea* widget, int notches, Qt::KeyboardModifiers modifiers) {
        const QPointF at(widget->viewport()->width() / 2, widget->viewport()->height() / 2);
        QWheelEvent event(at, widget->viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, -120 * notches), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(widget->viewport(), &event);
    }

    static void mouse(QAbstractScrollArea* widget, const QString& verb, const QString& where) {
        const QStringList words = where.split(QLatin1Char(' '));
        const QStringList xy = words.value(0).split(QLatin1Char(','));
        const QPointF point(xy.value(0).toDouble(), xy.value(1).toDouble());
        const Qt::KeyboardModifiers modifiers = modifiersOf(words.value(1));
        QWidget* target = widget->viewport();
        const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, point, target->mapToGlobal(point), button, held, modifiers);
            QApplication::sendEvent(target, &event);
        };
        const auto click = [&](Qt::MouseButton button) {
            send(QEvent::MouseButtonPress, button, button);
            send(QEvent::MouseButtonRelease, button, Qt::NoButton);
        };
        if (verb == QLatin1String("click")) {
            click(Qt::LeftButton);
        } else if (verb == QLatin1String("middle")) {
            click(Qt::MiddleButton);
        } else if (verb == QLatin1String("press")) {
            send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        } else if (verb == QLatin1String("move")) {
            send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
        } else if (verb == QLatin1String("release")) {
            send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        } else if (verb == QLatin1String("dclick")) {
            click(Qt::LeftButton);
            send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        } else {
            qFatal("unknown step %s", qPrintable(verb));
        }
    }

    TextView view_;
    QPlainTextEdit qt_;
};

// What the writer sees of the two after a step, where it differs: the text, the caret and
// selection, where the caret is drawn and how far the view is scrolled. Empty when the same.
inline QString differenceFromQt(BesideQt& sides) {
    QStringList differences;
    const auto compare = [&](const char* what, const auto& view, const auto& qt) {
        if (!(view == qt)) {
            QDebug(&differences.emplace_back()) << what << "view" << view << "Qt" << qt;
        }
    };
    const TextView& view = sides.view();
    const QPlainTextEdit& qt = sides.qt();
    compare("text", view.toPlainText(), qt.toPlainText());
    compare("anchor", view.textCursor().anchor(), qt.textCursor().anchor());
    compare("position", view.textCursor().position(), qt.textCursor().position());
    compare("caret", view.cursorRect(), qt.cursorRect());
    compare("scrolled", view.verticalScrollBar()->value(), qt.verticalScrollBar()->value());
    return differences.join(QLatin1String("; "));
}

// Runs `steps` on both, comparing after each.
#define RUN_BESIDE_QT(sides, steps)                                                                \
    do {                                                                                           \
        for (const QString& step : (steps)) {                                                      \
            (sides).run(step);                                                                     \
            const QString difference = harunami::testing::differenceFromQt(sides);                 \
            QVERIFY2(difference.isEmpty(), qPrintable(step + QLatin1String(": ") + difference));   \
        }                                                                                          \
    } while (false)

} // namespace harunami::testing
