#include "bench/japanese_prose.h"
#include "bench/left_alone.h"
#include "bench/parts.h"
#include "bench/stopwatch.h"
#include "bench/typing_session.h"
#include "count/count_rule.h"
#include "main_window/text_area/text_area.h"
#include "platform/codec/code_page_932.h"
#include "platform/codec/text_encoding.h"
#include "platform/codec/utf16_view.h"
#include "tests/support/files.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace harunami::bench {
namespace {

constexpr int kRepeats = 5;
// The time one frame may take at 60 frames a second.
constexpr double kFrameSeconds = 0.016;

// Prose encoded in code page 932, at least `bytes` long.
QByteArray codePage932Prose(qsizetype bytes) {
    qsizetype units = bytes / 2;
    QByteArray encoded = encodeCp932(japaneseProse(units, Paragraphs::LineBreaks));
    while (encoded.size() < bytes) {
        units += (bytes - encoded.size()) / 2 + 1;
        encoded = encodeCp932(japaneseProse(units, Paragraphs::LineBreaks));
    }
    return encoded;
}

// Leaves `area` empty with no undo history, so that each repeat starts from the same state.
template <typename Editor> void empty(Editor& area) {
    area.clear();
    area.document()->clearUndoRedoStacks();
    QApplication::processEvents();
}

// Seconds for `setText` and the painting that follows.
template <typename SetText> double secondsToShow(SetText&& setText) {
    return secondsFor([&] {
        setText();
        QApplication::processEvents();
    });
}

// A text of `lines` short lines in code page 932, each line break CR LF.
QByteArray codePage932ShortLines(int lines) {
    QString text;
    text.reserve(qsizetype(lines) * 10);
    for (int line = 0; line < lines; ++line) {
        text += QStringLiteral("第%1行。\r\n").arg(line);
    }
    return encodeCp932(text);
}

// The CPU seconds a second the whole program spends with nothing to do, the event loop left to
// run for `seconds`: the caret blinks, nothing else should happen.
double idleCpuPerSecond(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    double wallSeconds = 0;
    const double cpuSeconds =
        cpuSecondsFor([&] { wallSeconds = secondsFor([&] { loop.exec(); }); });
    return cpuSeconds / wallSeconds;
}

// Opens `path` through the File menu with the focus in the text area, then prints what the
// program costs while it is left alone. False, with the reason printed, when the Open failed
// or the text area did not keep the focus.
bool idleRow(TypingSession& session, const QString& path, const char* label, double seconds) {
    TextArea& area = session.form().RichTextBox1();
    empty(area);
    session.form().activateWindow();
    area.setFocus();
    session.services().fileDialogs.openAnswers = {path};
    session.form().menus().mn_file_open->trigger();
    QApplication::processEvents();
    if (area.isTextEmpty() || !area.hasFocus()) {
        std::printf("\n   idle: after the Open of %s the text area is %s\n", label,
                    area.isTextEmpty() ? "empty" : "without the focus");
        return false;
    }
    const double waited = waitUntilQuiet(); // wrapping what is not shown
    const double perSecond = idleCpuPerSecond(seconds);
    std::printf("   %-30s %7d lines %8.0f s %10s %10.3f\n", label, area.document()->blockCount(),
                waited, duration(perSecond).constData(), perSecond / kFrameSeconds);
    std::fflush(stdout);
    return true;
}

} // namespace

bool benchOpen(const BenchPlan& plan) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("novel.txt"));
    const QByteArray bytes = codePage932Prose(plan.openBytes);
    if (!testing::writeFile(path, bytes)) {
        std::printf("\n3. Open: cannot write %s\n", qPrintable(path));
        return false;
    }

    TypingSession session;
    session.setAutoCount(true);
    TextArea& area = session.form().RichTextBox1();
    QPlainTextEdit bare;
    bare.resize(area.size());
    bare.show();
    TextArea adapter;
    adapter.resize(area.size());
    adapter.show();

    std::vector<double> open;
    std::vector<double> decode;
    std::vector<double> setPlain;
    std::vector<double> setAdapter;
    QString decoded;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        empty(area);
        session.services().fileDialogs.openAnswers = {path};
        open.push_back(secondsToShow([&] { session.form().menus().mn_file_open->trigger(); }));
        if (area.isTextEmpty()) {
            std::printf("\n3. Open: the File menu's Open left the text area empty\n");
            return false;
        }
        // As Open decodes: the encoding decided, the file's own forms recorded.
        decode.push_back(secondsFor([&] { decoded = decodeText(bytes).text; }));
        empty(bare);
        setPlain.push_back(secondsToShow([&] { bare.setPlainText(decoded); }));
        empty(adapter);
        setAdapter.push_back(secondsToShow([&] { adapter.setText(decoded); }));
    }
    // The first count is part of the Open measured: the label shows the file's count.
    const QString expected =
        QString::number(countCharacters(utf16View(decoded), CountRule::Exclusion));
    if (session.form().countLabel().text() != expected) {
        std::printf("\n3. Open: the count shows %s, the file counts %s\n",
                    qPrintable(session.form().countLabel().text()), qPrintable(expected));
        return false;
    }
    const double openSeconds = median(open);
    const double decodeSeconds = median(decode);
    const double plainSeconds = median(setPlain);
    const double adapterSeconds = median(setAdapter);

    std::printf("\n3. Open of a %.1f MB code-page-932 file (%s UTF-16 units), auto-count on,\n"
                "   through the File menu and its file dialog; each step until painted,\n"
                "   medians of %d\n\n",
                static_cast<double>(bytes.size()) / 1e6, unitsLabel(decoded.size()).constData(),
                kRepeats);
    std::printf("   Open (read, decode, set text, first count)  %10s\n",
                duration(openSeconds).constData());
    std::printf("   decode alone (decodeText)                   %10s\n",
                duration(decodeSeconds).constData());
    std::printf("   set text alone: QPlainTextEdit::setPlainText %9s\n",
                duration(plainSeconds).constData());
    std::printf("   set text alone: the text area's setText      %9s\n",
                duration(adapterSeconds).constData());
    std::printf("   Open / (decode + setPlainText)              %10.2f\n",
                openSeconds / (decodeSeconds + plainSeconds));
    std::printf("   Open / (decode + the text area's setText)   %10.2f\n",
                openSeconds / (decodeSeconds + adapterSeconds));

    // Idle after an Open, the caret at the end of the text and the view at its start.
    const QString shortLinesPath = folder.filePath(QStringLiteral("short-lines.txt"));
    if (!testing::writeFile(shortLinesPath, codePage932ShortLines(plan.idleShortLines))) {
        std::printf("\n   idle: cannot write %s\n", qPrintable(shortLinesPath));
        return false;
    }
    std::printf("\n   Idle after the Open, the focus in the text area: the seconds until the "
                "program\n   stays quiet, what is not shown wrapped meanwhile (three quiet "
                "seconds included),\n   then its CPU time per second over %.1f s of the event "
                "loop; \"/frame\": against a\n   frame of 16 ms.\n\n",
                plan.idleSeconds);
    std::printf("   %-30s %13s %10s %10s %10s\n", "file", "lines", "quiet", "per second", "/frame");
    return idleRow(session, path, "the prose file above", plan.idleSeconds) &&
           idleRow(session, shortLinesPath, "short lines", plan.idleSeconds);
}

} // namespace harunami::bench
