#pragma once

#include <QAccessibleWidget>

namespace harunami {

class TextView;

// What a screen reader reads of a TextView: what Qt's own plain-text editor gives it (an editable
// text with its caret, selection, words, sentences, wrapped lines and character boxes), read
// from the view's own lines so that no question lays out a whole paragraph.
//
// Offsets are document positions; a block break counts one and reads as "\n". An offset outside
// the text stands for the caret, as in Qt's editor.
class TextViewAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit TextViewAccessible(TextView* view);

    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // Tells of what moved since the last call, as Qt's editor does: the caret when it moved, and
    // the selection when it changed, appeared or went.
    void announceCursor();

private:
    TextView* view() const;
    bool isInText(int offset) const;
    // An offset outside the text taken as the caret's.
    int clamped(int offset) const;
    QString unitText(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                     int* endOffset) const;

    int announcedPosition_ = 0;
    int announcedAnchor_ = 0;
};

// Makes QAccessible give every TextView (and every class derived from it) a TextViewAccessible.
// Once for the program; later calls do nothing.
void installTextViewAccessibility();

// For TextView to call after each change of its document, with what the document reported: tells
// a screen reader what was inserted and how much was removed, as Qt's editors do. Does nothing
// while no screen reader listens.
void announceTextChange(TextView& view, int from, int removed, int added);

// For TextView to call after each move of its caret or change of its selection.
void announceCursor(TextView& view);

} // namespace harunami
