#include "main_window/text_area/text_area.h"
#include "platform/text_view/text_view.h"
#include "tests/support/beside_qt.h"
#include "tests/support/typing.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>

using harunami::TextArea;

namespace {

const QString kPasted = QStringLiteral("窓の外の");

// One paragraph of Japanese prose, long enough to keep its layout data: kanji and kana with
// 、。「」 (which may not start or end a line), a full-width space and a character beyond
// U+FFFF; `spaced` adds Latin words and figures set off by half-width spaces.
QString longParagraph(bool spaced, int length = 12000) {
    const QString passage =
        spaced ? QStringLiteral("\u3000彼女は窓の外を見ていた。「 Wi-Fi が切れた」と言って、 PDF "
                                "の 3 ページ目を閉じた。𠮷野の駅で 2024 年の手紙を思い出した。")
               : QStringLiteral("\u3000彼女は窓の外を見ていた。「電波が切れた」と言って、"
                                "書類の三枚目を閉じた。𠮷野の駅で去年の手紙を思い出した。");
    QString text;
    while (text.size() < length) {
        text += passage;
    }
    return text;
}

// Every line start of every paragraph, as document positions, each paragraph laid out first.
QList<int> lineStarts(const QPlainTextEdit& edit) {
    QList<int> starts;
    const QTextDocument* document = edit.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        document->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            starts.append(block.position() + layout->lineAt(i).textStart());
        }
    }
    return starts;
}

QList<int> lineStarts(const QList<harunami::TextLine>& lines) {
    QList<int> starts;
    for (const harunami::TextLine& line : lines) {
        starts.append(line.start);
    }
    return starts;
}

QList<int> lineStarts(const TextArea& area) {
    return lineStarts(area.allLines());
}

// The text area beside Qt's own plain-text editor: the same font, size and text, edited by the
// same keys, so that every line break, caret and selection can be compared with Qt's.
class SideBySide {
public:
    SideBySide(const QFont& font, int width, const QString& text) {
        for (QWidget* widget : both()) {
            widget->setFont(font);
            widget->resize(width, 300);
            widget->show();
        }
        area_.setPlainText(text);
        qt_.setPlainText(text);
        QApplication::processEvents();
    }

    TextArea& area() { return area_; }
    QPlainTextEdit& qt() { return qt_; }

    void place(int position, int anchor = -1) {
        const auto placed = [&](QTextCursor cursor) {
            cursor.setPosition(anchor < 0 ? position : anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            return cursor;
        };
        area_.setTextCursor(placed(area_.textCursor()));
        qt_.setTextCursor(placed(qt_.textCursor()));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (QWidget* widget : both()) {
            QTest::keyClick(widget, key, modifiers);
        }
        settle();
    }
    void type(const QString& text) {
        for (QWidget* widget : both()) {
            harunami::testing::typeText(widget, text);
        }
        settle();
    }
    // What an input method sends: a composition shown at the caret, or a committed text.
    void compose(const QString& preedit, const QString& commit = QString()) {
        for (QWidget* widget : both()) {
            QInputMethodEvent event(preedit, {});
            event.setCommitString(commit);
            QApplication::sendEvent(widget, &event);
        }
        settle();
    }
    // A resize and a font change keep the first character shown at the top of the view;
    // Qt's editor is brought there.
    void setWidth(int width) {
        keepingTheTop([&](QWidget* widget) { widget->resize(width, widget->height()); });
    }
    void setFont(const QFont& font) {
        keepingTheTop([&](QWidget* widget) { widget->setFont(font); });
    }
    // Painted as on screen, so that whatever a paint keeps or computes takes part.
    void settle() {
        area_.viewport()->repaint();
        qt_.viewport()->repaint();
        QApplication::processEvents();
    }

private:
    QList<QWidget*> both() { return {&area_, &qt_}; }
    template <typename Change> void keepingTheTop(Change&& change) {
        const int first = harunami::testing::firstCharacterShown(qt_);
        for (QWidget* widget : both()) {
            change(widget);
        }
        QApplication::processEvents();
        harunami::testing::bringToTheTop(qt_, first);
        settle();
    }

    TextArea area_;
    QPlainTextEdit qt_;
};

// The text view beside Qt's plain-text editor, each left as real use leaves it: nothing is laid
// out for the comparison that the steps themselves would not have laid out.
class ViewBeside : public harunami::testing::BesideQt {
public:
    using BesideQt::BesideQt;

