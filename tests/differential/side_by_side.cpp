#include "tests/differential/side_by_side.h"

#include "tests/support/beside_qt.h"
#include "tests/support/typing.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

#include <memory>
#include <optional>
#include <tuple>

namespace harunami::differential {

namespace {

const QList<Qt::InputMethodQuery> kQueries = {
    Qt::ImEnabled,          Qt::ImHints,           Qt::ImCursorRectangle, Qt::ImAnchorRectangle,
    Qt::ImCursorPosition,   Qt::ImAnchorPosition,  Qt::ImSurroundingText, Qt::ImCurrentSelection,
    Qt::ImTextBeforeCursor, Qt::ImTextAfterCursor,
};

QString queryName(Qt::InputMethodQuery query) {
    switch (query) {
    case Qt::ImEnabled:
        return QStringLiteral("im:ImEnabled");
    case Qt::ImHints:
        return QStringLiteral("im:ImHints");
    case Qt::ImCursorRectangle:
        return QStringLiteral("im:ImCursorRectangle");
    case Qt::ImAnchorRectangle:
        return QStringLiteral("im:ImAnchorRectangle");
    case Qt::ImCursorPosition:
        return QStringLiteral("im:ImCursorPosition");
    case Qt::ImAnchorPosition:
        return QStringLiteral("im:ImAnchorPosition");
    case Qt::ImSurroundingText:
        return QStringLiteral("im:ImSurroundingText");
    case Qt::ImCurrentSelection:
        return QStringLiteral("im:ImCurrentSelection");
    case Qt::ImTextBeforeCursor:
        return QStringLiteral("im:ImTextBeforeCursor");
    case Qt::ImTextAfterCursor:
        return QStringLiteral("im:ImTextAfterCursor");
    default:
        return QStringLiteral("im:other");
    }
}

QString rectText(const QRectF& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// A value as text with its type, so that a QRect where Qt answers a QRectF shows.
QString variantText(const QVariant& value) {
    if (!value.isValid()) {
        return QStringLiteral("none");
    }
    switch (value.typeId()) {
    case QMetaType::QRect:
        return QStringLiteral("QRect ") + rectText(value.toRect());
    case QMetaType::QRectF:
        return QStringLiteral("QRectF ") + rectText(value.toRectF());
    default:
        return QString::fromLatin1(value.typeName()) + u' ' + value.toString();
    }
}

Qt::KeyboardModifiers modifiersOf(const QString& letters) {
    Qt::KeyboardModifiers modifiers;
    if (letters.contains(u'S')) {
        modifiers |= Qt::ShiftModifier;
    }
    if (letters.contains(u'C')) {
        modifiers |= Qt::ControlModifier;
    }
    if (letters.contains(u'A')) {
        modifiers |= Qt::AltModifier;
    }
    return modifiers;
}

QPoint pointOf(const Step& step, int first = 0) {
    return {step.args.value(first).toInt(), step.args.value(first + 1).toInt()};
}

void focusOn(QWidget& widget) {
    widget.activateWindow();
    widget.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

// A short text whole; a long one around where it first differs from `other`.
QString excerpt(const QString& text, const QString& other) {
    if (text.size() <= 160 && other.size() <= 160) {
        return QStringLiteral("«") + escaped(text) + QStringLiteral("»");
    }
    qsizetype differs = 0;
    while (differs < text.size() && differs < other.size() && text[differs] == other[differs]) {
        ++differs;
    }
    const qsizetype from = std::max<qsizetype>(0, differs - 60);
    return QStringLiteral("(%1 chars, from %2) «%3»")
        .arg(text.size())
        .arg(from)
        .arg(text.mid(from, 120));
}

QString linesText(const QList<TextLine>& lines) {
    QStringList parts;
    for (const TextLine& line : lines) {
        parts.append(QStringLiteral("%1+%2").arg(line.start).arg(line.length));
    }
    return parts.join(u' ');
}

// Every line of Qt's editor, each paragraph laid out whole.
QList<TextLine> allLinesOf(QPlainTextEdit& qt) {
    QList<TextLine> lines;
    QTextDocument* document = qt.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        document->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.append({block.position() + line.textStart(), line.textLength()});
        }
    }
    return lines;
}

// A line of Qt's editor as laid out (composition counted in) and where its paragraph starts.
struct ShownLine {
    int paragraph;
    TextLine line;
};

// The lines of Qt's editor that show in its viewport.
QList<ShownLine> linesInView(QtEditor& qt) {
    QList<ShownLine> lines;
    const int height = qt.viewport()->height();
    for (QTextBlock block = qt.firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = qt.blockBoundingGeometry(block).translated(qt.contentOffset());
        if (box.top() >= height) {
            break;
        }
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal top = box.top() + line.y();
            if (top + line.height() > 0 && top < height) {
                const TextLine shown{block.position() + line.textStart(), line.textLength()};
                lines.append(ShownLine{block.position(), shown});
            }
        }
    }
    return lines;
}

// Qt's editor moves its own cursor to places outside the text unchecked, and QTextCursor warns
// of each: its accessible text, asked for the line before the first line or after the last,
// and its input method event, handed a replacement range reaching outside the text. Its
// answers are Qt's all the same. While Qt's editor is stepped and asked, only that warning is
// dropped, so that a warning of the view's still shows (and fails a replay).
class QtCursorWarningsDropped {
public:
    QtCursorWarningsDropped() { previous_ = qInstallMessageHandler(&handle); }
    ~QtCursorWarningsDropped() { qInstallMessageHandler(previous_); }
    QtCursorWarningsDropped(const QtCursorWarningsDropped&) = delete;
    QtCursorWarningsDropped& operator=(const QtCursorWarningsDropped&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        static const QRegularExpression outOfRange(
            QStringLiteral(R"(^QTextCursor::setPosition: Position '-?\d+' out of range$)"));
        if (type != QtWarningMsg || !outOfRange.match(message).hasMatch()) {
            previous_(type, context, message);
        }
    }
    static inline QtMessageHandler previous_ = nullptr;
};

// Kept on purpose: during a composition Qt's editor looks words up in its layout's text, which
// holds the composition, at positions of the document's text, so that past the composition
// its words are shifted by the composition's length; the view gives the words of the text.
// Qt's words are then read from `uncomposed`, a copy of its document with no composition.
QString accessibleText(QWidget& editor, QTextDocument* uncomposed) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&editor);
    QAccessibleTextInterface* text = accessible == nullptr ? nullptr : accessible->textInterface();
    if (text == nullptr) {
        return QStringLiteral("no text interface");
    }
    const int count = text->characterCount();
    const int cursor = text->cursorPosition();
    int selectionStart = -1;
    int selectionEnd = -1;
    if (text->selectionCount() > 0) {
        text->selection(0, &selectionStart, &selectionEnd);
    }
    QStringList facts = {
        QStringLiteral("count %1 cursor %2 selection %3-%4")
            .arg(count)
            .arg(cursor)
            .arg(selectionStart)
            .arg(selectionEnd),
    };
    const auto range = [&](const QString& name, int offset, auto answer) {
        int start = 0;
        int end = 0;
        const QString part = answer(offset, &start, &end);
        facts.append(QStringLiteral("%1@%2 [%3,%4) «%5»")
                         .arg(name)
                         .arg(offset)
                         .arg(start)
                         .arg(end)
                         .arg(escaped(part.left(80))));
    };
    for (const int offset : {0, cursor, count}) {
        range(QStringLiteral("line"), offset, [&](int at, int* start, int* end) {
            return text->textAtOffset(at, QAccessible::LineBoundary, start, end);
        });
        range(QStringLiteral("word"), offset, [&](int at, int* start, int* end) {
            if (uncomposed == nullptr) {
                return text->textAtOffset(at, QAccessible::WordBoundary, start, end);
            }
            QTextCursor cursor(uncomposed);
            cursor.setPosition(at);
            std::tie(*start, *end) =
                QAccessible::qAccessibleTextBoundaryHelper(cursor, QAccessible::WordBoundary);
            return text->text(*start, *end);
        });
    }
    range(QStringLiteral("line before"), cursor, [&](int at, int* start, int* end) {
        return text->textBeforeOffset(at, QAccessible::LineBoundary, start, end);
    });
    range(QStringLiteral("line after"), cursor, [&](int at, int* start, int* end) {
        return text->textAfterOffset(at, QAccessible::LineBoundary, start, end);
    });
    facts.append(QStringLiteral("text ") + escaped(text->text(0, count)));
    return facts.join(u'\n');
}

