#include "main_window/text_area/text_area.h"

#include "main_window/text_area/whole_text_step.h"
#include "platform/codec/line_breaks.h"
#include "platform/codec/mime_text.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <utility>

namespace harunami {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The text between document positions `from` and `to`, each block break in it as CR LF and
// each stand-in as the separator it stands for.
QString crLfText(const TextView& view, int from, int to) {
    const QTextDocument& document = *view.document();
    const QTextBlock first = document.findBlock(from);
    const int breaks = document.findBlock(to).blockNumber() - first.blockNumber();
    QString result;
    result.reserve(to - from + breaks);
    for (QTextBlock block = first; block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block != first) {
            result += kCrLf;
        }
        const int start = std::max(from - block.position(), 0);
        const int end = std::min(to - block.position(), block.length() - 1);
        const QString text = block.text();
        result +=
            view.readBack(block.position() + start,
                          start == 0 && end == text.size() ? text : text.mid(start, end - start));
    }
    return result;
}

// An open menu, or the menu bar highlighted by Alt, takes the keys but acts on this text: the
// writer has to see what Cut, Copy or Delete would take.
bool focusStaysInAMenu(const QFocusEvent& event) {
    return event.reason() == Qt::PopupFocusReason || event.reason() == Qt::MenuBarFocusReason;
}

void replaceWith(const TextView& view, QTextCursor cursor, const QString& text) {
    const UnmeasuredCursor unmeasured(cursor);
    view.insertText(cursor, text);
}

// Whether `event` names a range of the text for its commit string to replace: a length, or an
// insertion point away from the caret.
bool namesARange(const QInputMethodEvent& event) {
    return event.replacementLength() > 0 ||
           (event.replacementStart() != 0 && !event.commitString().isEmpty());
}

// Where the last piece of `text` starts: never after a CR, which with the LF after it makes one
// line break, not two; nor between the halves of a surrogate pair, so that
// the conversion on the way in sees every character whole.
qsizetype lastPieceStart(const QString& text) {
    qsizetype start = std::max<qsizetype>(text.size() - TextArea::kTakenPieceUnits, 0);
    while (start > 0 && (text[start - 1] == QLatin1Char('\r') ||
                         (text[start - 1].isHighSurrogate() && text[start].isLowSurrogate()))) {
        --start;
    }
    return start;
}

} // namespace

TextArea::TextArea(QWidget* parent) : TextView(parent) {
    setContextMenuPolicy(Qt::PreventContextMenu);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setKeepsEveryCharacter(true);
    connect(this, &TextView::textChanged, this, &TextArea::announce);
    showSelectionHighlight(false);
}

QString TextArea::text() const {
    return crLfText(*this, 0, document()->characterCount() - 1);
}

void TextArea::appendLine(const QTextBlock& block, QString& text) const {
    if (block != document()->begin()) {
        text += kCrLf;
    }
    text += readBack(block.position(), block.text());
}

void TextArea::setText(const QString& text) {
    setText(QString(text));
}

void TextArea::setText(QString&& text) {
    announced([&] {
        QTextCursor cursor(document());
        const UnmeasuredCursor oneEdit(cursor);
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        if (!text.isEmpty()) {
            enterAsPartOfTheStep(
                *document(), std::move(text), [this](QString& taken) { takeIn(taken); },
                [this] { return this->text(); });
        }
    });
}

void TextArea::takeIn(QString& text) {
    QTextCursor cursor(document());
    const UnmeasuredCursor oneEdit(cursor);
    if (!text.isDetached()) { // cutting a shared text down would copy what is left each time
        replaceWith(*this, cursor, std::exchange(text, QString()));
        return;
    }
    const auto cutLastPiece = [&text] {
        const qsizetype start = lastPieceStart(text);
        // The document keeps every unit it is given, breaks included, beside the separator it
        // makes of each: an LF for each CR LF is a unit less a line (2 bytes of 300 in a novel).
        QString piece = text.sliced(start).replace(kCrLf, QStringLiteral("\n"));
        text.truncate(start);
        text.squeeze();
        return piece;
    };
    // The last piece enters last, at the end, so that the caret is left at the text's end as
    // after one insertion of the whole.
    const QString last = cutLastPiece();
    // The rest from its end, each piece before the ones already in, so that what entered can be
    // cut off the text and its memory given back.
    while (!text.isEmpty()) {
        cursor.setPosition(0);
        replaceWith(*this, cursor, cutLastPiece());
    }
    cursor.movePosition(QTextCursor::End);
    replaceWith(*this, cursor, last);
}

