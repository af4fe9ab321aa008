#include "bench/japanese_prose.h"
#include "bench/parts.h"
#include "bench/stopwatch.h"
#include "bench/typing_session.h"
#include "main_window/text_area/text_area.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace harunami::bench {
namespace {

// The time one frame may take at 60 frames a second.
constexpr double kFrameSeconds = 0.016;
constexpr int kRepeats = 3;

const QString kTyped = QStringLiteral("あ");
const QString kPasted = QStringLiteral("窓の外の");

struct Place {
    const char* name;
    int (*offsetOf)(qsizetype units);
};

const Place kPlaces[] = {
    {"start", [](qsizetype) { return 0; }},
    {"middle", [](qsizetype units) { return static_cast<int>(units / 2); }},
    {"end", [](qsizetype units) { return static_cast<int>(units); }},
};

// The median CPU time of `act`, each time from the cursor at `offset`; `restore` then puts the
// text back as it was, untimed. An edit that leaves the text alone, or a text not restored,
// would make the figures meaningless: the run stops with a message instead.
double medianCpu(TypingSession& session, int offset, bool edits,
                 const std::function<Keystroke()>& act, const std::function<void()>& restore) {
    const TextArea& area = session.form().RichTextBox1();
    const QString before = area.text();
    std::vector<double> samples;
    for (int i = 0; i < kRepeats; ++i) {
        session.placeCursor(offset);
        samples.push_back(act().frameCpuSeconds);
        const bool edited = area.text() != before;
        restore();
        if (edited != edits || area.text() != before) {
            std::fprintf(stderr, "harunami_bench: a keystroke at %d did not %s the text\n", offset,
                         edited != edits ? (edits ? "change" : "keep") : "restore");
            std::exit(1);
        }
    }
    return median(samples);
}

// One row: each kind of keystroke at one place of the text.
// Returns the slowest of the row in frames.
double editRow(TypingSession& session, const QByteArray& label, qsizetype units,
               const Place& place) {
    const int offset = place.offsetOf(units);
    const double typed = medianCpu(
        session, offset, true, [&] { return session.type(kTyped); }, [&] { session.backspace(); });
    // Backspace at the very start would take nothing back: it takes the first character then.
    const double backspace = medianCpu(
        session, std::max(offset, 1), true, [&] { return session.press(Qt::Key_Backspace); },
        [&] { session.undo(); });
    const double enter = medianCpu(
        session, offset, true, [&] { return session.press(Qt::Key_Return); },
        [&] { session.undo(); });
    const double paste = medianCpu(
        session, offset, true, [&] { return session.paste(kPasted); }, [&] { session.undo(); });
    const double worst = std::max({typed, backspace, enter, paste});
    std::printf("   %-24s %-7s %10s %10s %10s %10s %8.2f\n", label.constData(), place.name,
                duration(typed).constData(), duration(backspace).constData(),
                duration(enter).constData(), duration(paste).constData(), worst / kFrameSeconds);
    std::fflush(stdout);
    return worst / kFrameSeconds;
}

// Page-down and a page selected further from the start, and the window widened and narrowed
// back by 40 pixels, each making the text area wrap the whole paragraph anew.
// Returns the slowest of the row in frames.
double viewRow(TypingSession& session, const QByteArray& label) {
    const double pageDown = medianCpu(
        session, 0, false, [&] { return session.press(Qt::Key_PageDown); }, [] {});
    const double selectPage = medianCpu(
        session, 0, false, [&] { return session.press(Qt::Key_PageDown, Qt::ShiftModifier); },
        [] {});
    std::vector<double> resizes;
    for (int i = 0; i < kRepeats; ++i) {
        resizes.push_back(session.widenWindow(40).frameCpuSeconds);
        resizes.push_back(session.widenWindow(-40).frameCpuSeconds);
    }
    const double resize = median(resizes);
    const double worst = std::max({pageDown, selectPage, resize}) / kFrameSeconds;
    std::printf("   %-24s %12s %12s %12s %8.2f\n", label.constData(),
                duration(pageDown).constData(), duration(selectPage).constData(),
                duration(resize).constData(), worst);
    std::fflush(stdout);
    return worst;
}

struct Text {
    QByteArray label;
    qsizetype units;
    Paragraphs shape;
};

QList<Text> textsOf(const BenchPlan& plan) {
    QList<Text> texts;
    for (const qsizetype units : plan.paragraphs) {
        texts.append({"one paragraph " + unitsLabel(units), units, Paragraphs::OneParagraph});
    }
    const qsizetype largest = *std::max_element(plan.paragraphs.begin(), plan.paragraphs.end());
    texts.append({"line breaks " + unitsLabel(largest), largest, Paragraphs::LineBreaks});
    return texts;
}

} // namespace

bool benchLongParagraphEdits(const BenchPlan& plan) {
    double worst = 0;
    std::printf("\n   Each kind of keystroke at three places, auto-count on: CPU time of the whole "
                "program\n   from the key to the painted result, median of %d; \"/frame\": the "
                "slowest of the row\n   against a frame of 16 ms.\n\n",
                kRepeats);
    std::printf("   %-24s %-7s %10s %10s %10s %10s %8s\n", "text", "cursor", "typed", "Backspace",
                "Enter", "paste", "/frame");
    TypingSession session;
    session.setAutoCount(true);
    const QList<Text> texts = textsOf(plan);
    for (const Text& text : texts) {
        session.setText(japaneseProse(text.units, text.shape));
        for (const Place& place : kPlaces) {
            worst = std::max(worst, editRow(session, text.label, text.units, place));
        }
    }
    std::printf("\n   Scrolling and resizing over the same texts, from the start.\n\n");
    std::printf("   %-24s %12s %12s %12s %8s\n", "text", "page down", "select page", "resize",
                "/frame");
    for (const Text& text : texts) {
        session.setText(japaneseProse(text.units, text.shape));
        worst = std::max(worst, viewRow(session, text.label));
    }
    if (plan.editFrames && worst > *plan.editFrames) {
        std::printf("\n   The slowest row took %.2f frames, over the bound of %.2f.\n", worst,
                    *plan.editFrames);
        return false;
    }
    return true;
}

} // namespace harunami::bench