// Kept on purpose: where a composition makes a line of its paragraph other than the last end
// past the paragraph's text, Qt's editor looks for a space before that line's end past the end
// of the paragraph's text, in memory the text does not hold, so whether the line's end is taken
// one back is chance; the view takes it where the text ends. Such lines, as laid out.
struct LineSpan {
    int start;
    int end;
};
QList<LineSpan> linesEndingPastTheirText(const QPlainTextEdit& qt) {
    QList<LineSpan> lines;
    for (QTextBlock block = qt.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (layout == nullptr || layout->preeditAreaPosition() < 0) {
            continue;
        }
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.textStart() + line.textLength() > block.length() - 1) {
                const int start = block.position() + line.textStart();
                lines.append({start, start + line.textLength()});
            }
        }
    }
    return lines;
}

// The accessible facts of both editors with the end of every line range left out where Qt's
// range starts on one of `lines`, and the whole range of the line after one of them, which
// starts where that one's end is taken.
void leaveOutLineEnds(QString& view, QString& qt, const QList<LineSpan>& lines) {
    QStringList viewFacts = view.split(u'\n');
    QStringList qtFacts = qt.split(u'\n');
    if (lines.isEmpty() || viewFacts.size() != qtFacts.size()) {
        return;
    }
    static const QRegularExpression lineRange(
        QStringLiteral("^((line[^@]*)@(\\d+) \\[)((\\d+),.*)$"));
    for (qsizetype i = 0; i < qtFacts.size(); ++i) {
        const QRegularExpressionMatch match = lineRange.match(qtFacts.at(i));
        if (!match.hasMatch()) {
            continue;
        }
        const int offset = match.captured(3).toInt();
        const int start = match.captured(5).toInt();
        const bool endTaken = std::any_of(
            lines.begin(), lines.end(), [&](const LineSpan& line) { return line.start == start; });
        const bool afterOne = match.captured(2) == u"line after" &&
                              std::any_of(lines.begin(), lines.end(), [&](const LineSpan& line) {
                                  return offset >= line.start && offset < line.end;
                              });
        if (afterOne) {
            qtFacts[i] = match.captured(1) + QStringLiteral("?)");
            viewFacts[i].replace(lineRange, QStringLiteral("\\1?)"));
        } else if (endTaken) {
            qtFacts[i] = match.captured(1) + match.captured(5) + QStringLiteral(",?)");
            viewFacts[i].replace(lineRange, QStringLiteral("\\1\\5,?)"));
        }
    }
    view = viewFacts.join(u'\n');
    qt = qtFacts.join(u'\n');
}

