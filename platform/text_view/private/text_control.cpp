#include "platform/text_view/private/text_control.h"

#include "platform/text_view/private/editing_keys.h"
#include "platform/text_view/private/line_table.h"
#include "platform/text_view/private/separator_stand_ins.h"
#include "platform/text_view/private/surrounding_text.h"
#include "platform/text_view/private/text_boundaries.h"
#include "platform/text_view/private/text_units.h"
#include "platform/text_view/private/text_view_accessible.h"
#include "platform/text_view/private/view_lines.h"
#include "platform/text_view/text_view.h"

#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <functional>
#include <utility>

namespace harunami {

TextControl::TextControl(TextView& view, QTextDocument* document,
                         const std::unique_ptr<LineTable>& lines,
                         const std::unique_ptr<ViewLines>& geometry)
    : steps_(*document), view_(view), document_(document), lines_(lines), geometry_(geometry) {}

// ---- What the control asks of its view ----

QWidget* TextControl::viewport() const {
    return view_.viewport();
}

void TextControl::ensureCursorVisible() {
    view_.ensureCursorVisible();
}

void TextControl::updateMicroFocus() {
    view_.updateMicroFocus();
}

// ---- Text and the caret ----

void TextControl::insertText(QTextCursor& cursor, const QString& text) const {
    if (keepsEveryCharacter_) {
        insertWithStandIns(cursor, text);
    } else {
        cursor.insertText(text);
    }
}

QString TextControl::readBack(int from, QString units) const {
    return keepsEveryCharacter_ ? withStandInsReadBack(*document_, from, std::move(units)) : units;
}

void TextControl::joinChangesToLastStep(bool join) {
    steps_.joinChanges(join);
}

void TextControl::moveCursorTo(const QTextCursor& cursor, bool keepWantedX) {
    // Only the caret's old and new places are drawn again, unless a selection shows.
    const bool wholeView = cursor_.hasSelection() || cursor.hasSelection() || composing();
    const QRect before = wholeView ? QRect() : view_.caretArea();
    if (cursor.position() != cursor_.position()) {
        view_.pageCaretYKept_ = false;
    }
    cursor_ = cursor;
    if (!keepWantedX) {
        // Taken now, as a QTextCursor takes it when placed: a later rewrap does not move it.
        wantedX_ = geometry_->caretX(cursor_.position(), true);
    }
    view_.restartBlinking();
    if (wholeView) {
        viewport()->update();
    } else {
        viewport()->update(before);
        viewport()->update(view_.caretArea());
    }
    announceCursor(view_);
    updateMicroFocus(); // the input method hears of the caret, its text and the selection
}

void TextControl::moveCursor(int position, QTextCursor::MoveMode mode, bool keepWantedX) {
    moveCursorTo(placed(cursor_, std::clamp(position, 0, document_->characterCount() - 1), mode),
                 keepWantedX);
    ensureCursorVisible();
}

// ---- Commands ----

void TextControl::undo() {
    undoOrRedo(true);
}

void TextControl::redo() {
    undoOrRedo(false);
}

void TextControl::undoOrRedo(bool undoing) {
    // As in Qt's editor, a composition stands through an undo or redo, in its paragraph.
    if (!(undoing ? document_->isUndoAvailable() : document_->isRedoAvailable())) {
        // Nothing to do, as in Qt's editor, which still brings the caret into view; nor does it
        // part the typing before from the typing after, nor end a composition.
        ensureCursorVisible();
        return;
    }
    QTextCursor caret = cursor_;
    steps_.beginReplay(undoing);
    {
        const UnmeasuredCursor unmeasured(caret);
        if (undoing) {
            document_->undo(&caret);
        } else {
            document_->redo(&caret);
        }
    }
    steps_.endReplay(undoing);
    moveCursorTo(caret);
    ensureCursorVisible();
}

template <typename Change>
void TextControl::edit(UndoSteps::Kind kind, Change&& change, int firstChange) {
    QTextCursor editing = cursor_;
    const bool joins = steps_.begin(kind, editing);
    {
        const QScopedValueRollback ownEdit(editing_, true);
        // Qt's editor opens its blocks without a cursor; one opened by a cursor elsewhere than
        // the first change records a caret move to undo, which undo then leaves the caret at.
        QTextCursor opener =
            placed(QTextCursor(document_), firstChange >= 0 ? firstChange : steps_.firstChange());
        const UnmeasuredCursor unmeasured(opener);
        if (joins) {
            editing.joinPreviousEditBlock();
        } else {
            editing.beginEditBlock();
        }
        change(editing);
        editing.endEditBlock();
    }
    moveCursorTo(editing);
    ensureCursorVisible();
}

void TextControl::copy() {
    if (cursor_.hasSelection()) {
        QGuiApplication::clipboard()->setMimeData(view_.createMimeDataFromSelection());
    }
}

void TextControl::cut() {
    if (cursor_.hasSelection()) {
        copy();
        edit(UndoSteps::Other, [](QTextCursor& editing) { editing.removeSelectedText(); });
    }
}

void TextControl::paste() {
    pasteFrom(QGuiApplication::clipboard()->mimeData());
}

void TextControl::pasteFrom(const QMimeData* source) {
    if (source == nullptr) {
        return;
    }
    // As in Qt's editor, a source without text (an empty clipboard text) changes nothing: the
    // selection stays.
    if (view_.canInsertFromMimeData(source)) {
        view_.insertFromMimeData(source);
        moveCursorTo(cursor_);
    }
    ensureCursorVisible();
}

void TextControl::selectAll() {
    // Qt's editor tells no move of its cursor here, so Page Up and Down go on from the height
    // they kept.
    const bool pageCaretYKept = view_.pageCaretYKept_;
    moveCursorTo(
        placed(QTextCursor(document_), document_->characterCount() - 1, QTextCursor::KeepAnchor));
    view_.pageCaretYKept_ = pageCaretYKept;
}

void TextControl::clear() {
    QTextCursor all(document_);
    {
        const UnmeasuredCursor unmeasured(all);
        all.select(QTextCursor::Document);
        all.removeSelectedText();
    }
    moveCursorTo(all);
}

QMimeData* TextControl::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(withLineFeeds(cursor_.selectedText()));
    return data;
}

