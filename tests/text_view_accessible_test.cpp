#include "platform/text_view/private/text_view_accessible.h"
#include "platform/text_view/text_view.h"
#include "tests/support/typing.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>

using harunami::TextView;

namespace {

// Japanese prose: an indented paragraph, one long paragraph that wraps into many lines (some at
// a half-width space, with Latin words, ASCII punctuation and a character beyond U+FFFF), an
// empty paragraph and a last one ending in Latin text.
QString prose() {
    QString longParagraph;
    for (int i = 0; i < 3; ++i) {
        longParagraph +=
            QStringLiteral("\u3000彼女は窓の外を見ていた。「 Wi-Fi が切れた」と言って、 "
                           "PDF の 3 ページ目を閉じた。𠮷野の駅で 2024 年の手紙を"
                           "思い出した。");
    }
    return QStringLiteral("\u3000吾輩は猫である。名前はまだ無い。\n") + longParagraph +
           QStringLiteral("\n\n最後の段落。 The end.");
}

QFont proseFont() {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSize(12);
    return font;
}

// Qt's editor warns of every position it is asked about outside the text, and of the one before
// the text that its "before" reads; such questions are part of the comparison, so the warnings
// are kept out of the log while Qt's side answers.
class QtWarningsMuted {
public:
    QtWarningsMuted() : previous_(qInstallMessageHandler(mute)) {}
    ~QtWarningsMuted() { qInstallMessageHandler(previous_); }

private:
    static void mute(QtMsgType, const QMessageLogContext&, const QString&) {}
    QtMessageHandler previous_;
};

// Every text event and caret or selection event, as text, by the widget that sent it.
QHash<QObject*, QStringList>& events() {
    static QHash<QObject*, QStringList> recorded;
    return recorded;
}

void record(QAccessibleEvent* event) {
    QString line;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        line = QStringLiteral("inserted at %1: %2")
                   .arg(inserted->changePosition())
                   .arg(inserted->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        line = QStringLiteral("removed at %1: '%2'")
                   .arg(removed->changePosition())
                   .arg(removed->textRemoved());
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        line = QStringLiteral("replaced at %1: '%2' by %3")
                   .arg(updated->changePosition())
                   .arg(updated->textRemoved(), updated->textInserted());
        break;
    }
    case QAccessible::TextCaretMoved:
        line = QStringLiteral("caret at %1")
                   .arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
        break;
    case QAccessible::TextSelectionChanged: {
        const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        line = QStringLiteral("selection %1 to %2")
                   .arg(selection->selectionStart())
                   .arg(selection->selectionEnd());
        break;
    }
    default:
        return;
    }
    events()[event->object()].append(line);
}

// Our view beside Qt's own plain-text editor: the same font, size and text, both shown.
class SideBySide {
public:
    explicit SideBySide(const QString& text = prose()) {
        view_.setPlainText(text);
        edit_.setPlainText(text);
        for (QAbstractScrollArea* area :
             std::initializer_list<QAbstractScrollArea*>{&view_, &edit_}) {
            area->setFont(proseFont());
            area->resize(300, 200);
            area->show();
            QVERIFY(QTest::qWaitForWindowExposed(area));
        }
        events().clear();
    }

    TextView& view() { return view_; }
    QPlainTextEdit& edit() { return edit_; }
    QAccessibleInterface& ours() { return *QAccessible::queryAccessibleInterface(&view_); }
    QAccessibleInterface& qts() { return *QAccessible::queryAccessibleInterface(&edit_); }
    QAccessibleTextInterface& ourText() { return *ours().textInterface(); }
    QAccessibleTextInterface& qtText() { return *qts().textInterface(); }

    // Applies `change` to both, each given its widget.
    template <typename Change> void onBoth(Change change) {
        change(view_);
        change(edit_);
        QApplication::processEvents();
    }
    void place(int position, int anchor) {
        onBoth([&](auto& widget) {
            QTextCursor cursor = widget.textCursor();
            cursor.setPosition(anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            widget.setTextCursor(cursor);
        });
    }

    // An input method's composition shown at `position`, its caret at its end.
    void compose(int position, const QString& text) {
        place(position, position);
        onBoth([&](auto& widget) {
            QInputMethodEvent event(text,
                                    {{QInputMethodEvent::Cursor, int(text.size()), 1, QVariant()}});
            QApplication::sendEvent(&widget, &event);
        });
    }

private:
    TextView view_;
    QPlainTextEdit edit_;
};

using UnitQuery = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*,
                                                        int*) const;

