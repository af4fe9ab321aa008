#include "platform/text_view/text_view.h"

#include "platform/text_view/private/caret_direction_flag.h"
#include "platform/text_view/private/editing_keys.h"
#include "platform/text_view/private/idle_wrapping.h"
#include "platform/text_view/private/inert_document_layout.h"
#include "platform/text_view/private/line_table.h"
#include "platform/text_view/private/text_boundaries.h"
#include "platform/text_view/private/text_control.h"
#include "platform/text_view/private/text_view_accessible.h"
#include "platform/text_view/private/view_lines.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

namespace harunami {

namespace {
constexpr int kCaretWidth = 1; // Qt's editor's default cursorWidth
} // namespace

TextView::TextView(QWidget* parent)
    : QAbstractScrollArea(parent), document_(new QTextDocument(this)),
      control_(std::make_unique<TextControl>(*this, document_, lines_, geometry_)),
      cursor_(control_->cursor_), composition_(control_->composition_),
      wantedX_(control_->wantedX_) {
    document_->setDocumentLayout(new InertDocumentLayout(document_));
    document_->setDefaultFont(font());
    lines_ = std::make_unique<LineTable>(*document_);
    lines_->setFont(font());
    // Laying out a paragraph to show or measure it may change the lines the scroll bar goes by.
    // The bar follows once the view is drawn, once the key, input method or mouse event at hand
    // is handled (as Qt's editor measures it within the event that laid out), or else once the
    // work at hand is done: a new range can show or hide the bar and so rewrap everything under
    // the feet of whoever is laying out.
    // One call at a time is posted: an edit settles the bar itself, and calls piled up by
    // edits made with no event loop running would only hold memory.
    lines_->setLineCountChanged([this] {
        if (!std::exchange(scrollBarUpdateDue_, true) && !painting_ &&
            !std::exchange(scrollBarUpdatePosted_, true)) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    scrollBarUpdatePosted_ = false;
                    updateScrollBarIfDue();
                },
                Qt::QueuedConnection);
        }
    });
    geometry_ = std::make_unique<ViewLines>(*document_, *lines_, *viewport());
    idleWrapping_ = std::make_unique<IdleWrapping>(*this, *document_, *lines_, [this] {
        return document_->findBlock(geometry_->topPosition());
    });
    cursor_ = QTextCursor(document_);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhMultiLine);
    setFocusPolicy(Qt::WheelFocus);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setSingleStep(1);
    connect(document_, &QTextDocument::contentsChange, this, &TextView::documentChanged);
    // Clicks beside the scroll bar's handle page as the keys do, the caret left where it is.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderPageStepAdd ||
            action == QAbstractSlider::SliderPageStepSub) {
            scrollByPage(action == QAbstractSlider::SliderPageStepAdd ? 1 : -1);
        }
    });
    // After every receiver of the change has seen it; contentsChanged also ends an edit block
    // that changed nothing.
    connect(document_, &QTextDocument::contentsChanged, this, [this] {
        if (std::exchange(changed_, false)) {
            emit textChanged();
        }
    });
    installTextViewAccessibility();
}

TextView::~TextView() {
    document_->disconnect(this);
}

// ---- Positions and lines ----

QRect TextView::cursorRect() const {
    return cursorRect(cursor_);
}

QRect TextView::cursorRect(const QTextCursor& cursor) const {
    if (cursor.isNull()) {
        return {};
    }
    return cursorRect(cursor.position());
}

QRect TextView::cursorRect(int position) const {
    return geometry_->caretRect(position, position == cursor_.position());
}

QTextCursor TextView::cursorForPosition(const QPoint& point) const {
    return placed(QTextCursor(document_), positionAt(point));
}

int TextView::positionAt(const QPoint& viewportPoint) const {
    return geometry_->positionAt(viewportPoint);
}

TextLine TextView::lineAt(int position) const {
    return geometry_->lineAt(position);
}

TextView::LaidOutLine TextView::laidOutLineAt(const QTextBlock& block, int index) const {
    const int number = lines_->lineIndexAt(block, index);
    return {lines_->line(block, number), !lines_->hasLine(block, number + 1)};
}

QList<TextLine> TextView::allLines() const {
    return geometry_->allLines();
}

bool TextView::lineTableHoldsItsInvariant() const {
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        if (!lines_->holdsItsInvariant(block)) {
            return false;
        }
    }
    return true;
}

bool TextView::isWrappingWhenIdle() const {
    // The last slice posts the scroll bar's update: until that has run, the bar is not done.
    return idleWrapping_->isWrapping() || scrollBarUpdatePosted_;
}

// ---- Scrolling ----

int TextView::visibleLineCount() const {
    // The lines of a last paragraph taller than the view that Qt's editor counts for its last
    // page: whole lines within the view less the margins above and below and a pixel, each as
    // high as Qt's layout makes a line of the font (its leading included, rounded up).
    const QFontMetricsF metrics(font());
    const qreal lineHeight = std::max<qreal>(
        std::ceil(metrics.ascent() + metrics.descent() + std::max<qreal>(metrics.leading(), 0)), 1);
    const qreal room = viewport()->height() - 2 * lines_->documentMargin() - 1;
    return std::max(1, int(room / lineHeight));
}

void TextView::setTop(const ViewLine& line) {
    scrollTo(line);
    // Qt's editor sets only the bar's value when it scrolls. Provisional lines are counted by a
    // guess that each new stretch of them moves: the bar is measured again there.
    const ViewLine top = geometry_->topLine();
    updateScrollBar(lines_->isProvisional(top.block, top.index) ? BarRange::Measured
                                                                : BarRange::Kept);
}

void TextView::scrollTo(const ViewLine& line) {
    if (geometry_->scrollTo(line)) {
        viewport()->update();
        updateMicroFocus(Qt::ImCursorRectangle);
    }
}

