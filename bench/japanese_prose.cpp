/*
 * Builds random but repeatable Japanese text for the benchmarks. japaneseProse lets a ProseWriter
 * append sentences or whole paragraphs until the text is long enough, then cuts it to the exact
 * length and mends the cut end. Every choice draws from the writer's one random generator, so
 * adding, removing or reordering a draw changes all the text after it, and with it the input of
 * the benchmarks.
 */
#include "bench/japanese_prose.h"

#include <QStringList>

#include <random>

namespace harunami::bench {
namespace {

// Words must be parted by exactly one space: a doubled space would add an empty word to the list.
QStringList words(const char* spaceSeparated) {
    return QString::fromUtf8(spaceSeparated).split(QLatin1Char(' '));
}

struct Vocabulary {
    QStringList nouns =
        words("彼女 窓 空 雨 駅 時間 手紙 言葉 記憶 街 夜 朝 海 部屋 机 本 声 夢 友達 "
              "先生 電車 季節 桜 風 光 影 心 世界 約束 物語 兄 母 坂道 図書館 𠮷野");
    QStringList katakana =
        words("コーヒー テーブル カーテン ノート ラジオ ホーム ベンチ ドア メール "
              "カメラ");
    QStringList latin = words("Wi-Fi iPhone PDF OK 3 10 2024 SNS");
    QStringList particles = words("は が を に で と も の へ から まで");
    QStringList modifiers =
        words("静かに ゆっくりと 少し まだ もう 遠い 白い 古い 小さな 新しい 𩸽の");
    QStringList verbs = words("見ていた 歩いた 思い出した 待っている 話した 笑った 聞こえた "
                              "降り始めた 閉じた 書いた 開けた 知らなかった");
    // The plain full stop stands twice, so it ends two sentences in five. Each ending must close
    // with 。, because paragraph() chops one character off for dialogue.
    QStringList endings = words("。 のだ。 ようだった。 かもしれない。 。");
};

class ProseWriter {
public:
    explicit ProseWriter(std::uint32_t seed) : random_(seed) {}

    void sentence(QString& out) {
        const int clauses = between(1, 3);
        for (int clause = 0; clause < clauses; ++clause) {
            if (chance(3)) {
                out += pick(vocabulary_.modifiers);
            }
            phrase(out);
            out += pick(vocabulary_.particles);
            phrase(out);
            out += pick(vocabulary_.particles);
            if (clause + 1 < clauses) {
                // Only a clause with another after it gets this link; the last one takes its verb
                // and ending below the loop.
                out += pick(vocabulary_.verbs) + QStringLiteral("が、");
            }
        }
        out += pick(vocabulary_.verbs);
        out += pick(vocabulary_.endings);
    }

    void paragraph(QString& out, bool dialogue) {
        const qsizetype start = out.size();
        const int target = between(40, 170); // the last sentence may run on past it
        out += dialogue ? QStringLiteral("「") : QStringLiteral("\u3000");
        // The length includes the opening bracket or space. The target is at least 40, so at least
        // one sentence is written and the chop below always finds a full stop.
        while (out.size() - start < target) {
            sentence(out);
        }
        if (dialogue) {
            out.chop(1); // a closing bracket takes the place of the last full stop
            out += QStringLiteral("」");
        }
    }

    bool chance(int oneIn) { return between(1, oneIn) == 1; }

private:
    void phrase(QString& out) {
        // Of six equally likely values, one gives katakana, one a Latin word or figure, and the
        // other four a noun.
        switch (between(0, 5)) {
        case 0:
            out += pick(vocabulary_.katakana);
            break;
        case 1:
            // Writers set Latin words and figures off with half-width spaces.
            out += QLatin1Char(' ') + pick(vocabulary_.latin) + QLatin1Char(' ');
            break;
        default:
            out += pick(vocabulary_.nouns);
            break;
        }
    }

    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    const QString& pick(const QStringList& list) {
        // The list must not be empty, or the range would run from 0 to -1.
        return list.at(between(0, static_cast<int>(list.size()) - 1));
    }

    Vocabulary vocabulary_;
    std::mt19937 random_;
};

} // namespace

QString japaneseProse(qsizetype units, Paragraphs paragraphs, std::uint32_t seed) {
    ProseWriter writer(seed);
    QString text;
    // The slack leaves room for the last sentence or paragraph to run past the wanted length
    // before the cut.
    text.reserve(units + 256);
    while (text.size() < units) {
        if (paragraphs == Paragraphs::OneParagraph) {
            writer.sentence(text);
            continue;
        }
        // The break goes before each paragraph but the first, so the text does not open with an
        // empty line.
        if (!text.isEmpty()) {
            text += QStringLiteral("\r\n");
        }
        // About one paragraph in four is dialogue.
        writer.paragraph(text, writer.chance(4));
    }
    text.truncate(units);
    // Neither half of a pair is left at the end: a lone high surrogate or a CR without its LF.
    if (!text.isEmpty() && (text.back().isHighSurrogate() || text.back() == QLatin1Char('\r'))) {
        // Replacing the unit instead of removing it keeps the length at exactly `units`.
        text.back() = QChar(u'。');
    }
    text.squeeze();
    return text;
}

} // namespace harunami::bench
