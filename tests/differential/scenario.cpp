/*
 * Turns a scenario into one line of text and back, so that it can be kept and run again. Writing
 * works from the inside out: each text is escaped first, then joined with the separators of its
 * level. Reading works from the outside in: the line is split at the bars, each section at its own
 * separators, and only the smallest parts are unescaped, since a text freed of its backslashes too
 * early would be split at its own characters. A failed read gives no scenario and, where asked
 * for, a reason.
 */
#include "tests/differential/scenario.h"

namespace harunami::differential {

namespace {

// The backslash belongs to the set, so that one in a text comes out doubled and does not start an
// escape when read.
const QString kSeparators = QStringLiteral("\\|;,");
const QString kRunSeparators = QStringLiteral("+*");

bool showsAsItself(char32_t code) {
    if (code == U' ') {
        return true;
    }
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

// Splits at each `separator` not escaped by a backslash; the escapes stay for unescape().
QStringList splitUnescaped(const QString& text, QChar separator) {
    // Split at ;, the text a\;b;c gives a\;b and c. An empty text gives one empty part, not none,
    // so parseScenario() tests for empty sections before it splits them.
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size()) {
            current += text.mid(i, 2);
            ++i;
        } else if (text.at(i) == separator) {
            parts.append(current);
            current.clear();
        } else {
            current += text.at(i);
        }
    }
    parts.append(current);
    return parts;
}

std::optional<QString> unescape(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'\\') {
            plain += text.at(i);
            continue;
        }
        if (++i >= text.size()) {
            return std::nullopt;
        }
        const QChar next = text.at(i);
        if (next == u'n') {
            plain += u'\n';
        } else if (next == u't') {
            plain += u'\t';
        } else if (next == u'u') {
            const qsizetype close = text.indexOf(u'}', i);
            if (i + 1 >= text.size() || text.at(i + 1) != u'{' || close < 0) {
                return std::nullopt;
            }
            bool ok = false;
            const uint code = text.mid(i + 2, close - i - 2).toUInt(&ok, 16);
            if (!ok || code > 0x10FFFF) {
                return std::nullopt;
            }
            plain += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            i = close;
        } else {
            plain += next;
        }
    }
    return plain;
}

} // namespace

QString Scenario::startText() const {
    QString text;
    for (const TextRun& run : this->text) {
        text += run.piece.repeated(run.count);
    }
    return text;
}

QString escaped(const QString& text, bool inRun) {
    QString out;
    // Goes by code points, so that a surrogate pair is judged as one character and not as two
    // halves that do not show.
    for (const char32_t code : QStringView(text).toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (code == U'\n') {
            out += QStringLiteral("\\n");
        } else if (code == U'\t') {
            out += QStringLiteral("\\t");
        } else if (character.size() == 1 && (kSeparators.contains(character.at(0)) ||
                                             (inRun && kRunSeparators.contains(character.at(0))))) {
            out += u'\\' + character;
        } else if (!showsAsItself(code)) {
            out += QStringLiteral("\\u{%1}").arg(uint(code), 0, 16);
        } else {
            out += character;
        }
    }
    return out;
}

QString formatStep(const Step& step) {
    // A step without arguments ends at its verb. One with a single empty argument keeps the space
    // after the verb, and by that space the argument is found again when read.
    if (step.args.isEmpty()) {
        return step.verb;
    }
    QStringList args;
    for (const QString& arg : step.args) {
        args.append(escaped(arg));
    }
    return step.verb + u' ' + args.join(u',');
}

QString formatScenario(const Scenario& scenario) {
    QStringList runs;
    for (const TextRun& run : scenario.text) {
        const QString piece = escaped(run.piece, true);
        runs.append(run.count == 1 ? piece : piece + u'*' + QString::number(run.count));
    }
    QStringList steps;
    for (const Step& step : scenario.steps) {
        steps.append(formatStep(step));
    }
    return QStringLiteral("%1,%2,%3x%4|%5|%6")
        .arg(escaped(scenario.family), QString::number(scenario.points))
        .arg(scenario.size.width())
        .arg(scenario.size.height())
        .arg(runs.join(u'+'), steps.join(u';'));
}

std::optional<Scenario> parseScenario(const QString& line, QString* error) {
    const auto fail = [&](const QString& why) -> std::optional<Scenario> {
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    };
    const QStringList sections = splitUnescaped(line, u'|');
    if (sections.size() != 3) {
        return fail(QStringLiteral("want three sections split by |"));
    }
    Scenario scenario;
    const QStringList head = splitUnescaped(sections.at(0), u',');
    if (head.size() != 3) {
        return fail(QStringLiteral("want family,points,WIDTHxHEIGHT"));
    }
    const std::optional<QString> family = unescape(head.at(0));
    bool pointsOk = false;
    scenario.points = head.at(1).toDouble(&pointsOk);
    // Other than two parts leaves both flags false, so 300x200x1 fails in the check below.
    const QStringList size = head.at(2).split(u'x');
    bool widthOk = false;
    bool heightOk = false;
    if (size.size() == 2) {
        scenario.size = QSize(size.at(0).toInt(&widthOk), size.at(1).toInt(&heightOk));
    }
    if (!family || !pointsOk || !widthOk || !heightOk) {
        return fail(QStringLiteral("bad font or size: ") + sections.at(0));
    }
    scenario.family = *family;
    if (!sections.at(1).isEmpty()) {
        for (const QString& run : splitUnescaped(sections.at(1), u'+')) {
            const QStringList parts = splitUnescaped(run, u'*');
            // Zero copies are accepted, a negative or unreadable count is not; a second unescaped
            // * makes three parts and fails too.
            bool countOk = parts.size() == 1;
            const int count = parts.size() == 2 ? parts.at(1).toInt(&countOk) : 1;
            const std::optional<QString> piece = unescape(parts.at(0));
            if (!countOk || count < 0 || parts.size() > 2 || !piece) {
                return fail(QStringLiteral("bad text run: ") + run);
            }
            scenario.text.append({*piece, count});
        }
    }
    if (!sections.at(2).isEmpty()) {
        for (const QString& written : splitUnescaped(sections.at(2), u';')) {
            Step step;
            // Without a space the index is -1, for which left() gives the whole text as the verb.
            const qsizetype space = written.indexOf(u' ');
            step.verb = written.left(space);
            if (space >= 0) {
                for (const QString& arg : splitUnescaped(written.mid(space + 1), u',')) {
                    const std::optional<QString> plain = unescape(arg);
                    if (!plain) {
                        return fail(QStringLiteral("bad argument: ") + arg);
                    }
                    step.args.append(*plain);
                }
            }
            scenario.steps.append(step);
        }
    }
    return scenario;
}

} // namespace harunami::differential