void TextArea::announce() {
    ++announcements_;
    emit changed();
}

void TextArea::replaceAnnounced(const QTextCursor& cursor, const QString& text) {
    announced([&] { replaceWith(*this, cursor, text); });
}

void TextArea::announced(const std::function<void()>& edit) {
    // Announced even when it changes nothing (an empty text for an empty one): the caller
    // replaced the text, and what shows it follows.
    const int before = announcements_;
    edit();
    if (announcements_ == before) {
        announce();
    }
}

bool TextArea::isTextEmpty() const {
    return document()->isEmpty();
}

QString TextArea::selectedText() const {
    const QTextCursor cursor = textCursor();
    return crLfText(*this, cursor.selectionStart(), cursor.selectionEnd());
}

void TextArea::replaceSelection(const QString& text) {
    const QTextCursor cursor = textCursor();
    replaceAnnounced(cursor, text);
    setTextCursor(cursor);
}

int TextArea::selectionStart() const {
    return offsetOfPosition(textCursor().selectionStart());
}

int TextArea::selectionLength() const {
    const QTextCursor cursor = textCursor();
    return offsetOfPosition(cursor.selectionEnd()) - offsetOfPosition(cursor.selectionStart());
}

void TextArea::setSelection(int start, int length) {
    const int anchor = positionOfOffset(start);
    // Summed wide: a start and length near INT_MAX reach past the end and clamp there.
    const qint64 reach = qint64(start) + std::max(length, 0);
    const int end = positionOfOffset(int(std::min<qint64>(reach, INT_MAX)));
    setTextCursor(placed(placed(QTextCursor(document()), anchor), end, QTextCursor::KeepAnchor));
}

int TextArea::offsetOfPosition(int position) const {
    // Every block before the position ends in a line break: one position, two code units.
    return position + document()->findBlock(position).blockNumber();
}

int TextArea::positionOfOffset(int offset) const {
    const QTextDocument* doc = document();
    if (offset <= 0) {
        return 0;
    }
    // The last block whose first unit lies at or before `offset`.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (doc->findBlockByNumber(middle).position() + middle <= offset) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const int blockEnd = block.position() + block.length() - 1;
    return std::min(offset - low, blockEnd);
}

bool TextArea::event(QEvent* event) {
    // The window can go inactive while the menu bar holds the focus: the text area hears of no
    // focus change then, but the keys have gone to another window.
    if (event->type() == QEvent::WindowDeactivate) {
        showSelectionHighlight(false);
    }
    return TextView::event(event);
}

