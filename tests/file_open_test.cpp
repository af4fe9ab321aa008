#include "main_window/form1.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/text_area.h"
#include "tests/support/controls.h"
#include "tests/support/file_commands_fixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

using namespace harunami;
using testing::box;
using testing::fileBytes;
using testing::makeReadOnly;
using testing::writeFile;

// Opening files, what the window takes from them, and the round trip through saving.
class FileOpenTest : public QObject, private testing::FileCommandsFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void roundTripKeepsEveryByte();
    void halfWidthKatakanaAndKanjiLoadAsTwoCharacters();
    void openingAReadOnlyFileLoadsItThenWarns_data();
    void openingAReadOnlyFileLoadsItThenWarns();
    void failedOpenKeepsWhatEarlierStepsDid_data();
    void failedOpenKeepsWhatEarlierStepsDid();
    void fileThatCouldNotBeOpenedIsOverwrittenLater();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void onlyOpenSetsTheFilePath();
};

void FileOpenTest::roundTripKeepsEveryByte() {
    // "abcｱｲｳ", "漢字①㈱" (NEC row 13), "ⅰ髙～" (IBM extensions, in the rows FA-FC that Windows
    // writes them to, and the full-width tilde), each line ending in CR LF.
    const QByteArray bytes("abc\xB1\xB2\xB3\r\n"
                           "\x8A\xBF\x8E\x9A\x87\x40\x87\x8A\r\n"
                           "\xFA\x40\xFB\xFC\x81\x60\r\n");
    const QString text = QStringLiteral("abcｱｲｳ\r\n漢字①㈱\r\nⅰ髙\uFF5E\r\n");
    writeFile(path(QStringLiteral("a.txt")), bytes);

    open(path(QStringLiteral("a.txt")));
    QCOMPARE(form_->RichTextBox1().text(), text);
    overwrite();
    QCOMPARE(fileBytes(path(QStringLiteral("a.txt"))), bytes);
    save(path(QStringLiteral("b.txt")));
    QCOMPARE(fileBytes(path(QStringLiteral("b.txt"))), bytes);

    // Opened again, the text is the same: the final line break is not doubled.
    open(path(QStringLiteral("b.txt")));
    QCOMPARE(form_->RichTextBox1().text(), text);
    overwrite();
    QCOMPARE(fileBytes(path(QStringLiteral("b.txt"))), bytes);
    QCOMPARE(shown(), QStringList());
}

void FileOpenTest::halfWidthKatakanaAndKanjiLoadAsTwoCharacters() {
    form_->chkAuto().setValue(CheckValue::Checked);
    const QString filePath = path(QStringLiteral("kana kanji.txt"));
    writeFile(filePath, QByteArray("\xB1\x8A\xBF"));

    open(filePath);
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("ｱ漢"));
    QCOMPARE(form_->countLabel().text(), QStringLiteral("2")); // reached auto-count
    QCOMPARE(form_->filePath(), filePath);
    QCOMPARE(form_->windowTitle(), filePath + QStringLiteral(" - 文字数カウンターはるなみ"));
}

void FileOpenTest::openingAReadOnlyFileLoadsItThenWarns_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("nominal: read-only file warns") << true;
    QTest::newRow("writable file loads silently") << false;
}

void FileOpenTest::openingAReadOnlyFileLoadsItThenWarns() {
    QFETCH(bool, readOnly);
    const QString filePath = path(QStringLiteral("a.txt"));
    writeFile(filePath, QByteArray("\x96\x7B\x95\xB6")); // 本文
    if (readOnly) {
        makeReadOnly(filePath);
    }

    open(filePath);
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("本文"));
    QCOMPARE(form_->windowTitle(), filePath + QStringLiteral(" - 文字数カウンターはるなみ"));
    QCOMPARE(services_->beeper.beeps, readOnly ? 1 : 0);
    QCOMPARE(shown(), readOnly ? QStringList{box(QStringLiteral("このファイルは読取専用です"))}
                               : QStringList());
}

void FileOpenTest::failedOpenKeepsWhatEarlierStepsDid_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("titleNamesIt");
    QTest::newRow("cannot open: missing file") << QStringLiteral("missing.txt") << false;
    QTest::newRow("cannot open: a folder") << QStringLiteral("folder") << false;
    // Opens, but reading it fails with an input/output error.
    QTest::newRow("cannot read: process memory") << QStringLiteral("/proc/self/mem") << true;
}

void FileOpenTest::failedOpenKeepsWhatEarlierStepsDid() {
    QFETCH(QString, target);
    QFETCH(bool, titleNamesIt);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    const QString filePath = QDir(dir_->path()).absoluteFilePath(target);
    if (titleNamesIt && !QFileInfo::exists(filePath)) {
        QSKIP("no /proc on this system");
    }
    form_->RichTextBox1().setText(QStringLiteral("前の文"));

    open(filePath);
    QCOMPARE(form_->filePath(), filePath);
    QCOMPARE(form_->windowTitle(), titleNamesIt
                                       ? filePath + QStringLiteral(" - 文字数カウンターはるなみ")
                                       : QStringLiteral("文字数カウンターはるなみ"));
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("前の文"));
    QCOMPARE(shown(), QStringList());
    QCOMPARE(services_->beeper.beeps, 0);
}

void FileOpenTest::fileThatCouldNotBeOpenedIsOverwrittenLater() {
    form_->RichTextBox1().setText(QStringLiteral("前の文"));
    open(path(QStringLiteral("new.txt")));
    overwrite();
    QCOMPARE(fileBytes(path(QStringLiteral("new.txt"))),
             QByteArray("\x91\x4F\x82\xCC\x95\xB6\r\n"));
}

void FileOpenTest::cancelledDialogsChangeNothing_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("open cancelled") << QStringLiteral("mn_file_open");
    QTest::newRow("save cancelled") << QStringLiteral("mn_file_save");
}

void FileOpenTest::cancelledDialogsChangeNothing() {
    QFETCH(QString, item);
    form_->RichTextBox1().setText(QStringLiteral("本文"));

    testing::menuItem(*form_, item).trigger(); // the fake dialogs answer "cancelled"
    QCOMPARE(services_->fileDialogs.opened, 1);
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("本文"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("文字数カウンターはるなみ"));
    QVERIFY(form_->filePath().isEmpty());
    QCOMPARE(shown(), QStringList());
    QCOMPARE(services_->beeper.beeps, 0);
    QVERIFY(QDir(dir_->path()).isEmpty());
}

void FileOpenTest::onlyOpenSetsTheFilePath() {
    const QString first = path(QStringLiteral("first.txt"));
    writeFile(first, "abc");
    open(first);
    const QString title = form_->windowTitle();
    form_->RichTextBox1().setText(QStringLiteral("xyz"));

    save(path(QStringLiteral("second.txt")));
    QCOMPARE(fileBytes(path(QStringLiteral("second.txt"))), QByteArray("xyz\r\n"));
    QCOMPARE(form_->filePath(), first);
    QCOMPARE(form_->windowTitle(), title);

    testing::menuItem(*form_, QStringLiteral("mn_edit_clear"))
        .trigger(); // asks; the fake answers OK
    QVERIFY(form_->RichTextBox1().isTextEmpty());
    QCOMPARE(form_->filePath(), first);

    form_->RichTextBox1().setText(QStringLiteral("uvw"));
    overwrite();
    QCOMPARE(fileBytes(first), QByteArray("uvw\r\n"));
}

QTEST_MAIN(FileOpenTest)
#include "file_open_test.moc"