    void place(int position) { run(QStringLiteral("place %1").arg(position)); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (QAbstractScrollArea* widget : both()) {
            QTest::keyClick(widget, key, modifiers);
        }
        settle();
    }
    void click(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (QAbstractScrollArea* widget : both()) {
            QTest::mouseClick(widget->viewport(), Qt::LeftButton, modifiers, point);
        }
        settle();
    }
    // The line Qt's editor lays `position` out on, as a document range.
    harunami::TextLine qtLineAt(int position) {
        const QTextBlock block = qt().document()->findBlock(position);
        qt().document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
        return {block.position() + line.textStart(), line.textLength()};
    }
    bool drawnAlike() {
        return view().viewport()->grab().toImage() == qt().viewport()->grab().toImage();
    }
};

// Checks what the writer sees of the two: the same viewport, line breaks and caret.
#define COMPARE_WITH_QT(sides)                                                                     \
    do {                                                                                           \
        QCOMPARE((sides).area().viewport()->width(), (sides).qt().viewport()->width());            \
        QCOMPARE(lineStarts((sides).area()), lineStarts((sides).qt()));                            \
        QCOMPARE((sides).area().textCursor().anchor(), (sides).qt().textCursor().anchor());        \
        QCOMPARE((sides).area().textCursor().position(), (sides).qt().textCursor().position());    \
        QCOMPARE((sides).area().cursorRect(), (sides).qt().cursorRect());                          \
    } while (false)

// Where the input method's candidate window goes, as the widget tells the input method.
QRect candidatesPlace(const QWidget& widget) {
    return widget.inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

// Where the top line of the view starts, as a click at the top finds it.
int topLineStart(const TextArea& area) {
    return area.lineAt(area.cursorForPosition(QPoint(0, 1)).position()).start;
}

QFont fontOf(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

} // namespace

class LongParagraphTest : public QObject {
    Q_OBJECT
private slots:
    void aPositionPastTheEndIsOnTheLastLine_data();
    void aPositionPastTheEndIsOnTheLastLine();
    void wrapsWhereQtWraps_data();
    void wrapsWhereQtWraps();
    void caretFollowsEnterSplittingALongParagraph();
    void selectionSurvivesARewrap();
    void compositionWrapsAndPlacesTheCandidatesLikeQt();
    void screenReaderReadsTheLinesQtReads();
    void pasteIntoALongParagraphIsUndoneWhole();
    void keysMoveAndEditAsInQt_data();
    void keysMoveAndEditAsInQt();
    void typingIsUndoneInTheStepsQtTakes();
    void editsJoinTheStepsQtJoins_data();
    void editsJoinTheStepsQtJoins();
    void clicksLandWhereQtPutsTheCaret();
    void fontChangeRewrapsAsQtDoes();
    void aResizeKeepsTheFirstCharacterShownAtTheTop_data();
    void aResizeKeepsTheFirstCharacterShownAtTheTop();
    void aParagraphEditedOutOfViewAfterARewrapWrapsItsNewText_data();
    void aParagraphEditedOutOfViewAfterARewrapWrapsItsNewText();
    void idleWrappingEndsWithQtsLines_data();
    void idleWrappingEndsWithQtsLines();
    void jumpsFarIntoAParagraphEndWithQtsLines_data();
    void jumpsFarIntoAParagraphEndWithQtsLines();
    void provisionalLinesTakeEditsAndBecomeQts_data();
    void provisionalLinesTakeEditsAndBecomeQts();
    void provisionalLinesRunOnUpTheView_data();
    void provisionalLinesRunOnUpTheView();
    void randomEditsWrapAsQtDoes_data();
    void randomEditsWrapAsQtDoes();
    void drawsWhatQtDraws_data();
    void drawsWhatQtDraws();
    void stretchesWrapAsTheWholeParagraph_data();
    void stretchesWrapAsTheWholeParagraph();
    void linesAreDrawnAsQtDrawsThem_data();
    void linesAreDrawnAsQtDrawsThem();
    void scrollsAsQtScrolls_data();
    void scrollsAsQtScrolls();
    void editsInAPartlyWrappedParagraphWrapAsQtDoes_data();
    void editsInAPartlyWrappedParagraphWrapAsQtDoes();
};

void LongParagraphTest::wrapsWhereQtWraps_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("spaced");
    const QList<QPair<const char*, QFont>> fonts = {
        {"IPA P gothic 9 pt", fontOf(QStringLiteral("IPAPGothic"), 9)},
        {"Noto Sans CJK 12 pt", fontOf(QStringLiteral("Noto Sans CJK JP"), 12)},
        {"Noto Serif CJK 10.5 pt", fontOf(QStringLiteral("Noto Serif CJK JP"), 10.5)},
    };
    for (const auto& [name, font] : fonts) {
        for (const int width : {157, 420, 801}) {
            for (const bool spaced : {false, true}) {
                QTest::addRow("%s, %d px, %s", name, width, spaced ? "spaces" : "no spaces")
                    << font << width << spaced;
            }
        }
    }
}

void LongParagraphTest::wrapsWhereQtWraps() {
    QFETCH(QFont, font);
    QFETCH(int, width);
    QFETCH(bool, spaced);
    const QString text = longParagraph(spaced);
    SideBySide sides(font, width, text);
    COMPARE_WITH_QT(sides);

    // Edits in the middle, near the start and near the end, each rewrapping the paragraph
    // from where it changed; the line starts kept from the edit before must not show through.
    sides.place(int(text.size() / 2));
    sides.type(QStringLiteral("あ"));
    COMPARE_WITH_QT(sides);
    sides.place(7);
    sides.press(Qt::Key_Backspace);
    COMPARE_WITH_QT(sides);
    sides.place(int(text.size()) - 40);
    sides.type(QStringLiteral(" OK 𩸽の"));
    COMPARE_WITH_QT(sides);
    sides.setWidth(width + 13);
    COMPARE_WITH_QT(sides);
}

void LongParagraphTest::caretFollowsEnterSplittingALongParagraph() {
    const QString text = longParagraph(true);
    SideBySide sides(fontOf(QStringLiteral("IPAPGothic"), 9), 400, text);
    const int middle = int(text.size() / 2);
    sides.place(middle);
    sides.press(Qt::Key_Return);
    COMPARE_WITH_QT(sides);
    TextArea& area = sides.area();
    QCOMPARE(area.document()->blockCount(), 2);
    // The caret opens the second paragraph, in view, after the line break's two units.
    QCOMPARE(area.textCursor().block().blockNumber(), 1);
    QCOMPARE(area.textCursor().positionInBlock(), 0);
    QVERIFY(area.viewport()->rect().contains(area.cursorRect()));
    QCOMPARE(area.selectionStart(), middle + 2);
    sides.type(QStringLiteral("x"));
    QCOMPARE(area.text(), text.left(middle) + QStringLiteral("\r\nx") + text.mid(middle));
    COMPARE_WITH_QT(sides);
}

void LongParagraphTest::selectionSurvivesARewrap() {
    const QString text = longParagraph(false);
    SideBySide sides(fontOf(QStringLiteral("Noto Sans CJK JP"), 12), 600, text);
    // From inside the third line to inside the eleventh, dragged upwards.
    const QList<int> starts = lineStarts(sides.area());
    const int from = starts.at(2) + 3;
    const int to = starts.at(10) + 5;
    sides.place(from, to);
    const QString selected = text.mid(from, to - from);
    QCOMPARE(sides.area().selectedText(), selected);

    sides.setWidth(451);
    QVERIFY(lineStarts(sides.area()) != starts);
    QCOMPARE(sides.area().selectedText(), selected);
    QCOMPARE(sides.area().selectionStart(), from);
    COMPARE_WITH_QT(sides);
    // Extending it by lines and to a line's end goes by the new lines.
    sides.press(Qt::Key_Up, Qt::ShiftModifier);
    COMPARE_WITH_QT(sides);
    sides.press(Qt::Key_Home, Qt::ShiftModifier);
    COMPARE_WITH_QT(sides);
    sides.press(Qt::Key_Down, Qt::ShiftModifier);
    sides.press(Qt::Key_End, Qt::ShiftModifier);
    COMPARE_WITH_QT(sides);
}

void LongParagraphTest::compositionWrapsAndPlacesTheCandidatesLikeQt() {
    const QString text = longParagraph(false);
    SideBySide sides(fontOf(QStringLiteral("IPAPGothic"), 9), 300, text);
    const int middle = int(text.size() / 2);
    sides.place(middle);
    const QList<int> startsBefore = lineStarts(sides.area());
    // The composition is wrapped with the paragraph, the candidate window goes to its caret.
    sides.compose(QStringLiteral("にほんごのぶんしょうをにゅうりょくしています"));
    QVERIFY(lineStarts(sides.area()) != startsBefore);
    COMPARE_WITH_QT(sides);
    QCOMPARE(candidatesPlace(sides.area()), candidatesPlace(sides.qt()));
    QCOMPARE(sides.area().text(), text);
    sides.compose(QString(), QStringLiteral("日本語の文章を入力しています"));
    QCOMPARE(sides.area().text(),
             text.left(middle) + QStringLiteral("日本語の文章を入力しています") + text.mid(middle));
    COMPARE_WITH_QT(sides);
    QCOMPARE(candidatesPlace(sides.area()), candidatesPlace(sides.qt()));
}

void LongParagraphTest::screenReaderReadsTheLinesQtReads() {
    const QString text = longParagraph(true);
    SideBySide sides(fontOf(QStringLiteral("Noto Sans CJK JP"), 12), 350, text);
    sides.place(int(text.size() / 3));
    sides.type(QStringLiteral("雨"));
    QAccessibleTextInterface* area =
        QAccessible::queryAccessibleInterface(&sides.area())->textInterface();
    QAccessibleTextInterface* qt =
        QAccessible::queryAccessibleInterface(&sides.qt())->textInterface();
    QVERIFY(area != nullptr && qt != nullptr);
    QCOMPARE(area->cursorPosition(), qt->cursorPosition());
    for (const int offset : {0, 95, int(text.size() / 3) + 1, int(text.size()) - 2}) {
        int areaStart = 0;
        int areaEnd = 0;
        int qtStart = 0;
        int qtEnd = 0;
        QCOMPARE(area->textAtOffset(offset, QAccessible::LineBoundary, &areaStart, &areaEnd),
                 qt->textAtOffset(offset, QAccessible::LineBoundary, &qtStart, &qtEnd));
        QCOMPARE(areaStart, qtStart);
        QCOMPARE(areaEnd, qtEnd);
        QVERIFY(areaEnd - areaStart < text.size() / 10); // one line of the wrap, not the paragraph
        // In screen coordinates, each from its own viewport's corner. Qt's editor sizes the box
        // as ours does but places it from the top of its paragraph, as if nothing were scrolled:
        // the place is compared with where Qt's editor draws its caret instead.
        QTextCursor cursor(sides.qt().document());
        cursor.setPosition(offset);
        QCOMPARE(
            area->characterRect(offset).translated(-sides.area().viewport()->mapToGlobal(QPoint())),
            QRect(sides.qt().cursorRect(cursor).topLeft(), qt->characterRect(offset).size()));
    }
}

void LongParagraphTest::pasteIntoALongParagraphIsUndoneWhole() {
    const QString text = longParagraph(true);
    SideBySide sides(fontOf(QStringLiteral("Noto Serif CJK JP"), 10.5), 500, text);
    const QList<int> startsBefore = lineStarts(sides.area());
    const int middle = int(text.size() / 2);
    sides.place(middle);
    QApplication::clipboard()->setText(kPasted);
    QSignalSpy changes(&sides.area(), &TextArea::changed);
    sides.press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(changes.count(), 1);
    const QString pasted = text.left(middle) + kPasted + text.mid(middle);
    QCOMPARE(sides.area().text(), pasted);
    COMPARE_WITH_QT(sides);

    sides.press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(sides.area().text(), text);
    QCOMPARE(lineStarts(sides.area()), startsBefore);
    COMPARE_WITH_QT(sides);
    sides.press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(sides.area().text(), pasted);
    COMPARE_WITH_QT(sides);
}

void LongParagraphTest::keysMoveAndEditAsInQt_data() {
    QTest::addColumn<QList<QKeyCombination>>("keys");
    const auto keys = [](std::initializer_list<QKeyCombination> list) {
        return QList<QKeyCombination>(list);
    };
    const auto shift = [](Qt::Key key) { return QKeyCombination(Qt::ShiftModifier, key); };
    const auto control = [](Qt::Key key) { return QKeyCombination(Qt::ControlModifier, key); };
    QTest::newRow("page down twice, then up")
        << keys({Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp});
    QTest::newRow("a page selected down, then a line up")
        << keys({shift(Qt::Key_PageDown), shift(Qt::Key_Up)});
    QTest::newRow("down along the lines, then to a line's end and start")
        << keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_End, Qt::Key_End, Qt::Key_Home});
    QTest::newRow("characters and words both ways")
        << keys({Qt::Key_Right, Qt::Key_Right, control(Qt::Key_Right), Qt::Key_Left,
                 control(Qt::Key_Left), shift(Qt::Key_Right)});
    QTest::newRow("Delete, Backspace and words deleted")
        << keys({Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Backspace, control(Qt::Key_Backspace),
                 control(Qt::Key_Delete)});
    QTest::newRow("to the end of the text and back")
        << keys({control(Qt::Key_End), Qt::Key_Up, control(Qt::Key_Home)});
}

