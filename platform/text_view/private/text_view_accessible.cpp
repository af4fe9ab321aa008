#include "platform/text_view/private/text_view_accessible.h"

#include "platform/text_view/private/text_boundaries.h"
#include "platform/text_view/private/text_units.h"
#include "platform/text_view/text_view.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace harunami {

namespace {

QAccessibleInterface* createTextViewAccessible(const QString&, QObject* object) {
    if (auto* view = qobject_cast<TextView*>(object)) {
        return new TextViewAccessible(view);
    }
    return nullptr;
}

// A font family as a text attribute's value, quoted with the characters of the attribute
// syntax escaped, as Qt writes it.
QString quotedFamily(QString family) {
    for (const QChar special : {u'\\', u':', u',', u'=', u';', u'"'}) {
        family.replace(special, QStringLiteral("\\") + special);
    }
    return u'"' + family + u'"';
}

QString alignmentName(Qt::Alignment alignment) {
    switch (alignment & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
    case Qt::AlignLeft:
        return QStringLiteral("left");
    case Qt::AlignRight:
        return QStringLiteral("right");
    case Qt::AlignHCenter:
        return QStringLiteral("center");
    case Qt::AlignJustify:
        return QStringLiteral("justify");
    default:
        return {};
    }
}

// The largest value of `bar` in [low, high] at which `holds` is true, given that it holds at
// `low` and, once false, stays false for every larger value.
template <typename Holds> int lastHolding(QScrollBar& bar, int low, int high, Holds holds) {
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        bar.setValue(middle);
        if (holds()) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

} // namespace

TextViewAccessible::TextViewAccessible(TextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

TextView* TextViewAccessible::view() const {
    return static_cast<TextView*>(widget());
}

bool TextViewAccessible::isInText(int offset) const {
    return offset >= 0 && offset <= characterCount();
}

int TextViewAccessible::clamped(int offset) const {
    return isInText(offset) ? offset : cursorPosition();
}

QAccessible::State TextViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    state.editable = true;
    return state;
}

QString TextViewAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return view()->toPlainText();
    }
    return QAccessibleWidget::text(type);
}

void TextViewAccessible::setText(QAccessible::Text type, const QString& text) {
    if (type == QAccessible::Value) {
        view()->setPlainText(text);
    } else {
        QAccessibleWidget::setText(type, text);
    }
}

void* TextViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void TextViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = view()->textCursor();
    if (selectionIndex == 0 && cursor.hasSelection()) {
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int TextViewAccessible::selectionCount() const {
    return view()->textCursor().hasSelection() ? 1 : 0;
}

void TextViewAccessible::addSelection(int startOffset, int endOffset) {
    // One selection only: a new one takes the old one's place.
    setSelection(0, startOffset, endOffset);
}

void TextViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) {
        return;
    }
    QTextCursor cursor = view()->textCursor();
    cursor.clearSelection();
    view()->setTextCursor(cursor);
}

void TextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const int count = characterCount();
    view()->setTextCursor(placed(placed(view()->textCursor(), std::clamp(startOffset, 0, count)),
                                 std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor));
}

int TextViewAccessible::cursorPosition() const {
    return view()->textCursor().position();
}

void TextViewAccessible::setCursorPosition(int position) {
    view()->setTextCursor(placed(view()->textCursor(), std::clamp(position, 0, characterCount())));
    view()->ensureCursorVisible();
}

// As Qt's editor reads it: a copy of the caret's cursor put at `startOffset`, then moved to
// `endOffset` keeping its anchor, where an offset outside the text leaves the cursor as it was.
QString TextViewAccessible::text(int startOffset, int endOffset) const {
    const QTextCursor caret = view()->textCursor();
    const int anchor = isInText(startOffset) ? startOffset : caret.anchor();
    const int position = isInText(endOffset)     ? endOffset
                         : isInText(startOffset) ? startOffset
                                                 : caret.position();
    const int from = std::min(anchor, position);
    return view()->readBack(
        from, withLineFeeds(documentText(*view()->document(), from, std::max(anchor, position))));
}

