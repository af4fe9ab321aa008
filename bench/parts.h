#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace harunami::bench {

// What one run measures; the smoke run proves on small texts that every part works.
struct BenchPlan {
    QList<qsizetype> sizes;      // UTF-16 units of prose for the count and keystroke parts
    QList<qsizetype> paragraphs; // units of the texts made of one paragraph
    qsizetype memoryUnits = 0;   // units of the text held for the memory figure
    qsizetype openBytes = 0;     // size of the code-page-932 file opened
    int keystrokes = 0;          // per size and per auto-count state
    int idleShortLines = 0;      // lines of the file of short lines opened and left idle
    double idleSeconds = 0;      // how long the program is left idle after an Open
    // The most an Open of the memory text may grow the window by, at its peak and once held, in
    // copies of its UTF-16 text; none for texts so small that the window's own memory blurs it.
    struct MemoryBounds {
        double peak = 0;
        double held = 0;
    };
    std::optional<MemoryBounds> openMemoryBounds;
    // The most an edit, a page key or a resize in a long paragraph may cost, in 16 ms frames;
    // none for a smoke run, whose figures a busy machine blurs.
    std::optional<double> editFrames;
};

BenchPlan fullPlan();
BenchPlan smokePlan();

// Each part measures and prints its own table. A part that checks what it measured says
// whether that worked, and prints why not.
void benchCountRule(const BenchPlan& plan);
void benchByteLength(const BenchPlan& plan);
void benchKeystrokes(const BenchPlan& plan);
[[nodiscard]] bool benchOpen(const BenchPlan& plan);
void benchParagraphKeystrokes(const BenchPlan& plan);
// Typing, Backspace, Enter and a paste at the start, middle and end of long paragraphs and of a
// text with line breaks; then page-down, a page selected and a resize over them.
[[nodiscard]] bool benchLongParagraphEdits(const BenchPlan& plan);
// Resizes, a font change, jumps, paging, a drag of the scroll bar's thumb and select-all with a
// key, with the view at the start, middle and end of a long paragraph and of a text of as many
// short lines, each against a keystroke in a short text; then, left alone, the longest turn of
// the event loop while what is not shown is wrapped. False when one passed its bound.
[[nodiscard]] bool benchViewActions(const BenchPlan& plan);
// The first question a screen reader asks after a keystroke in a long paragraph (the caret's
// character box, character and line), against the keystroke.
void benchScreenReader(const BenchPlan& plan);

// The recovery copy of an unsaved text: the window's part of keeping it against a keystroke,
// and the time until the writer thread has it on disk. False when a copy never got written.
[[nodiscard]] bool benchRecoveryCopy(const BenchPlan& plan);

// The resident memory while a window holds the memory text: every scenario runs in a process of
// its own (this program with --memory), so that no other part's peak counts.
[[nodiscard]] bool benchMemory(const BenchPlan& plan);
// The probe's side: prints its resident KiB empty, at the peak and holding the text; `file`
// holds the text in code page 932, for the scenario that opens it. False, printing nothing,
// when the window did not get the text.
[[nodiscard]] bool probeMemory(const QString& scenario, qsizetype units, const QString& file);

// "12.3 ms", "456 µs": a duration in a unit that keeps three figures.
QByteArray duration(double seconds);
// "10^6" for a power of ten, the plain number otherwise.
QByteArray unitsLabel(qsizetype units);

} // namespace harunami::bench