void TextView::updateScrollBar(BarRange range) {
    const ViewLine top = geometry_->topLine();
    const int number = top.block.firstLineNumber() + top.index;
    QScrollBar* bar = verticalScrollBar();
    // Unless laying out has changed the lines the bar goes by or paragraphs came or went, as
    // Qt's editor measures the bar again only when its layout tells of a new document size (and
    // on a resize, a show or a new text): an edit that leaves the line count alone, however much
    // taller or shorter it makes a line, leaves the range and page as they were.
    if (range == BarRange::Kept && !scrollBarUpdateDue_) {
        {
            const QScopedValueRollback quiet(settingScrollBar_, true);
            bar->setValue(number);
        }
        if (bar->value() < number) {
            scrollContentsBy(0, 0); // as far as the bar reaches
        }
        return;
    }
    int pages = 0;
    int atTheEnd = -1;
    int reach = 0;
    if (isVisible()) {
        atTheEnd = geometry_->linesShownAtTheEnd();
        pages = atTheEnd < 0 ? visibleLineCount() : atTheEnd;
        reach = std::max(0, document_->lineCount() - pages);
    } else {
        // As Qt's editor while hidden: nothing laid out for the bar, which then reaches every
        // line but one and pages by the font's line spacing. Whether it shows at the first
        // show comes from this, and so the width the text first wraps in.
        const int lineSpacing = fontMetrics().lineSpacing();
        pages = lineSpacing > 0 ? viewport()->height() / lineSpacing : 0;
        reach = std::max(0, document_->lineCount() - 1);
    }
    // What the measuring laid out tells of no new size: Qt's editor blocks its layout's signal
    // while it measures.
    scrollBarUpdateDue_ = false;
    // Counting the lines can wrap a provisional top line exactly, which numbers it anew.
    const ViewLine counted = geometry_->topLine();
    const int countedNumber = counted.block.firstLineNumber() + counted.index;
    {
        const QScopedValueRollback quiet(settingScrollBar_, true);
        bar->setRange(0, reach);
        bar->setPageStep(pages);
        bar->setValue(countedNumber);
        // As Qt's editor, the horizontal bar reaches as far as the document is wider than the
        // view, as wide as the measuring left it: a line laid out a pixel past its width brings
        // it up.
        horizontalScrollBar()->setRange(0, int(lines_->documentWidth()) - viewport()->width());
        horizontalScrollBar()->setPageStep(viewport()->width());
    }
    if (atTheEnd >= 0 && bar->value() < countedNumber) {
        scrollContentsBy(0, 0); // the text got shorter: the view keeps its last page full
    }
}

void TextView::scrollContentsBy(int, int) {
    if (settingScrollBar_) {
        return; // the bar follows the view here, not the other way
    }
    const int number = verticalScrollBar()->value();
    QTextBlock block = document_->findBlockByLineNumber(number);
    if (!block.isValid()) {
        block = document_->lastBlock();
    }
    ViewLine line{block, std::max(0, number - block.firstLineNumber())};
    if (geometry_->jumpToLine(line)) {
        // Far into a long paragraph: its lines there are wrapped provisionally, numbered so.
        viewport()->update();
        updateMicroFocus(Qt::ImCursorRectangle);
        return;
    }
    while (line.index > 0 && !lines_->hasLine(line.block, line.index)) {
        --line.index;
    }
    scrollTo(line);
}

void TextView::ensureCursorVisible() {
    const int position = cursor_.position();
    if (geometry_->standsApartFromTheTop(position)) {
        // Far into a long paragraph from the top (Ctrl+End, a caret put there): the caret's
        // line comes into view as below, among lines wrapped around it provisionally.
        geometry_->jumpTo(position, position > geometry_->topPosition());
        viewport()->update();
        updateMicroFocus(Qt::ImCursorRectangle);
        updateScrollBar();
        const QScrollBar* bar = verticalScrollBar();
        if (bar->value() == bar->maximum()) {
            geometry_->holdAtTheEnd(std::nullopt); // on the last page, whatever the lines become
        }
        return;
    }
    const QRect caret = cursorRect();
    if (caret.top() >= 0 && caret.bottom() <= viewport()->rect().bottom()) {
        return;
    }
    // As Qt's editor does, what comes into view is the line of the caret's place in the text,
    // a composition aside.
    const ViewLine line = geometry_->lineOf(cursor_.position(), false);
    const qreal top = geometry_->lineY(line);
    if (top + geometry_->naturalHeight(line) >= viewport()->height()) {
        setTop(geometry_->topShowingAtTheBottom(line));
        geometry_->holdJump(cursor_.position(), true);
    } else if (top < 0) {
        setTop(line);
        geometry_->holdJump(cursor_.position(), false);
    }
}

// ---- Text and the caret ----

void TextView::setPlainText(const QString& text) {
    clearComposition();
    const ViewLine top = geometry_->topLine();
    const int topNumber = top.block.blockNumber();
    const qreal fracture = geometry_->fracture();
    lines_->setTakingNewText(true,
                             isVisible() ? std::optional(viewport()->height()) : std::nullopt);
    document_->setPlainText(text);
    lines_->setTakingNewText(false);
    control_->steps_.reset();
    cursor_ = QTextCursor(document_);
    geometry_->reset();
    wantedX_ = 0; // a new QTextCursor's x, which Up and Down keep until the caret is placed
    updateScrollBar();
    scrollAfterNewText(topNumber, top.index, fracture);
    viewport()->update();
}

void TextView::setKeepsEveryCharacter(bool keeps) {
    control_->keepsEveryCharacter_ = keeps;
}

bool TextView::keepsEveryCharacter() const {
    return control_->keepsEveryCharacter_;
}

void TextView::insertText(QTextCursor& cursor, const QString& text) const {
    control_->insertText(cursor, text);
}

QString TextView::readBack(int from, QString units) const {
    return control_->readBack(from, std::move(units));
}