void LongParagraphTest::keysMoveAndEditAsInQt() {
    QFETCH(QList<QKeyCombination>, keys);
    const QString text = longParagraph(true);
    SideBySide sides(fontOf(QStringLiteral("Noto Sans CJK JP"), 12), 420, text);
    sides.place(int(text.size() / 3));
    for (const QKeyCombination key : keys) {
        sides.press(key.key(), key.keyboardModifiers());
        QCOMPARE(sides.area().document()->toPlainText(), sides.qt().toPlainText());
        COMPARE_WITH_QT(sides);
    }
}

void LongParagraphTest::typingIsUndoneInTheStepsQtTakes() {
    const QString text = longParagraph(false);
    SideBySide sides(fontOf(QStringLiteral("IPAPGothic"), 9), 400, text);
    const int middle = int(text.size() / 2);
    sides.place(middle);
    // Typing joins one step, Backspace another; a move away and back starts a new step.
    sides.type(QStringLiteral("abc"));
    sides.press(Qt::Key_Backspace);
    sides.press(Qt::Key_Backspace);
    sides.type(QStringLiteral("de"));
    sides.press(Qt::Key_Left);
    sides.press(Qt::Key_Right);
    sides.type(QStringLiteral("f"));
    // Backspace over what was typed and on into the text before: two steps.
    sides.type(QStringLiteral("gh"));
    for (int removed = 0; removed < 4; ++removed) {
        sides.press(Qt::Key_Backspace);
    }
    sides.press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(sides.area().document()->toPlainText(), sides.qt().toPlainText());
    COMPARE_WITH_QT(sides);
    for (int step = 0; step < 6; ++step) {
        sides.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(sides.area().document()->toPlainText(), sides.qt().toPlainText());
        COMPARE_WITH_QT(sides);
    }
    QCOMPARE(sides.area().text(), text);
}

void LongParagraphTest::editsJoinTheStepsQtJoins_data() {
    // A script of what the writer does, a word each: "type:TEXT", "paste:TEXT", "commit:TEXT"
    // (an input method's), "at:POSITION" (a click's caret), or a key: "end", "left", "right",
    // "backspace", "delete", "ctrl+backspace", "ctrl+delete", "enter", "all" (Ctrl+A), "undo",
    // "redo".
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("script");
    const QString prose = QStringLiteral("日本語の文章");
    const QString paragraph = longParagraph(false);
    const auto script = [](const char* words) {
        return QString::fromUtf8(words).split(u' ', Qt::SkipEmptyParts);
    };
    QTest::newRow("typing over the whole text") << prose << script("all type:abc");
    QTest::newRow("typing after a paste") << prose << script("end paste:を貼る type:ね");
    QTest::newRow("typing after a paste that ends a line")
        << prose << script("end paste:を貼る\n type:ね");
    QTest::newRow("typing after an input method's commit")
        << QString() << script("commit:日本語 type:abc");
    QTest::newRow("typing after a commit elsewhere")
        << prose << script("type:ab at:2 commit:本 type:cd");
    QTest::newRow("redo with nothing to redo between typing")
        << QString() << script("type:abc redo type:def");
    QTest::newRow("undo with nothing to undo before typing") << prose << script("undo type:abc");
    QTest::newRow("typing after a move away and back")
        << prose << script("type:ab left right type:c");
    QTest::newRow("typing after a line break") << prose << script("type:ab enter type:cd");
    QTest::newRow("typing after a Backspace") << prose << script("type:abc backspace type:d");
    QTest::newRow("typing after an undone Backspace")
        << prose << script("type:abc backspace undo type:d");
    QTest::newRow("typing after an undo and a redo")
        << prose << script("type:abc undo redo type:d");
    QTest::newRow("typing after an undo of other typing")
        << prose << script("type:abc at:0 type:x undo at:9 type:d");
    QTest::newRow("Backspace over typing and on into the text")
        << paragraph << script("at:600 type:ab backspace backspace backspace backspace");
    QTest::newRow("Delete then Backspace in the text")
        << paragraph << script("at:600 delete delete backspace backspace");
    QTest::newRow("Backspace then Delete across a typed character")
        << paragraph << script("at:600 type:x at:602 backspace delete delete");
    QTest::newRow("words deleted both ways")
        << paragraph << script("at:600 type:ab ctrl+backspace ctrl+delete undo");
    QTest::newRow("Backspace over typing and on into older typing")
        << paragraph << script("at:600 type:ab at:700 type:x at:602 backspace backspace backspace");
    QTest::newRow("Backspace on the far side of the last removal")
        << paragraph << script("at:600 type:abc left backspace backspace right backspace");
    QTest::newRow("Delete and Backspace at the edge of older typing")
        << paragraph << script("at:600 type:ab at:300 type:cd at:602 delete backspace");
    QTest::newRow("Backspace over a surrogate pair")
        << prose << script("type:𠮷a backspace backspace");
    QTest::newRow("typing after an undone paste") << prose << script("end paste:xy undo type:z");
    QTest::newRow("Enter on an empty line") << prose << script("end enter enter");
    QTest::newRow("Enter over a selection that ends on an empty line")
        << prose << script("end enter all enter");
    QTest::newRow("Enter on a line emptied") << prose << script("end ctrl+backspace enter");
    QTest::newRow("Backspace and Delete where undone typing was")
        << prose << script("at:6 type:a undo backspace delete");
    QTest::newRow("Backspace from typing at the end of the text set")
        << prose << script("end type:a left delete backspace");
    QTest::newRow("typing after the end of the latest typing was taken away")
        << prose << script("type:bc backspace type:𠮷 backspace backspace");
    QTest::newRow("Backspace and Delete where typing was taken away")
        << prose << script("at:1 type:x backspace backspace delete");
    QTest::newRow("Backspace and Delete after an undone removal of typing")
        << prose << script("type:x ctrl+backspace undo backspace delete");
    QTest::newRow("Backspace and Delete about typing put where text was taken away")
        << prose << script("type:𠮷 delete type:a undo type:a backspace backspace delete");
    QTest::newRow("Backspace over typing that follows an undone Backspace")
        << prose << script("type:a backspace undo type:𠮷 backspace backspace");
    QTest::newRow("Backspace over a line break")
        << prose + QStringLiteral("\n二行目") << script("end backspace backspace backspace");
    QTest::newRow("Delete after a paste") << prose << script("at:2 paste:貼る delete delete");
}

