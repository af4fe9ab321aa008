#include "count/count_rule.h"
#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/codec/utf16_view.h"
#include "platform/widgets/check_box.h"
#include "tests/support/test_services.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <random>
#include <utility>

using namespace harunami;

namespace {

// Pieces of text that the count rules or the text area treat apart.
const QStringList kPieces = {
    QStringLiteral("a"),      QStringLiteral("あ"),     QStringLiteral("漢字"),
    QStringLiteral(" "),      QStringLiteral("\u3000"), QStringLiteral("\t"),
    QStringLiteral("𠮷"),     QStringLiteral("\r\n"),   QStringLiteral("\r"),
    QStringLiteral("\n"),     QStringLiteral("\u2028"), QStringLiteral("\n\r"),
    QStringLiteral("\r\r\n"), QStringLiteral("、。"),   QStringLiteral("\u00a0"),
    QStringLiteral("\u2029"), QStringLiteral("\ufdd0"), QStringLiteral("\ufdd1"),
    QStringLiteral("〓"),
};

CountRule ruleOf(CheckValue kai) {
    return kai == CheckValue::Checked ? CountRule::Exclusion : CountRule::Plain;
}

CheckValue flipped(CheckValue kai) {
    return kai == CheckValue::Checked ? CheckValue::Unchecked : CheckValue::Checked;
}

} // namespace

// Edits through the real text area of the main window, with auto-count on, random ones and
// some on long texts: after every edit the count that mozi showed, under both rules, must be
// the count of the whole text read afresh, and so must the counts it showed while the change
// was being announced.
class LiveCountTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void randomEditsKeepTheCountExact_data();
    void randomEditsKeepTheCountExact();
    void longTextsCountExactly_data();
    void longTextsCountExactly();

private:
    QString randomText(int maxPieces);
    QString edit();
    void placeCursor();
    void checkAnnounced();
    QString wrongCount(CountRule rule) const;
    QString wrongAfterEdit();

    testing::TestServices* services_ = nullptr;
    Form1* form_ = nullptr;
    std::mt19937 random_;
    QString announcedWrong_; // a wrong count shown while a change was announced
};

void LiveCountTest::init() {
    services_ = new testing::TestServices;
    form_ = new Form1(services_->services());
    form_->chkSho().setValue(CheckValue::Unchecked);
    form_->chkAuto().setValue(CheckValue::Checked);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    form_->RichTextBox1().setFocus();
    announcedWrong_.clear();
    // Connected after the window's own recount, so it sees what that recount showed.
    connect(&form_->RichTextBox1(), &TextArea::changed, this, [this] { checkAnnounced(); });
    // The document announces a change to its views before the text area does, and clearing
    // it announces one halfway: a count made then must be right too.
    connect(form_->RichTextBox1().document(), &QTextDocument::contentsChanged, this, [this] {
        form_->mozi();
        checkAnnounced();
    });
}

void LiveCountTest::checkAnnounced() {
    if (announcedWrong_.isEmpty()) {
        announcedWrong_ = wrongCount(ruleOf(form_->chkKai().value()));
    }
}

void LiveCountTest::cleanup() {
    delete form_;
    delete services_;
}

QString LiveCountTest::randomText(int maxPieces) {
    QString text;
    const int pieces = std::uniform_int_distribution(0, maxPieces)(random_);
    for (int i = 0; i < pieces; ++i) {
        text += kPieces.at(std::uniform_int_distribution<int>(0, kPieces.size() - 1)(random_));
    }
    return text;
}

void LiveCountTest::placeCursor() {
    TextArea& area = form_->RichTextBox1();
    const int size = int(area.text().size());
    const int start = std::uniform_int_distribution(0, size)(random_);
    // Mostly a caret, now and then a few lines, rarely a long stretch.
    const int reach = std::discrete_distribution({70, 29, 1})(random_);
    const int longest = std::min(size - start, reach == 0 ? 0 : reach == 1 ? 30 : size);
    area.setSelection(start, std::uniform_int_distribution(0, longest)(random_));
}