bool TextControl::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() && !source->text().isEmpty();
}

void TextControl::insertFromMimeData(const QMimeData* source) {
    // As Qt's editor pastes: a document fragment, a paragraph at a time, in a block opened
    // where the first change stands (as Qt opens its own, with no caret move to undo).
    const QTextDocumentFragment pasted = QTextDocumentFragment::fromPlainText(source->text());
    steps_.expectPaste(cursor_.selectionEnd() - cursor_.selectionStart(),
                       int(pasted.toPlainText().size()));
    QTextCursor opener = placed(QTextCursor(document_), cursor_.selectionStart());
    const UnmeasuredCursor unmeasured(opener);
    cursor_.insertFragment(pasted);
}

void TextControl::copyToSelectionClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && cursor_.hasSelection()) {
        clipboard->setMimeData(view_.createMimeDataFromSelection(), QClipboard::Selection);
    }
}

// ---- Keys ----

int TextControl::lineMovePosition(int direction) const {
    const ViewLine from = geometry_->lineOf(cursor_.position(), true);
    const ViewLine to = direction > 0 ? geometry_->nextLine(from) : geometry_->previousLine(from);
    return to.block.isValid() ? geometry_->positionOnLine(to, wantedX_) : -1;
}

bool TextControl::handleNavigation(QKeyEvent* event) {
    using Key = QKeySequence::StandardKey;
    const int position = cursor_.position();
    const QTextDocument& text = *document_;
    struct Move {
        Key move;
        Key select;
        std::function<int()> target;
    };
    // Right and Left go by characters the way the paragraph runs, as QTextCursor's Right and
    // Left go in Qt's editor: backwards in a right-to-left paragraph.
    for (const bool right : {true, false}) {
        const bool selects = event->matches(right ? Key::SelectNextChar : Key::SelectPreviousChar);
        if (selects || event->matches(right ? Key::MoveToNextChar : Key::MoveToPreviousChar)) {
            const bool forwards = right != (cursor_.block().textDirection() == Qt::RightToLeft);
            int target = 0;
            if (!selects && cursor_.hasSelection()) {
                target = forwards ? cursor_.selectionEnd() : cursor_.selectionStart();
            } else {
                target = forwards ? nextCharacterPosition(text, position)
                                  : previousCharacterPosition(text, position);
            }
            moveCursor(target, selects ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return true;
        }
    }
    // Ctrl+Right and Ctrl+Left go by words the way the paragraph runs, as QTextCursor's
    // WordRight and WordLeft do.
    const bool rightToLeft = cursor_.block().textDirection() == Qt::RightToLeft;
    const std::function<int()> wordAfter = [&] { return nextWordPosition(text, position); };
    const std::function<int()> wordBefore = [&] { return previousWordPosition(text, position); };
    const Move moves[] = {
        {Key::MoveToNextWord, Key::SelectNextWord, rightToLeft ? wordBefore : wordAfter},
        {Key::MoveToPreviousWord, Key::SelectPreviousWord, rightToLeft ? wordAfter : wordBefore},
        {Key::MoveToStartOfLine, Key::SelectStartOfLine,
         [&] { return geometry_->lineStart(geometry_->lineOf(position, true)); }},
        {Key::MoveToEndOfLine, Key::SelectEndOfLine,
         [&] { return geometry_->lineEndPosition(geometry_->lineOf(position, true)); }},
        {Key::MoveToStartOfDocument, Key::SelectStartOfDocument, [] { return 0; }},
        {Key::MoveToEndOfDocument, Key::SelectEndOfDocument,
         [&] { return text.characterCount() - 1; }},
    };
    for (const Move& move : moves) {
        const bool selects = event->matches(move.select);
        if (selects || event->matches(move.move)) {
            moveCursor(move.target(), selects ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return true;
        }
    }
    for (const int direction : {1, -1}) {
        const bool selectsLine =
            event->matches(direction > 0 ? Key::SelectNextLine : Key::SelectPreviousLine);
        if (selectsLine ||
            event->matches(direction > 0 ? Key::MoveToNextLine : Key::MoveToPreviousLine)) {
            const QTextCursor::MoveMode how =
                selectsLine ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
            const int target = lineMovePosition(direction);
            if (target >= 0) {
                moveCursor(target, how, true);
            } else if (selectsLine) {
                // Selecting up from the first line or down from the last takes the rest of it.
                const QTextBlock block = cursor_.block();
                moveCursor(direction > 0 ? block.position() + block.length() - 1 : block.position(),
                           how);
            } else {
                ensureCursorVisible(); // as in Qt's editor, even where the caret cannot move
            }
            return true;
        }
        const bool selectsPage =
            event->matches(direction > 0 ? Key::SelectNextPage : Key::SelectPreviousPage);
        if (selectsPage ||
            event->matches(direction > 0 ? Key::MoveToNextPage : Key::MoveToPreviousPage)) {
            view_.pageBy(direction,
                         selectsPage ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return true;
        }
    }
    if (event->matches(Key::SelectAll)) {
        selectAll();
        return true;
    }
    return false;
}

bool TextControl::handleEditing(QKeyEvent* event) {
    const std::pair<QKeySequence::StandardKey, void (TextControl::*)()> commands[] = {
        {QKeySequence::Undo, &TextControl::undo},
        {QKeySequence::Redo, &TextControl::redo},
        {QKeySequence::Copy, &TextControl::copy},
        {QKeySequence::Cut, &TextControl::cut},
        {QKeySequence::Paste, &TextControl::paste}};
    for (const auto& [key, command] : commands) {
        if (event->matches(key)) {
            (this->*command)();
            // As Qt's editor after any of these keys but Copy, even one that changes nothing (a
            // cut with no selection): the caret comes into view.
            if (key != QKeySequence::Copy) {
                ensureCursorVisible();
            }
            return true;
        }
    }
    // Removes the selection, or from the caret to `to` where there is none.
    const auto removeTo = [this](UndoSteps::Kind kind, int (*to)(const QTextDocument&, int)) {
        const int target =
            cursor_.hasSelection() ? cursor_.position() : to(*document_, cursor_.position());
        edit(
            kind,
            [target](QTextCursor& editing) {
                if (!editing.hasSelection()) {
                    editing.setPosition(target, QTextCursor::KeepAnchor);
                }
                editing.removeSelectedText();
            },
            std::min(target, cursor_.selectionStart()));
        return true;
    };
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        edit(UndoSteps::Backspace, [](QTextCursor& editing) { editing.deletePreviousChar(); });
        return true;
    }
    if (event->matches(QKeySequence::Delete)) {
        return removeTo(UndoSteps::Delete, nextCharacterPosition);
    }
    if (event->matches(QKeySequence::DeleteStartOfWord)) {
        return removeTo(UndoSteps::Other, previousWordPosition);
    }
    if (event->matches(QKeySequence::DeleteEndOfWord)) {
        return removeTo(UndoSteps::Other, nextWordPosition);
    }
    if (event->matches(QKeySequence::DeleteEndOfLine)) {
        // As Qt's editor: to the paragraph's end, or one character the way it runs from just
        // before it; a selection goes with it.
        const QTextBlock block = cursor_.block();
        const int end = block.position() + block.length() - 1;
        const int position = cursor_.position();
        const bool backwards = block.textDirection() == Qt::RightToLeft;
        const int to = position != end - 1 ? end
                       : backwards         ? previousCharacterPosition(*document_, position)
                                           : nextCharacterPosition(*document_, position);
        if (to != position || cursor_.hasSelection()) {
            edit(UndoSteps::Other, [to](QTextCursor& editing) {
                editing.setPosition(to, QTextCursor::KeepAnchor);
                editing.removeSelectedText();
            });
        }
        return true;
    }
    if (event->matches(QKeySequence::InsertParagraphSeparator) ||
        event->matches(QKeySequence::InsertLineSeparator)) {
        if (cursor_.block().text().isEmpty()) {
            // Qt's editor sets the formats back to the plain ones before it breaks an empty
            // paragraph: undo steps of their own, which change nothing one can see (the
            // character format one only where there is a selection to take it).
            edit(UndoSteps::Other,
                 [](QTextCursor& editing) { editing.setBlockFormat(QTextBlockFormat()); });
            if (cursor_.hasSelection()) {
                edit(UndoSteps::Other,
                     [](QTextCursor& editing) { editing.setCharFormat(QTextCharFormat()); });
            }
        }
        edit(UndoSteps::Other, [](QTextCursor& editing) { editing.insertBlock(); });
        return true;
    }
    if (typesText(*event)) {
        const QString text = event->text();
        if (keepsEveryCharacter_ && holdsStandInSeparator(text)) {
            // Typed as a step of its own, since the document would take it as a block break.
            QTextCursor editing = cursor_;
            {
                const UnmeasuredCursor unmeasured(editing);
                insertWithStandIns(editing, text);
            }
            view_.setTextCursor(editing);
            return true;
        }
        edit(UndoSteps::Typing, [&text](QTextCursor& editing) { editing.insertText(text); });
        return true;
    }
    return false;
}

void TextControl::keyPressEvent(QKeyEvent* event) {
    if (handleNavigation(event) || handleEditing(event)) {
        // A selection made by keys is the X primary selection too, as in Qt's editor; Page Up
        // and Page Down alone leave it.
        if (!event->matches(QKeySequence::MoveToNextPage) &&
            !event->matches(QKeySequence::MoveToPreviousPage)) {
            copyToSelectionClipboard();
        }
        event->accept();
        return;
    }
    event->ignore();
}

// ---- The input method ----

void TextControl::clearComposition() {
    if (composing()) {
        composition_ = Composition();
        lines_->setComposition(-1, QString());
        viewport()->update();
    }
}

void TextControl::showComposition(const QInputMethodEvent& event) {
    Composition shown;
    shown.position = cursor_.position();
    shown.text = event.preeditString();
    shown.caret = int(shown.text.size());
    shown.caretShown = true;
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            shown.caret = attribute.start;
            shown.caretShown = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) {
                shown.formats.append({attribute.start, attribute.length, format});
            }
        } else if (attribute.type == QInputMethodEvent::Selection) {
            const int blockStart = cursor_.block().position();
            moveCursorTo(placed(placed(cursor_, blockStart + attribute.start),
                                blockStart + attribute.start + attribute.length,
                                QTextCursor::KeepAnchor));
            shown.position = cursor_.position();
        }
    }
    inputMethodCaret_ = shown.caret;
    inputMethodCaretShown_ = shown.caretShown;
    if (shown.text.isEmpty()) {
        clearComposition();
    } else {
        composition_ = shown;
        // Drawn as Qt's editor draws it: the formats are the layout's own, an underline when
        // the input method gives none.
        QList<QTextLayout::FormatRange> formats;
        for (const Composition::Format& format : shown.formats) {
            formats.append({format.start, format.length, format.format});
        }
        if (formats.isEmpty()) {
            QTextCharFormat underline;
            underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            formats.append({0, int(shown.text.size()), underline});
        }
        lines_->setComposition(shown.position, shown.text, formats);
        geometry_->setCompositionCaret(shown.caret);
    }
    view_.settleAfterChange();
    view_.restartBlinking();
    viewport()->update();
    ensureCursorVisible();
    updateMicroFocus();
}

