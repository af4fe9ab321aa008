/*
 * Turns text changes into recovery copies in stages: textChanged starts the timers, keepChanges
 * begins a reading, and readSlice gathers lines into read_ until the document ends, then hands the
 * text to the store with its file, encoding, selection and title. A valid next_ means a reading is
 * under way, and a change during it restarts the reading instead of the timers. Once ended_ is
 * set, changes and failures are ignored for the rest of the run.
 */
#include "main_window/recovery/recovery_keeper.h"

#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/services/message_boxes.h"
#include "platform/services/recovery_store.h"
#include "platform/text_view/text_view.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace harunami {
namespace {

const QString kCautionTitle = QStringLiteral("注意！");
const QString kRestorePrompt =
    QStringLiteral("前回の実行で保存されなかったテキストが残っています。\r\n復元しますか？");
const QString kCannotKeepPrompt =
    QStringLiteral("復元用のコピーを保存できません。入力はこのまま続けられます。\r\n");

// The anchor goes in first and the caret second with KeepAnchor, so a selection made backwards,
// say anchor 9 and caret 4, comes back backwards.
void restoreSelection(TextArea& area, qint64 anchor, qint64 caret) {
    const auto clamped = [](qint64 offset) { return int(std::clamp<qint64>(offset, 0, INT_MAX)); };
    QTextCursor cursor = placed(area.textCursor(), area.positionOfOffset(clamped(anchor)));
    cursor = placed(cursor, area.positionOfOffset(clamped(caret)), QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);
}

} // namespace

RecoveryKeeper::RecoveryKeeper(Form1& form, RecoveryStore& store, Timing timing)
    : QObject(&form), form_(form), store_(store), sliceLength_(timing.slice) {
    pause_.setSingleShot(true);
    pause_.setInterval(timing.pause);
    longest_.setSingleShot(true);
    longest_.setInterval(timing.longest);
    connect(&pause_, &QTimer::timeout, this, &RecoveryKeeper::keepChanges);
    connect(&longest_, &QTimer::timeout, this, &RecoveryKeeper::keepChanges);
    // With an interval of 0 the timer fires on each pass of the event loop, which lets keys and
    // repaints in between slices.
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, &RecoveryKeeper::readSlice);
    connect(&form_.RichTextBox1(), &TextArea::changed, this, &RecoveryKeeper::textChanged);
    connect(&form_, &Form1::textMatchesFile, this, &RecoveryKeeper::textMatchesFile);
    connect(&form_, &Form1::unloading, this, &RecoveryKeeper::programEnds);
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &RecoveryKeeper::programEnds);
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &RecoveryKeeper::programEnds);
    connect(&store_, &RecoveryStore::failed, this, &RecoveryKeeper::storeFailed);
}

bool RecoveryKeeper::offerLeftover() {
    std::optional<RecoveryCopy> copy = store_.takeLeftover();
    if (!copy) {
        return false;
    }
    if (form_.services().messages.show(kRestorePrompt, MessageButtons::OkCancel, kCautionTitle) !=
        kAnswerOk) {
        store_.discardLeftover();
        return false;
    }
    TextArea& area = form_.RichTextBox1();
    area.setText(copy->text);
    copy->text = QString();
    form_.setFilePath(copy->filePath);
    form_.setFileEncoding(copy->encoding);
    form_.setWindowTitle(copy->title);
    restoreSelection(area, copy->anchor, copy->caret);
    // The copy on disk is this text: it stands until the next change is kept.
    store_.adoptLeftover();
    // Undoes what textChanged did if setText reported a change; otherwise the copy just adopted
    // would be written again.
    pause_.stop();
    longest_.stop();
    unkept_ = false;
    return true;
}

void RecoveryKeeper::textChanged() {
    if (ended_) {
        return;
    }
    if (reading()) {
        // What was read is out of date; read again from the start, at once, so that typing
        // that never pauses for long still gets its copy.
        next_ = form_.RichTextBox1().document()->begin();
        read_.clear();
        return;
    }
    unkept_ = true;
    pause_.start();
    // Later changes do not restart this one: with the default timing, a key every second keeps
    // pushing pause_ back, yet reading starts 30 seconds after the first change.
    if (!longest_.isActive()) {
        longest_.start();
    }
}

void RecoveryKeeper::textMatchesFile() {
    // Reading stops first, or a later slice would hand the store a new copy after the removal.
    stopReading();
    pause_.stop();
    longest_.stop();
    unkept_ = false;
    store_.remove();
}

void RecoveryKeeper::keepChanges() {
    pause_.stop();
    longest_.stop();
    if (!unkept_ || ended_ || reading()) {
        return;
    }
    unkept_ = false;
    TextArea& area = form_.RichTextBox1();
    if (area.isTextEmpty()) {
        store_.remove(); // nothing to lose
        return;
    }
    next_ = area.document()->begin();
    // characterCount already has one separator per line and blockCount adds room for a second:
    // lines "ab" and "c" reserve 5 + 2 = 7.
    read_.reserve(area.document()->characterCount() + area.document()->blockCount());
    // Started before the first slice, because a short text is finished inside that call, which
    // then has to stop the timer.
    slice_.start();
    readSlice();
}

void RecoveryKeeper::readSlice() {
    const TextArea& area = form_.RichTextBox1();
    QElapsedTimer clock;
    clock.start();
    do {
        area.appendLine(next_, read_);
        next_ = next_.next();
    } while (next_.isValid() && clock.nsecsElapsed() < sliceLength_.count());
    if (next_.isValid()) {
        return;
    }
    slice_.stop();
    if (area.isTextEmpty()) { // emptied while it was read
        read_ = QString();
        store_.remove();
        return;
    }
    // Read only now, since moving the caret restarts nothing; a text change would have, so the
    // offsets fit the text just read.
    const QTextCursor cursor = area.textCursor();
    store_.keep({std::exchange(read_, QString()), form_.filePath(), form_.fileEncoding(),
                 area.offsetOfPosition(cursor.anchor()), area.offsetOfPosition(cursor.position()),
                 form_.windowTitle()});
}

void RecoveryKeeper::stopReading() {
    slice_.stop();
    next_ = QTextBlock();
    read_ = QString();
}

void RecoveryKeeper::programEnds() {
    // Window close, session end and application quit can each lead here; the first does the work.
    if (ended_) {
        return;
    }
    ended_ = true;
    stopReading();
    pause_.stop();
    longest_.stop();
    store_.removeNow();
}

void RecoveryKeeper::storeFailed(const QString& reason) {
    if (failureShown_ || ended_) {
        return;
    }
    // Set before the box opens, as events handled while it is up could report another failure.
    failureShown_ = true;
    form_.services().messages.show(kCannotKeepPrompt + reason, MessageButtons::Ok, kCautionTitle);
}

} // namespace harunami
