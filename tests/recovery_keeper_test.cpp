/*
 * Checks how RecoveryKeeper turns edits in the main window into recovery copies, and how it offers
 * a copy left behind by an earlier run. A fake store records the calls it gets, and the tests read
 * its lists to see when a copy was kept, removed, adopted or discarded. The keeper gets short
 * waits, so a change leads to a copy within a fraction of a second. Tests wait for an expected
 * copy with the QTRY macros, and for a fixed 150 ms to show that no further one comes.
 */
#include "main_window/recovery/recovery_keeper.h"
#include "main_window/text_area/text_area.h"
#include "platform/services/recovery_store.h"
#include "tests/support/file_commands_fixture.h"
#include "tests/support/typing.h"

#include <QCloseEvent>
#include <QFile>
#include <QTest>

#include <chrono>

using namespace harunami;
using namespace harunami::testing;
using namespace std::chrono_literals;

namespace {

// Records what the keeper asks of it; offers `leftover` once.
class FakeRecoveryStore final : public RecoveryStore {
public:
    void keep(RecoveryCopy copy) override {
        kept.append(std::move(copy));
        events.append(QStringLiteral("keep"));
    }
    void remove() override { events.append(QStringLiteral("remove")); }
    void removeNow() override { events.append(QStringLiteral("removeNow")); }
    // std::exchange empties the field while handing its value over. No event is recorded, so the
    // event lists begin with what follows the offer.
    std::optional<RecoveryCopy> takeLeftover() override { return std::exchange(leftover, {}); }
    void adoptLeftover() override { events.append(QStringLiteral("adopt")); }
    void discardLeftover() override { events.append(QStringLiteral("discard")); }

    QList<RecoveryCopy> kept;
    // The calls in their order, without content; keep writes to both lists, so the text of a copy
    // is found in kept.
    QStringList events;
    std::optional<RecoveryCopy> leftover;
};

// Built with the same helper as the boxes the tests expect from shown(), so text, buttons and
// title are compared together.
const QString kRestoreBox =
    box(QStringLiteral("前回の実行で保存されなかったテキストが残っています。\r\n復元しますか？"),
        MessageButtons::OkCancel, QStringLiteral("注意！"));

} // namespace

