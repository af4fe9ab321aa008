/*
 * Measures the CPU time of questions put to the text area through Qt's accessibility interface,
 * each straight after a keystroke. benchScreenReader sets a text of one paragraph for each size,
 * and questionRow times the questions on it and prints the row. Every question gets a keystroke of
 * its own, so that it meets the text as the edit left it and does not profit from work done for
 * the question before. An empty answer ends the whole program with exit code 1 instead of being
 * returned as a failure.
 */
#include "bench/japanese_prose.h"
#include "bench/parts.h"
#include "bench/stopwatch.h"
#include "bench/typing_session.h"
#include "main_window/text_area/text_area.h"

#include <QAccessible>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace harunami::bench {
namespace {

constexpr int kRepeats = 5;
const QString kTyped = QStringLiteral("あ");

// A question a screen reader asks about the caret after each key; false when the answer is
// empty, which would make its time meaningless.
struct Question {
    const char* name;
    // A plain function pointer, so the entries of the table must be lambdas that capture nothing.
    bool (*ask)(QAccessibleTextInterface& text, int offset);
};

// The order here is the order of the columns, in the heading and in the rows alike; a new entry
// gets its column and its samples without other changes.
const Question kQuestions[] = {
    {"characterRect", [](QAccessibleTextInterface& text,
                         int offset) { return !text.characterRect(offset).isNull(); }},
    {"character",
     [](QAccessibleTextInterface& text, int offset) {
         int start = 0;
         int end = 0;
         return !text.textAtOffset(offset, QAccessible::CharBoundary, &start, &end).isEmpty();
     }},
    {"line",
     [](QAccessibleTextInterface& text, int offset) {
         int start = 0;
         int end = 0;
         return !text.textAtOffset(offset, QAccessible::LineBoundary, &start, &end).isEmpty();
     }},
};

// The median CPU time of the keystroke and of the first question asked after it, a character
// typed in the middle of the text and taken back each time.
void questionRow(TypingSession& session, const QByteArray& label, qsizetype units) {
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(&session.form().RichTextBox1())->textInterface();
    // With 100,000 units the character is typed at 50,000 and the questions ask about 50,001,
    // where the caret stands afterwards.
    const int offset = int(units / 2);
    std::vector<double> keystrokes;
    std::vector<double> answers[std::size(kQuestions)];
    for (int i = 0; i < kRepeats; ++i) {
        // With three questions and five repeats the keystroke median rests on 15 samples, each
        // question's on 5.
        for (std::size_t q = 0; q < std::size(kQuestions); ++q) {
            session.placeCursor(offset);
            keystrokes.push_back(session.type(kTyped).frameCpuSeconds);
            bool answered = false;
            answers[q].push_back(
                cpuSecondsFor([&] { answered = kQuestions[q].ask(*text, offset + 1); }));
            // Restores the text after the answer is timed, so the removal is not part of the
            // figure and `offset` fits the next round.
            session.backspace();
            if (!answered) {
                std::fprintf(stderr, "harunami_bench: no answer to %s at %d\n", kQuestions[q].name,
                             offset + 1);
                std::exit(1);
            }
        }
    }
    const double keystroke = median(keystrokes);
    std::printf("   %-24s %10s", label.constData(), duration(keystroke).constData());
    double slowest = 0;
    for (std::vector<double>& samples : answers) {
        const double answer = median(samples);
        // The last column takes the slowest of the medians, not the slowest single sample: 0.5 ms
        // against a keystroke of 2 ms prints 0.250.
        slowest = std::max(slowest, answer);
        std::printf(" %14s", duration(answer).constData());
    }
    std::printf(" %8.3f\n", slowest / keystroke);
    std::fflush(stdout);
}

} // namespace

void benchScreenReader(const BenchPlan& plan) {
    std::printf("\n   A screen reader's first question after a character typed in the middle: CPU "
                "time,\n   median of %d; \"/key\": the slowest question against the keystroke.\n\n",
                kRepeats);
    std::printf("   %-24s %10s", "text", "keystroke");
    for (const Question& question : kQuestions) {
        std::printf(" %14s", question.name);
    }
    std::printf(" %8s\n", "/key");
    TypingSession session;
    for (const qsizetype units : plan.paragraphs) {
        session.setText(japaneseProse(units, Paragraphs::OneParagraph));
        questionRow(session, "one paragraph " + unitsLabel(units), units);
    }
}

} // namespace harunami::bench