// One random edit, described for the failure message. Edits that empty the text are rare, so
// that the text grows to many lines.
QString LiveCountTest::edit() {
    enum Edit {
        Type,
        KeyClicks,
        Enter,
        ShiftEnter,
        Backspace,
        Delete,
        Paste,
        Replace,
        Undo,
        Redo,
        SelectAllDelete,
        SetText,
        Clear
    };
    const int weights[] = {20, 4, 8, 4, 10, 5, 10, 8, 6, 4, 1, 2, 1};
    TextArea& area = form_->RichTextBox1();
    const auto chosen =
        Edit(std::discrete_distribution(std::begin(weights), std::end(weights))(random_));
    if (chosen < Undo) {
        placeCursor();
    }
    switch (chosen) {
    case Type: {
        // A keyboard gives no line break as text: Enter and Shift+Enter are keys of their own.
        QString typed = randomText(4);
        typed.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        testing::typeText(&area, typed);
        return QStringLiteral("type \"%1\"").arg(typed);
    }
    case KeyClicks:
        QTest::keyClicks(&area, QStringLiteral("ab c"));
        return QStringLiteral("keyClicks");
    case Enter:
        QTest::keyClick(&area, Qt::Key_Return);
        return QStringLiteral("Enter");
    case ShiftEnter:
        QTest::keyClick(&area, Qt::Key_Return, Qt::ShiftModifier);
        return QStringLiteral("Shift+Enter");
    case Backspace:
        QTest::keyClick(&area, Qt::Key_Backspace);
        return QStringLiteral("Backspace");
    case Delete:
        QTest::keyClick(&area, Qt::Key_Delete);
        return QStringLiteral("Delete");
    case Paste: {
        const QString pasted = randomText(60);
        QApplication::clipboard()->setText(pasted);
        area.paste(); // through the text area's own handling of pasted data
        return QStringLiteral("paste \"%1\"").arg(pasted);
    }
    case Replace: {
        const QString replacement = randomText(30);
        area.replaceSelection(replacement);
        return QStringLiteral("replace selection by \"%1\"").arg(replacement);
    }
    case Undo:
        area.undo();
        return QStringLiteral("undo");
    case Redo:
        area.redo();
        return QStringLiteral("redo");
    case SelectAllDelete:
        area.selectAll();
        QTest::keyClick(&area, Qt::Key_Delete);
        return QStringLiteral("select all, Delete");
    case SetText: {
        const QString text = randomText(400);
        area.setText(text);
        return QStringLiteral("set text \"%1\"").arg(text);
    }
    case Clear:
        area.clear();
        return QStringLiteral("clear");
    }
    return {};
}

// Empty when the label shows the count of the whole text under `rule`.
QString LiveCountTest::wrongCount(CountRule rule) const {
    const QString text = form_->RichTextBox1().text();
    const QString expected = QString::number(countCharacters(utf16View(text), rule));
    if (form_->countLabel().text() == expected) {
        return {};
    }
    const QString shown = text.size() <= 300 ? text : text.left(300) + QStringLiteral("...");
    return QStringLiteral("%1 rule shows %2, the text \"%3\" counts %4")
        .arg(rule == CountRule::Plain ? QStringLiteral("plain") : QStringLiteral("exclusion"),
             form_->countLabel().text(), shown, expected);
}

void LiveCountTest::randomEditsKeepTheCountExact_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("nominal: seed 1") << 1u;
    QTest::newRow("nominal: seed 20240601") << 20240601u;
    QTest::newRow("nominal: seed 77") << 77u;
    const QByteArray extra = qgetenv("LIVE_COUNT_SEED");
    if (!extra.isEmpty()) {
        QTest::newRow("seed from LIVE_COUNT_SEED") << extra.toUInt();
    }
}

// Empty when the counts shown while the last edit was announced were right and the label now
// shows the right count under both rules (clicking the rule recounts by the other one, which
// the next edit then counts by).
QString LiveCountTest::wrongAfterEdit() {
    const QString announced = std::exchange(announcedWrong_, QString());
    if (!announced.isEmpty()) {
        return QStringLiteral("while announced: ") + announced;
    }
    const CheckValue kai = form_->chkKai().value();
    const QString wrong = wrongCount(ruleOf(kai));
    if (!wrong.isEmpty()) {
        return wrong;
    }
    form_->chkKai().setValue(flipped(kai));
    return wrongCount(ruleOf(flipped(kai)));
}

void LiveCountTest::randomEditsKeepTheCountExact() {
    QFETCH(unsigned, seed);
    random_.seed(seed);
    for (int step = 0; step < 1500; ++step) {
        const QString done = edit();
        const QString wrong = wrongAfterEdit();
        QVERIFY2(
            wrong.isEmpty(),
            qPrintable(
                QStringLiteral("seed %1, edit %2 (%3): %4").arg(seed).arg(step).arg(done, wrong)));
    }
}

// Long texts set, pasted into the middle of themselves, taken back and deleted.
void LiveCountTest::longTextsCountExactly_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("many short lines")
        << QStringLiteral("あ a\u3000いうえおかきくけこ\r\n\r\n").repeated(5'000);
    QTest::newRow("one long line")
        << QString(100'000, QChar(u'字')) + QStringLiteral("\r\n y z ") + QString(70'000, u' ');
}

void LiveCountTest::longTextsCountExactly() {
    QFETCH(QString, text);
    form_->hide(); // what is shown does not change the count, and laying out long lines is slow
    TextArea& area = form_->RichTextBox1();
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"set text", [&] { area.setText(text); }},
        {"paste it in the middle",
         [&] {
             area.setSelection(int(text.size() / 2), 7);
             area.replaceSelection(text);
         }},
        {"undo", [&] { area.undo(); }},
        {"redo", [&] { area.redo(); }},
        {"select all, Delete",
         [&] {
             area.selectAll();
             QTest::keyClick(&area, Qt::Key_Delete);
         }},
        {"undo", [&] { area.undo(); }},
    };
    for (const auto& [what, edit] : edits) {
        edit();
        const QString wrong = wrongAfterEdit();
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(QString::fromLatin1(what) + QStringLiteral(": ") + wrong));
    }
}

QTEST_MAIN(LiveCountTest)
#include "live_count_test.moc"