void TextView::scrollAfterNewText(int topNumber, int topIndex, qreal fracture) {
    // Qt's editor keeps its top as a paragraph number and a line index through new text, and
    // the part of a pixel it is scrolled by comes from the scrolls that name makes. Emptying the
    // document, a top below its first line goes to the first line: from a line of the first
    // paragraph, measured on the empty line, else with nothing kept.
    const QTextBlock first = document_->firstBlock();
    if (topNumber != 0 || topIndex != 0) {
        if (topNumber == 0) {
            QTextLayout empty(QString(), font(), viewport());
            empty.beginLayout();
            QTextLine line = empty.createLine();
            line.setLeadingIncluded(true);
            empty.endLayout();
            const qreal before = (topIndex <= 1 ? line.naturalTextRect().bottom() : 0) + fracture;
            geometry_->scrollFrom(before, {first, 0});
            fracture = geometry_->fracture();
        } else {
            fracture = 0;
        }
        topNumber = 0;
        topIndex = 0;
    }
    // The new text changes its line count: the scroll bar follows and takes the view to the
    // line it names, as far as it reaches; from a paragraph the text no longer has, with
    // nothing kept.
    ViewLine named{document_->findBlockByNumber(topNumber), topIndex};
    if (document_->blockCount() > 1 || lines_->hasLine(first, 1)) {
        const ViewLine target = lineNumbered(
            named.block.isValid() ? named.block.firstLineNumber() + topIndex : INT_MAX);
        if (!named.block.isValid()) {
            geometry_->placeTop(target);
            named = target;
            fracture = 0;
        } else if (!(target == named)) {
            geometry_->scrollFromNamed(named, fracture, target);
            named = target;
            fracture = geometry_->fracture();
        }
    }
    // Then the caret at the start comes into view.
    if (named == ViewLine{first, 0}) {
        geometry_->placeTop(named, fracture);
    } else {
        geometry_->scrollFromNamed(named, fracture, {first, 0});
    }
    updateScrollBar();
}

QString TextView::toPlainText() const {
    return document_->toPlainText();
}

void TextView::setTextCursor(const QTextCursor& cursor) {
    moveCursorTo(cursor);
    ensureCursorVisible();
}

void TextView::moveCursorTo(const QTextCursor& cursor, bool keepWantedX) {
    control_->moveCursorTo(cursor, keepWantedX);
}

int TextView::drawnCaretPosition() const {
    // As Qt's editor draws it: while a composition stands with its caret past its start, at the
    // composition's caret, wherever the cursor has gone since.
    return composing() && control_->inputMethodCaret_ != 0 ? lines_->compositionPosition()
                                                           : cursor_.position();
}

QRect TextView::caretArea() const {
    // What needs drawing again: nothing for a caret out of view.
    const QRect caret = geometry_->caretRectInView(drawnCaretPosition(), true);
    return caret.isEmpty() ? caret : caret.adjusted(-2, 0, 2, 0);
}

QRect TextView::changedArea(const QTextBlock& block, int from) const {
    const ViewLine top = geometry_->topLine();
    ViewLine line = geometry_->lineOf(from, false);
    if (line.index > 0) {
        --line.index;
    }
    const bool above = line.block.blockNumber() < top.block.blockNumber() ||
                       (line.block == top.block && line.index < top.index);
    const qreal y = above ? 0 : geometry_->lineY(line);
    const QTextBlock next = block.next();
    const qreal bottom = next.isValid()
                             ? std::min<qreal>(geometry_->lineY({next, 0}), viewport()->height())
                             : viewport()->height();
    return QRectF(0, y, viewport()->width(), std::max<qreal>(bottom - y, 0))
        .toAlignedRect()
        .adjusted(0, -1, 0, 1);
}

void TextView::documentChanged(int from, int removed, int added) {
    pageCaretYKept_ = false;
    control_->steps_.noteChange(from, removed, added, control_->editing_);
    const QTextBlock changed = document_->findBlock(from);
    const int linesBefore = changed.lineCount();
    const int blocksBefore = blockCount_;
    blockCount_ = document_->blockCount();
    geometry_->noteChange(from, removed, added);
    lines_->noteChange(from, removed, added);
    if (blocksBefore != blockCount_) {
        // As Qt's layout, paragraphs that come or go tell of a new document size whatever their
        // lines: the bar is measured again once the change is settled.
        scrollBarUpdateDue_ = true;
    }
    if (!control_->composingEdit_) {
        settleAfterChange();
    }
    if (blocksBefore == blockCount_ && changed.lineCount() == linesBefore) {
        // As in Qt's editor, a paragraph that keeps its height is the only one drawn again:
        // from the line before the change, which a rewrap may pull text back onto.
        viewport()->update(changedArea(changed, from));
    } else {
        viewport()->update();
    }
    announceTextChange(*this, from, removed, added);
    changed_ = true;
}

// ---- Commands, as the control carries them out ----

void TextView::undo() {
    control_->undo();
}

void TextView::redo() {
    control_->redo();
}

void TextView::cut() {
    control_->cut();
}

void TextView::copy() {
    control_->copy();
}

void TextView::paste() {
    control_->paste();
}

void TextView::selectAll() {
    control_->selectAll();
}

void TextView::clear() {
    control_->clear();
}

QMimeData* TextView::createMimeDataFromSelection() const {
    return control_->createMimeDataFromSelection();
}

bool TextView::canInsertFromMimeData(const QMimeData* source) const {
    return control_->canInsertFromMimeData(source);
}

void TextView::insertFromMimeData(const QMimeData* source) {
    control_->insertFromMimeData(source);
}

// ---- Keys ----