void TextArea::keyPressEvent(QKeyEvent* event) {
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (lineBreak && (event->modifiers() & Qt::ShiftModifier)) {
        // Shift+Enter would insert a line separator inside the paragraph; the program knows
        // only one kind of line break.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), event->count());
        TextView::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    TextView::keyPressEvent(event);
}

void TextArea::inputMethodEvent(QInputMethodEvent* event) {
    // Qt's editor removes the selection first and then also the range the input method names,
    // measured from the moved caret: reconverting a selection loses the text after it. Here the
    // range is measured from the caret the input method was told of (inputMethodQuery) and
    // replaced alone. Text that a composition takes the place of goes in the same undo step as
    // the composition's commit.
    const bool joins = replacingCompositionChanges_ == announcements_;
    const bool names = namesARange(*event);
    const bool commits = names || !event->commitString().isEmpty();
    const bool composing = !event->preeditString().isEmpty();
    const bool selected = textCursor().hasSelection();
    bool replacing = false;
    if (names || joins || (selected && (commits || composing))) {
        joinChangesToLastStep(joins);
        setTextCursor(applyCommit(*event, joins));
        joinChangesToLastStep(false);
        showComposition(QInputMethodEvent(event->preeditString(), event->attributes()));
        ensureCursorVisible();
        event->accept();
        // Removed to compose anew (Mozc's reconversion), or a composition over the removed text.
        replacing = composing || (names && event->commitString().isEmpty());
    } else if (commits || selected) {
        TextView::inputMethodEvent(event);
    } else {
        showComposition(*event);
        event->accept();
    }
    replacingCompositionChanges_ = replacing ? announcements_ : -1;
}

QTextCursor TextArea::applyCommit(const QInputMethodEvent& event, bool joinPrevious) {
    QTextCursor caret = textCursor();
    if (namesARange(event)) {
        const int toldCursor = TextView::inputMethodQuery(Qt::ImCursorPosition).toInt();
        const qint64 toldStart = caret.position() - toldCursor;
        const qint64 toldEnd =
            toldStart + TextView::inputMethodQuery(Qt::ImSurroundingText).toString().size();
        // Summed wide: an input method's start and length are any int.
        const qint64 from = std::clamp<qint64>(qint64(caret.position()) + event.replacementStart(),
                                               toldStart, toldEnd);
        const qint64 to = std::clamp<qint64>(from + event.replacementLength(), from, toldEnd);
        caret = placed(placed(caret, int(from)), int(to), QTextCursor::KeepAnchor);
    }
    if (!caret.hasSelection() && event.commitString().isEmpty()) {
        return caret;
    }
    {
        const UnmeasuredCursor unmeasured(caret);
        if (joinPrevious) {
            caret.joinPreviousEditBlock();
        } else {
            caret.beginEditBlock();
        }
        insertText(caret, event.commitString());
        caret.endEditBlock();
    }
    return caret;
}

QMimeData* TextArea::createMimeDataFromSelection() const {
    // Copy, cut and a drag all leave through here. Qt's own goes through a document fragment,
    // whose plain text turns U+00A0 into U+0020: this one carries the selection exactly as
    // selectedText() reads it, with the desktop's LF breaks, as the Edit menu's copy does.
    return plainTextMimeData(withLfLineBreaks(selectedText()));
}

bool TextArea::canInsertFromMimeData(const QMimeData* source) const {
    // As Qt's editor: an empty text is nothing to paste or drop.
    return hasPlainText(*source) && !plainTextOf(*source).isEmpty();
}

void TextArea::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && hasPlainText(*source)) {
        replaceSelection(plainTextOf(*source));
        ensureCursorVisible();
    }
}

void TextArea::mouseReleaseEvent(QMouseEvent* event) {
    TextView::mouseReleaseEvent(event);
    emit mouseReleased(event->button(), event->globalPosition().toPoint());
}

void TextArea::focusInEvent(QFocusEvent* event) {
    showSelectionHighlight(true);
    TextView::focusInEvent(event);
}

void TextArea::focusOutEvent(QFocusEvent* event) {
    if (!focusStaysInAMenu(*event)) {
        showSelectionHighlight(false);
    }
    TextView::focusOutEvent(event);
}

void TextArea::showSelectionHighlight(bool shown) {
    // The selection stays; only its highlight goes while another control has the focus.
    QPalette colours = palette();
    const QPalette standard = QPalette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setBrush(group, QPalette::Highlight,
                         shown ? standard.brush(group, QPalette::Highlight)
                               : colours.brush(group, QPalette::Base));
        colours.setBrush(group, QPalette::HighlightedText,
                         shown ? standard.brush(group, QPalette::HighlightedText)
                               : colours.brush(group, QPalette::Text));
    }
    setPalette(colours);
}

} // namespace harunami