QString unit(QAccessibleTextInterface& text, UnitQuery query, int offset,
             QAccessible::TextBoundaryType type) {
    int start = -7;
    int end = -7;
    const QString found = (text.*query)(offset, type, &start, &end);
    return QStringLiteral("%1 to %2: %3").arg(start).arg(end).arg(found);
}

// The first unit of `type` at, before or after an offset of the text or outside it (which stands
// for the caret), every `step` offsets, that the two sides read differently; empty when none.
QString firstDifference(SideBySide& sides, QAccessible::TextBoundaryType type, int step = 1) {
    const int count = sides.qtText().characterCount();
    for (int offset = -2; offset <= count + 1; offset += step) {
        for (const UnitQuery query :
             {&QAccessibleTextInterface::textAtOffset, &QAccessibleTextInterface::textBeforeOffset,
              &QAccessibleTextInterface::textAfterOffset}) {
            const QString ours = unit(sides.ourText(), query, offset, type);
            const QtWarningsMuted muted;
            const QString qts = unit(sides.qtText(), query, offset, type);
            if (ours != qts) {
                return QStringLiteral("offset %1: %2 where Qt reads %3").arg(offset).arg(ours, qts);
            }
        }
    }
    return {};
}

// A rectangle as seen from the top left corner of `widget`.
QRect fromCorner(QRect rect, const QWidget& widget) {
    return rect.translated(-widget.mapToGlobal(QPoint(0, 0)));
}

} // namespace

// A view of our own, as another class of the program would derive it.
class DerivedView : public TextView {
    Q_OBJECT
};

class TextViewAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void describesItselfAsQtsEditor();
    void readsTextBetweenOffsetsAsQtsEditor_data();
    void readsTextBetweenOffsetsAsQtsEditor();
    void readsTextUnitsAsQtsEditor_data();
    void readsTextUnitsAsQtsEditor();
    void readsUnitsOfShortTextsAsQtsEditor_data();
    void readsUnitsOfShortTextsAsQtsEditor();
    void readsAnEditedLongParagraphAsQtsEditor_data();
    void readsAnEditedLongParagraphAsQtsEditor();
    void measuresCharactersWhereQtsEditorDraws_data();
    void measuresCharactersWhereQtsEditorDraws();
    void findsTheCharacterUnderAPoint();
    void asksWithoutChangingTheDocument();
    void givesTheFontAsAttributes_data();
    void givesTheFontAsAttributes();
    void selectsAndMovesTheCaret();
    void editsAreOneUndoStepEach();
    void announcesTextChangesAsQtsEditor();
    void announcesCaretAndSelectionAsQtsEditor();
    void scrollsASubstringIntoView();
    void coversClassesDerivedFromTheView();
};

void TextViewAccessibleTest::initTestCase() {
    // Qt tells a screen reader of a change only while its platform says that one listens, which
    // the offscreen platform never says unless told to, as Qt's own tests tell it.
    QGuiApplicationPrivate::platform_integration->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());
    QAccessible::installUpdateHandler(record);
}

void TextViewAccessibleTest::describesItselfAsQtsEditor() {
    SideBySide sides;
    // Each with the focus in turn, the other window then inactive.
    QHash<QWidget*, QAccessible::State> focusedStates;
    for (QWidget* focused : std::initializer_list<QWidget*>{&sides.view(), &sides.edit()}) {
        focused->activateWindow();
        focused->setFocus();
        QApplication::processEvents();
        QVERIFY(focused->hasFocus());
        focusedStates[focused] = QAccessible::queryAccessibleInterface(focused)->state();
    }
    QCOMPARE(focusedStates[&sides.view()], focusedStates[&sides.edit()]);
    QVERIFY(!sides.ours().state().focused);
    QAccessibleInterface& ours = sides.ours();
    QCOMPARE(ours.role(), QAccessible::EditableText);
    QVERIFY(ours.state().multiLine);
    QVERIFY(ours.state().editable);
    QVERIFY(ours.editableTextInterface() != nullptr);
    QCOMPARE(ours.text(QAccessible::Value), sides.qts().text(QAccessible::Value));
    QCOMPARE(ours.childCount(), sides.qts().childCount());
    QCOMPARE(sides.ourText().characterCount(), sides.qtText().characterCount());
    QCOMPARE(sides.ourText().text(0, sides.ourText().characterCount()),
             sides.qtText().text(0, sides.qtText().characterCount()));
}