void LongParagraphTest::editsJoinTheStepsQtJoins() {
    QFETCH(QString, text);
    QFETCH(QStringList, script);
    SideBySide sides(fontOf(QStringLiteral("IPAPGothic"), 10.5), 400, text);
    const QHash<QString, QKeyCombination> keys = {
        {QStringLiteral("end"), QKeyCombination(Qt::ControlModifier, Qt::Key_End)},
        {QStringLiteral("left"), QKeyCombination(Qt::Key_Left)},
        {QStringLiteral("right"), QKeyCombination(Qt::Key_Right)},
        {QStringLiteral("backspace"), QKeyCombination(Qt::Key_Backspace)},
        {QStringLiteral("delete"), QKeyCombination(Qt::Key_Delete)},
        {QStringLiteral("enter"), QKeyCombination(Qt::Key_Return)},
        {QStringLiteral("ctrl+backspace"), QKeyCombination(Qt::ControlModifier, Qt::Key_Backspace)},
        {QStringLiteral("ctrl+delete"), QKeyCombination(Qt::ControlModifier, Qt::Key_Delete)},
        {QStringLiteral("all"), QKeyCombination(Qt::ControlModifier, Qt::Key_A)},
        {QStringLiteral("undo"), QKeyCombination(Qt::ControlModifier, Qt::Key_Z)},
        {QStringLiteral("redo"), QKeyCombination(Qt::ControlModifier, Qt::Key_Y)},
    };
    for (const QString& word : script) {
        const QString argument = word.section(u':', 1);
        if (word.startsWith(QLatin1String("type:"))) {
            sides.type(argument);
        } else if (word.startsWith(QLatin1String("paste:"))) {
            QApplication::clipboard()->setText(argument);
            sides.press(Qt::Key_V, Qt::ControlModifier);
        } else if (word.startsWith(QLatin1String("commit:"))) {
            sides.compose(QString(), argument);
        } else if (word.startsWith(QLatin1String("at:"))) {
            sides.place(argument.toInt());
        } else {
            QVERIFY2(keys.contains(word), qPrintable(word));
            sides.press(keys.value(word).key(), keys.value(word).keyboardModifiers());
        }
        QCOMPARE(sides.area().document()->toPlainText(), sides.qt().toPlainText());
    }
    // Every step back and forth, as Qt's editor takes them.
    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Y}) {
        const auto more = [&] {
            const QTextDocument* document = sides.qt().document();
            return key == Qt::Key_Z ? document->isUndoAvailable() : document->isRedoAvailable();
        };
        for (int step = 1; more(); ++step) {
            sides.press(key, Qt::ControlModifier);
            QVERIFY2(sides.area().document()->toPlainText() == sides.qt().toPlainText(),
                     qPrintable(QStringLiteral("after %1 × Ctrl+%2: %3 against Qt's %4")
                                    .arg(step)
                                    .arg(QKeySequence(key).toString())
                                    .arg(sides.area().document()->toPlainText().size())
                                    .arg(sides.qt().toPlainText().size())));
            QVERIFY2(sides.area().textCursor().position() == sides.qt().textCursor().position(),
                     qPrintable(QStringLiteral("caret after %1 × Ctrl+%2: %3 against Qt's %4")
                                    .arg(step)
                                    .arg(QKeySequence(key).toString())
                                    .arg(sides.area().textCursor().position())
                                    .arg(sides.qt().textCursor().position())));
        }
        QCOMPARE(sides.area().document()->isUndoAvailable(),
                 sides.qt().document()->isUndoAvailable());
        QCOMPARE(sides.area().document()->isRedoAvailable(),
                 sides.qt().document()->isRedoAvailable());
    }
}

void LongParagraphTest::clicksLandWhereQtPutsTheCaret() {
    const QString text = longParagraph(true);
    SideBySide sides(fontOf(QStringLiteral("Noto Serif CJK JP"), 10.5), 380, text);
    sides.place(int(text.size() / 2));
    COMPARE_WITH_QT(sides);
    for (const QPoint point : {QPoint(1, 1), QPoint(40, 30), QPoint(200, 95), QPoint(355, 140),
                               QPoint(120, 270), QPoint(500, 200)}) {
        QCOMPARE(sides.area().cursorForPosition(point).position(),
                 sides.qt().cursorForPosition(point).position());
    }
    QTest::mouseClick(sides.area().viewport(), Qt::LeftButton, {}, QPoint(200, 95));
    QTest::mouseClick(sides.qt().viewport(), Qt::LeftButton, {}, QPoint(200, 95));
    sides.settle();
    COMPARE_WITH_QT(sides);
}

void LongParagraphTest::fontChangeRewrapsAsQtDoes() {
    const QString text = longParagraph(false);
    SideBySide sides(fontOf(QStringLiteral("IPAPGothic"), 9), 450, text);
    sides.place(int(text.size() - 100));
    for (const QFont& font : {fontOf(QStringLiteral("Noto Sans CJK JP"), 14),
                              fontOf(QStringLiteral("IPAPGothic"), 8)}) {
        sides.setFont(font);
        COMPARE_WITH_QT(sides);
    }
}

void LongParagraphTest::drawsWhatQtDraws_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("the start, nothing selected") << 0 << 0;
    QTest::newRow("the start, a selection over lines") << 30 << 260;
    QTest::newRow("the middle, a selection from the paragraph before") << 3 << 6000;
    QTest::newRow("the end, a selection backwards") << 12000 << 11500;
}