QString TextViewAccessible::unitText(int offset, QAccessible::TextBoundaryType type,
                                     int* startOffset, int* endOffset) const {
    const TextRange unit = textUnitAt(*view(), offset, type);
    *startOffset = unit.start;
    *endOffset = unit.end;
    return text(unit.start, unit.end);
}

// Before and after read the unit at the position just before this unit, or at its end, as Qt's
// editors do: so at the text's first unit "before" gives that unit, and where a unit ends at a
// position of the same unit (a line wrapped after a space, the last line of a paragraph),
// "after" gives it again.
QString TextViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    const int position = clamped(offset);
    const int start = textUnitAt(*view(), position, boundaryType).start;
    return unitText(start > 0 ? start - 1 : position, boundaryType, startOffset, endOffset);
}

QString TextViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    const int end = textUnitAt(*view(), clamped(offset), boundaryType).end;
    return unitText(end, boundaryType, startOffset, endOffset);
}

QString TextViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return unitText(clamped(offset), boundaryType, startOffset, endOffset);
}

int TextViewAccessible::characterCount() const {
    return int(view()->document()->characterCount()) - 1;
}

// The caret's place at `offset`, as wide as the character there and as tall as the font, as Qt's
// editors measure a character (one UTF-16 unit, a block break as "\n").
QRect TextViewAccessible::characterRect(int offset) const {
    const QString character = offset < characterCount() ? text(offset, offset + 1) : QString();
    if (!isInText(offset) || character.isEmpty()) {
        return {};
    }
    const QPoint topLeft = view()->viewport()->mapToGlobal(view()->cursorRect(offset).topLeft());
    const QFontMetrics metrics(view()->font());
    return {topLeft, QSize(metrics.horizontalAdvance(character), metrics.height())};
}

// The character under a point of the screen, -1 off the view. Qt's plain-text editor answers -1
// everywhere, its layout having no hit test.
int TextViewAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint inViewport = view()->viewport()->mapFromGlobal(point);
    if (!view()->viewport()->rect().contains(inViewport)) {
        return -1;
    }
    const int position = view()->positionAt(inViewport);
    const QRect caret = view()->cursorRect(position);
    // The nearest caret place lies after the character under the point when the point is left
    // of it on its line, or when it is the start of the next line of a wrapped paragraph.
    const bool pastTheCharacter =
        inViewport.y() < caret.top() ||
        (caret.x() > inViewport.x() && position > view()->lineAt(position).start);
    return pastTheCharacter ? previousCharacterPosition(*view()->document(), position) : position;
}

// Scrolls as little as makes the substring's first line shown, and its last one too where both
// fit: the scroll bar's value is searched for by halves, so a far substring costs a few
// layouts of a screenful, not a walk through the lines between.
void TextViewAccessible::scrollToSubstring(int startIndex, int endIndex) {
    QScrollBar& bar = *view()->verticalScrollBar();
    const int count = characterCount();
    const int start = std::clamp(std::min(startIndex, endIndex), 0, count);
    const int end = std::clamp(std::max(startIndex, endIndex), 0, count);
    const int height = view()->viewport()->height();
    const auto startShown = [&] { return view()->cursorRect(start).top() >= 0; };
    const auto endBelow = [&] {
        return view()->cursorRect(end).bottom() >= height && startShown();
    };
    if (!startShown()) {
        bar.setValue(lastHolding(bar, bar.minimum(), bar.value(), startShown));
    } else if (endBelow()) {
        // The first value at which the end is shown, or the last at which the start still is.
        const int last = lastHolding(bar, bar.value(), bar.maximum(), endBelow);
        bar.setValue(std::min(last + 1, bar.maximum()));
        if (!startShown()) {
            bar.setValue(last);
        }
    }
}

