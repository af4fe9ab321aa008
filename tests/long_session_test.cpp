// A long working session of random commands with automatic counting on: after every command the
// count label shows what a full recount gives, and the heap at the end stays within a bound of
// the heap after the first thousand commands, since the text itself stays bounded.

#include "count/count_rule.h"
#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/codec/utf16_view.h"
#include "platform/widgets/check_box.h"
#include "tests/support/controls.h"
#include "tests/support/heap_in_use.h"
#include "tests/support/test_services.h"
#include "tests/support/typing.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <array>
#include <random>

using namespace harunami;

namespace {

constexpr int kCommands = 100'000;
constexpr int kWarmUp = 1'000;
// Past this length the next command empties the text, so that the document stays bounded and
// any growth of the heap is the program's.
constexpr qsizetype kLongestText = 3'000;
// The one thing that may grow: the text area keeps an undo step for every edit, about 50 bytes
// of list entry and kept text, up to twice that while the list doubles its capacity. With undo
// turned off the heap stays within 0.3 MiB over 400 000 commands; everything else gets this.
constexpr std::size_t kBytesPerUndoStep = 96;
constexpr std::size_t kOtherGrowth = 1u << 20;

enum class Command {
    Type,
    LineBreak,
    Backspace,
    Select,
    Paste,
    Cut,
    Copy,
    Delete,
    SelectAll,
    ClearAll,
    TakeClipboard,
    CountAll,
    CountSelection,
    CountSelectionByMenu,
    ToggleRule,
    PaperSize,
    Undo,
    Save,
    Overwrite,
    Open,
};

// How often a writer reaches for each command, roughly: mostly typing and moving about.
constexpr std::array<std::pair<Command, double>, 20> kMix{{
    {Command::Type, 30},
    {Command::LineBreak, 6},
    {Command::Backspace, 6},
    {Command::Select, 8},
    {Command::Paste, 6},
    {Command::Cut, 2},
    {Command::Copy, 3},
    {Command::Delete, 2},
    {Command::SelectAll, 0.1},
    {Command::ClearAll, 0.05},
    {Command::TakeClipboard, 0.05},
    {Command::CountAll, 5},
    {Command::CountSelection, 4},
    {Command::CountSelectionByMenu, 2},
    {Command::ToggleRule, 2},
    {Command::PaperSize, 3},
    {Command::Undo, 2},
    {Command::Save, 0.5},
    {Command::Overwrite, 0.5},
    {Command::Open, 0.2},
}};

const std::array<QString, 12> kPieces{
    QStringLiteral("春"),  QStringLiteral("はるなみ"), QStringLiteral("原稿用紙"),
    QStringLiteral("abc"), QStringLiteral(" "),        QStringLiteral("\u3000"),
    QStringLiteral("\t"),  QStringLiteral("ｱｲｳ"),      QStringLiteral("𠮷"),
    QStringLiteral("😀"),   QStringLiteral("、"),       QStringLiteral("ﾃｷｽﾄ"),
};

// Clipboard texts: every kind of line break, and text that code page 932 cannot hold.
const std::array<QString, 6> kClips{
    QStringLiteral("一行目\r\n二行目"), QStringLiteral("LF\nonly\n"), QStringLiteral("CR\ronly"),
    QStringLiteral("分\u2028離"),       QStringLiteral("　全角　"),   QStringLiteral("😀𠮷\r\n"),
};

const std::array<const char*, 3> kPaperItems{"mn_option_gen200", "mn_option_gen400",
                                             "mn_option_gen800"};

// Thousands of saves sync to the disk each time: a memory file system, where there is one,
// leaves the pace to the program.
QString scratchParent() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

class Session {
public:
    Session() : form_(services_.services()), dir_(scratchParent() + "/harunami-session-XXXXXX") {
        form_.load();
        form_.show();
        QObject::connect(&area(), &TextArea::changed, &form_, [this] { ++changes_; });
        std::vector<double> weights;
        for (const auto& [command, weight] : kMix) {
            weights.push_back(weight);
        }
        pick_ = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
    }

    qsizetype longestText() const { return longest_; }
    int undoSteps() { return form_.RichTextBox1().document()->availableUndoSteps(); }
    bool ready() { return dir_.isValid() && form_.chkAuto().value() == CheckValue::Checked; }

    // Runs one command and checks the count label against a full recount.
    void step() {
        const qsizetype length = area().text().size();
        longest_ = std::max(longest_, length);
        const Command command =
            length > kLongestText ? Command::ClearAll : kMix[pick_(random_)].first;
        services_.messages.shown.clear(); // the fake keeps every box; the session would grow it
        const int changesBefore = changes_;
        const bool wholeCount = run(command);
        if (selectionCounted_) {
            expected_ = decimal(count(area().selectedText()));
            selectionCounted_ = false;
        } else if (wholeCount || changes_ != changesBefore) {
            expected_ = decimal(count(area().text()));
        }
        QCOMPARE(form_.countLabel().text(), expected_);
    }

private:
    TextArea& area() { return form_.RichTextBox1(); }

    static QString decimal(std::int32_t value) { return QString::number(value); }