QString pixelDifference(const QImage& view, const QImage& qt) {
    if (view.size() != qt.size()) {
        return QStringLiteral("view %1x%2, qt %3x%4")
            .arg(view.width())
            .arg(view.height())
            .arg(qt.width())
            .arg(qt.height());
    }
    const QImage a = view.convertToFormat(QImage::Format_ARGB32);
    const QImage b = qt.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (rowA[x] != rowB[x]) {
                ++differing;
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (differing == 0) {
        return QString();
    }
    return QStringLiteral("%1 pixels differ within %2").arg(differing).arg(rectText(box));
}

// Kept on purpose: Qt's paragraph layout places a tab on a line that starts inside a run with
// fewer glyphs than characters before the line (flags, characters beyond U+FFFF) by the advances
// of whatever glyphs it shaped after that run, so by what was measured since it last drew; the
// view draws as Qt's editor draws from a layout that holds nothing shaped, as after each drawing
// or wrapping. Qt's editor is drawn so: what the questions asked of it since shaped is forgotten
// first, by an uncached draw of no line.
void forgetShapedGlyphs(QtEditor& qt) {
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    const int height = qt.viewport()->height();
    for (QTextBlock block = qt.firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (qt.blockBoundingGeometry(block).translated(qt.contentOffset()).top() >= height) {
            break;
        }
        block.layout()->draw(&painter, QPointF(), {}, QRectF(0, -2, 1, 1));
    }
}

// The steps through which the view keeps its first character shown at the top.
bool keepsTheTopCharacter(const Step& step) {
    return step.verb == u"resize" || step.verb == u"font";
}

// Whether the view holds a paragraph of more than 16,384 characters that it may not have
// wrapped to its end yet, whose lines it then counts by a guess.
bool holdsAParagraphCountedByAGuess(const TextView& view) {
    constexpr int kCountedWhole = 1 << 14;
    if (!view.isWrappingWhenIdle()) {
        return false;
    }
    for (QTextBlock block = view.document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.length() - 1 > kCountedWhole) {
            return true;
        }
    }
    return false;
}