void LongParagraphTest::drawsWhatQtDraws() {
    // Pixel for pixel, over a short paragraph and a long one; the text area itself hides its
    // selection while another window is active, so the view it is made on stands in.
    QFETCH(int, from);
    QFETCH(int, to);
    const QString text = QStringLiteral("第一章\n") + longParagraph(true);
    harunami::TextView view;
    QPlainTextEdit qt;
    for (QAbstractScrollArea* widget :
         {static_cast<QAbstractScrollArea*>(&view), static_cast<QAbstractScrollArea*>(&qt)}) {
        widget->setFont(fontOf(QStringLiteral("Noto Sans CJK JP"), 11));
        widget->resize(430, 310);
        widget->show();
    }
    view.setPlainText(text);
    qt.setPlainText(text);
    // The scroll bar comes with the text and narrows the view: a resize, done before scrolling.
    QApplication::processEvents();
    const auto select = [&](QTextCursor cursor) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        return cursor;
    };
    view.setTextCursor(select(view.textCursor()));
    qt.setTextCursor(select(qt.textCursor()));
    QApplication::processEvents();
    const QImage drawn = view.viewport()->grab().toImage();
    QCOMPARE(drawn.size(), qt.viewport()->grab().toImage().size());
    QVERIFY(drawn == qt.viewport()->grab().toImage());
}

namespace {

// What random edits put in: prose, Latin words, figures and a character beyond U+FFFF.
QStringList editPieces() {
    return {
        QStringLiteral("窓の外を見ていた。"),
        QStringLiteral("「電波が切れた」"),
        QStringLiteral(" Wi-Fi "),
        QStringLiteral("2024年"),
        QStringLiteral("𠮷野"),
        QStringLiteral("\u3000"),
        QStringLiteral("、"),
        QStringLiteral("internationalization "),
        QStringLiteral("カタカナ語"),
        QStringLiteral("。"),
    };
}

QString randomPiece(QRandomGenerator& random) {
    static const QStringList pieces = editPieces();
    return pieces.at(random.bounded(int(pieces.size())));
}

QString randomText(QRandomGenerator& random, int length) {
    QString text;
    while (text.size() < length) {
        text += randomPiece(random);
    }
    return text;
}

} // namespace

void LongParagraphTest::randomEditsWrapAsQtDoes_data() {
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : {1u, 7u, 2024u, 65537u}) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

void LongParagraphTest::randomEditsWrapAsQtDoes() {
    // Edits anywhere in long paragraphs, each followed by a look at a random place, which is
    // where the line table wraps as far as it must: after each, every line start of the text is
    // the one Qt's own layout gives.
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const auto piece = [&] { return randomPiece(random); };
    const QString text = randomText(random, 9000);
    SideBySide sides(fontOf(QStringLiteral("Noto Sans CJK JP"), 10 + random.bounded(4)),
                     200 + random.bounded(400), text);
    for (int edit = 0; edit < 40; ++edit) {
        const int length = sides.qt().document()->characterCount() - 1;
        const int kind = random.bounded(4);
        // Removals right at a line start are the ones that can pull text back onto the line
        // before.
        const QList<int> starts = lineStarts(sides.qt());
        const int at = kind == 3 ? starts.at(random.bounded(int(starts.size())))
                                 : int(random.bounded(length + 1));
        QTextCursor areaCursor(sides.area().document());
        QTextCursor qtCursor(sides.qt().document());
        for (QTextCursor* cursor : {&areaCursor, &qtCursor}) {
            cursor->setPosition(at);
        }
        const QString inserted = kind == 2 ? QStringLiteral("\n") : piece() + piece();
        const int removed =
            std::min(int(kind == 3 ? 1 + random.bounded(12) : random.bounded(40)), length - at);
        for (QTextCursor* cursor : {&areaCursor, &qtCursor}) {
            if (kind == 0 || kind == 3) {
                cursor->setPosition(at + removed, QTextCursor::KeepAnchor);
                cursor->removeSelectedText();
            } else {
                cursor->insertText(inserted);
            }
        }
        sides.place(random.bounded(sides.qt().document()->characterCount()));
        sides.settle();
        QCOMPARE(lineStarts(sides.area()), lineStarts(sides.qt()));
    }
}

namespace {

// Repeats `passage` up to `length` characters, whole passages only.
QString repeated(const QString& passage, int length) {
    QString text;
    while (text.size() + passage.size() <= length) {
        text += passage;
    }
    return text;
}

} // namespace

void LongParagraphTest::stretchesWrapAsTheWholeParagraph_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    // Grapheme clusters and break opportunities look back past where a stretch begins.
    QTest::newRow("emoji ZWJ and flag sequences")
        << fontOf(QStringLiteral("Noto Sans Mono CJK JP"), 11) << QSize(535, 345)
        << repeated(QStringLiteral("家族で👨\u200D👩\u200D👧\u200D👦旅行した🇯🇵🇫🇷🇩🇪、"
                                   "虹の旗🏳\uFE0F\u200D🌈を見た👍🏽。"),
                    3610)
        << 2600;
    // Bidi levels come from the paragraph's direction, not from the stretch's first letter.
    QTest::newRow("a long right-to-left run after Japanese")
        << fontOf(QStringLiteral("IPAPGothic"), 10.5) << QSize(400, 300)
        << QStringLiteral("日本語の文章。") +
               repeated(QStringLiteral("שלום עולם זה טקסט ארוך "), 20000)
        << 15000;
}

void LongParagraphTest::stretchesWrapAsTheWholeParagraph() {
    QFETCH(QFont, font);
    QFETCH(QSize, size);
    QFETCH(QString, text);
    QFETCH(int, caret);
    ViewBeside sides(font, size, text);
    sides.place(caret);
    QCOMPARE(sides.view().lineAt(caret), sides.qtLineAt(caret));
    QCOMPARE(sides.view().cursorRect(), sides.qt().cursorRect());
    QVERIFY(sides.drawnAlike());
}

void LongParagraphTest::linesAreDrawnAsQtDrawsThem_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    const QFont gothic = fontOf(QStringLiteral("IPAPGothic"), 9);
    // Every line of a run that holds a character from a fallback font takes that font's height.
    const QString fallbackInARun =
        QString(700, QChar(0x30FC)) + QStringLiteral("𠮷") + QString(1500, QLatin1Char('1'));
    QTest::newRow("a fallback glyph in a long run, at its start")
        << gothic << QSize(145, 251) << fallbackInARun << 0;
    QTest::newRow("a fallback glyph in a long run, lines after it")
        << gothic << QSize(145, 251) << fallbackInARun << 1600;
    // Ink above the first line and below a line is drawn whole.
    QTest::newRow("marks stacked above and below")
        << fontOf(QStringLiteral("Noto Sans CJK JP"), 12) << QSize(300, 200)
        << QStringLiteral("A\u0302\u0303\u0301\u0302 e\u0323\u0324\u0325\u0326\u0327 文字\n"
                          "q\u0330\u0331\u0332\u0333 O\u030B\u030C\u030D")
        << 0;
}

void LongParagraphTest::linesAreDrawnAsQtDrawsThem() {
    QFETCH(QFont, font);
    QFETCH(QSize, size);
    QFETCH(QString, text);
    QFETCH(int, caret);
    ViewBeside sides(font, size, text);
    sides.place(caret);
    for (QAbstractScrollArea* widget : sides.both()) {
        widget->clearFocus(); // no caret blinking into the picture
    }
    sides.settle();
    QCOMPARE(sides.view().verticalScrollBar()->value(), sides.qt().verticalScrollBar()->value());
    QVERIFY(sides.drawnAlike());
}