bool TextView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (takesShortcut(*key)) {
            key->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextView::keyPressEvent(QKeyEvent* event) {
    control_->keyPressEvent(event);
    updateScrollBarIfDue();
}

bool TextView::viewportEvent(QEvent* event) {
    const bool handled = QAbstractScrollArea::viewportEvent(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Drop:
        updateScrollBarIfDue();
        break;
    default:
        break;
    }
    return handled;
}

bool TextView::focusNextPrevChild(bool) {
    return false; // Tab is a character here; Shift+Tab goes on to the window
}

void TextView::pageBy(int direction, QTextCursor::MoveMode mode) {
    // As Qt's editor pages (QPlainTextEditPrivate::pageUpDown): the view scrolls by a page, and
    // the caret goes by lines to where it stood on screen before, the same height kept over a
    // run of pages.
    ensureCursorVisible();
    if (!pageCaretYKept_) {
        pageCaretY_ = geometry_->lineY(geometry_->lineOf(cursor_.position(), true));
    }
    const qreal caretY = scrollByPage(direction).value_or(pageCaretY_);
    // Step by step as Up and Down go, each from the line the caret is drawn on: a step that
    // lands on a wrap point shows the caret on the line after it, the next step goes from
    // there and can land on the same place, and there the caret stops, as in Qt's editor.
    // A step to the line next, even one that lands where the caret stands, drops the anchor
    // in Qt's editor; with no line next it keeps it.
    int target = cursor_.position();
    bool stepped = false;
    for (;;) {
        const ViewLine from = geometry_->lineOf(target, true);
        const ViewLine to =
            direction > 0 ? geometry_->nextLine(from) : geometry_->previousLine(from);
        if (!to.block.isValid()) {
            break;
        }
        stepped = true;
        const int next = geometry_->positionOnLine(to, wantedX_);
        if (next == target) {
            break;
        }
        target = next;
        const qreal y = geometry_->lineY(geometry_->lineOf(target, true));
        if (direction > 0 ? y >= caretY : y <= caretY) {
            break;
        }
    }
    if (target != cursor_.position() ||
        (stepped && mode == QTextCursor::MoveAnchor && cursor_.hasSelection())) {
        moveCursorTo(placed(cursor_, target, mode), true);
    }
    // A caret that went onto the partly shown bottom line comes into view whole, as Qt's
    // editor shows the cursor it sets.
    ensureCursorVisible();
    pageCaretYKept_ = true; // moving the caret dropped it
}

std::optional<qreal> TextView::scrollByPage(int direction) {
    // The new top line is the first that did not fit below, or the one a page above that Qt's
    // editor picks; at either end no scrolling, and the caret goes as far as it can.
    const int height = viewport()->height();
    const ViewLine top = geometry_->topLine();
    ViewLine line = top;
    qreal y = geometry_->lineY(top);
    if (direction > 0) {
        for (;;) {
            const qreal bottom = y + lines_->lineHeight(line.block, line.index);
            const ViewLine next = geometry_->nextLine(line);
            if (!next.block.isValid()) {
                if (bottom + lines_->documentMargin() <= height) {
                    return geometry_->verticalOffset() + height;
                }
                break;
            }
            if (bottom > height) {
                break;
            }
            y = bottom;
            line = next;
        }
    } else {
        for (;;) {
            const ViewLine before = geometry_->previousLine(line);
            if (!before.block.isValid()) {
                break;
            }
            const qreal beforeY = y - lines_->lineHeight(before.block, before.index);
            if (beforeY < -height) {
                if (line.index == 0 && line.block == top.block) {
                    line = before;
                }
                break;
            }
            line = before;
            y = beforeY;
        }
    }
    verticalScrollBar()->setValue(line.block.firstLineNumber() + line.index);
    const bool atTheTop = top.index == 0 && top.block == document_->firstBlock();
    return direction < 0 && atTheTop ? std::optional<qreal>(0) : std::nullopt;
}

// ---- The input method, as the control answers it ----

bool TextView::composing() const {
    return control_->composing();
}

void TextView::clearComposition() {
    control_->clearComposition();
}

void TextView::showComposition(const QInputMethodEvent& event) {
    control_->showComposition(event);
}

void TextView::joinChangesToLastStep(bool join) {
    control_->joinChangesToLastStep(join);
}

void TextView::inputMethodEvent(QInputMethodEvent* event) {
    control_->inputMethodEvent(event);
    updateScrollBarIfDue();
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    return control_->inputMethodQuery(query);
}

// ---- Painting ----

QList<QTextLayout::FormatRange> TextView::formatsOf(const QTextBlock& block, int offset) const {
    // The selection, for a layout whose text begins at paragraph position `offset`.
    QList<QTextLayout::FormatRange> formats;
    const int blockStart = block.position();
    const int blockEnd = blockStart + block.length();
    const int selectionStart = cursor_.selectionStart();
    const int selectionEnd = cursor_.selectionEnd();
    if (selectionStart != selectionEnd && selectionStart < blockEnd && selectionEnd > blockStart) {
        const QPalette colours = palette();
        QTextCharFormat selected;
        selected.setBackground(colours.brush(QPalette::Highlight));
        selected.setForeground(colours.brush(QPalette::HighlightedText));
        // A selection begun in an earlier paragraph starts before this one, as in Qt's editor:
        // its first line is then drawn whole, not rounded out to pixels as a line the
        // selection starts in. As in Qt's editor, the paragraph's positions index the laid-out
        // text as they are, a standing composition not counted, and the selection's length is
        // not cut at the paragraph's end: one ending in a later paragraph by fewer characters
        // than a composition holds leaves the end of the line unselected.
        const int from = selectionStart - blockStart;
        formats.append({from - offset, selectionEnd - selectionStart, selected});
    }
    return formats;
}

void TextView::paintEvent(QPaintEvent* event) {
    {
        const QScopedValueRollback painting(painting_, true);
        paintLines(event);
    }
    updateScrollBarIfDue();
    geometry_->forgetQtTop(); // what a rewrap set going is done once the lines it shows are drawn
}

void TextView::updateScrollBarIfDue() {
    if (std::exchange(scrollBarUpdateDue_, false)) {
        updateScrollBar();
    }
}

void TextView::paintLines(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    // As Qt's editor keeps its right margin clean: nothing is drawn past the caret's width
    // into the document's right margin, neither a selection's end nor a caret at a line's end.
    QRect exposed = event->rect();
    exposed.setRight(std::min(exposed.right(),
                              viewport()->width() - int(lines_->documentMargin()) + kCaretWidth));
    painter.setClipRect(exposed);
    const qreal bottom = std::min(viewport()->height(), exposed.bottom() + 1);
    // As Qt's editor: a caret the last input method event placed inside a composition shows
    // only while a composition stands.
    const bool inputMethodShowsCaret =
        control_->inputMethodCaretShown_ && (composing() || control_->inputMethodCaret_ == 0);
    const bool caretDrawn =
        (hasFocus() && caretShown_ && inputMethodShowsCaret) || dropPosition_ >= 0;
    const int caretAt = dropPosition_ >= 0 ? dropPosition_ : drawnCaretPosition();
    const bool caretIsCursor = dropPosition_ < 0 || dropPosition_ == cursor_.position();
    const QTextBlock caretBlock = document_->findBlock(caretAt);
    // On the line that holds it, the line after a wrap point for a caret on one: found among
    // the lines drawn, so that a caret out of view has nothing laid out for it.
    const auto holdsCaret = [&](const ViewLine& line) {
        return caretDrawn && line.block == caretBlock &&
               geometry_->holdsCaret(line, caretAt, caretIsCursor);
    };

    // Consecutive lines of one layout are drawn by one call, its caret after it, as Qt draws a
    // paragraph: whole lines, their ink unclipped. The lines asked for are those strictly
    // inside the band, since Qt's layout also draws a line that only touches its clip.
    struct Run {
        PlacedLine laidOut;
        QTextBlock block;
        QPointF offset;
        qreal top = 0;
        qreal bottom = 0;
        bool endsLayout = false; // the run's last line is its layout's last
        int caret = -1;          // in the layout, -1 when the caret is elsewhere
    };
    const auto draw = [&](const Run& run) {
        if (run.laidOut.layout == nullptr) {
            return;
        }
        // Inside by less than any pixel's centre: the band also clips the selection's
        // rectangles and, where a selection shows, the glyphs, which Qt's editor draws whole.
        // Where no line of the layout lies beyond the run, the band reaches out to whole
        // pixels instead: Qt's paragraph rounds a selection's rectangles out to them, over the
        // paragraph drawn before it and under the one drawn after.
        const qreal inside = std::min<qreal>(1.0 / 32, (run.bottom - run.top) / 4);
        const qreal top = run.laidOut.lineInLayout == 0 ? std::floor(run.top) : run.top + inside;
        const qreal bottom = run.endsLayout ? std::ceil(run.bottom) : run.bottom - inside;
        const QRectF band(0, top, exposed.right() + 1, bottom - top);
        // Qt's paragraph layout keeps no glyphs after drawing, so it shapes the lines it draws
        // afresh, in order, and its caret finds only the items of its own line shaped: one at a
        // line's start takes the line's height, not that of the text before it. The view's
        // layout is drawn the same way, the glyphs that measuring shaped since forgotten first
        // (by an uncached draw of no line): a tab on a line that starts inside a run with fewer
        // glyphs than characters before the line (flags, characters beyond U+FFFF) is as wide
        // as the glyphs shaped after that run make it.
        QTextLayout& layout = *run.laidOut.layout;
        layout.setCacheEnabled(false);
        layout.draw(&painter, run.offset, {}, QRectF(0, run.offset.y() - 2, 1, 1));
        layout.draw(&painter, run.offset, formatsOf(run.block, run.laidOut.offset), band);
        if (run.caret >= 0) {
            layout.drawCursor(&painter, run.offset, run.caret, kCaretWidth);
            // The paragraph's answer is kept, so a blink reads no long text.
            if (lines_->runsBidi(run.block) &&
                !runsBidi(layout.text(), layout.textOption().textDirection() == Qt::RightToLeft)) {
                drawCaretDirectionFlag(painter, layout, run.offset, run.caret, kCaretWidth);
            }
        }
        layout.setCacheEnabled(true);
    };
    Run run;
    ViewLine line = geometry_->topLine();
    // Qt's editor draws the line above the top one too, which shows where the view is scrolled
    // by a fraction of a pixel.
    if (line.index > 0) {
        --line.index;
    }
    qreal y = -geometry_->verticalOffset() + lines_->lineTop(line.block, line.index);
    while (line.block.isValid() && y < bottom) {
        // Qt's editor draws no paragraph that starts below the last row of pixels asked for,
        // even one that starts a part of a pixel above the view's bottom edge.
        if (line.index == 0 && y > exposed.bottom()) {
            break;
        }
        const qreal lineHeight = lines_->lineHeight(line.block, line.index);
        if (y + lineHeight >= exposed.top()) {
            const PlacedLine laidOut = lines_->placedLine(line.block, line.index);
            const QPointF offset(0, y - laidOut.layout->lineAt(laidOut.lineInLayout).y());
            if (laidOut.layout != run.laidOut.layout || offset != run.offset) {
                draw(run);
                run = {laidOut, line.block, offset, y, y};
            }
            run.bottom = y + lineHeight;
            run.endsLayout = laidOut.lineInLayout == laidOut.layout->lineCount() - 1;
            if (holdsCaret(line)) {
                run.caret =
                    geometry_->displayPosition(line.block, caretAt, caretIsCursor) - laidOut.offset;
            }
        }
        y += lineHeight;
        line = geometry_->nextLine(line);
    }
    draw(run);
}

void TextView::restartBlinking() {
    caretShown_ = true;
    const int interval = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (interval > 0 && hasFocus()) {
        blinkTimer_.start(interval, this);
    } else {
        blinkTimer_.stop();
    }
}

void TextView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update(caretArea());
    } else if (event->timerId() == autoScrollTimer_.timerId()) {
        autoScroll();
    } else if (event->timerId() == tripleClickTimer_.timerId()) {
        tripleClickTimer_.stop(); // a click after this places the caret
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void TextView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    updateScrollBar(); // as Qt's editor, now by the lines that fill the view
}

void TextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A viewport resized while the widget keeps its size is the scroll bar shown or hidden:
    // through that Qt's editor keeps its top line's index, and so does the view, unless the bar
    // follows the writer's own resize or font change.
    const bool byScrollBar = size() == sizeAtLastResize_;
    sizeAtLastResize_ = size();
    const auto rewrap = [this] { lines_->setWidth(viewport()->width()); };
    if (!byScrollBar) {
        rewrapByWriter(rewrap, BarRange::Measured);
    } else {
        rewrapKeepingTopCharacter(rewrap, BarRange::Measured,
                                  writerRewrapsPending_ > 0 ? TopKept::Character
                                                            : TopKept::LineIndex);
    }
}

template <typename Rewrap> void TextView::rewrapByWriter(Rewrap&& rewrap, BarRange range) {
    // The scroll area shows or hides its bar once it handles the range change it queued: the
    // rewrap that follows is the writer's too until then.
    ++writerRewrapsPending_;
    rewrapKeepingTopCharacter(std::forward<Rewrap>(rewrap), range);
    QMetaObject::invokeMethod(
        this, [this] { --writerRewrapsPending_; }, Qt::QueuedConnection);
}

template <typename Rewrap>
void TextView::rewrapKeepingTopCharacter(Rewrap&& rewrap, BarRange range, TopKept kept) {
    // Unlike Qt's editor, which keeps the top line's index in its paragraph whatever that line
    // now holds, the view keeps the first character it showed on its top line, as far as the
    // scroll bar still reaches: what the writer was reading stays where it was, and the lines
    // above it need not be wrapped first. The view is left scrolled by whole pixels, unless it
    // ends on the line Qt's editor ends on, or is to keep the index (not on a provisional line):
    // then it ends as Qt's editor does.
    // Qt's editor rewraps from the top it names, which an earlier rewrap may have left apart
    // from the view's.
    const auto [named, fracture] = geometry_->qtTop().value_or(
        ViewLines::ScrolledTop{geometry_->topLine(), geometry_->fracture()});
    const int first = geometry_->topPosition();
    // Qt's editor's bar names its top until the rewrap measures it again.
    const int valueBefore = named.block.firstLineNumber() + named.index;
    rewrap();
    // Qt's editor sets its bar's range before its value, when it measures the bar (not for a
    // font change): a value past the range it measures with the paragraphs above the last page
    // counted as a line each goes to the line that count names. Measuring it lays the last
    // paragraphs out first, from the end, before the top line: that order decides which of
    // paragraphs as wide as each other is the widest, the one whose narrowing measures the
    // document anew.
    const std::optional<ViewLines::NumberedLine> reach =
        range == BarRange::Measured ? geometry_->barReachCountingUpperParagraphsAsOne()
                                    : std::nullopt;
    const bool clamped = reach.has_value() && valueBefore > reach->number;
    geometry_->placeTop(geometry_->lineNear(first), 0);
    updateScrollBar(range);
    const ViewLine shown = geometry_->topLine(); // where the bar took it, on the last page
    // A provisional line's index is a guess: the index Qt's editor keeps means nothing there.
    const bool provisional = lines_->isProvisional(shown.block, shown.index);
    const QScrollBar* bar = verticalScrollBar();
    const ViewLine qtLine =
        clamped ? reach->line : lineNumbered(named.block.firstLineNumber() + named.index);
    if (!provisional && (kept == TopKept::LineIndex || shown == qtLine)) {
        geometry_->forgetQtTop();
        geometry_->placeTop(shown, fracture); // the part of a pixel Qt's editor scrolls from
        if (clamped) {
            geometry_->scrollFromNamed(named, fracture, reach->line);
            updateScrollBar(range);
        } else {
            settleOn(named, range);
        }
    } else if (provisional && bar->value() == bar->maximum()) {
        geometry_->forgetQtTop();
        geometry_->placeTop(shown, fracture); // on the last page, as Qt's editor ends there
        geometry_->holdAtTheEnd(ViewLines::ScrolledTop{named, fracture},
                                kept == TopKept::LineIndex);
    } else {
        keepQtTopApart(named, fracture, qtLine);
        geometry_->placeTop(shown, 0);
    }
    geometry_->holdTopAt(kept == TopKept::LineIndex ? geometry_->topPosition() : first);
    viewport()->update();
}

