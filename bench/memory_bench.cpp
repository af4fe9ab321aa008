/*
 * Measures what a text costs in resident memory by starting this program again for each scenario
 * and reading four figures from the child's output. benchMemory, the parent, writes the text to a
 * file, runs the probes one after another and turns their KiB into growth over the baseline.
 * probeMemory, the child, builds the windows, takes the baseline, lets holdText bring the text in,
 * types into it where the scenario uses the main window, and prints. The two sides are joined by
 * the command line, the scenario names and the order of the printed numbers, so these must change
 * together.
 */
#include "bench/japanese_prose.h"
#include "bench/parts.h"
#include "bench/process_memory.h"
#include "bench/typing_session.h"
#include "main_window/text_area/text_area.h"
#include "platform/codec/code_page_932.h"
#include "platform/codec/text_encoding.h"
#include "tests/support/files.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <malloc.h>

#include <cstdio>
#include <string_view>
#include <utility>

namespace harunami::bench {
namespace {

// `name` travels to the probe as an argument and is compared there as a string, while
// `description` is the row's label in the table.
struct Scenario {
    const char* name;
    const char* description;
};

// The program, then two yardsticks that show what Qt itself keeps for such a text.
const Scenario kScenarios[] = {
    {"open", "the main window: Open of its code-page-932 file, typed into"},
    {"whole", "the same, the file decoded whole and set from that copy"},
    {"recorded", "the same, set by an edit whose undo Qt records line by line"},
    {"window", "the main window: text set, counted, typed into five times"},
    {"editor", "a bare QPlainTextEdit of the same size, setPlainText"},
    {"document", "a bare QTextDocument, setPlainText, no view"},
};

// Sets the text, the prose standing for the decoded file alive meanwhile, or opens the file;
// returns the peak KiB as the text is in, before the view's first events lay any of it out.
std::int64_t holdText(const QString& scenario, qsizetype units, const QString& file,
                      TypingSession& session, QPlainTextEdit& editor, QTextDocument& document) {
    QString prose; // alive until the view has laid out, as a decoded file was in the window
    if (scenario == QLatin1String("open")) {
        session.services().fileDialogs.openAnswers = {file};
        session.form().menus().mn_file_open->trigger();
    } else if (scenario == QLatin1String("whole")) {
        // What Open did before the text area took a text in pieces.
        QByteArray bytes = testing::fileBytes(file);
        DecodedText decoded = decodeText(bytes);
        // Drops the encoded bytes before the text is set, so that they do not stand beside the
        // document at the peak.
        bytes = QByteArray();
        // The const reference keeps setText from taking the string over, so the decoded copy stays
        // alive beside the document for the whole call.
        session.form().RichTextBox1().setText(std::as_const(decoded.text));
    } else if (scenario == QLatin1String("recorded")) {
        // What the text area's replacement held before its step stopped recording every line.
        QByteArray bytes = testing::fileBytes(file);
        QString text = decodeText(bytes).text;
        bytes = QByteArray();
        QTextCursor all(session.form().RichTextBox1().document());
        all.beginEditBlock();
        all.select(QTextCursor::Document);
        // The exchange moves the string into a temporary that ends with this statement, so this
        // function no longer holds the decoded text when the edit block closes.
        all.insertText(std::exchange(text, QString()));
        all.endEditBlock();
    } else {
        prose = japaneseProse(units, Paragraphs::LineBreaks);
        if (scenario == QLatin1String("window")) {
            session.form().RichTextBox1().setText(prose);
        } else if (scenario == QLatin1String("editor")) {
            editor.setPlainText(prose);
        } else {
            document.setPlainText(prose);
        }
    }
    // The kernel's peak figure does not fall again by itself, so it is read before the event loop
    // can raise it with layout and painting.
    const std::int64_t peakKiB = processMemory().peakKiB;
    QApplication::processEvents();
    return peakKiB;
}

} // namespace

// The session, the editor and the document are built in every scenario, used or not, so that the
// baselines contain the same objects and the rows differ by what is done with the text.
bool probeMemory(const QString& scenario, qsizetype units, const QString& file) {
    TypingSession session;
    session.setAutoCount(true);
    QPlainTextEdit editor;
    editor.resize(session.form().RichTextBox1().size());
    if (scenario == QLatin1String("editor")) {
        // Shown before the baseline is taken, so that the memory of the editor's own window is not
        // charged to the text.
        editor.show();
    }
    QTextDocument document;
    // Lets the pending show and layout events run now; otherwise their memory would appear as
    // growth caused by the text.
    QApplication::processEvents();
    const std::int64_t baselineKiB = processMemory().currentKiB;
    const std::int64_t textInKiB = holdText(scenario, units, file, session, editor, document);
    const bool inWindow =
        scenario != QLatin1String("editor") && scenario != QLatin1String("document");
    // An Open that failed leaves the area empty. Returning before anything is printed makes the
    // child exit with 1, and the parent marks the row as failed.
    if (inWindow && session.form().RichTextBox1().isTextEmpty()) {
        return false;
    }
    if (inWindow) {
        // Each round types one character in the middle and takes it back, so the text ends at its
        // old length while the cost of editing it shows in the final figures.
        for (int i = 0; i < 5; ++i) {
            session.placeCursor(static_cast<int>(units / 2));
            session.type(QStringLiteral("あ"));
            session.backspace();
        }
    }
    malloc_trim(0); // what the allocator keeps for reuse is not held by anyone
    const ProcessMemory after = processMemory();
    // The parent relies on this order, separated by single spaces: baseline, peak with the text
    // in, peak of the whole run, held at the end.
    std::printf("%lld %lld %lld %lld\n", static_cast<long long>(baselineKiB),
                static_cast<long long>(textInKiB), static_cast<long long>(after.peakKiB),
                static_cast<long long>(after.currentKiB));
    return true;
}

// A probe that fails gets a "failed" row and the remaining scenarios still run; the failure shows
// in the result at the end.
bool benchMemory(const BenchPlan& plan) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("novel.txt"));
    if (!testing::writeFile(file,
                            encodeCp932(japaneseProse(plan.memoryUnits, Paragraphs::LineBreaks)))) {
        std::printf("\n4. Memory: cannot write %s\n", qPrintable(file));
        return false;
    }
    // Two bytes a unit: 10,000,000 units are 20,000,000 bytes, 19,531.25 KiB, printed as 19.1 MiB.
    const double textKiB = 2.0 * static_cast<double>(plan.memoryUnits) / 1024;
    std::printf("\n4. Resident memory holding a text of %s units (%.1f MiB of UTF-16), each in a\n"
                "   process of its own: growth over the empty window, in MiB and in copies of "
                "the text\n\n",
                unitsLabel(plan.memoryUnits).constData(), textKiB / 1024);
    std::printf("   %-60s %18s %18s %18s\n", "", "text in, peak", "peak (VmHWM)", "held (VmRSS)");
    bool worked = true;
    struct {
        double peak = 0;
        double held = 0;
    } opened;
    for (const Scenario& scenario : kScenarios) {
        QProcess probe;
        probe.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--memory"), QString::fromLatin1(scenario.name),
                     QString::number(plan.memoryUnits), file});
        // Waits without a time limit, as a large text may take long. A probe that could not be
        // started also ends up here as not done.
        const bool done = probe.waitForFinished(-1) && probe.exitCode() == 0;
        const QList<QByteArray> figures = probe.readAllStandardOutput().trimmed().split(' ');
        if (!done || figures.size() != 4) {
            std::printf("   %-60s failed\n", scenario.description);
            worked = false;
            continue;
        }
        const double baseline = figures[0].toDouble();
        // Growth in copies of the text: with 19,531.25 KiB of text, a figure 39,062.5 KiB above
        // the baseline is 2.00 copies, which `growth` prints as "38.1 MiB 2.00x".
        const double textInCopies = (figures[1].toDouble() - baseline) / textKiB;
        const double peakCopies = (figures[2].toDouble() - baseline) / textKiB;
        const double heldCopies = (figures[3].toDouble() - baseline) / textKiB;
        const auto growth = [&](double copies) {
            return QByteArray::number(copies * textKiB / 1024, 'f', 1) + " MiB " +
                   QByteArray::number(copies, 'f', 2) + "x";
        };
        std::printf("   %-60s %18s %18s %18s\n", scenario.description,
                    growth(textInCopies).constData(), growth(peakCopies).constData(),
                    growth(heldCopies).constData());
        // The string_view makes this a comparison of characters; two plain `const char*` would be
        // compared by address.
        if (plan.openMemoryBounds && scenario.name == std::string_view("open")) {
            opened = {peakCopies, heldCopies};
        }
    }
    if (plan.openMemoryBounds) {
        const auto [peakBound, heldBound] = *plan.openMemoryBounds;
        std::printf("\n   Open's bounds: peak at most %.2fx, held at most %.2fx\n", peakBound,
                    heldBound);
        // When Open's own probe failed, both figures are still 0 and no bound is reported here,
        // but `worked` is already false.
        if (opened.peak > peakBound || opened.held > heldBound) {
            std::printf("   Open passes a bound: peak %.2fx, held %.2fx\n", opened.peak,
                        opened.held);
            worked = false;
        }
    }
    std::fflush(stdout);
    return worked;
}

} // namespace harunami::bench
