#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace harunami::differential {

// A stretch of the starting text: `piece` written `count` times over.
struct TextRun {
    QString piece;
    int count = 1;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// One thing a writer or an input method does to an editor: a verb and its arguments, as
// side_by_side.cpp understands them (key, type, click, dclick, tclick, drag, wheel, pre, commit,
// resize, font, set, clip).
struct Step {
    QString verb;
    QStringList args;
    friend bool operator==(const Step&, const Step&) = default;
};

// Both editors' start and what is done to them.
struct Scenario {
    QString family;
    double points = 10.5;
    QSize size;
    QList<TextRun> text;
    QList<Step> steps;

    QString startText() const;
    friend bool operator==(const Scenario&, const Scenario&) = default;
};

// One line that reads back whole through parseScenario:
//   family,points,WIDTHxHEIGHT|piece*count+piece|verb arg,arg;verb arg
// Within pieces and arguments a backslash escapes the separators and itself; \n and \t stand for
// themselves, \u{HEX} for a character that would not show (controls, format characters,
// combining marks, separators other than the space).
QString formatScenario(const Scenario& scenario);
std::optional<Scenario> parseScenario(const QString& line, QString* error = nullptr);

QString formatStep(const Step& step);
// The text as the format writes it: a step's argument, or with `inRun` a piece of a text run,
// where + and * are escaped too.
QString escaped(const QString& text, bool inRun = false);

} // namespace harunami::differential
