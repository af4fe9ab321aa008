#include "bench/japanese_prose.h"
#include "bench/left_alone.h"
#include "bench/parts.h"
#include "bench/stopwatch.h"
#include "bench/typing_session.h"
#include "main_window/text_area/text_area.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace harunami::bench {
namespace {

constexpr int kRepeats = 3;
constexpr int kBaselineKeystrokes = 15;
// The most an action may cost against a keystroke in a short text. A keystroke there costs
// about 0.63 ms of CPU on the development machine, its paint shaping every line it draws as Qt's
// editor does, so this is a frame of 16 ms there.
constexpr double kBoundRatio = 25;

const QString kTyped = QStringLiteral("あ");

// A text of `lines` short lines, as a list or a poem: 1 to 11 characters each.
QString shortLines(qsizetype lines) {
    const QString prose = japaneseProse(lines * 7, Paragraphs::OneParagraph);
    QString text;
    text.reserve(lines * 9);
    qsizetype at = 0;
    for (qsizetype line = 0; line < lines; ++line) {
        if (line > 0) {
            text += QStringLiteral("\r\n");
        }
        qsizetype end = std::min(prose.size(), at + 1 + line % 11);
        if (end < prose.size() && prose.at(end).isLowSurrogate()) {
            ++end;
        }
        text += QStringView(prose).mid(at, end - at);
        at = end;
    }
    return text;
}

// The CPU time of a keystroke in a text of 10^3 characters: what every action is held to.
double keystrokeInAShortText(TypingSession& session) {
    session.setText(japaneseProse(1000, Paragraphs::LineBreaks));
    std::vector<double> samples;
    for (int i = 0; i < kBaselineKeystrokes; ++i) {
        session.placeCursor(500);
        samples.push_back(session.type(kTyped).frameCpuSeconds);
        session.backspace();
    }
    return median(samples);
}

struct Action {
    const char* name;
    // Does the action once from the view where `place` left it and returns its CPU time.
    std::function<double(TypingSession&)> act;
    // Puts back what the action changed, untimed.
    std::function<void(TypingSession&)> restore;
};

double cpuOf(TypingSession& session, const std::function<void()>& act) {
    return cpuSecondsFor([&] {
        act();
        session.settle();
    });
}

QList<Action> actions() {
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [key, modifiers](TypingSession& session) {
            return session.press(key, modifiers).frameCpuSeconds;
        };
    };
    const auto nothing = [](TypingSession&) {};
    const auto fontBy = [](TypingSession& session, qreal points) {
        TextArea& area = session.form().RichTextBox1();
        QFont font = area.font();
        font.setPointSizeF(font.pointSizeF() + points);
        return cpuOf(session, [&] { area.setFont(font); });
    };
    const auto maximize = [](TypingSession& s) {
        return cpuOf(s, [&] { s.form().showMaximized(); });
    };
    const auto restore = [](TypingSession& s) { return cpuOf(s, [&] { s.form().showNormal(); }); };
    return {
        {"widen", [](TypingSession& s) { return s.widenWindow(40).frameCpuSeconds; },
         [](TypingSession& s) { s.widenWindow(-40); }},
        {"narrow", [](TypingSession& s) { return s.widenWindow(-40).frameCpuSeconds; },
         [](TypingSession& s) { s.widenWindow(40); }},
        {"maximize", maximize, [restore](TypingSession& s) { restore(s); }},
        // The way back, from the view the change before it left.
        {"restore",
         [maximize, restore](TypingSession& s) {
             maximize(s);
             return restore(s);
         },
         nothing},
        {"font +1", [fontBy](TypingSession& s) { return fontBy(s, 1); },
         [fontBy](TypingSession& s) { fontBy(s, -1); }},
        {"font -1",
         [fontBy](TypingSession& s) {
             fontBy(s, 1);
             return fontBy(s, -1);
         },
         nothing},
        {"Ctrl+Home", key(Qt::Key_Home, Qt::ControlModifier), nothing},
        {"Ctrl+End", key(Qt::Key_End, Qt::ControlModifier), nothing},
        {"PgDn", key(Qt::Key_PageDown, Qt::NoModifier), nothing},
        {"PgUp", key(Qt::Key_PageUp, Qt::NoModifier), nothing},
        {"thumb drag",
         [](TypingSession& s) {
             QScrollBar* bar = s.form().RichTextBox1().verticalScrollBar();
             // Across the text: from the start to the end, from elsewhere to the start.
             const int target = bar->value() < bar->maximum() / 4 ? bar->maximum() : 0;
             return cpuOf(s, [&] {
                 bar->setSliderDown(true);
                 bar->setSliderPosition((bar->value() + target) / 2);
                 bar->setSliderPosition(target);
                 bar->setSliderDown(false);
             });
         },
         nothing},
        {"far wheel",
         [](TypingSession& s) {
             // The view taken far from the caret, then wheeled on, the input method asking
             // where the caret is after each step as IBus asks whenever the view scrolls.
             TextArea& area = s.form().RichTextBox1();
             QScrollBar* bar = area.verticalScrollBar();
             const int far = bar->value() < bar->maximum() / 2 ? bar->maximum() : 0;
             bar->setSliderDown(true);
             bar->setSliderPosition(far);
             bar->setSliderDown(false);
             s.settle();
             QWidget& widget = area;
             const QPoint middle = area.viewport()->rect().center();
             return cpuOf(s, [&] {
                 for (int step = 0; step < 3; ++step) {
                     QWheelEvent wheel(middle, area.viewport()->mapToGlobal(middle), QPoint(),
                                       QPoint(0, far == 0 ? -120 : 120), Qt::NoButton,
                                       Qt::NoModifier, Qt::NoScrollPhase, false);
                     QApplication::sendEvent(area.viewport(), &wheel);
                     widget.inputMethodQuery(Qt::ImCursorRectangle);
                     s.settle();
                 }
             });
         },
         nothing},
        {"Ctrl+A, key",
         [](TypingSession& s) {
             return cpuOf(s, [&] {
                 s.press(Qt::Key_A, Qt::ControlModifier);
                 s.type(kTyped);
             });
         },
         [](TypingSession& s) { s.undo(); }},
    };
}