void TextControl::inputMethodEvent(QInputMethodEvent* event) {
    const bool input = !event->commitString().isEmpty() ||
                       event->preeditString() != composition_.text ||
                       event->replacementLength() > 0;
    if (!input && event->attributes().isEmpty()) {
        event->ignore();
        return;
    }
    // Qt's editor lays the paragraph out once the event is handled, with the new composition
    // in place of the old: where no text is edited first, the old one gives way to the new
    // in one change, so that the paragraph is not laid out without either.
    const bool edits = input && (cursor_.hasSelection() || !event->commitString().isEmpty() ||
                                 event->replacementLength() > 0);
    if (edits) {
        clearComposition();
    }
    if (input) {
        const QScopedValueRollback composing(composingEdit_, true);
        QTextCursor editing = cursor_;
        {
            // Qt's editor's own order: the selection goes first, then the named range.
            const UnmeasuredCursor unmeasured(editing);
            editing.removeSelectedText();
            if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
                // Qt's editor moves by the range unchecked: an end outside the text leaves its
                // cursor where it was (QTextCursor refuses the place, warning).
                QTextCursor replaced = editing;
                const auto moveWithinText = [&](int position, QTextCursor::MoveMode mode) {
                    if (position >= 0 && position < document_->characterCount()) {
                        replaced.setPosition(position, mode);
                    }
                };
                moveWithinText(replaced.position() + event->replacementStart(),
                               QTextCursor::MoveAnchor);
                moveWithinText(replaced.position() + event->replacementLength(),
                               QTextCursor::KeepAnchor);
                insertText(replaced, event->commitString());
            }
        }
        moveCursorTo(editing, !edits);
    }
    showComposition(*event);
    if (input && !edits) {
        // As Qt's editor takes its cursor's x once the event is handled: at the cursor's own
        // place among the paragraph's lines as now laid out, not where the old composition
        // put its caret.
        wantedX_ = geometry_->caretX(cursor_.position(), false);
    }
    event->accept();
}