void TextViewAccessibleTest::readsTextBetweenOffsetsAsQtsEditor_data() {
    QTest::addColumn<int>("startOffset");
    QTest::addColumn<int>("endOffset");
    const int count = int(prose().size());
    QTest::newRow("forwards") << 3 << 30;
    QTest::newRow("backwards") << 30 << 3;
    QTest::newRow("the whole text") << 0 << count;
    QTest::newRow("start before the text") << -1 << 5;
    QTest::newRow("end before the text") << 5 << -1;
    QTest::newRow("end past the text") << 5 << count + 1;
    QTest::newRow("start past the text") << count + 1 << 70;
    QTest::newRow("both outside") << -3 << count + 2;
}

// An offset outside the text leaves Qt's cursor where it stood: at the caret for the start, at
// the start for the end.
void TextViewAccessibleTest::readsTextBetweenOffsetsAsQtsEditor() {
    QFETCH(int, startOffset);
    QFETCH(int, endOffset);
    SideBySide sides;
    sides.place(40, 12);
    const QString ours = sides.ourText().text(startOffset, endOffset);
    const QtWarningsMuted muted;
    QCOMPARE(ours, sides.qtText().text(startOffset, endOffset));
}

void TextViewAccessibleTest::readsTextUnitsAsQtsEditor_data() {
    QTest::addColumn<QAccessible::TextBoundaryType>("type");
    QTest::newRow("characters") << QAccessible::CharBoundary;
    QTest::newRow("words") << QAccessible::WordBoundary;
    QTest::newRow("sentences") << QAccessible::SentenceBoundary;
    QTest::newRow("wrapped lines") << QAccessible::LineBoundary;
    QTest::newRow("paragraphs") << QAccessible::ParagraphBoundary;
    QTest::newRow("the whole text") << QAccessible::NoBoundary;
}

// Every offset of the text, and offsets outside it (which stand for the caret): the unit at,
// before and after each, with its ends.
void TextViewAccessibleTest::readsTextUnitsAsQtsEditor() {
    QFETCH(QAccessible::TextBoundaryType, type);
    SideBySide sides;
    int start = 0;
    int end = 0;
    const QTextBlock longParagraph = sides.edit().document()->findBlockByNumber(1);
    sides.qtText().textAtOffset(longParagraph.position(), QAccessible::LineBoundary, &start, &end);
    QVERIFY2(longParagraph.layout()->lineCount() > 8, "the long paragraph wraps into many lines");

    sides.place(40, 40);
    const QString difference = firstDifference(sides, type);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TextViewAccessibleTest::readsUnitsOfShortTextsAsQtsEditor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("composedAt"); // -1: no composition
    QTest::addColumn<QString>("composition");
    QTest::addColumn<QAccessible::TextBoundaryType>("type");
    const QString wrapping = QStringLiteral("吾輩は猫である。").repeated(6);
    const struct {
        const char* name;
        QString text;
        int composedAt;
        QString composition;
    } texts[] = {
        {"composing into an empty text", {}, 0, QStringLiteral("日本語")},
        {"composing at the end of the text", QStringLiteral("日本語"), 3,
         QStringLiteral("にほんご")},
        {"composing at the start of the text", QStringLiteral("日本語"), 0,
         QStringLiteral("にほんご")},
        {"composing in the last paragraph", QStringLiteral("ab\ncd"), 4,
         QStringLiteral("にほんご")},
        {"composing in the first paragraph", QStringLiteral("ab\ncd"), 1,
         QStringLiteral("にほんご")},
        {"composing in a wrapped paragraph", wrapping + u'\n' + wrapping, 20,
         QStringLiteral("にほんごのぶんしょう")},
        {"a line separator alone", QStringLiteral("\u2028"), -1, {}},
        {"a line separator first", QStringLiteral("\u2028b"), -1, {}},
        {"a line separator between", QStringLiteral("a\u2028b\ncd"), -1, {}},
        {"a line separator last", QStringLiteral("a\u2028"), -1, {}},
    };
    for (const auto& text : texts) {
        for (const auto& [typeName, type] :
             {std::pair{"character", QAccessible::CharBoundary},
              std::pair{"word", QAccessible::WordBoundary},
              std::pair{"line", QAccessible::LineBoundary},
              std::pair{"paragraph", QAccessible::ParagraphBoundary}}) {
            QTest::addRow("%s, %s", text.name, typeName)
                << text.text << text.composedAt << text.composition << type;
        }
    }
}