void setClipboard(const QString& text) {
    QApplication::clipboard()->setText(text);
}

// Leaves out the answers that differ only because what they are read from does: the input
// method's positions and texts around the caret where the text or the caret differs, the
// accessible text (lines, words, caret) where anything differs that separates the editors
// (the lines, or a scroll bar that changes the width they wrap in), and the lines where the
// viewports differ in width. That divergence is the fault, and is reported; the run stops at
// it. The lines are read once both editors took the step, when a bar's show or hide queued by
// one editor's step may have been done while the other took it: the widths then differ by that
// timing alone, and the bars are compared as each step left them.
void leaveOutConsequences(QList<Divergence>& found, bool widthsDiffer) {
    const auto differs = [&](std::initializer_list<QStringView> kinds) {
        return std::any_of(found.begin(), found.end(), [&](const Divergence& divergence) {
            return std::find(kinds.begin(), kinds.end(), divergence.kind) != kinds.end();
        });
    };
    const bool caretDiffers = differs({u"text", u"cursor"});
    const bool separated =
        std::any_of(found.begin(), found.end(), [](const Divergence& divergence) {
            return separatesTheEditors(divergence.kind);
        });
    static const QStringList readFromTheCaret = {
        QStringLiteral("im:ImCursorPosition"),   QStringLiteral("im:ImAnchorPosition"),
        QStringLiteral("im:ImSurroundingText"),  QStringLiteral("im:ImCurrentSelection"),
        QStringLiteral("im:ImTextBeforeCursor"), QStringLiteral("im:ImTextAfterCursor"),
    };
    found.removeIf([&](const Divergence& divergence) {
        return (caretDiffers && readFromTheCaret.contains(divergence.kind)) ||
               (separated && divergence.kind == u"accessible") ||
               (widthsDiffer && divergence.kind == u"lines");
    });
}

} // namespace

const QStringList& divergenceKinds() {
    static const QStringList kinds = [] {
        QStringList list = {
            QStringLiteral("harness"),    QStringLiteral("text"),       QStringLiteral("clipboard"),
            QStringLiteral("cursor"),     QStringLiteral("undo"),       QStringLiteral("lines"),
            QStringLiteral("line table"), QStringLiteral("caret rect"), QStringLiteral("scroll")};
        for (const Qt::InputMethodQuery query : kQueries) {
            list.append(queryName(query));
        }
        list += {QStringLiteral("accessible"), QStringLiteral("pixels"),
                 QStringLiteral("line starts"), QStringLiteral("all lines")};
        return list;
    }();
    return kinds;
}

bool separatesTheEditors(const QString& kind) {
    static const QStringList kinds = {QStringLiteral("harness"), QStringLiteral("text"),
                                      QStringLiteral("cursor"),  QStringLiteral("undo"),
                                      QStringLiteral("lines"),   QStringLiteral("scroll")};
    return kinds.contains(kind);
}

SideBySide::SideBySide(const Scenario& scenario) {
    QFont font(scenario.family);
    font.setPointSizeF(scenario.points);
    const QString text = scenario.startText();
    view_.setPlainText(text);
    qt_.setPlainText(text);
    for (QAbstractScrollArea* editor :
         {static_cast<QAbstractScrollArea*>(&view_), static_cast<QAbstractScrollArea*>(&qt_)}) {
        editor->setFont(font);
        editor->resize(scenario.size);
        editor->show();
    }
    QApplication::processEvents();
}