QVariant TextControl::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return view_.isEnabled();
    case Qt::ImHints:
    case Qt::ImInputItemClipRectangle:
        return view_.QWidget::inputMethodQuery(query);
    case Qt::ImReadOnly:
        return false;
    case Qt::ImCursorRectangle:
        return geometry_->inputMethodCaretRect(cursor_.position(), true);
    case Qt::ImAnchorRectangle:
        // Measured as Qt's editor measures any position: at the composition's place, where
        // the composition's caret stands, whether or not the caret is there.
        return geometry_->inputMethodCaretRect(cursor_.anchor(), true);
    case Qt::ImFont:
        return view_.font();
    case Qt::ImCursorPosition:
        if (keepsEveryCharacter_) {
            return surroundingText(cursor_).cursor;
        }
        return cursor_.position() - cursor_.block().position();
    case Qt::ImAnchorPosition:
        if (keepsEveryCharacter_) {
            return surroundingText(cursor_).anchor;
        }
        return cursor_.anchor() - cursor_.block().position();
    case Qt::ImSurroundingText:
        if (keepsEveryCharacter_) {
            return surroundingText(cursor_).text;
        }
        return cursor_.block().text();
    case Qt::ImCurrentSelection:
        return readBack(cursor_.selectionStart(), cursor_.selectedText());
    case Qt::ImMaximumTextLength:
        return QVariant();
    case Qt::ImAbsolutePosition:
        return cursor_.position();
    case Qt::ImTextBeforeCursor:
    case Qt::ImTextAfterCursor: {
        const bool before = query == Qt::ImTextBeforeCursor;
        const QString text =
            before ? textBeforeCursor(kTextAroundCursor) : textAfterCursor(kTextAroundCursor);
        // The paragraphs laid out for the answer count their lines at once, as in Qt's editor,
        // whose layout sets its bar as soon as a paragraph is laid out; the bar reads as it
        // will, though it shows or hides only once events are handled. Nothing is being laid
        // out or drawn while the input method asks.
        view_.updateScrollBarIfDue();
        return readBack(before ? cursor_.position() - int(text.size()) : cursor_.position(), text);
    }
    default:
        return view_.QAbstractScrollArea::inputMethodQuery(query);
    }
}

