/*
 * Makes random editing scenarios, runs them on the view and Qt's editor side by side, and cuts a
 * failing one down. A scenario's font, size, text and steps are drawn from one seeded generator,
 * so a draw added or moved changes what the later draws give. A run feeds the steps to a
 * SideBySide and keeps the first divergence of each fault class; shrinking runs ever smaller
 * scenarios the same way and keeps a cut only while the same class still shows. Generator and
 * runner both apply the rule about a vertical move after a paste, so a change to one needs the
 * other looked at.
 */
#include "tests/differential/search.h"

#include "tests/differential/known_faults.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QRandomGenerator>
#include <QStyleHints>

namespace harunami::differential {

namespace {

const QStringList kProse = {
    QStringLiteral("彼女は窓の外を見ていた。"),
    QStringLiteral("「電波が切れた」と言って、"),
    QStringLiteral("書類の三枚目を閉じた。"),
    QStringLiteral("𠮷野の駅で去年の手紙を思い出した。"),
    QStringLiteral("ー"),
    QStringLiteral("カタカナ語の長い名前"),
    QStringLiteral("\u3000"),
    QStringLiteral("、"),
};
const QStringList kSpacedProse = {
    QStringLiteral(" Wi-Fi が切れた"),
    QStringLiteral("PDF の 3 ページ目を閉じた。 "),
    QStringLiteral("internationalization "),
    QStringLiteral("2024 年の手紙 "),
    QStringLiteral("a b c "),
};
// Several of these take more than one code unit or code point for one shown character, so
// positions exist inside what a reader sees as one.
const QStringList kSpecials = {
    QStringLiteral("𠮷"),
    QStringLiteral("👨\u200D👩\u200D👧"),
    QStringLiteral("🇯🇵"),
    QStringLiteral("e\u0301"),
    QStringLiteral("a\u0308\u0301"),
    QStringLiteral("葛\U000E0100"),
    QStringLiteral("❤\uFE0F"),
    QStringLiteral("\u00A0"),
    QStringLiteral("\t"),
    QStringLiteral("\u2028"),
    QStringLiteral("שלום עולם "),
    QStringLiteral("مرحبا بالعالم "),
    QStringLiteral("𩸽"),
    QStringLiteral("\n"),
};
// Written as QKeySequence::fromString() reads them, since both isVerticalMove() and
// SideBySide::apply() turn them back into keys that way.
const QStringList kKeys = {
    QStringLiteral("Left"),
    QStringLiteral("Right"),
    QStringLiteral("Up"),
    QStringLiteral("Down"),
    QStringLiteral("Home"),
    QStringLiteral("End"),
    QStringLiteral("PgUp"),
    QStringLiteral("PgDown"),
    QStringLiteral("Ctrl+Home"),
    QStringLiteral("Ctrl+End"),
    QStringLiteral("Ctrl+Left"),
    QStringLiteral("Ctrl+Right"),
    QStringLiteral("Shift+Left"),
    QStringLiteral("Shift+Right"),
    QStringLiteral("Shift+Up"),
    QStringLiteral("Shift+Down"),
    QStringLiteral("Shift+Home"),
    QStringLiteral("Shift+End"),
    QStringLiteral("Shift+PgUp"),
    QStringLiteral("Shift+PgDown"),
    QStringLiteral("Ctrl+Shift+Left"),
    QStringLiteral("Ctrl+Shift+Right"),
    QStringLiteral("Ctrl+Shift+End"),
    QStringLiteral("Backspace"),
    QStringLiteral("Del"),
    QStringLiteral("Ctrl+Backspace"),
    QStringLiteral("Ctrl+Del"),
    QStringLiteral("Return"),
    QStringLiteral("Tab"),
    QStringLiteral("Ctrl+A"),
    QStringLiteral("Ctrl+Z"),
    QStringLiteral("Ctrl+Y"),
    QStringLiteral("Ctrl+Shift+Z"),
    QStringLiteral("Ctrl+X"),
    QStringLiteral("Ctrl+C"),
    QStringLiteral("Ctrl+V"),
    QStringLiteral("Shift+Ins"),
    QStringLiteral("Ctrl+K"),
};
const QStringList kTyped = {
    QStringLiteral("あ"),     QStringLiteral("abc"), QStringLiteral("日本語"),
    QStringLiteral(" "),      QStringLiteral("𠮷"),  QStringLiteral("👍"),
    QStringLiteral("\u00A0"), QStringLiteral("。"),  QStringLiteral("x"),
};
// None may be empty: StepMaker takes an empty preedit_ to mean that no composition stands.
const QStringList kPreedits = {
    QStringLiteral("に"),       QStringLiteral("にほ"), QStringLiteral("にほん"),
    QStringLiteral("にほんご"), QStringLiteral("𠮷の"), QStringLiteral("かな"),
};
const QStringList kCommits = {
    QStringLiteral("日本"),     QStringLiteral("日本語"), QStringLiteral("仮名"),
    QStringLiteral("a\u2028b"), QStringLiteral("𠮷"),     QStringLiteral("。"),
};
const QStringList kClips = {
    QString(),
    QStringLiteral("窓の外の"),
    QStringLiteral("行一\n行二"),
    QStringLiteral("a\u00A0b"),
    QStringLiteral("𠮷野"),
    QStringLiteral("\t"),
};
const QStringList kFamilies = {
    QStringLiteral("IPAPGothic"),
    QStringLiteral("Noto Sans CJK JP"),
    QStringLiteral("Noto Sans Mono CJK JP"),
};
const QList<double> kPoints = {9, 10.5, 11, 12, 14};

// The list must not be empty, since there is then no index to draw.
template <typename List> auto pick(QRandomGenerator& random, const List& list) {
    return list.at(random.bounded(int(list.size())));
}

QList<TextRun> generateText(QRandomGenerator& random) {
    QList<TextRun> runs;
    const int kind = random.bounded(10);
    if (kind == 5) {
        // One long paragraph: a passage written over and over.
        QString passage;
        while (passage.size() < 100) {
            passage += pick(random, random.bounded(2) == 0 ? kProse : kSpacedProse);
        }
        // Gives 20 to 59 copies, or 20 to 199 one time in four. A passage has at least 100 code
        // units, so 164 copies already pass the 16,384 characters above which the view may count a
        // paragraph's lines by a guess.
        const int count = 20 + random.bounded(random.bounded(4) == 0 ? 180 : 40);
        // The two parts add up to the whole count: 21 copies become 10 here and 11 after the
        // special character.
        runs.append({passage, count / 2});
        if (random.bounded(2) == 0) {
            runs.append({pick(random, kSpecials), 1 + random.bounded(3)});
        }
        runs.append({passage, count - count / 2});
    } else if (kind == 6) {
        // Many short lines.
        runs.append(
            {pick(random, kProse).left(1 + random.bounded(8)) + u'\n', 20 + random.bounded(150)});
        runs.append({pick(random, kTyped), 1});
    } else {
        const int pieces = 3 + random.bounded(15);
        for (int i = 0; i < pieces; ++i) {
            // Kinds 0 to 2 draw from kProse alone, and 3 and 4 take kSpacedProse one time in
            // three. Kinds 7 to 9 draw from six numbers, of which 3, 4 and 5 lead to kSpecials, so
            // half their pieces are special.
            const int from = random.bounded(kind < 3 ? 2 : kind < 5 ? 3 : 6);
            const QStringList& list = from < 2 ? kProse : from == 2 ? kSpacedProse : kSpecials;
            runs.append({pick(random, list), 1 + random.bounded(4)});
            if (random.bounded(5) == 0) {
                runs.append({QStringLiteral("\n"), 1});
            }
        }
    }
    return runs;
}

QString number(int value) {
    return QString::number(value);
}

bool isVerticalMove(const Step& step) {
    if (step.verb != u"key") {
        return false;
    }
    // key() leaves the modifiers out, so Shift+Up counts as well as Up.
    const Qt::Key key = QKeySequence::fromString(step.args.value(0))[0].key();
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

bool isPaste(const Step& step) {
    // The key is compared as written, so a further pasting key in kKeys has to be named here too.
    return step.verb == u"key" &&
           (step.args.value(0) == u"Ctrl+V" || step.args.value(0) == u"Shift+Ins");
}

// Whether a step leaves the x that a vertical move keeps as it was.
bool keepsWantedColumn(const Step& step) {
    // After a paste and then one of these, a vertical move still starts from the column the paste
    // left. Typing, a click or a commit is not listed and ends that state.
    static const QStringList verbs = {QStringLiteral("wheel"), QStringLiteral("clip"),
                                      QStringLiteral("pre"), QStringLiteral("font"),
                                      QStringLiteral("resize")};
    return verbs.contains(step.verb) || isVerticalMove(step);
}

// A step of what a writer does, with an input method's compositions as a run of steps.
class StepMaker {
public:
    StepMaker(QRandomGenerator& random, QSize size) : random_(random), size_(size) {}

    Step next() {
        Step step = make();
        // Kept on purpose: the view keeps the caret's column on a line move after a paste.
        if (pasted_ && isVerticalMove(step)) {
            step = {QStringLiteral("key"), {QStringLiteral("End")}};
        }
        // Goes by the step handed out, not the one first drawn. After Ctrl+V and a wheel step,
        // Down is turned into End; End clears the flag, so a Down drawn next is let through.
        pasted_ = isPaste(step) || (pasted_ && keepsWantedColumn(step));
        return step;
    }

private:
    int below(int bound) { return random_.bounded(std::max(1, bound)); }
    // Follows the last resize through size_. At the least width made here, 140, x runs from 0 to
    // 119.
    QStringList point() {
        return {number(below(size_.width() - 20)), number(below(size_.height() - 20))};
    }

    Step make() {
        const bool composing = !preedit_.isEmpty();
        if (composing && random_.bounded(4) != 0) {
            return continueComposing();
        }
        // While a composition stands the input method takes the keys, so only the mouse and
        // the window reach the editor. (Qt's editor also crashes answering ImCurrentSelection
        // after Shift+Down moves a selection that a composition stands in.)
        const int roll = composing ? 58 + random_.bounded(36) : random_.bounded(100);
        // The bounds add up over a hundred: 45 keys, 13 typed texts, 8 clicks and so on, with the
        // last 6 left to the clipboard. The composing roll above spans 58 to 93, so moving the
        // bound of typing or of "set" means changing that range as well.
        if (roll < 45) {
            return {QStringLiteral("key"), {pick(random_, kKeys)}};
        }
        if (roll < 58) {
            return {QStringLiteral("type"), {pick(random_, kTyped)}};
        }
        if (roll < 66) {
            QStringList args = point();
            // The third argument holds modifier letters, which SideBySide reads with
            // modifiersOf(): S is Shift.
            if (random_.bounded(3) == 0) {
                args.append(QStringLiteral("S"));
            }
            return {QStringLiteral("click"), args};
        }
        if (roll < 69) {
            return {QStringLiteral("dclick"), point()};
        }
        if (roll < 71) {
            return {QStringLiteral("tclick"), point()};
        }
        if (roll < 75) {
            return {QStringLiteral("drag"), point() + point()};
        }
        if (roll < 79) {
            // The empty entry stands twice, so that half the wheel steps carry no modifier.
            static const QStringList modifiers = {QString(), QString(), QStringLiteral("S"),
                                                  QStringLiteral("C")};
            return {QStringLiteral("wheel"),
                    {number((random_.bounded(2) == 0 ? -120 : 120) * (1 + random_.bounded(2))),
                     pick(random_, modifiers)}};
        }
        if (roll < 87) {
            return continueComposing();
        }
        if (roll < 90) {
            // Kept in the member, so that later clicks and drags are drawn within the new size.
            // The ranges are those of generateScenario().
            size_ = QSize(140 + random_.bounded(560), 120 + random_.bounded(380));
            return {QStringLiteral("resize"), {number(size_.width()), number(size_.height())}};
        }
        if (roll < 92) {
            return {QStringLiteral("font"),
                    {pick(random_, kFamilies), QString::number(pick(random_, kPoints))}};
        }
        if (roll < 94) {
            QString text;
            for (const TextRun& run : generateText(random_)) {
                // At most three copies of each run, because the whole text becomes one argument: a
                // run of 99 copies is written 3 times.
                text += run.piece.repeated(std::min(run.count, 3));
            }
            return {QStringLiteral("set"), {text}};
        }
        // Changes neither editor: SideBySide only stores the text and puts it on the clipboard
        // before the next step.
        return {QStringLiteral("clip"), {pick(random_, kClips)}};
    }

    // Starts a composition when none stands. Otherwise half the draws replace its text, and the
    // rest end it by an empty composition, a reconversion or a plain commit, one in six each. A
    // click or a "set" in between leaves preedit_ alone, so composing goes on after it.
    Step continueComposing() {
        const int roll = random_.bounded(6);
        if (preedit_.isEmpty() || roll < 3) {
            preedit_ = pick(random_, kPreedits);
            // The second argument puts the cursor at the composition's end, counted in code units:
            // 2 for one character beyond U+FFFF.
            return {QStringLiteral("pre"), {preedit_, number(int(preedit_.size()))}};
        }
        preedit_.clear();
        if (roll == 3) {
            return {QStringLiteral("pre"), {QString(), number(0)}};
        }
        if (roll == 4) {
            // A reconversion: the commit replaces text before the caret.
            return {QStringLiteral("commit"), {pick(random_, kCommits), number(-2), number(2)}};
        }
        return {QStringLiteral("commit"), {pick(random_, kCommits)}};
    }

    // The caller's generator, shared and not copied, so it has to outlive the maker and goes on
    // from where the starting text left it.
    QRandomGenerator& random_;
    QSize size_;
    QString preedit_;
    bool pasted_ = false;
};

// Where a run that shows a divergence of `faultClass` shows it, when it does.
std::optional<int> divergesAs(const Scenario& scenario, const QString& faultClass) {
    // Every step gets the thorough comparison, so that a fault in the pixels or the accessible
    // text is placed at the step where it first shows, not at a later look.
    const RunResult result = runScenario(scenario, 1);
    if (const Finding* finding = result.find(faultClass)) {
        return finding->step;
    }
    return std::nullopt;
}

// Character counts cut in halves, a surrogate pair kept whole.
QStringList halves(const QString& piece) {
    const QList<uint> codes = piece.toUcs4();
    // An empty list tells shrinkScenario() that the piece can get no shorter. Five code points are
    // cut into 2 and 3.
    if (codes.size() < 2) {
        return {};
    }
    const auto text = [](const QList<uint>& part) {
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(part.data()), part.size());
    };
    const qsizetype middle = codes.size() / 2;
    return {text(codes.mid(0, middle)), text(codes.mid(middle))};
}

// A step as a class of steps: the key pressed, the verb otherwise (a click with Shift apart).
QString causeOf(const Step& step) {
    if (step.verb == u"key") {
        return step.verb + u' ' + step.args.value(0);
    }
    if (step.verb == u"click" && !step.args.value(2).isEmpty()) {
        return QStringLiteral("shift-click");
    }
    return step.verb;
}

} // namespace

QString Finding::describe(const Scenario& scenario) const {
    // An index equal to the count of steps marks the look after the last step, which has no step
    // to print.
    const QString where =
        step < scenario.steps.size()
            ? QStringLiteral("step %1 (%2)").arg(step).arg(formatStep(scenario.steps.at(step)))
            : QStringLiteral("the last look at all lines");
    return QStringLiteral("%1 at %2: %3").arg(faultClass(), where, divergence.detail);
}

QString Finding::faultClass() const {
    if (kind().startsWith(u"im:") || kind() == u"accessible") {
        return kind();
    }
    return kind() + QStringLiteral(" on ") + cause;
}

bool isKnownFault(const Finding& finding) {
    // A listed kind covers that divergence on whatever step it shows; a listed class such as
    // "cursor on drag" covers that step alone.
    return knownFaultClasses().contains(finding.kind()) ||
           knownFaultClasses().contains(finding.faultClass());
}

const Finding* RunResult::find(const QString& faultClass) const {
    // The pointer leads into `findings`, so it holds only while this result lives and its list is
    // not changed.
    for (const Finding& finding : findings) {
        if (finding.faultClass() == faultClass) {
            return &finding;
        }
    }
    return nullptr;
}

QString RunResult::describe(const Scenario& scenario) const {
    QStringList lines;
    for (const Finding& finding : findings) {
        lines.append(finding.describe(scenario));
    }
    return lines.join(u'\n');
}

// `thoroughEvery` must not be 0, since the step number is divided by it.
RunResult runScenario(const Scenario& scenario, int thoroughEvery) {
    SideBySide sides(scenario);
    RunResult result;
    bool pasted = false;
    const int last = int(scenario.steps.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const Step& step = scenario.steps.at(i);
        // Stops before the step is taken, so it is not counted and the last look is left out.
        // Generated scenarios avoid this case, but shrinking can make it: with Ctrl+V, Left, Down,
        // dropping Left puts Down right after the paste.
        if (pasted && isVerticalMove(step)) {
            result.stoppedAtKeptDifference = true;
            return result;
        }
        pasted = isPaste(step) || (pasted && keepsWantedColumn(step));
        // With 12 steps and a comparison every 5, the thorough ones come after the 5th, 10th and
        // 12th.
        const bool thorough = (i + 1) % thoroughEvery == 0 || i == last;
        const QList<Divergence> found = sides.step(step, thorough);
        ++result.stepsRun;
        // Tested before the divergences are recorded, so those of this step are dropped too.
        if (sides.qtSplitsACharacter()) {
            result.stoppedAtKeptDifference = true; // from here on the two texts may differ
            return result;
        }
        bool separated = false;
        for (const Divergence& divergence : found) {
            const Finding finding{i, divergence, causeOf(step)};
            if (result.find(finding.faultClass()) == nullptr) {
                result.findings.append(finding);
            }
            separated = separated || separatesTheEditors(divergence.kind);
        }
        // Left only after the loop, so that the other divergences of the same step are recorded as
        // well. The last look is skipped, since the editors no longer stand at the same place.
        if (separated) {
            return result;
        }
    }
    // Reached only when nothing stopped the run. For a scenario without steps this is the one
    // comparison made.
    for (const Divergence& divergence : sides.compareAllLines()) {
        result.findings.append(
            {int(scenario.steps.size()), divergence, QStringLiteral("the last look")});
    }
    return result;
}

Scenario generateScenario(quint32 seed, int steps) {
    QRandomGenerator random(seed);
    Scenario scenario;
    scenario.family = pick(random, kFamilies);
    scenario.points = pick(random, kPoints);
    scenario.size = QSize(140 + random.bounded(560), 120 + random.bounded(380));
    scenario.text = generateText(random);
    // Steps are drawn one after another from here on, so the same seed with a larger `steps` gives
    // the same beginning and more at the end.
    StepMaker maker(random, scenario.size);
    for (int i = 0; i < steps; ++i) {
        scenario.steps.append(maker.next());
    }
    return scenario;
}

Scenario shrinkScenario(const Scenario& scenario, const QString& faultClass, int runs) {
    // This first run is not counted in `runs`. When it does not show the fault, the scenario goes
    // back unchanged.
    const std::optional<int> first = divergesAs(scenario, faultClass);
    if (!first) {
        return scenario;
    }
    Scenario best = scenario;
    // Drops what follows the step that showed the fault. For the last look the index is the count
    // of steps, and nothing is cut.
    const auto keepUpTo = [](Scenario& trial, int step) {
        if (step + 1 < trial.steps.size()) {
            trial.steps.resize(step + 1);
        }
    };
    keepUpTo(best, *first);
    // Takes a copy, because a trial that shows the fault is cut before it becomes `best`. Once
    // `runs` is used up each call fails at once, so the loops below run out without further runs.
    const auto tryOn = [&](Scenario trial) {
        if (runs-- <= 0) {
            return false;
        }
        const std::optional<int> step = divergesAs(trial, faultClass);
        if (step) {
            keepUpTo(trial, *step);
            best = trial;
        }
        return step.has_value();
    };
    // The second round tries the steps again on the shortened text, where more of them may be
    // dropped.
    for (int round = 0; round < 2; ++round) {
        // Ten steps are tried in chunks of 5, 2 and 1; halving 1 gives 0 and ends the loop.
        for (qsizetype chunk = std::max<qsizetype>(1, best.steps.size() / 2); chunk >= 1;
             chunk /= 2) {
            for (qsizetype at = 0; at < best.steps.size();) {
                Scenario trial = best;
                trial.steps.remove(at, std::min(chunk, trial.steps.size() - at));
                // After a success `at` stays, because the steps behind the removed ones have moved
                // up to it.
                if (!tryOn(trial)) {
                    at += chunk;
                }
            }
        }
        // Goes from the end, so that removing a run leaves the indices still to come as they were.
        for (qsizetype i = best.text.size() - 1; i >= 0; --i) {
            Scenario without = best;
            without.text.removeAt(i);
            if (tryOn(without)) {
                continue;
            }
            // Halves 20 to 10, 5, 2 and 1, stopping at the first count that loses the fault. It
            // never reaches 0, as removing the run was tried above.
            while (best.text.at(i).count > 1) {
                Scenario fewer = best;
                fewer.text[i].count /= 2;
                if (!tryOn(fewer)) {
                    break;
                }
            }
            for (bool shorter = true; shorter;) {
                shorter = false;
                for (const QString& half : halves(best.text.at(i).piece)) {
                    Scenario trial = best;
                    trial.text[i].piece = half;
                    if (tryOn(trial)) {
                        shorter = true;
                        // The other half belongs to the piece just replaced, so the halves are
                        // taken anew from the shorter one.
                        break;
                    }
                }
            }
        }
    }
    return best;
}

void prepareApplication() {
    QStyleHints* hints = QGuiApplication::styleHints();
    // A blinking caret would make the grabbed pixels depend on the moment they are taken.
    hints->setCursorFlashTime(0);
    // SideBySide waits this long and 20 ms more after a double or triple click, so 100 ms in each
    // editor.
    hints->setMouseDoubleClickInterval(80);
}

QString replayRow(const QString& name, const Scenario& scenario, const QString& faultClass) {
    // The scenario goes into a raw string, so its backslashes stay single. The name and the fault
    // class go into plain literals and must hold no quotes or backslashes.
    return QStringLiteral("    {\"%1\",\n     R\"row(%2)row\",\n     \"%3\"},")
        .arg(name, formatScenario(scenario), faultClass);
}

} // namespace harunami::differential