// What Qt's editors give for plain text: the font's attributes, over the run of the paragraph's
// text that holds `offset` (a block break being a run of its own); -2 is the caret and -1 the end.
QString TextViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const int count = characterCount();
    if (offset == -2) {
        offset = cursorPosition();
    }
    if (offset == -1 || offset == count) {
        offset = count - 1;
    }
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    const QTextBlock block = view()->document()->findBlock(offset);
    const int textEnd = block.position() + block.length() - 1;
    *startOffset = offset < textEnd ? block.position() : textEnd;
    *endOffset = offset < textEnd ? textEnd : textEnd + 1;

    const QFont font = view()->font();
    QString result = QStringLiteral("font-family:") + quotedFamily(font.family()) + u';';
    if (const int points = int(font.pointSize())) {
        result += QStringLiteral("font-size:%1pt;").arg(points);
    }
    result += font.weight() > QFont::Normal ? QStringLiteral("font-weight:bold;")
                                            : QStringLiteral("font-weight:normal;");
    result += font.style() == QFont::StyleItalic    ? QStringLiteral("font-style:italic;")
              : font.style() == QFont::StyleOblique ? QStringLiteral("font-style:oblique;")
                                                    : QStringLiteral("font-style:normal;");
    if (font.underline()) {
        result += QStringLiteral("text-underline-style:solid;text-underline-type:single;");
    }
    if (block.textDirection() == Qt::RightToLeft) {
        result += QStringLiteral("writing-mode:rl;");
    }
    result += QStringLiteral("text-position:baseline;");
    if (const QString alignment = alignmentName(block.blockFormat().alignment());
        !alignment.isEmpty()) {
        result += QStringLiteral("text-align:") + alignment + u';';
    }
    return result;
}

void TextViewAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void TextViewAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// One edit of the document, one step to undo; the cursor is placed inside the edit, where it
// is not measured.
void TextViewAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    const int count = characterCount();
    QTextCursor cursor(view()->document());
    cursor.beginEditBlock();
    cursor.setPosition(std::clamp(startOffset, 0, count));
    cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.insertText(text);
    cursor.endEditBlock();
}

void TextViewAccessible::announceCursor() {
    const QTextCursor cursor = view()->textCursor();
    const int position = cursor.position();
    const int anchor = cursor.anchor();
    if (position != announcedPosition_) {
        QAccessibleTextCursorEvent event(view(), position);
        QAccessible::updateAccessibility(&event);
    }
    const bool hadSelection = announcedPosition_ != announcedAnchor_;
    if (cursor.hasSelection() != hadSelection ||
        (cursor.hasSelection() && (position != announcedPosition_ || anchor != announcedAnchor_))) {
        QAccessibleTextSelectionEvent event(view(), anchor, position);
        QAccessible::updateAccessibility(&event);
    }
    announcedPosition_ = position;
    announcedAnchor_ = anchor;
}

void installTextViewAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(createTextViewAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

// As Qt's text control tells it: the inserted text as the document reads it, the removed text,
// gone by then, as that many spaces.
void announceTextChange(TextView& view, int from, int removed, int added) {
    if (!QAccessible::isActive()) {
        return;
    }
    const QTextDocument& document = *view.document();
    const QString inserted = view.readBack(
        from,
        documentText(document, from, std::min(int(document.characterCount()) - 1, from + added)));
    const QString spaces(removed, u' ');
    if (removed == 0) {
        QAccessibleTextInsertEvent event(&view, from, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (added == 0) {
        QAccessibleTextRemoveEvent event(&view, from, spaces);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(&view, from, spaces, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void announceCursor(TextView& view) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (auto* accessible =
            dynamic_cast<TextViewAccessible*>(QAccessible::queryAccessibleInterface(&view))) {
        accessible->announceCursor();
    }
}

} // namespace harunami