QString TextControl::textBeforeCursor(int atLeast) const {
    // As Qt's editor: whole paragraphs before the caret's, each with a line feed, until they
    // reach `atLeast` characters. Qt's editor gathers them by moving a cursor from paragraph
    // to paragraph, which lays out the one it moves from and the one it lands in: so are they
    // here, for the lines the scroll bar counts.
    QTextBlock first = cursor_.block();
    for (int length = cursor_.positionInBlock(); length < atLeast;) {
        lines_->layOut(first);
        if (!first.previous().isValid()) {
            break;
        }
        first = first.previous();
        lines_->layOut(first);
        length += first.length();
    }
    return withLineFeeds(documentText(*document_, first.position(), cursor_.position()));
}

QString TextControl::textAfterCursor(int atLeast) const {
    QTextBlock last = cursor_.block();
    // Each paragraph laid out as the caret's cursor moves from it and lands in the next, as
    // before the caret.
    for (int length = last.length() - 1 - cursor_.positionInBlock(); length < atLeast;) {
        lines_->layOut(last);
        if (!last.next().isValid()) {
            break;
        }
        last = last.next();
        lines_->layOut(last);
        length += last.length();
    }
    return withLineFeeds(
        documentText(*document_, cursor_.position(), last.position() + last.length() - 1));
}