namespace {

// Prose of `length` characters, a paragraph break after every `sentences` sentences (none when
// 0).
QString prose(int length, int sentences) {
    const QStringList passage = {QStringLiteral("彼女は窓の外を見ていた。"),
                                 QStringLiteral("「電波が切れた」と言って、書類を閉じた。"),
                                 QStringLiteral("𠮷野の駅で去年の手紙を思い出した。"),
                                 QStringLiteral("雨はまだ止まない。"),
                                 QStringLiteral("遠くで電車の音がして、誰かが傘を開いた。")};
    QString text;
    for (int i = 0; text.size() < length; ++i) {
        text += passage.at(i % passage.size());
        if (sentences > 0 && i % sentences == sentences - 1) {
            text += QLatin1Char('\n');
        }
    }
    return text.left(length);
}

} // namespace

void LongParagraphTest::aResizeKeepsTheFirstCharacterShownAtTheTop_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QFont>("font");
    const QString paragraph = longParagraph(true);
    const QString lines = prose(12000, 2);
    const QFont same = fontOf(QStringLiteral("IPAPGothic"), 10.5);
    const QFont larger = fontOf(QStringLiteral("Noto Sans CJK JP"), 13);
    const QFont smaller = fontOf(QStringLiteral("IPAPGothic"), 8);
    QTest::newRow("a long paragraph, narrower") << paragraph << 301 << same;
    QTest::newRow("a long paragraph, wider") << paragraph << 517 << same;
    QTest::newRow("a long paragraph, a larger font") << paragraph << 400 << larger;
    QTest::newRow("a long paragraph, a smaller font") << paragraph << 400 << smaller;
    QTest::newRow("short paragraphs, narrower") << lines << 233 << same;
    QTest::newRow("short paragraphs, a larger font") << lines << 400 << larger;
    // Near the end the scroll bar no longer reaches the line: the last page shows.
    QTest::newRow("short paragraphs, the end, wider")
        << lines + QStringLiteral("終") << 700 << same;
}

void LongParagraphTest::aResizeKeepsTheFirstCharacterShownAtTheTop() {
    // Kept on purpose: the first character shown stays on the top line, where Qt's editor keeps
    // the top line's index in its paragraph; Qt's editor brought there shows the same.
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QFont, font);
    SideBySide sides(fontOf(QStringLiteral("IPAPGothic"), 10.5), 400, text);
    sides.place(text.endsWith(u'終') ? int(text.size()) : int(text.size() / 2));
    const auto topLine = [&] {
        return sides.area().lineAt(sides.area().cursorForPosition(QPoint(0, 1)).position());
    };
    const int first = topLine().start;
    QVERIFY(first > 0);
    sides.setWidth(width);
    sides.setFont(font);
    const harunami::TextLine top = topLine();
    const QScrollBar* bar = sides.area().verticalScrollBar();
    if (bar->value() < bar->maximum()) {
        QVERIFY(top.start <= first && first < top.start + top.length);
    } else {
        QVERIFY(top.start <= first);
    }
    COMPARE_WITH_QT(sides);
}

void LongParagraphTest::aParagraphEditedOutOfViewAfterARewrapWrapsItsNewText_data() {
    QTest::addColumn<bool>("byFont");
    QTest::addColumn<bool>("composing");
    QTest::newRow("a new width") << false << false;
    QTest::newRow("a new font") << true << false;
    QTest::newRow("a new width, a composition at a caret out of view") << false << true;
}

void LongParagraphTest::aParagraphEditedOutOfViewAfterARewrapWrapsItsNewText() {
    // A long paragraph's text is kept through a new width or font for the next layout of it:
    // edited before anything lays it out again, it is wrapped from the text as it is now.
    QFETCH(bool, byFont);
    QFETCH(bool, composing);
    // Short paragraphs after it fill the last page, so that measuring the scroll bar does not
    // lay it out either.
    const QString first = longParagraph(false, 20000);
    const QString text = first + u'\n' + longParagraph(true, 20000) + u'\n' + prose(2000, 40);
    SideBySide sides(fontOf(QStringLiteral("IPAPGothic"), 10.5), 400, text);
    const int inSecond = int(first.size()) + 10000;
    sides.place(inSecond); // the second paragraph laid out where the caret is
    sides.settle();
    if (composing) {
        sides.place(inSecond - 5000);
        for (QAbstractScrollArea* widget : {static_cast<QAbstractScrollArea*>(&sides.area()),
                                            static_cast<QAbstractScrollArea*>(&sides.qt())}) {
            widget->verticalScrollBar()->setValue(0); // the caret left out of view
        }
    } else {
        sides.place(0);
    }
    sides.settle();
    if (byFont) {
        sides.setFont(fontOf(QStringLiteral("IPAPGothic"), 12));
    } else {
        sides.setWidth(347);
    }
    if (composing) {
        sides.compose(kPasted);
    } else {
        for (QTextDocument* document : {sides.area().document(), sides.qt().document()}) {
            QTextCursor cursor(document);
            cursor.setPosition(inSecond - 5000);
            cursor.insertText(kPasted);
        }
    }
    sides.place(inSecond);
    sides.settle();
    QCOMPARE(lineStarts(sides.area()), lineStarts(sides.qt()));
}

void LongParagraphTest::idleWrappingEndsWithQtsLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("width");
    const QString lines = prose(12000, 2);
    const QString mixed = prose(3000, 3) + QLatin1Char('\n') + longParagraph(false) +
                          QLatin1Char('\n') + prose(3000, 1);
    QTest::newRow("short paragraphs, from the start") << lines << 0 << 400;
    QTest::newRow("short paragraphs, from the middle, narrower") << lines << 6000 << 287;
    QTest::newRow("a long paragraph among short ones, from its middle")
        << mixed << int(mixed.size() / 2) << 400;
    QTest::newRow("a long paragraph among short ones, from the end, wider")
        << mixed << int(mixed.size()) << 523;
    // Far into a paragraph the lines around the top are wrapped first, provisionally.
    const QString paragraph = longParagraph(false, 100000);
    QTest::newRow("one long paragraph, from its middle, narrower")
        << paragraph << int(paragraph.size() / 2) << 287;
    const QString shorter = longParagraph(false, 60000);
    QTest::newRow("one long paragraph, from the end, wider")
        << shorter << int(shorter.size()) << 523;
    QTest::newRow("one long paragraph with spaces, from its middle, wider")
        << longParagraph(true, 100000) << 50000 << 611;
    // Its last line empty, after a line separator.
    QTest::newRow("one long paragraph ending in a line break, from the end, narrower")
        << paragraph + QChar::LineSeparator << int(paragraph.size()) + 1 << 333;
}