    // The count a full pass gives by the rule of the check box, which a click keeps at 0 or 1
    // (the selection's count follows the same rule then).
    std::int32_t count(const QString& text) {
        const CountRule rule =
            form_.chkKai().value() == CheckValue::Checked ? CountRule::Exclusion : CountRule::Plain;
        return countCharacters(utf16View(text), rule);
    }

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    QString somePath() {
        static const std::array<const char*, 3> names{"a.txt", "b.txt", "c.txt"};
        return dir_.filePath(QString::fromLatin1(names[below(3)]));
    }

    void triggerIfEnabled(const char* menu, const char* item) {
        testing::prepareMenu(form_, QString::fromLatin1(menu));
        QAction& action = testing::menuItem(form_, QString::fromLatin1(item));
        if (action.isEnabled()) {
            action.trigger();
        }
    }

    // Returns true when the command counts the whole text even without a change of it.
    bool run(Command command) {
        switch (command) {
        case Command::Type:
            testing::typeText(&area(), kPieces[below(kPieces.size())]);
            return false;
        case Command::LineBreak:
            QTest::keyClick(&area(), Qt::Key_Return);
            return false;
        case Command::Backspace:
            QTest::keyClick(&area(), Qt::Key_Backspace);
            return false;
        case Command::Select: {
            // A word or two, as a writer selects; "select all" takes the rest.
            const int length = int(area().text().size());
            const int start = below(length + 1);
            area().setSelection(start, below(std::min(length - start, 8) + 1));
            return false;
        }
        case Command::Paste:
            services_.clipboard.content = kClips[below(kClips.size())];
            triggerIfEnabled("mn_edit", "mn_edit_paste");
            return false;
        case Command::Cut:
            triggerIfEnabled("mn_edit", "mn_edit_cut");
            return false;
        case Command::Copy:
            triggerIfEnabled("mn_edit", "mn_edit_copy");
            return false;
        case Command::Delete:
            triggerIfEnabled("mn_edit", "mn_edit_del");
            return false;
        case Command::SelectAll:
            testing::menuItem(form_, QStringLiteral("mn_edit_all")).trigger();
            return false;
        case Command::ClearAll:
            testing::button(form_, QStringLiteral("Command4")).click();
            return false;
        case Command::TakeClipboard:
            testing::button(form_, QStringLiteral("Command3")).click();
            return false;
        case Command::CountAll:
            testing::button(form_, QStringLiteral("Command2")).click();
            return true;
        case Command::CountSelection:
            testing::button(form_, QStringLiteral("Command1")).click();
            selectionCounted_ = true;
            return false;
        case Command::CountSelectionByMenu:
            testing::menuItem(form_, QStringLiteral("mn_edit_sentaku")).trigger();
            selectionCounted_ = true;
            return false;
        case Command::ToggleRule:
            form_.chkKai().click();
            return true;
        case Command::PaperSize: {
            QAction& item = testing::menuItem(form_, QString::fromLatin1(kPaperItems[below(3)]));
            const bool switches = !item.isChecked();
            item.trigger();
            return switches;
        }
        case Command::Undo:
            QTest::keyClick(&area(), Qt::Key_Z, Qt::ControlModifier);
            return false;
        case Command::Save:
            services_.fileDialogs.saveAnswers = {somePath()};
            testing::menuItem(form_, QStringLiteral("mn_file_save")).trigger();
            return false;
        case Command::Overwrite:
            triggerIfEnabled("mn_file", "mn_file_uwagaki");
            return false;
        case Command::Open:
            services_.fileDialogs.openAnswers = {somePath()};
            testing::menuItem(form_, QStringLiteral("mn_file_open")).trigger();
            return false;
        }
        return false;
    }

    testing::TestServices services_;
    Form1 form_;
    QTemporaryDir dir_;
    std::mt19937 random_{20240601};
    std::discrete_distribution<std::size_t> pick_;
    int changes_ = 0;
    bool selectionCounted_ = false;
    QString expected_ = QStringLiteral("0");
    qsizetype longest_ = 0;
};

} // namespace

class LongSessionTest : public QObject {
    Q_OBJECT
private slots:
    void randomCommandsKeepCountAndMemory();
};

void LongSessionTest::randomCommandsKeepCountAndMemory() {
    Session session;
    QVERIFY(session.ready());
    QElapsedTimer clock;
    clock.start();
    std::size_t warmHeap = 0;
    for (int i = 1; i <= kCommands; ++i) {
        session.step();
        if (QTest::currentTestFailed()) {
            qInfo("failed at command %d", i);
            return;
        }
        if (i == kWarmUp) {
            warmHeap = testing::heapInUse();
        }
    }
    const std::size_t endHeap = testing::heapInUse();
    const std::size_t bound =
        warmHeap + kOtherGrowth + kBytesPerUndoStep * std::size_t(session.undoSteps());
    qInfo("%d commands in %.1f s, texts up to %lld units; heap after %d: %.2f MiB, at the end: "
          "%.2f MiB with %d undo steps (bound %.2f MiB)",
          kCommands, double(clock.elapsed()) / 1000, qlonglong(session.longestText()), kWarmUp,
          double(warmHeap) / (1 << 20), double(endHeap) / (1 << 20), session.undoSteps(),
          double(bound) / (1 << 20));
    QVERIFY2(endHeap <= bound, "the heap grew beyond its bound");
}

QTEST_MAIN(LongSessionTest)
#include "long_session_test.moc"