void SideBySide::apply(QAbstractScrollArea& editor, const Step& step) {
    QWidget* viewport = editor.viewport();
    const QString& verb = step.verb;
    const QString first = step.args.value(0);
    if (verb == u"key") {
        const QKeyCombination key = QKeySequence::fromString(first, QKeySequence::PortableText)[0];
        QTest::keyClick(&editor, key.key(), key.keyboardModifiers());
    } else if (verb == u"type") {
        testing::typeText(&editor, first);
    } else if (verb == u"click") {
        QTest::mouseClick(viewport, Qt::LeftButton, modifiersOf(step.args.value(2)), pointOf(step));
    } else if (verb == u"dclick" || verb == u"tclick") {
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, pointOf(step));
        if (verb == u"tclick") {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, pointOf(step));
        }
        // Whatever comes next is no longer part of a triple click.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    } else if (verb == u"drag") {
        // Far enough that a press in the selection never starts a drag and drop, whose loop
        // would wait for a mouse the test does not move.
        const int dragDistance = QApplication::startDragDistance();
        QApplication::setStartDragDistance(1 << 20);
        const QPoint from = pointOf(step);
        const QPoint to = pointOf(step, 2);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QApplication::setStartDragDistance(dragDistance);
    } else if (verb == u"wheel") {
        const QPointF at = QRectF(viewport->rect()).center();
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, first.toInt()),
                          Qt::NoButton, modifiersOf(step.args.value(1)), Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    } else if (verb == u"pre") {
        QList<QInputMethodEvent::Attribute> attributes = {
            {QInputMethodEvent::Cursor, step.args.value(1).toInt(), 1, QVariant()}};
        if (!first.isEmpty()) {
            QTextCharFormat underline;
            underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            attributes.append({QInputMethodEvent::TextFormat, 0, int(first.size()), underline});
        }
        QInputMethodEvent event(first, attributes);
        QApplication::sendEvent(&editor, &event);
    } else if (verb == u"commit") {
        QInputMethodEvent event(QString(), {});
        event.setCommitString(first, step.args.value(1).toInt(), step.args.value(2).toInt());
        QApplication::sendEvent(&editor, &event);
    } else if (verb == u"resize") {
        editor.resize(pointOf(step).x(), pointOf(step).y());
    } else if (verb == u"font") {
        QFont font(first);
        font.setPointSizeF(step.args.value(1).toDouble());
        editor.setFont(font);
    } else if (verb == u"set") {
        if (auto* view = qobject_cast<TextView*>(&editor)) {
            view->setPlainText(first);
        } else {
            static_cast<QPlainTextEdit&>(editor).setPlainText(first);
        }
    }
    QApplication::processEvents();
}

