#include "bench/japanese_prose.h"
#include "bench/parts.h"
#include "bench/process_memory.h"
#include "bench/typing_session.h"
#include "platform/codec/code_page_932.h"
#include "platform/widgets/text_area.h"
#include "tests/support/files.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

#include <malloc.h>

#include <cstdio>

namespace harunami::bench {
namespace {

struct Scenario {
    const char* name;
    const char* description;
};

// The program, then two yardsticks that show what Qt itself keeps for such a text.
const Scenario kScenarios[] = {
    {"open", "the main window: Open of its code-page-932 file, typed into"},
    {"window", "the main window: text set, counted, typed into five times"},
    {"editor", "a bare QPlainTextEdit of the same size, setPlainText"},
    {"document", "a bare QTextDocument, setPlainText, no view"},
};

// Sets the text, the prose standing for the decoded file alive meanwhile, or opens the file.
void holdText(const QString& scenario, qsizetype units, const QString& file, TypingSession& session,
              QPlainTextEdit& editor, QTextDocument& document) {
    if (scenario == QLatin1String("open")) {
        session.services().fileDialogs.openAnswers = {file};
        session.form().menus().mn_file_open->trigger();
        QApplication::processEvents();
        return;
    }
    const QString prose = japaneseProse(units, Paragraphs::LineBreaks);
    if (scenario == QLatin1String("window")) {
        session.setText(prose);
    } else if (scenario == QLatin1String("editor")) {
        editor.setPlainText(prose);
    } else {
        document.setPlainText(prose);
    }
    QApplication::processEvents();
}

} // namespace

bool probeMemory(const QString& scenario, qsizetype units, const QString& file) {
    TypingSession session;
    session.setAutoCount(true);
    QPlainTextEdit editor;
    editor.resize(session.form().RichTextBox1().size());
    if (scenario == QLatin1String("editor")) {
        editor.show();
    }
    QTextDocument document;
    QApplication::processEvents();
    const std::int64_t baselineKiB = processMemory().currentKiB;
    holdText(scenario, units, file, session, editor, document);
    const bool inWindow = scenario == QLatin1String("window") || scenario == QLatin1String("open");
    if (inWindow && session.form().RichTextBox1().isTextEmpty()) {
        return false;
    }
    if (inWindow) {
        for (int i = 0; i < 5; ++i) {
            session.placeCursor(static_cast<int>(units / 2));
            session.type(QStringLiteral("あ"));
            session.backspace();
        }
    }
    malloc_trim(0); // what the allocator keeps for reuse is not held by anyone
    const ProcessMemory after = processMemory();
    std::printf("%lld %lld %lld\n", static_cast<long long>(baselineKiB),
                static_cast<long long>(after.peakKiB), static_cast<long long>(after.currentKiB));
    return true;
}

bool benchMemory(const BenchPlan& plan) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("novel.txt"));
    if (!testing::writeFile(file,
                            encodeCp932(japaneseProse(plan.memoryUnits, Paragraphs::LineBreaks)))) {
        std::printf("\n4. Memory: cannot write %s\n", qPrintable(file));
        return false;
    }
    const double textKiB = 2.0 * static_cast<double>(plan.memoryUnits) / 1024;
    std::printf("\n4. Resident memory holding a text of %s units (%.1f MiB of UTF-16), each in a\n"
                "   process of its own: growth over the empty window, in MiB and in copies of "
                "the text\n\n",
                unitsLabel(plan.memoryUnits).constData(), textKiB / 1024);
    std::printf("   %-60s %18s %18s\n", "", "peak (VmHWM)", "held (VmRSS)");
    bool worked = true;
    for (const Scenario& scenario : kScenarios) {
        QProcess probe;
        probe.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--memory"), QString::fromLatin1(scenario.name),
                     QString::number(plan.memoryUnits), file});
        const bool done = probe.waitForFinished(-1) && probe.exitCode() == 0;
        const QList<QByteArray> figures = probe.readAllStandardOutput().trimmed().split(' ');
        if (!done || figures.size() != 3) {
            std::printf("   %-60s failed\n", scenario.description);
            worked = false;
            continue;
        }
        const double baseline = figures[0].toDouble();
        const auto growth = [&](const QByteArray& kib) {
            const double grown = kib.toDouble() - baseline;
            return QByteArray::number(grown / 1024, 'f', 1) + " MiB " +
                   QByteArray::number(grown / textKiB, 'f', 2) + "x";
        };
        std::printf("   %-60s %18s %18s\n", scenario.description, growth(figures[1]).constData(),
                    growth(figures[2]).constData());
    }
    std::fflush(stdout);
    return worked;
}

} // namespace harunami::bench