void LongParagraphTest::idleWrappingEndsWithQtsLines() {
    // Left alone, the view wraps what it does not show, until its scroll bar counts every line
    // as Qt's editor counts them once it has laid everything out.
    QFETCH(QString, text);
    QFETCH(int, place);
    QFETCH(int, width);
    SideBySide sides(fontOf(QStringLiteral("IPAPGothic"), 10.5), 400, text);
    sides.place(place);
    sides.setWidth(width);
    const QList<int> qtStarts = lineStarts(sides.qt()); // Qt's editor laid out whole
    sides.settle();
    const QScrollBar* view = sides.area().verticalScrollBar();
    const QScrollBar* qt = sides.qt().verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(!sides.area().isWrappingWhenIdle(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(view->maximum(), qt->maximum(), 30000);
    QCOMPARE(view->value(), qt->value());
    QCOMPARE(sides.area().document()->lineCount(), sides.qt().document()->lineCount());
    QCOMPARE(topLineStart(sides.area()), harunami::testing::firstCharacterShown(sides.qt()));
    QCOMPARE(lineStarts(sides.area()), qtStarts);
    COMPARE_WITH_QT(sides);
}

void LongParagraphTest::jumpsFarIntoAParagraphEndWithQtsLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("jump");
    const QString paragraph = longParagraph(false, 200000);
    const QString spaced = longParagraph(true, 200000);
    QTest::newRow("Ctrl+End from the middle") << paragraph << "end";
    QTest::newRow("Ctrl+End from the middle, with spaces") << spaced << "end";
    QTest::newRow("a caret put further on") << paragraph << "further";
    QTest::newRow("Ctrl+End, Ctrl+Home, a caret put back") << spaced << "back";
    // Pages from a top among provisional lines: the top may end a line off Qt's.
    QTest::newRow("a caret put further on, Page Down") << paragraph << "further, paged";
    QTest::newRow("a caret put back, Page Up, with spaces") << spaced << "back, paged";
    QTest::newRow("the thumb dragged to the end") << paragraph << "thumb to the end";
    QTest::newRow("the thumb dragged up, with spaces") << spaced << "thumb up";
}

void LongParagraphTest::jumpsFarIntoAParagraphEndWithQtsLines() {
    // A jump far into a paragraph from far into it wraps the lines around where it goes
    // first: once the writer pauses, the lines, the scroll bar and the caret are Qt's.
    QFETCH(QString, text);
    QFETCH(QString, jump);
    SideBySide sides(fontOf(QStringLiteral("IPAPGothic"), 10.5), 400, text);
    TextArea& area = sides.area();
    const int length = int(text.size());
    sides.place(length / 2);
    const bool byThumb = jump.startsWith(QStringLiteral("thumb"));
    const bool paged = jump.endsWith(QStringLiteral("paged"));
    if (jump == u"end") {
        sides.press(Qt::Key_End, Qt::ControlModifier);
    } else if (jump.startsWith(QStringLiteral("further"))) {
        sides.place(length * 7 / 8);
    } else if (jump.startsWith(QStringLiteral("back"))) {
        sides.press(Qt::Key_End, Qt::ControlModifier);
        sides.press(Qt::Key_Home, Qt::ControlModifier);
        sides.place(length * 3 / 4);
    } else {
        for (QAbstractScrollArea* widget : {static_cast<QAbstractScrollArea*>(&area),
                                            static_cast<QAbstractScrollArea*>(&sides.qt())}) {
            QScrollBar* bar = widget->verticalScrollBar();
            bar->setSliderDown(true);
            bar->setSliderPosition(jump == u"thumb up" ? bar->value() / 5 : bar->maximum());
            bar->setSliderDown(false);
        }
        sides.settle();
    }
    if (paged) {
        sides.press(jump.startsWith(QStringLiteral("further")) ? Qt::Key_PageDown : Qt::Key_PageUp);
    }
    QVERIFY(area.lineTableHoldsItsInvariant());
    QVERIFY(area.lineAt(topLineStart(area)).length > 0);
    if (byThumb) {
        // The input method hears of the caret left far away off screen on Qt's side.
        const QRect caret = candidatesPlace(area);
        const QRect qtCaret = candidatesPlace(sides.qt());
        const int height = area.viewport()->height();
        QCOMPARE(caret.bottom() < 0, qtCaret.bottom() < 0);
        QCOMPARE(caret.top() >= height, qtCaret.top() >= height);
        QVERIFY(caret.bottom() < 0 || caret.top() >= height);
    }

    QTRY_VERIFY_WITH_TIMEOUT(!area.isWrappingWhenIdle(), 60000);
    const QScrollBar* view = area.verticalScrollBar();
    const QScrollBar* qt = sides.qt().verticalScrollBar();
    QCOMPARE(view->maximum(), qt->maximum());
    if (byThumb || paged) {
        // Scrolled by the estimate of the lines, the view shows a line of Qt's; the thumb
        // leaves the caret, a page takes it by the lines it had then.
        QVERIFY(lineStarts(sides.qt()).contains(topLineStart(area)));
        if (byThumb) {
            QCOMPARE(area.textCursor().position(), sides.qt().textCursor().position());
        }
        QCOMPARE(lineStarts(area), lineStarts(sides.qt()));
    } else {
        QCOMPARE(view->value(), qt->value());
        QCOMPARE(topLineStart(area), harunami::testing::firstCharacterShown(sides.qt()));
        COMPARE_WITH_QT(sides);
    }
}

void LongParagraphTest::provisionalLinesTakeEditsAndBecomeQts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("points");
    QTest::addColumn<QPoint>("click");
    const QString paragraph = longParagraph(false, 100000);
    const QString spaced = longParagraph(true, 100000);
    QTest::newRow("narrower") << paragraph << 331 << 10.5 << QPoint(120, 90);
    QTest::newRow("wider, with spaces") << spaced << 557 << 10.5 << QPoint(300, 150);
    QTest::newRow("a larger font") << paragraph << 400 << 13.0 << QPoint(200, 40);
    QTest::newRow("a smaller font, with spaces") << spaced << 400 << 8.0 << QPoint(60, 200);
}

void LongParagraphTest::provisionalLinesTakeEditsAndBecomeQts() {
    // Far into a paragraph a resize or a font change wraps the lines around the top first,
    // from a place not known to begin a line: whatever is done on those lines goes where the
    // writer sees it, and once the writer pauses the lines are Qt's.
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(double, points);
    QFETCH(QPoint, click);
    SideBySide sides(fontOf(QStringLiteral("IPAPGothic"), 10.5), 400, text);
    TextArea& area = sides.area();
    sides.place(int(text.size() / 2));
    sides.setWidth(width);
    sides.setFont(fontOf(QStringLiteral("IPAPGothic"), points));
    QVERIFY(area.lineTableHoldsItsInvariant());

    // A click lands on the line drawn under it, and the caret is drawn there.
    QTest::mouseClick(area.viewport(), Qt::LeftButton, Qt::NoModifier, click);
    const int clicked = area.textCursor().position();
    const QRect caret = area.cursorRect();
    QVERIFY2(std::abs(caret.center().y() - click.y()) < caret.height(),
             qPrintable(QStringLiteral("caret %1..%2").arg(caret.top()).arg(caret.bottom())));
    QVERIFY(std::abs(caret.x() - click.x()) < 20);
    // The screen reader reads the line the caret is drawn on, up to the space it wraps at.
    QAccessibleTextInterface* reader =
        QAccessible::queryAccessibleInterface(&area)->textInterface();
    int start = 0;
    int end = 0;
    reader->textAtOffset(clicked, QAccessible::LineBoundary, &start, &end);
    const harunami::TextLine line = area.lineAt(clicked);
    const int lineEnd = line.start + line.length;
    QCOMPARE(start, line.start);
    QCOMPARE(end, area.document()->characterAt(lineEnd - 1).isSpace() ? lineEnd - 1 : lineEnd);
    QVERIFY(std::abs(candidatesPlace(area).top() - caret.top()) <= 1); // unrounded there

    // The same edits in Qt's editor from the same place.
    sides.place(clicked);
    sides.type(QStringLiteral("あい"));
    sides.press(Qt::Key_Backspace);
    sides.compose(QStringLiteral("にほんご"));
    QVERIFY(area.lineTableHoldsItsInvariant());
    sides.compose(QString(), QStringLiteral("日本語"));
    QCOMPARE(area.text(), sides.qt().toPlainText());
    QVERIFY(area.lineTableHoldsItsInvariant());

    QTRY_VERIFY_WITH_TIMEOUT(!area.isWrappingWhenIdle(), 30000);
    QCOMPARE(area.verticalScrollBar()->maximum(), sides.qt().verticalScrollBar()->maximum());
    QCOMPARE(area.verticalScrollBar()->value(), sides.qt().verticalScrollBar()->value());
    QCOMPARE(topLineStart(area), harunami::testing::firstCharacterShown(sides.qt()));
    COMPARE_WITH_QT(sides);
}