class RecoveryKeeperTest : public QObject, public FileCommandsFixture {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(setUp());
        store_ = new FakeRecoveryStore;
        // The tests use these times as the pause after a change, the longest wait while changes go
        // on, and the length of one slice of reading.
        keeper_ = new RecoveryKeeper(*form_, *store_, {50ms, 400ms, 3ms});
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_));
    }
    void cleanup() {
        // The keeper was built on the window and the store, so it goes first, and tearDown ends
        // the fixture's part last.
        delete keeper_;
        delete store_;
        tearDown();
    }

    void aPauseInTypingKeepsTheTextWithItsSelectionAndTitle() {
        TextArea& area = form_->RichTextBox1();
        area.setFocus();
        typeText(area.viewport(), QStringLiteral("𠮷野家\u00A0で"));
        QTest::keyClick(&area, Qt::Key_Return);
        typeText(area.viewport(), QStringLiteral("書く"));
        QTest::keyClick(&area, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(store_->kept.size(), 0); // typing goes on
        QTRY_COMPARE(store_->kept.size(), 1);
        const RecoveryCopy& copy = store_->kept.first();
        QCOMPARE(copy.text, QStringLiteral("𠮷野家\u00A0で\r\n書く"));
        // Offsets count UTF-16 units, and CR LF as two. The pair takes 2, the next four characters
        // reach 6, the break 8 and the last two letters 10. Shift+Left leaves the anchor at 10 and
        // moves the caret to 9.
        QCOMPARE(copy.anchor, 10);
        QCOMPARE(copy.caret, 9);
        QCOMPARE(copy.title, form_->windowTitle());
        QTest::qWait(150);
        QCOMPARE(store_->kept.size(), 1); // nothing new to keep
    }

    void typingThatNeverPausesIsStillKept() {
        TextArea& area = form_->RichTextBox1();
        area.setFocus();
        // Gaps of about 25 ms stay below the pause of 50 ms, but 30 of them last at least 750 ms,
        // well beyond the longest wait of 400 ms.
        for (int i = 0; i < 30; ++i) {
            typeText(area.viewport(), QStringLiteral("あ"));
            QTest::qWait(25);
        }
        QVERIFY(store_->kept.size() >= 1);
        // Fewer than 30 letters prove that the first copy was made while typing was still going
        // on, not after its end.
        QVERIFY(store_->kept.first().text.size() < 30);
    }

    // One line a slice: a change between two slices makes the reading start again, and the
    // copy holds the text as it was once the reading finished.
    void aChangeWhileTheTextIsReadIsInTheCopy() {
        delete keeper_;
        // Waits of an hour keep the timers out of the test, so reading starts only through
        // keepChanges. cleanup deletes this keeper, as it is stored in the same member.
        keeper_ = new RecoveryKeeper(*form_, *store_, {1h, 1h, 0ns});
        TextArea& area = form_->RichTextBox1();
        area.setText(QStringLiteral("一\r\n二\r\n三\r\n四"));
        keeper_->keepChanges();
        QVERIFY(keeper_->reading());
        // One round of events lets the reading advance, but not through all four lines.
        QCoreApplication::processEvents();
        QVERIFY(keeper_->reading());
        // The change is made in the first line. A reading that simply went on could still hold the
        // old character there.
        area.setSelection(0, 1);
        area.replaceSelection(QStringLiteral("壱"));
        QTRY_VERIFY(!keeper_->reading());
        // Exactly one copy: the reading that was broken off must not hand over a half-read text.
        QCOMPARE(store_->kept.size(), 1);
        QCOMPARE(store_->kept.first().text, QStringLiteral("壱\r\n二\r\n三\r\n四"));
        QCOMPARE(store_->kept.first().caret, 1);
    }

    void separatorsAreKeptAsThemselves() {
        // A real CR LF stands between the two noncharacters, so the break and the characters that
        // toPlainText would turn into breaks must be told apart in one text.
        const QString text = QStringLiteral("あ\u2028い\u2029う") + QChar(0xFDD0) +
                             QStringLiteral("\r\n") + QChar(0xFDD1) + QStringLiteral("〓");
        form_->RichTextBox1().setText(text);
        keeper_->keepChanges();
        QTRY_COMPARE(store_->kept.size(), 1);
        QCOMPARE(store_->kept.first().text, text);
    }

    void aTextThatMatchesAFileOrIsEmptyNeedsNoCopy_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("open") << QStringLiteral("open");
        QTest::newRow("save") << QStringLiteral("save");
        QTest::newRow("overwrite") << QStringLiteral("overwrite");
        QTest::newRow("clear all") << QStringLiteral("clear");
    }

    void aTextThatMatchesAFileOrIsEmptyNeedsNoCopy() {
        QFETCH(QString, step);
        writeFile(path(QStringLiteral("a.txt")), "file text\r\n");
        open(path(QStringLiteral("a.txt")));
        // Drops what opening the file recorded, so that the first edit must give exactly one keep.
        store_->events.clear();
        form_->RichTextBox1().setText(QStringLiteral("edited"));
        QTRY_COMPARE(store_->events, QStringList{QStringLiteral("keep")});
        // This second edit is still waiting for its pause when the step comes. The step must
        // therefore cancel the pending copy as well as remove the one already kept.
        form_->RichTextBox1().setText(QStringLiteral("edited again"));
        if (step == QLatin1String("open")) {
            open(path(QStringLiteral("a.txt")));
        } else if (step == QLatin1String("save")) {
            save(path(QStringLiteral("b.txt")));
        } else if (step == QLatin1String("overwrite")) {
            overwrite();
        } else {
            menuItem(*form_, QStringLiteral("mn_edit_clear")).trigger();
        }
        QTRY_COMPARE(store_->events.last(), QStringLiteral("remove"));
        QTest::qWait(150);
        // Still the one keep of the first edit: the second never reached the store, even after the
        // 150 ms.
        QCOMPARE(store_->events.filter(QStringLiteral("keep")).size(), 1);
    }

    void aSaveThatFailsKeepsTheCopy() {
        form_->RichTextBox1().setText(QStringLiteral("書けないところへ"));
        // The folder does not exist, so nothing is saved. The text still matches no file, and its
        // copy must be kept and not removed.
        save(path(QStringLiteral("no-such-folder/b.txt")));
        QTRY_COMPARE(store_->events, QStringList{QStringLiteral("keep")});
    }

    void aNormalEndRemovesTheCopy() {
        form_->RichTextBox1().setText(QStringLiteral("閉じる"));
        QTRY_COMPARE(store_->kept.size(), 1);
        form_->close();
        // Closing must end with removeNow, not with the plain remove used while the window stays
        // open.
        QCOMPARE(store_->events.last(), QStringLiteral("removeNow"));
    }

    void okPutsTheWindowBackAsItWas() {
        RecoveryCopy copy;
        copy.text = QStringLiteral("日本語\u00A0の\r\n𠮷\r\n");
        copy.filePath = path(QStringLiteral("原稿.txt"));
        copy.encoding = {Encoding::Utf16Le, true, {}};
        // The first line with its break takes 7 units and the pair ends at 9. With the caret at 2
        // the selection runs backwards, so restoring it must not sort the two ends.
        copy.anchor = 9;
        copy.caret = 2;
        copy.title = copy.filePath + QStringLiteral(" - 文字数カウンターはるなみ");
        store_->leftover = copy;
        // No answer is scripted, and the box then counts as answered with OK.
        QVERIFY(keeper_->offerLeftover());
        QCOMPARE(shown(), QStringList{kRestoreBox});
        TextArea& area = form_->RichTextBox1();
        QCOMPARE(area.text(), copy.text);
        QCOMPARE(form_->filePath(), copy.filePath);
        QCOMPARE(form_->fileEncoding(), copy.encoding);
        QCOMPARE(form_->windowTitle(), copy.title);
        QCOMPARE(area.offsetOfPosition(area.textCursor().anchor()), 9);
        QCOMPARE(area.offsetOfPosition(area.textCursor().position()), 2);
        QCOMPARE(store_->events, QStringList{QStringLiteral("adopt")});
        QTest::qWait(150);
        // Putting the text back changes the area, but this must not make the keeper store the same
        // text again.
        QCOMPARE(store_->kept.size(), 0); // the adopted copy is this text already
    }

    void cancelRemovesTheCopyAndKeepsTheWindow() {
        RecoveryCopy copy;
        copy.text = QStringLiteral("要らない");
        store_->leftover = copy;
        // Cancel leads to discard and a result of false, with the window's text and title left as
        // they were.
        services_->messages.answers = {kAnswerCancel};
        QVERIFY(!keeper_->offerLeftover());
        QCOMPARE(store_->events, QStringList{QStringLiteral("discard")});
        QVERIFY(form_->RichTextBox1().isTextEmpty());
        QCOMPARE(form_->windowTitle(), kMainWindowTitle);
    }

    void noCopyNoQuestion() {
        QVERIFY(!keeper_->offerLeftover());
        QVERIFY(shown().isEmpty());
    }

    void aStoreThatFailsSaysSoOnce() {
        emit store_->failed(QStringLiteral("Read-only file system"));
        // The same failure a second time shows no box, so a store that fails at each write does
        // not interrupt typing again and again.
        emit store_->failed(QStringLiteral("Read-only file system"));
        QCOMPARE(shown(),
                 QStringList{box(QStringLiteral("復元用のコピーを保存できません。入力はこのま"
                                                "ま続けられます。\r\nRead-only file system"),
                                 MessageButtons::Ok, QStringLiteral("注意！"))});
    }

private:
    static void writeFile(const QString& filePath, const QByteArray& bytes) {
        QFile file(filePath);
        // On a failure QVERIFY returns from this helper only; the calling test goes on, though it
        // is marked as failed.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Both are made in init and owned by this class through plain pointers, because cleanup has to
    // delete them in a set order.
    FakeRecoveryStore* store_ = nullptr;
    RecoveryKeeper* keeper_ = nullptr;
};

QTEST_MAIN(RecoveryKeeperTest)
#include "recovery_keeper_test.moc"