void TextView::keepQtTopApart(const ViewLine& named, qreal fracture, const ViewLine& qtLine) {
    // Where Qt's editor is left once its bar reaches no further than `qtLine`, measured with the
    // view placed there for the moment. What follows the rewrap (its bar measured again, shown
    // or hidden, and the lines it lays out to draw them) scrolls from there; once the view is
    // drawn its own top is the one kept.
    ViewLines::ScrolledTop qt{named, fracture};
    if (!(qtLine == named)) {
        geometry_->scrollFromNamed(named, fracture, qtLine);
        qt = {qtLine, geometry_->fracture()};
    }
    geometry_->keepQtTop(qt);
}

void TextView::settleOn(const ViewLine& named, BarRange range) {
    // Qt's editor sets its scroll bar to the line its top names, as far as the bar reaches, and
    // scrolls there from the offset that name gives: for a line the paragraph no longer has,
    // the bottom of the line before it, or the paragraph's top.
    const qreal fracture = geometry_->fracture();
    geometry_->placeTop({named.block, lines_->lineIndexWithin(named.block, named.index)});
    updateScrollBar(range);
    const ViewLine target = lineNumbered(named.block.firstLineNumber() + named.index);
    if (!(target == named)) {
        // From the top it names, whatever the bar did to the view meanwhile.
        geometry_->scrollFromNamed(named, fracture, target);
    }
    updateScrollBar(range);
}

void TextView::settleAfterChange() {
    // As Qt's editor once an edit is done, an input method's with its composition shown: on the
    // top it names, with the bar set by the new text.
    if (const std::optional<ViewLine> gone = geometry_->settleTop()) {
        settleOn(*gone, BarRange::Kept);
    } else {
        updateScrollBar(BarRange::Kept);
    }
    if (geometry_->takeTopNameGone()) {
        // Its top paragraph gone, it sets its bar to the last line it reaches and goes there by
        // whole pixels.
        geometry_->placeTop(lineNumbered(verticalScrollBar()->maximum()), 0);
        updateScrollBar(BarRange::Kept);
    }
}