void LongParagraphTest::provisionalLinesRunOnUpTheView_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("no spaces, narrower") << longParagraph(false, 80000) << 313;
    QTest::newRow("spaces, wider") << longParagraph(true, 80000) << 590;
}

void LongParagraphTest::provisionalLinesRunOnUpTheView() {
    // Scrolled up from provisional lines, the view shows lines wrapped on from further up, each
    // line starting where the one before it ends, and once the writer pauses they are Qt's.
    QFETCH(QString, text);
    QFETCH(int, width);
    SideBySide sides(fontOf(QStringLiteral("Noto Sans CJK JP"), 11), 400, text);
    TextArea& area = sides.area();
    sides.place(int(text.size() * 3 / 4));
    sides.setWidth(width);
    const auto linesShown = [&] {
        QList<harunami::TextLine> shown;
        for (int y = 1; y < area.viewport()->height(); y += 4) {
            const harunami::TextLine line =
                area.lineAt(area.cursorForPosition(QPoint(0, y)).position());
            if (shown.isEmpty() || shown.last().start != line.start) {
                shown.append(line);
            }
        }
        return shown;
    };
    QScrollBar* bar = area.verticalScrollBar();
    for (int page = 0; page < 6; ++page) {
        const int before = bar->value();
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        sides.settle();
        QVERIFY(bar->value() < before);
        QVERIFY(area.lineTableHoldsItsInvariant());
        const QList<harunami::TextLine> shown = linesShown();
        QVERIFY(shown.size() > 5);
        for (qsizetype i = 1; i < shown.size(); ++i) {
            QCOMPARE(shown.at(i).start, shown.at(i - 1).start + shown.at(i - 1).length);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(!area.isWrappingWhenIdle(), 30000);
    QCOMPARE(bar->maximum(), sides.qt().verticalScrollBar()->maximum());
    QVERIFY(lineStarts(sides.qt()).contains(topLineStart(area)));
    QCOMPARE(lineStarts(area), lineStarts(sides.qt()));
}

void LongParagraphTest::scrollsAsQtScrolls_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QPoint>("click");
    // Deleting the end makes the text fit without the bar only at the width the bar leaves.
    QTest::newRow("a long paragraph shortened to nearly fit")
        << prose(2056, 0) << QString() << QPoint(231, 193);
    QTest::newRow("short paragraphs shortened to nearly fit")
        << prose(2056, 6) << QString() << QPoint(231, 193);
    // Paragraphs not laid out yet count one line each, as in Qt's layout.
    QTest::newRow("paragraphs pasted at the start") << prose(600, 4) << prose(2378, 3) << QPoint();
}

void LongParagraphTest::scrollsAsQtScrolls() {
    QFETCH(QString, text);
    QFETCH(QString, pasted);
    QFETCH(QPoint, click);
    ViewBeside sides(fontOf(QStringLiteral("IPAPGothic"), 10.5), QSize(617, 464), text);
    const auto compareScrolling = [&] {
        const QScrollBar* view = sides.view().verticalScrollBar();
        const QScrollBar* qt = sides.qt().verticalScrollBar();
        QCOMPARE(view->isVisible(), qt->isVisible());
        QCOMPARE(view->maximum(), qt->maximum());
        QCOMPARE(view->value(), qt->value());
        QCOMPARE(view->pageStep(), qt->pageStep());
        QCOMPARE(sides.view().viewport()->width(), sides.qt().viewport()->width());
        QCOMPARE(sides.view().cursorRect(), sides.qt().cursorRect());
    };
    sides.press(pasted.isEmpty() ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
    compareScrolling();
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        sides.press(Qt::Key_V, Qt::ControlModifier);
        compareScrolling();
    }
    if (!click.isNull()) {
        sides.click(click, Qt::ShiftModifier);
        compareScrolling();
        sides.press(Qt::Key_Delete, Qt::ControlModifier);
        compareScrolling();
    }
    QCOMPARE(lineStarts(sides.view().allLines()), lineStarts(sides.qt()));
}

void LongParagraphTest::editsInAPartlyWrappedParagraphWrapAsQtDoes_data() {
    QTest::addColumn<quint32>("seed");
    // Seed 64 edits above the top line in its own paragraph, which keeps the top line's index;
    // seed 41 lays out a line a pixel wider than the view, which brings up the horizontal bar.
    for (const quint32 seed : {1u, 2u, 5u, 41u, 64u}) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

void LongParagraphTest::editsInAPartlyWrappedParagraphWrapAsQtDoes() {
    // Edits and caret jumps in a paragraph the view has wrapped only in part, each drawn as on
    // screen; nothing lays the view out further than the steps do until the end.
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const auto piece = [&] { return randomPiece(random); };
    const QString text = randomText(random, 20000);
    ViewBeside sides(fontOf(QStringLiteral("Noto Sans CJK JP"), 10 + random.bounded(3)),
                     QSize(300 + random.bounded(300), 300), text);
    QVERIFY(sides.view().lineTableHoldsItsInvariant());
    for (int step = 0; step < 5; ++step) {
        const int length = sides.qt().document()->characterCount() - 1;
        const int at = int(random.bounded(length + 1));
        const int removed = std::min(int(random.bounded(30)), length - at);
        const QString inserted = random.bounded(2) == 0 ? piece() : QString();
        for (QTextDocument* document : {sides.view().document(), sides.qt().document()}) {
            QTextCursor cursor(document);
            cursor.setPosition(at);
            cursor.setPosition(at + removed, QTextCursor::KeepAnchor);
            cursor.insertText(inserted);
        }
        QVERIFY(sides.view().lineTableHoldsItsInvariant());
        sides.place(int(random.bounded(sides.qt().document()->characterCount())));
        QVERIFY(sides.view().lineTableHoldsItsInvariant());
        QCOMPARE(sides.view().cursorRect(), sides.qt().cursorRect());
        QCOMPARE(sides.view().verticalScrollBar()->value(),
                 sides.qt().verticalScrollBar()->value());
    }
    QCOMPARE(lineStarts(sides.view().allLines()), lineStarts(sides.qt()));
}

void LongParagraphTest::aPositionPastTheEndIsOnTheLastLine_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << QStringLiteral("日本語");
    QTest::newRow("two paragraphs") << QStringLiteral("日本語\n二行目");
    QTest::newRow("empty") << QString();
}

// Asked about a position outside the text (as a caller mapping positions from another layout
// may), the view answers for the nearest end and keeps no lines for a block that does not
// exist, which nothing would free.
void LongParagraphTest::aPositionPastTheEndIsOnTheLastLine() {
    QFETCH(QString, text);
    harunami::TextView view;
    view.resize(300, 200);
    view.setPlainText(text);
    const int end = int(text.size());
    QCOMPARE(view.lineAt(end + 5), view.lineAt(end));
    QCOMPARE(view.lineAt(-3), view.lineAt(0));
}

QTEST_MAIN(LongParagraphTest)
#include "long_paragraph_test.moc"