// ---- Dragging and dropping ----

void TextControl::startDrag() {
    auto* drag = new QDrag(&view_);
    drag->setMimeData(view_.createMimeDataFromSelection());
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (action == Qt::MoveAction && drag->target() != viewport() && drag->target() != &view_) {
        edit(UndoSteps::Other, [](QTextCursor& editing) { editing.removeSelectedText(); });
    }
}

void TextControl::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() != nullptr && view_.canInsertFromMimeData(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TextControl::dragMoveEvent(QDragMoveEvent* event) {
    view_.dragScrollPoint_ = event->position().toPoint();
    if (!view_.autoScrollTimer_.isActive()) {
        view_.autoScrollTimer_.start(100, &view_);
    }
    if (event->mimeData() == nullptr || !view_.canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    view_.dropPosition_ = geometry_->positionAt(geometry_->mousePoint(event->position()));
    viewport()->update();
    event->acceptProposedAction();
}

void TextControl::dragLeaveEvent() {
    view_.dragScrollPoint_.reset();
    view_.autoScrollTimer_.stop();
    view_.dropPosition_ = -1;
    viewport()->update();
}

void TextControl::dropEvent(QDropEvent* event) {
    view_.dragScrollPoint_.reset();
    view_.autoScrollTimer_.stop();
    view_.dropPosition_ = -1;
    viewport()->update();
    const QMimeData* source = event->mimeData();
    if (source == nullptr || !view_.canInsertFromMimeData(source)) {
        event->ignore();
        return;
    }
    const int position = geometry_->positionAt(geometry_->mousePoint(event->position()));
    const bool fromHere = event->source() == &view_ || event->source() == viewport();
    if (fromHere && position >= cursor_.selectionStart() && position <= cursor_.selectionEnd()) {
        event->ignore();
        return;
    }
    QTextCursor insertion = placed(QTextCursor(document_), position);
    {
        const UnmeasuredCursor unmeasured(insertion);
        if (fromHere && event->dropAction() == Qt::MoveAction) {
            cursor_.removeSelectedText();
        }
        cursor_ = insertion;
        view_.insertFromMimeData(source);
    }
    steps_.end(cursor_.position());
    moveCursorTo(cursor_);
    ensureCursorVisible();
    event->acceptProposedAction();
}

} // namespace harunami