struct Text {
    QByteArray label;
    QString text;
};

// The median CPU time of `action` from the caret at `offset`, each time from the same place.
double medianOf(TypingSession& session, const Action& action, int offset) {
    const QString before = session.form().RichTextBox1().text();
    std::vector<double> samples;
    for (int i = 0; i < kRepeats; ++i) {
        session.placeCursor(offset);
        samples.push_back(action.act(session));
        action.restore(session);
    }
    if (session.form().RichTextBox1().text() != before) {
        std::fprintf(stderr, "harunami_bench: %s did not leave the text as it was\n", action.name);
        std::exit(1);
    }
    return median(samples);
}

// What select-all and a key cost Qt itself in the same text, the floor under the view's figure:
// a bare document replacing its whole text with the key's, and Qt's editor taking both keys.
// Line breaks as the text area holds them, one break each.
struct QtsOwn {
    double document = 0;
    double editor = 0;
};

QtsOwn selectAllAndKeyInQt(const QString& text, const QSize& size) {
    const QString held = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QtsOwn own;
    std::vector<double> samples;
    for (int i = 0; i < kRepeats; ++i) {
        QTextDocument document;
        document.setPlainText(held);
        QTextCursor cursor(&document);
        cursor.select(QTextCursor::Document);
        samples.push_back(cpuSecondsFor([&] { cursor.insertText(kTyped); }));
    }
    own.document = median(samples);
    samples.clear();
    QPlainTextEdit editor;
    editor.resize(size);
    editor.show();
    editor.setPlainText(held);
    QApplication::processEvents();
    for (int i = 0; i < kRepeats; ++i) {
        samples.push_back(cpuSecondsFor([&] {
            QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
            QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, kTyped, Qt::NoModifier);
            QApplication::processEvents();
        }));
        editor.undo();
        QApplication::processEvents();
    }
    own.editor = median(samples);
    return own;
}

// Left alone after `text` is set, with the caret at `offset`: the longest turn of the event loop
// while what is not shown is wrapped, and the CPU time of a second once it is done.
struct Idle {
    double longestTurn = 0;
    double settledCpuSecond = 0;
};