void SideBySide::addCommonFacts(QAbstractScrollArea& editor, bool thorough, EditorState& state,
                                QTextDocument* uncomposed) {
    state.facts[QStringLiteral("harness")] =
        editor.hasFocus() ? QStringLiteral("focused") : QStringLiteral("not focused");
    for (const Qt::InputMethodQuery query : kQueries) {
        state.facts[queryName(query)] = variantText(editor.inputMethodQuery(query));
    }
    const QScrollBar* vertical = editor.verticalScrollBar();
    const QScrollBar* horizontal = editor.horizontalScrollBar();
    state.facts[QStringLiteral("scroll")] =
        QStringLiteral("vertical %1 of %2-%3 page %4 %5, horizontal %6 of %7-%8 %9")
            .arg(vertical->value())
            .arg(vertical->minimum())
            .arg(vertical->maximum())
            .arg(vertical->pageStep())
            .arg(vertical->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
            .arg(horizontal->value())
            .arg(horizontal->minimum())
            .arg(horizontal->maximum())
            .arg(horizontal->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    if (thorough) {
        state.facts[QStringLiteral("accessible")] = accessibleText(editor, uncomposed);
        if (auto* qt = dynamic_cast<QtEditor*>(&editor)) {
            forgetShapedGlyphs(*qt);
        }
        state.pixels = editor.viewport()->grab().toImage();
    }
}

EditorState SideBySide::stateOf(TextView& view, bool thorough) {
    EditorState state;
    const QTextCursor cursor = view.textCursor();
    state.facts[QStringLiteral("text")] = view.toPlainText();
    state.facts[QStringLiteral("cursor")] =
        QStringLiteral("position %1 anchor %2").arg(cursor.position()).arg(cursor.anchor());
    state.facts[QStringLiteral("undo")] = QStringLiteral("undo %1 redo %2")
                                              .arg(view.document()->isUndoAvailable())
                                              .arg(view.document()->isRedoAvailable());
    state.facts[QStringLiteral("caret rect")] = rectText(view.cursorRect());
    addCommonFacts(view, thorough, state);
    return state;
}

EditorState SideBySide::stateOf(QtEditor& qt, bool thorough) {
    EditorState state;
    const QTextCursor cursor = qt.textCursor();
    state.facts[QStringLiteral("text")] = qt.toPlainText();
    state.facts[QStringLiteral("cursor")] =
        QStringLiteral("position %1 anchor %2").arg(cursor.position()).arg(cursor.anchor());
    state.facts[QStringLiteral("undo")] = QStringLiteral("undo %1 redo %2")
                                              .arg(qt.document()->isUndoAvailable())
                                              .arg(qt.document()->isRedoAvailable());
    state.facts[QStringLiteral("caret rect")] = rectText(qt.cursorRect());
    const QTextLayout* layout = cursor.block().layout();
    const QString composition = layout == nullptr ? QString() : layout->preeditAreaText();
    composingSurrogates_ = std::any_of(composition.begin(), composition.end(),
                                       [](QChar c) { return c.isSurrogate(); });
    // A key during a composition may leave it in another paragraph than the caret's.
    const auto composing = [&] {
        for (QTextBlock block = qt.document()->begin(); block.isValid(); block = block.next()) {
            if (block.layout() != nullptr && block.layout()->preeditAreaPosition() >= 0) {
                return true;
            }
        }
        return false;
    };
    const std::unique_ptr<QTextDocument> uncomposed(thorough && composing() ? qt.document()->clone()
                                                                            : nullptr);
    addCommonFacts(qt, thorough, state, uncomposed.get());
    return state;
}

QList<Divergence> SideBySide::differences(EditorState& view, EditorState& qt) {
    QList<TextLine> qtLines;
    QList<TextLine> viewLines;
    for (const ShownLine& shown : linesInView(qt_)) {
        qtLines.append(shown.line);
        // Asked by its place as laid out: a line that starts inside a composition, or one that
        // a composition pushed past the paragraph's end in the text, has no document position
        // of its own.
        const QTextBlock block = view_.document()->findBlock(shown.paragraph);
        viewLines.append(view_.laidOutLineAt(block, shown.line.start - shown.paragraph).line);
    }
    qt.facts[QStringLiteral("lines")] = linesText(qtLines);
    view.facts[QStringLiteral("lines")] = linesText(viewLines);

    QList<Divergence> found;
    for (const QString& kind : divergenceKinds()) {
        const QString mine = view.facts.value(kind);
        const QString theirs = qt.facts.value(kind);
        if (mine != theirs) {
            found.append({kind, QStringLiteral("view %1; qt %2")
                                    .arg(excerpt(mine, theirs), excerpt(theirs, mine))});
        }
    }
    return found;
}

QList<Divergence> SideBySide::step(const Step& step, bool thorough) {
    if (step.verb == u"clip") {
        clipboard_ = step.args.value(0);
        return {};
    }
    focusOn(view_);
    setClipboard(clipboard_);
    apply(view_, step);
    // Qt's editor gets a turn of the event loop more after a resize or a font change (below,
    // once it is brought to the view's top): the view gets the same, so that what either
    // posts to itself meanwhile has run in both.
    if (keepsTheTopCharacter(step)) {
        QApplication::processEvents();
    }
    EditorState view = stateOf(view_, thorough);
    // Kept on purpose: the view copies U+00A0 and U+2028 as they are, where Qt's editor copies a
    // space and a line feed; the clipboards are compared with each U+00A0 a space, and the
    // view's with each U+2028 a line feed.
    view.facts[QStringLiteral("clipboard")] = QApplication::clipboard()
                                                  ->text()
                                                  .replace(QChar(0x00A0), u' ')
                                                  .replace(QChar::LineSeparator, u'\n');

    std::optional<QtCursorWarningsDropped> qtWarningsDropped(std::in_place);
    focusOn(qt_);
    setClipboard(clipboard_);
    const int first = testing::firstCharacterShown(qt_);
    apply(qt_, step);
    // Kept on purpose: through a resize or a font change the view keeps its first character
    // on its top line, by whole pixels, where Qt's editor keeps the top line's index. Qt's
    // editor is brought to the same place, and the rest is compared.
    if (keepsTheTopCharacter(step)) {
        testing::bringToTheTop(qt_, first);
        QApplication::processEvents();
    }
    EditorState qt = stateOf(qt_, thorough);
    qtWarningsDropped.reset();
    clipboard_ = QApplication::clipboard()->text();
    qt.facts[QStringLiteral("clipboard")] = QString(clipboard_).replace(QChar(0x00A0), u' ');
    const QString qtAccessible = qt.facts.value(QStringLiteral("accessible"));
    if (thorough) {
        leaveOutLineEnds(view.facts[QStringLiteral("accessible")],
                         qt.facts[QStringLiteral("accessible")], linesEndingPastTheirText(qt_));
    }

    QList<Divergence> found = differences(view, qt);
    // Kept on purpose: in a paragraph of more than 16,384 characters not yet wrapped, the view
    // counts the lines by a guess, and far into it wraps provisional lines that may break other
    // than Qt's, until it wraps them while the writer pauses. Where anything differs over such
    // a paragraph, the view is given that pause and compared again: what differs then counts.
    if (holdsAParagraphCountedByAGuess(view_) && !found.isEmpty()) {
        focusOn(view_);
        const bool paused = QTest::qWaitFor([this] { return !view_.isWrappingWhenIdle(); }, 30000);
        EditorState afterPause = stateOf(view_, thorough);
        afterPause.facts[QStringLiteral("clipboard")] =
            view.facts.value(QStringLiteral("clipboard"));
        if (thorough) {
            qt.facts[QStringLiteral("accessible")] = qtAccessible;
            leaveOutLineEnds(afterPause.facts[QStringLiteral("accessible")],
                             qt.facts[QStringLiteral("accessible")], linesEndingPastTheirText(qt_));
        }
        if (paused) {
            view = std::move(afterPause);
            found = differences(view, qt);
        }
    }
    leaveOutConsequences(found, view_.viewport()->width() != qt_.viewport()->width());
    // The view's own bookkeeping, which Qt's editor has no counterpart to: asked as the step
    // left it, laying nothing out.
    if (!view_.lineTableHoldsItsInvariant()) {
        found.append({QStringLiteral("line table"),
                      QStringLiteral("the view's line table breaks its invariant")});
    }
    // Kept on purpose: a character beyond U+FFFF in a composition is one glyph in the view.
    if (thorough && !composingSurrogates_) {
        const QString pixels = pixelDifference(view.pixels, qt.pixels);
        if (!pixels.isEmpty()) {
            found.append({QStringLiteral("pixels"), pixels});
        }
    }
    if (thorough && std::none_of(found.begin(), found.end(), [](const Divergence& divergence) {
            return separatesTheEditors(divergence.kind);
        })) {
        found += freshLineStarts();
    }
    return found;
}

bool SideBySide::qtSplitsACharacter() const {
    const QTextCursor cursor = qt_.textCursor();
    const QTextDocument& document = *qt_.document();
    const auto splits = [&document](int position) {
        return position > 0 && document.characterAt(position - 1).isHighSurrogate() &&
               document.characterAt(position).isLowSurrogate();
    };
    return splits(cursor.position()) || splits(cursor.anchor());
}

QList<Divergence> SideBySide::freshLineStarts() {
    TextView view;
    QPlainTextEdit qt;
    view.setPlainText(view_.toPlainText());
    qt.setPlainText(qt_.toPlainText());
    for (QAbstractScrollArea* editor :
         {static_cast<QAbstractScrollArea*>(&view), static_cast<QAbstractScrollArea*>(&qt)}) {
        editor->setFont(view_.font());
        editor->resize(view_.size());
        editor->show();
    }
    QApplication::processEvents();
    const QString mine = linesText(view.allLines());
    const QString theirs = linesText(allLinesOf(qt));
    if (mine == theirs) {
        return {};
    }
    return {
        {QStringLiteral("line starts"), QStringLiteral("a fresh pair: view %1; qt %2")
                                            .arg(excerpt(mine, theirs), excerpt(theirs, mine))}};
}

QList<Divergence> SideBySide::compareAllLines() {
    if (view_.viewport()->width() != qt_.viewport()->width()) {
        return {}; // a bar's show or hide not yet done in one of them: see leaveOutConsequences
    }
    const QString mine = linesText(view_.allLines());
    const QString theirs = linesText(allLinesOf(qt_));
    if (mine == theirs) {
        return {};
    }
    return {{QStringLiteral("all lines"),
             QStringLiteral("view %1; qt %2").arg(excerpt(mine, theirs), excerpt(theirs, mine))}};
}

} // namespace harunami::differential