// Short texts that end a unit at the edge of the text, with an input method's composition
// standing in them or a line separator, which Qt's layout counts where its text does not.
void TextViewAccessibleTest::readsUnitsOfShortTextsAsQtsEditor() {
    QFETCH(QString, text);
    QFETCH(int, composedAt);
    QFETCH(QString, composition);
    QFETCH(QAccessible::TextBoundaryType, type);
    SideBySide sides(text);
    if (composedAt >= 0) {
        sides.compose(composedAt, composition);
    }
    const QString difference = firstDifference(sides, type);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TextViewAccessibleTest::readsAnEditedLongParagraphAsQtsEditor_data() {
    readsTextUnitsAsQtsEditor_data();
}

// A paragraph of some hundred lines, typed into and taken back in the middle by keys, so that
// the view has wrapped only what it showed and what the edit rewrapped: the questions reach
// lines not laid out yet, as a screen reader reading on from the caret does.
void TextViewAccessibleTest::readsAnEditedLongParagraphAsQtsEditor() {
    QFETCH(QAccessible::TextBoundaryType, type);
    QString paragraph;
    while (paragraph.size() < 6000) {
        paragraph += prose().section(u'\n', 1, 1);
    }
    SideBySide sides(QStringLiteral("前の段落\n") + paragraph + QStringLiteral("\n後の段落"));
    sides.onBoth([](auto& widget) { widget.setFocus(); });
    sides.place(3000, 3000);
    sides.onBoth([](auto& widget) {
        harunami::testing::typeText(&widget, QStringLiteral("あい う"));
        QTest::keyClick(&widget, Qt::Key_Backspace);
    });
    QCOMPARE(sides.view().toPlainText(), sides.edit().toPlainText());
    const QString difference = firstDifference(sides, type, 17);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Qt's editor sizes a character's box as ours does, but places it in y from the top of the
// character's paragraph, without the paragraphs above or the document's margin, and in x a
// pixel to the left where the caret's place has a fraction over a half: the box is compared
// with where Qt's editor draws the caret instead.
void TextViewAccessibleTest::measuresCharactersWhereQtsEditorDraws_data() {
    QTest::addColumn<int>("composedAt"); // -1: no composition
    QTest::newRow("the text alone") << -1;
    QTest::newRow("a composition in the text") << 40;
}

void TextViewAccessibleTest::measuresCharactersWhereQtsEditorDraws() {
    QFETCH(int, composedAt);
    SideBySide sides;
    if (composedAt >= 0) {
        sides.compose(composedAt, QStringLiteral("にほんご"));
    }
    const int count = sides.qtText().characterCount();
    for (int offset = 0; offset <= count; ++offset) {
        const QRect ours = fromCorner(sides.ourText().characterRect(offset), sides.view());
        const QtWarningsMuted muted;
        const QRect qts = sides.qtText().characterRect(offset);
        if (qts.isNull()) {
            QVERIFY2(ours.isNull(), qPrintable(QString::number(offset)));
            continue;
        }
        QTextCursor cursor(sides.edit().document());
        cursor.setPosition(offset);
        const QPoint caret = sides.edit().viewport()->mapTo(
            &sides.edit(), sides.edit().cursorRect(cursor).topLeft());
        const QRect drawn(caret, qts.size());
        QVERIFY2(ours == drawn, qPrintable(QStringLiteral("offset %1").arg(offset)));
    }
}

void TextViewAccessibleTest::findsTheCharacterUnderAPoint() {
    SideBySide sides;
    QAccessibleTextInterface& text = sides.ourText();
    const QString plain = sides.view().toPlainText();
    for (int offset = 0; offset < plain.size(); ++offset) {
        if (plain.at(offset).isLowSurrogate()) {
            continue; // not a place of its own
        }
        text.setCursorPosition(offset); // shown, so that the point lies on the view
        const QRect box = text.characterRect(offset);
        if (box.isEmpty()) {
            continue; // a block break: no point lies inside its box
        }
        QCOMPARE(text.offsetAtPoint(box.center()), offset);
        QCOMPARE(text.offsetAtPoint(box.topLeft() + QPoint(1, 1)), offset);
    }
    const QPoint corner = sides.view().viewport()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(text.offsetAtPoint(corner - QPoint(5, 5)), -1);
}

// Questions leave the document as it was: no edit block opened and nothing told as changed, as
// a change would part the characters typed before a question from those typed after it in undo.
void TextViewAccessibleTest::asksWithoutChangingTheDocument() {
    SideBySide sides;
    const QTextDocument& document = *sides.view().document();
    int changes = 0;
    QObject::connect(&document, &QTextDocument::contentsChanged, &sides.view(),
                     [&changes] { ++changes; });
    const int revision = document.revision();
    QAccessibleTextInterface& text = sides.ourText();
    int start = 0;
    int end = 0;
    for (int offset = 0; offset <= text.characterCount(); offset += 7) {
        for (const QAccessible::TextBoundaryType type :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
            text.textAtOffset(offset, type, &start, &end);
            text.textBeforeOffset(offset, type, &start, &end);
            text.textAfterOffset(offset, type, &start, &end);
        }
        text.offsetAtPoint(text.characterRect(offset).center());
        text.attributes(offset, &start, &end);
        text.text(offset, offset + 3);
    }
    QCOMPARE(changes, 0);
    QCOMPARE(document.revision(), revision);
}

void TextViewAccessibleTest::givesTheFontAsAttributes_data() {
    QTest::addColumn<int>("offset");
    const int firstBreak = int(prose().indexOf(u'\n'));
    const int emptyParagraph = int(prose().indexOf(QStringLiteral("\n\n"))) + 1;
    QTest::newRow("first character") << 0;
    QTest::newRow("inside a paragraph") << 5;
    QTest::newRow("a block break") << firstBreak;
    QTest::newRow("an empty paragraph") << emptyParagraph;
    QTest::newRow("last character") << int(prose().size()) - 1;
    QTest::newRow("the end") << int(prose().size());
    QTest::newRow("-1: the end") << -1;
    QTest::newRow("-2: the caret") << -2;
    QTest::newRow("past the end") << int(prose().size()) + 3;
    QTest::newRow("before the start") << -3;
}

void TextViewAccessibleTest::givesTheFontAsAttributes() {
    QFETCH(int, offset);
    SideBySide sides;
    sides.place(12, 12);
    int ourStart = 0;
    int ourEnd = 0;
    int qtStart = 0;
    int qtEnd = 0;
    const QString ours = sides.ourText().attributes(offset, &ourStart, &ourEnd);
    QCOMPARE(ours, sides.qtText().attributes(offset, &qtStart, &qtEnd));
    QCOMPARE(ourStart, qtStart);
    QCOMPARE(ourEnd, qtEnd);
    QVERIFY(offset < -2 || offset > prose().size() || ours.contains(QStringLiteral("IPAPGothic")));
}

void TextViewAccessibleTest::selectsAndMovesTheCaret() {
    SideBySide sides;
    const auto compare = [&] {
        int ourStart = -1;
        int ourEnd = -1;
        int qtStart = -1;
        int qtEnd = -1;
        sides.ourText().selection(0, &ourStart, &ourEnd);
        sides.qtText().selection(0, &qtStart, &qtEnd);
        QCOMPARE(ourStart, qtStart);
        QCOMPARE(ourEnd, qtEnd);
        QCOMPARE(sides.ourText().selectionCount(), sides.qtText().selectionCount());
        QCOMPARE(sides.ourText().cursorPosition(), sides.qtText().cursorPosition());
        QCOMPARE(sides.view().textCursor().anchor(), sides.edit().textCursor().anchor());
    };
    sides.ourText().setSelection(0, 30, 12);
    sides.qtText().setSelection(0, 30, 12);
    compare();
    QCOMPARE(sides.view().textCursor().position(), 12);
    sides.ourText().removeSelection(0);
    sides.qtText().removeSelection(0);
    compare();
    sides.ourText().addSelection(3, 9);
    sides.qtText().addSelection(3, 9);
    compare();
    sides.ourText().setSelection(1, 0, 2); // there is only the one selection
    sides.qtText().setSelection(1, 0, 2);
    compare();

    // Moving the caret far down scrolls to it as Qt's editor does.
    const int farDown = sides.ourText().characterCount() - 2;
    sides.ourText().setCursorPosition(farDown);
    sides.qtText().setCursorPosition(farDown);
    compare();
    QVERIFY(sides.view().verticalScrollBar()->value() > 0);
    QCOMPARE(sides.view().cursorRect(), sides.edit().cursorRect());
}

void TextViewAccessibleTest::editsAreOneUndoStepEach() {
    SideBySide sides;
    QAccessibleEditableTextInterface& ours = *sides.ours().editableTextInterface();
    QAccessibleEditableTextInterface& qts = *sides.qts().editableTextInterface();
    const auto undoneByOneStep = [&](const QString& before) {
        QCOMPARE(sides.view().toPlainText(), sides.edit().toPlainText());
        QVERIFY(sides.view().toPlainText() != before);
        sides.view().undo();
        QCOMPARE(sides.view().toPlainText(), before);
        sides.view().redo();
        QCOMPARE(sides.view().toPlainText(), sides.edit().toPlainText());
    };
    QString before = sides.view().toPlainText();
    ours.insertText(3, QStringLiteral("挿入\nされた"));
    qts.insertText(3, QStringLiteral("挿入\nされた"));
    undoneByOneStep(before);

    before = sides.view().toPlainText();
    ours.deleteText(20, 2);
    qts.deleteText(2, 20);
    undoneByOneStep(before);

    before = sides.view().toPlainText();
    ours.replaceText(5, 15, QStringLiteral("置き換え"));
    qts.replaceText(5, 15, QStringLiteral("置き換え"));
    undoneByOneStep(before);
}

// Each change made as a writer or another part of the program makes it, both told of.
void TextViewAccessibleTest::announcesTextChangesAsQtsEditor() {
    SideBySide sides(QStringLiteral("吾輩は猫である。\n名前はまだ無い。"));
    const auto compareEvents = [&](const char* what) {
        QStringList ours = events().take(&sides.view());
        QStringList qts = events().take(&sides.edit());
        const auto isTextEvent = [](const QString& line) {
            return !line.startsWith(QStringLiteral("caret")) &&
                   !line.startsWith(QStringLiteral("selection"));
        };
        ours.removeIf([&](const QString& line) { return !isTextEvent(line); });
        qts.removeIf([&](const QString& line) { return !isTextEvent(line); });
        QVERIFY2(!qts.isEmpty(), what);
        QVERIFY2(ours == qts,
                 qPrintable(QStringLiteral("%1: %2 where Qt tells %3")
                                .arg(QString::fromLatin1(what), ours.join(QStringLiteral(" | ")),
                                     qts.join(QStringLiteral(" | ")))));
    };
    sides.onBoth([](auto& widget) { widget.setFocus(); });
    sides.place(3, 3);
    events().clear();
    sides.onBoth([](auto& widget) { harunami::testing::typeText(&widget, QStringLiteral("の")); });
    compareEvents("a typed character");
    sides.onBoth([](auto& widget) { QTest::keyClick(&widget, Qt::Key_Backspace); });
    compareEvents("Backspace");
    sides.onBoth([](auto& widget) { QTest::keyClick(&widget, Qt::Key_Return); });
    compareEvents("Enter");
    sides.place(7, 2);
    events().clear();
    sides.onBoth([](auto& widget) { harunami::testing::typeText(&widget, QStringLiteral("犬")); });
    compareEvents("typed over a selection");
    sides.onBoth(
        [](auto& widget) { QTextCursor(widget.document()).insertText(QStringLiteral("一\n二")); });
    compareEvents("inserted by the program");
    sides.onBoth([](auto& widget) {
        QTextCursor cursor(widget.document());
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
    compareEvents("removed by the program");
    sides.onBoth([](auto& widget) { widget.undo(); });
    compareEvents("undone");
    sides.onBoth([](auto& widget) { widget.setPlainText(QStringLiteral("新しい\n本文")); });
    compareEvents("the whole text replaced");
}

// Qt's editor tells of the caret before the selection when a key moves them, and after it when
// a cursor is set: each step's events are compared in order of their text.
void TextViewAccessibleTest::announcesCaretAndSelectionAsQtsEditor() {
    SideBySide sides;
    sides.onBoth([](auto& widget) { widget.setFocus(); });
    sides.place(5, 5);
    events().clear();
    const auto compareEvents = [&](const char* what) {
        QStringList ours = events().take(&sides.view());
        QStringList qts = events().take(&sides.edit());
        ours.sort();
        qts.sort();
        QVERIFY2(ours == qts,
                 qPrintable(QStringLiteral("%1: %2 where Qt tells %3")
                                .arg(QString::fromLatin1(what), ours.join(QStringLiteral(" | ")),
                                     qts.join(QStringLiteral(" | ")))));
    };
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        sides.onBoth([&](auto& widget) { QTest::keyClick(&widget, key, modifiers); });
    };
    press(Qt::Key_Right);
    compareEvents("Right");
    press(Qt::Key_Right, Qt::ShiftModifier);
    compareEvents("Shift+Right, a selection begun");
    press(Qt::Key_Right, Qt::ShiftModifier);
    compareEvents("Shift+Right, the selection grown");
    press(Qt::Key_Right);
    compareEvents("Right, the selection gone");
    sides.place(2, 9);
    compareEvents("a selection set backwards");
    sides.place(2, 9);
    compareEvents("the same selection set again");
    sides.ourText().setCursorPosition(20);
    sides.qtText().setCursorPosition(20);
    compareEvents("the caret set by a screen reader");
    // Qt's editor does not tell that Select All moved the caret to the end; ours does.
    press(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(events().value(&sides.view()).first(),
             QStringLiteral("caret at %1").arg(sides.ourText().characterCount()));
    events()[&sides.view()].removeFirst();
    compareEvents("Select All");
}

void TextViewAccessibleTest::scrollsASubstringIntoView() {
    SideBySide sides;
    const int count = sides.ourText().characterCount();
    const auto shown = [&](int offset) {
        QTextCursor cursor = sides.view().textCursor();
        cursor.setPosition(offset);
        const QRect caret = sides.view().cursorRect(cursor);
        return caret.top() >= 0 && caret.bottom() < sides.view().viewport()->height();
    };
    QVERIFY(!shown(count - 3));
    const int caret = sides.ourText().cursorPosition();
    sides.ourText().scrollToSubstring(count - 6, count - 3);
    QVERIFY(shown(count - 6));
    QVERIFY(shown(count - 3));
    sides.ourText().scrollToSubstring(1, 2);
    QVERIFY(shown(1));
    QCOMPARE(sides.view().verticalScrollBar()->value(), 0);
    QCOMPARE(sides.ourText().cursorPosition(), caret);
}

void TextViewAccessibleTest::coversClassesDerivedFromTheView() {
    DerivedView view;
    view.setPlainText(QStringLiteral("派生"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->textInterface() != nullptr);
    QCOMPARE(accessible->textInterface()->text(0, 2), QStringLiteral("派生"));
}

QTEST_MAIN(TextViewAccessibleTest)
#include "text_view_accessible_test.moc"