ViewLine TextView::lineNumbered(int number) const {
    // As far as the scroll bar reaches.
    number = std::min(number, verticalScrollBar()->maximum());
    const QTextBlock block = document_->findBlockByLineNumber(number);
    if (!block.isValid()) {
        return {document_->lastBlock(), 0};
    }
    return {block, number - block.firstLineNumber()};
}

void TextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        document_->setDefaultFont(font());
        // Qt's editor measures its scroll bars again only once laying out a paragraph changes
        // the lines it counts or the document's width, not for the new font itself.
        if (!isVisible()) {
            // Nor does it lay anything out while hidden, the bar's value included: the widths
            // of paragraphs its layout keeps come from where they come in Qt's editor.
            lines_->setFont(font());
            return;
        }
        rewrapByWriter([this] { lines_->setFont(font()); }, BarRange::Kept);
    }
}

void TextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restartBlinking();
    viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blinkTimer_.stop();
    viewport()->update();
}

// ---- The mouse ----

void TextView::endCompositionByMouse() {
    // As Qt's editor: the input method is asked to commit what it composes; one that does not
    // leaves the composition to be dropped.
    if (composing()) {
        QGuiApplication::inputMethod()->commit();
        if (composing()) {
            // Dropped, it leaves Qt's editor on the same top line index, whatever line that
            // then holds, when the press is placed; its bar is measured again only after.
            geometry_->noteChange(composition_.position, 0, 0);
            clearComposition();
            if (const std::optional<ViewLine> gone = geometry_->settleTop()) {
                settleOn(*gone, BarRange::Kept);
            }
        }
        // Qt's editor puts its caret back at the cursor when it drops the composition itself.
        control_->inputMethodCaret_ = 0;
        updateMicroFocus();
    }
}

int TextView::compositionOffsetAt(const QPointF& point) const {
    if (!composing()) {
        return -1;
    }
    // Measured from the composition's place whatever paragraph the point is in, so that a
    // point on the lines just after the composition's paragraph can count as on it, as in Qt's
    // editor.
    const int offset = laidOutPositionAt(point) - composition_.position;
    return offset >= 0 && offset <= composition_.text.size() ? offset : -1;
}

int TextView::laidOutPositionAt(const QPointF& point) const {
    const ViewLines::DisplayPoint hit = geometry_->displayPointAt(point);
    return hit.block.position() + hit.displayed;
}

void TextView::placeByMouse(int position, QTextCursor::MoveMode mode) {
    if (mode == QTextCursor::MoveAnchor) {
        clickedWord_ = {};
        clickedParagraph_ = {};
    }
    moveCursorTo(placed(cursor_, position, mode));
}

void TextView::selectByMouse(int anchor, int position) {
    moveCursorTo(placed(placed(cursor_, anchor), position, QTextCursor::KeepAnchor));
}

void TextView::restoreClicked(const QTextCursor& clicked, qreal wantedX) {
    moveCursorTo(clicked, true);
    wantedX_ = wantedX;
}

void TextView::extendByParagraphs(int position) {
    const int start = clickedParagraph_.selectionStart();
    const int end = clickedParagraph_.selectionEnd();
    if (position >= start && position <= end) {
        restoreClicked(clickedParagraph_, clickedParagraphX_);
        return;
    }
    // A place past the text (one laid out after a composition) leaves Qt's cursor where the
    // extension begins it: at the clicked paragraph's start.
    const QTextBlock block =
        document_->findBlock(position > document_->characterCount() - 1 ? start : position);
    if (position < start) {
        selectByMouse(end, block.position());
    } else {
        selectByMouse(start,
                      std::min(block.position() + block.length(), document_->characterCount() - 1));
    }
    control_->copyToSelectionClipboard();
}

void TextView::extendByWords(int position, qreal x) {
    const int start = clickedWord_.selectionStart();
    const int end = clickedWord_.selectionEnd();
    if (position >= start && position <= end) {
        restoreClicked(clickedWord_, clickedWordX_);
        return;
    }
    // As Qt's editor without word selection: only over the word itself, on one line, and to
    // whichever of its ends is nearer. Its cursor is not moved to a place past the text (one
    // laid out after a composition) and looks from the clicked word's end instead; and at a
    // paragraph's start it finds no start of a word to move to, and keeps the selection.
    const int lookedUp =
        position > document_->characterCount() - 1 ? clickedWord_.position() : position;
    if (lookedUp == document_->findBlock(lookedUp).position()) {
        return;
    }
    const auto [wordStart, wordEnd] = wordAround(*document_, lookedUp);
    if (wordStart == wordEnd) {
        return;
    }
    const ViewLine line = geometry_->lineOf(wordStart, false);
    if (!(geometry_->lineOf(wordEnd, false) == line)) {
        return;
    }
    const qreal startX = geometry_->xOnLine(line, wordStart);
    const qreal endX = geometry_->xOnLine(line, wordEnd);
    if (x < startX || x > endX) {
        return;
    }
    selectByMouse(position < start ? end : start, x - startX < endX - x ? wordStart : wordEnd);
    control_->copyToSelectionClipboard();
}