Idle leftAlone(TypingSession& session, int offset) {
    session.placeCursor(offset);
    // A timer ticking every 5 ms is late by as long as the longest turn that held it up.
    constexpr int kTickMilliseconds = 5;
    Idle idle;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        idle.longestTurn = std::max(idle.longestTurn, double(now - last) / 1e9 - 0.005);
        last = now;
    });
    tick.start(kTickMilliseconds);
    last = clock.nsecsElapsed();
    waitUntilQuiet(); // the ticks aside
    tick.stop();
    idle.settledCpuSecond = cpuOfWaiting(1);
    return idle;
}

} // namespace

bool benchViewActions(const BenchPlan& plan) {
    const qsizetype largest = *std::max_element(plan.paragraphs.begin(), plan.paragraphs.end());
    TypingSession session;
    session.setAutoCount(true);
    const double keystroke = keystrokeInAShortText(session);
    std::printf("\n   Actions on the view at three places: CPU time of the whole program until "
                "painted,\n   median of %d, as a ratio to a keystroke in a text of 10^3 "
                "characters (%s);\n   bound %.0f.\n\n",
                kRepeats, duration(keystroke).constData(), kBoundRatio);
    const QList<Action> all = actions();
    const Text texts[] = {
        {"one paragraph " + unitsLabel(largest), japaneseProse(largest, Paragraphs::OneParagraph)},
        {"lines " + unitsLabel(largest), shortLines(largest)},
    };
    std::printf("   %-22s %-7s", "text", "view at");
    for (const Action& action : all) {
        std::printf(" %11s", action.name);
    }
    std::printf("\n");
    bool withinBounds = true;
    for (const Text& text : texts) {
        session.setText(text.text);
        const QTextDocument& document = *session.form().RichTextBox1().document();
        const QTextBlock middle = document.findBlockByNumber(document.blockCount() / 2);
        const struct {
            const char* name;
            int offset;
        } places[] = {{"start", 0},
                      {"middle", middle.position() + middle.length() / 2},
                      {"end", document.characterCount() - 1}};
        for (const auto& place : places) {
            std::printf("   %-22s %-7s", text.label.constData(), place.name);
            for (const Action& action : all) {
                const double ratio = medianOf(session, action, place.offset) / keystroke;
                const bool within = ratio <= kBoundRatio;
                withinBounds = withinBounds && within;
                std::printf(" %10.1f%s", ratio, within ? " " : "!");
                std::fflush(stdout);
            }
            std::printf("\n");
        }
    }
    std::printf("\n   Ctrl+A, key in Qt itself, the same texts, as ratios to the same keystroke: "
                "a bare\n   QTextDocument replacing its whole text, and QPlainTextEdit (bound "
                "%.0f, not checked:\n   no view over a QTextDocument can go below the first).\n\n",
                kBoundRatio);
    std::printf("   %-22s %13s %14s\n", "text", "QTextDocument", "QPlainTextEdit");
    for (const Text& text : texts) {
        const QtsOwn own = selectAllAndKeyInQt(text.text, session.form().RichTextBox1().size());
        std::printf("   %-22s %13.1f %14.1f\n", text.label.constData(), own.document / keystroke,
                    own.editor / keystroke);
        std::fflush(stdout);
    }
    std::printf("\n   Left alone with the caret in the middle: the longest turn of the event loop "
                "while\n   what is not shown is wrapped, against the keystroke (bound %.0f), and "
                "the CPU\n   time of a second once all is wrapped (the caret blinks).\n\n",
                kBoundRatio);
    std::printf("   %-22s %12s %8s %14s\n", "text", "longest turn", "ratio", "CPU a second");
    for (const Text& text : texts) {
        session.setText(text.text);
        const QTextDocument& document = *session.form().RichTextBox1().document();
        const Idle idle = leftAlone(session, document.characterCount() / 2);
        const double ratio = idle.longestTurn / keystroke;
        const bool within = ratio <= kBoundRatio;
        withinBounds = withinBounds && within;
        std::printf("   %-22s %12s %7.1f%s %14s\n", text.label.constData(),
                    duration(idle.longestTurn).constData(), ratio, within ? " " : "!",
                    duration(idle.settledCpuSecond).constData());
        std::fflush(stdout);
    }
    if (!withinBounds) {
        std::printf("   A figure marked ! passed its bound.\n");
    }
    // The bounds are about texts of 10^6: on the smoke run's small texts, under sanitizers or
    // a loaded machine, the part only shows that it works.
    return withinBounds || largest < 1'000'000;
}

} // namespace harunami::bench