void TextView::mousePressEvent(QMouseEvent* event) {
    pressPoint_ = event->position().toPoint();
    mayDragSelection_ = false;
    if (compositionOffsetAt(geometry_->mousePoint(event->position())) >= 0) {
        event->accept(); // the input method hears of the click on release
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    selectingByMouse_ = true;
    endCompositionByMouse();
    const bool tripleClick = tripleClickTimer_.isActive() &&
                             (event->position().toPoint() - tripleClickPoint_).manhattanLength() <
                                 QApplication::startDragDistance();
    if (tripleClick) {
        // The paragraph with its break, as Qt's editor selects it.
        tripleClickTimer_.stop();
        const QTextBlock block = cursor_.block();
        selectByMouse(block.position(),
                      std::min(block.position() + block.length(), document_->characterCount() - 1));
        clickedParagraph_ = cursor_;
        clickedParagraphX_ = wantedX_;
    } else {
        const int position = geometry_->positionAt(geometry_->mousePoint(event->position()));
        if (event->modifiers() == Qt::ShiftModifier) {
            if (clickedParagraph_.hasSelection()) {
                extendByParagraphs(position);
            } else if (clickedWord_.hasSelection()) {
                extendByWords(position, event->position().x());
            } else {
                placeByMouse(position, QTextCursor::KeepAnchor);
            }
        } else {
            if (cursor_.hasSelection() && position >= cursor_.selectionStart() &&
                position <= cursor_.selectionEnd()) {
                mayDragSelection_ = true;
                event->accept();
                return;
            }
            placeByMouse(position, QTextCursor::MoveAnchor);
        }
    }
    ensureCursorVisible();
    event->accept();
}

void TextView::dragSelectionTo(const QPointF& point) {
    int position = geometry_->positionAt(geometry_->mousePoint(point));
    // As in Qt's editor, a drag off the place pressed ends the composition, the places told
    // apart as laid out: across the composition's characters too.
    if (composing() && laidOutPositionAt(geometry_->mousePoint(point)) !=
                           laidOutPositionAt(geometry_->mousePoint(pressPoint_))) {
        endCompositionByMouse();
        position = geometry_->positionAt(geometry_->mousePoint(point));
        placeByMouse(geometry_->positionAt(geometry_->mousePoint(pressPoint_)),
                     QTextCursor::MoveAnchor);
    } else if (composing()) {
        // Qt's editor then takes the place as laid out, the composition's characters counted
        // in, for a place in the text.
        position = laidOutPositionAt(geometry_->mousePoint(point));
    }
    // As in Qt's editor the caret follows without scrolling: the autoscroll does that.
    if (clickedParagraph_.hasSelection()) {
        extendByParagraphs(position);
    } else if (clickedWord_.hasSelection()) {
        extendByWords(position, point.x());
    } else if (selectingByMouse_ && !composing()) {
        placeByMouse(position, QTextCursor::KeepAnchor);
    }
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    dragScrollPoint_.reset(); // no drag is over the view while the mouse moves in it
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint point = event->position().toPoint();
    if (mayDragSelection_) {
        if ((point - pressPoint_).manhattanLength() > QApplication::startDragDistance()) {
            mayDragSelection_ = false;
            selectingByMouse_ = false;
            control_->startDrag();
        }
        return;
    }
    dragSelectionTo(event->position());
    if (viewport()->rect().contains(point)) {
        autoScrollTimer_.stop();
    } else if (!autoScrollTimer_.isActive()) {
        autoScrollTimer_.start(100, this);
    }
}

void TextView::autoScroll() {
    // Qt's editor's pace: a step every 4900 / d² ms, d the distance outside the view (7 at
    // least), with the selection following the pointer before each step; a drag over the view
    // scrolls from 20 px inside its edges (a third of the view, if smaller).
    QRect visible = viewport()->rect();
    QPoint point;
    if (dragScrollPoint_) {
        point = *dragScrollPoint_;
        const int insetX = std::min(visible.width() / 3, 20);
        const int insetY = std::min(visible.height() / 3, 20);
        visible.adjust(insetX, insetY, -insetX, -insetY);
    } else {
        point = viewport()->mapFromGlobal(QCursor::pos());
        dragSelectionTo(point);
        if (visible.contains(point)) {
            autoScrollTimer_.stop();
        }
    }
    const int deltaY =
        std::max(point.y() - visible.top(), visible.bottom() - point.y()) - visible.height();
    const int deltaX =
        std::max(point.x() - visible.left(), visible.right() - point.x()) - visible.width();
    const int delta = std::max(deltaX, deltaY);
    if (delta >= 0) {
        const int pace = std::max(delta, 7);
        autoScrollTimer_.start(4900 / (pace * pace), this);
        if (deltaY > 0) {
            verticalScrollBar()->triggerAction(point.y() < visible.center().y()
                                                   ? QAbstractSlider::SliderSingleStepSub
                                                   : QAbstractSlider::SliderSingleStepAdd);
        }
    }
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF point = geometry_->mousePoint(event->position());
    const int compositionOffset = compositionOffsetAt(point);
    if (compositionOffset >= 0) {
        QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, compositionOffset);
        event->accept();
        return;
    }
    const int position = geometry_->positionAt(point);
    if (mayDragSelection_ && event->button() == Qt::LeftButton) {
        selectingByMouse_ = false;
        mayDragSelection_ = false;
        moveCursorTo(placed(cursor_, position)); // the word or paragraph clicked stays
    }
    if (selectingByMouse_) {
        selectingByMouse_ = false;
        control_->copyToSelectionClipboard();
    } else if (event->button() == Qt::MiddleButton) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) {
            placeByMouse(position, QTextCursor::MoveAnchor);
            control_->pasteFrom(clipboard->mimeData(QClipboard::Selection));
        }
    }
    if (autoScrollTimer_.isActive()) {
        autoScrollTimer_.stop();
        ensureCursorVisible();
    }
    event->accept();
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->setAccepted(compositionOffsetAt(geometry_->mousePoint(event->position())) >= 0);
        return;
    }
    mayDragSelection_ = false;
    endCompositionByMouse();
    const auto [start, end] =
        wordAround(*document_, geometry_->positionAt(geometry_->mousePoint(event->position())));
    selectByMouse(start, end);
    clickedWord_ = cursor_;
    clickedWordX_ = wantedX_;
    tripleClickPoint_ = event->position().toPoint();
    tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
    if (start != end) {
        control_->copyToSelectionClipboard();
    }
    event->accept();
}

// ---- Dragging and dropping, as the control does it ----

void TextView::dragEnterEvent(QDragEnterEvent* event) {
    control_->dragEnterEvent(event);
}

void TextView::dragMoveEvent(QDragMoveEvent* event) {
    control_->dragMoveEvent(event);
}

void TextView::dragLeaveEvent(QDragLeaveEvent*) {
    control_->dragLeaveEvent();
}

void TextView::dropEvent(QDropEvent* event) {
    control_->dropEvent(event);
}

} // namespace harunami
