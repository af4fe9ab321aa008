#include "platform/text_view/private/text_boundaries.h"

#include <QPlainTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <utility>

namespace {

// Where each step goes from one position.
struct Steps {
    int nextCharacter = 0;
    int previousCharacter = 0;
    int nextWord = 0;
    int previousWord = 0;
    std::pair<int, int> word;
    friend bool operator==(const Steps&, const Steps&) = default;
};

QString describe(const Steps& steps) {
    return QStringLiteral("next character %1, previous character %2, next word %3, previous "
                          "word %4, word %5-%6")
        .arg(steps.nextCharacter)
        .arg(steps.previousCharacter)
        .arg(steps.nextWord)
        .arg(steps.previousWord)
        .arg(steps.word.first)
        .arg(steps.word.second);
}

int movedBy(QTextDocument& document, int position, QTextCursor::MoveOperation operation) {
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.movePosition(operation);
    return cursor.position();
}

Steps cursorSteps(QTextDocument& document, int position) {
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.select(QTextCursor::WordUnderCursor);
    return {movedBy(document, position, QTextCursor::NextCharacter),
            movedBy(document, position, QTextCursor::PreviousCharacter),
            movedBy(document, position, QTextCursor::NextWord),
            movedBy(document, position, QTextCursor::PreviousWord),
            {cursor.selectionStart(), cursor.selectionEnd()}};
}

Steps ourSteps(const QTextDocument& document, int position) {
    return {harunami::nextCharacterPosition(document, position),
            harunami::previousCharacterPosition(document, position),
            harunami::nextWordPosition(document, position),
            harunami::previousWordPosition(document, position),
            harunami::wordAround(document, position)};
}

// The positions of `positions` where the steps differ from QTextCursor's in a document of
// `text`, described; QTextCursor moves in a document of its own, so that what it lays out
// cannot help ours.
QStringList differences(const QString& text, const QList<int>& positions) {
    QTextDocument reference;
    reference.setPlainText(text);
    QTextDocument document;
    document.setPlainText(text);
    QStringList found;
    for (int position : positions) {
        const Steps expected = cursorSteps(reference, position);
        const Steps actual = ourSteps(document, position);
        if (actual != expected) {
            found.append(QStringLiteral("at %1: %2 instead of %3")
                             .arg(position)
                             .arg(describe(actual), describe(expected)));
        }
    }
    return found;
}

QList<int> everyPosition(const QString& text) {
    QTextDocument document;
    document.setPlainText(text);
    QList<int> positions;
    for (int position = 0; position < document.characterCount(); ++position) {
        positions.append(position);
    }
    return positions;
}

QString repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

const QString kProse = QStringLiteral("彼女は窓の外を見ていた。「電波が切れた」と言って、"
                                      "書類の三枚目を閉じた。𠮷野の駅で去年の手紙を思い出した。");

// A paragraph, one code point each, of every character from U+0001 to U+30FF that may stand
// inside a paragraph, each between two letters: every space and separator a word move knows.
QString everyCharacterBetweenLetters() {
    QStringList paragraphs;
    for (char16_t u = 1; u < 0x3100; ++u) {
        const QChar c(u);
        if (c.isSurrogate() || u == u'\n' || u == u'\r' || c == QChar::ParagraphSeparator) {
            continue;
        }
        paragraphs.append(QStringLiteral("x") + c + QStringLiteral("y"));
    }
    return paragraphs.join(u'\n');
}

} // namespace

class TextBoundariesTest : public QObject {
    Q_OBJECT
private slots:
    void stepAsQTextCursorDoes_data();
    void stepAsQTextCursorDoes();
    void stepInALongParagraphAsQTextCursorDoes();
    void stepInAMillionCharactersLaysNothingOut();
    void positionsOutsideTheDocumentStepFromItsEnds();
};

void TextBoundariesTest::stepAsQTextCursorDoes_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("Japanese prose") << QStringLiteral("\u3000") + kProse;
    QTest::newRow("Latin words") << QStringLiteral(
        "Hello, world!  It's a (simple) test -- isn't it? snake_case foo...bar\\baz|q \tend. ");
    QTest::newRow("figures") << QStringLiteral("2024年3月15日、午後 3:30 に 1,234.5円を払った");
    QTest::newRow("surrogate pairs") << QStringLiteral("𠮷野家で𩸽を食べた。𠮷");
    QTest::newRow("combining marks")
        << QStringLiteral("か\u3099き\u3099く\u309a e\u0301\u0301 n\u0303 \u0301x");
    QTest::newRow("variation sequences")
        << QStringLiteral("葛\U000E0100城市と葛\U000E0101飾区、辻\ufe00。");
    QTest::newRow("emoji sequences") << QStringLiteral(
        "家族👩\u200d👩\u200d👧と旗🇯🇵🇯🇵🇺🇸🇯、👍🏽 ok❤\ufe0f!");
    QTest::newRow("paragraph breaks")
        << QStringLiteral("first line\n\n  second, block  \n\n\nthird。\n「四」");
    QTest::newRow("empty paragraphs at both ends") << QStringLiteral("\n\nabc def\n\n");
    QTest::newRow("empty document") << QString();
    QTest::newRow("other spaces and controls")
        << QStringLiteral("a\tb\u00a0c\u2028d\u3000e\u200bf\u0007g \u2003 h");
    QTest::newRow("every character between letters") << everyCharacterBetweenLetters();
}

void TextBoundariesTest::stepAsQTextCursorDoes() {
    QFETCH(QString, text);
    const QStringList found = differences(text, everyPosition(text));
    QVERIFY2(found.isEmpty(), qPrintable(found.mid(0, 10).join(u'\n')));
}

// Longer than a paragraph that is read whole, with runs that no first stretch spans: a word of
// 5000 letters, 3000 spaces, 1501 regional indicators, a letter with 2000 accents, 300 emoji of
// three people joined.
void TextBoundariesTest::stepInALongParagraphAsQTextCursorDoes() {
    const QList<QString> runs = {
        repeated(kProse, 100),
        repeated(QStringLiteral("abcde"), 1000),
        repeated(QStringLiteral(" "), 3000),
        repeated(QStringLiteral("🇯"), 1501),
        QStringLiteral("a") + repeated(QStringLiteral("\u0301"), 2000),
        repeated(QStringLiteral("👩\u200d👩\u200d👧"), 300),
        repeated(QStringLiteral("、。"), 100),
    };
    QString text;
    QList<int> positions;
    for (const QString& run : runs) {
        // every position near where one run meets the next, every 13th elsewhere
        const int start = int(text.size());
        text += run;
        for (int position = start; position < text.size(); ++position) {
            if (position - start < 40 || text.size() - position < 40 || position % 13 == 0) {
                positions.append(position);
            }
        }
    }
    text += QStringLiteral("\n") + kProse;
    positions.append(int(text.size() - kProse.size() - 1));
    positions.append(int(text.size() - kProse.size()));
    QVERIFY(text.size() > 20000);
    const QStringList found = differences(text, positions);
    QVERIFY2(found.isEmpty(), qPrintable(found.mid(0, 10).join(u'\n')));
}

// Japanese prose with no space: to QTextCursor the paragraph is one word to its end. Its lines
// are dropped after the text is set, as an edit drops them, and a move of QTextCursor lays it out
// again.
void TextBoundariesTest::stepInAMillionCharactersLaysNothingOut() {
    const QString text = repeated(kProse, 1000000 / int(kProse.size()));
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    document.setPlainText(text);
    const QTextBlock block = document.firstBlock();
    block.layout()->clearLayout();
    const int middle = block.length() / 2;
    const Steps ours = ourSteps(document, middle);
    QCOMPARE(block.layout()->lineCount(), 0);
    movedBy(document, middle, QTextCursor::NextCharacter);
    QVERIFY(block.layout()->lineCount() > 0);

    // compared in a document without a layout, where QTextCursor only analyses the paragraph
    QTextDocument reference;
    reference.setPlainText(text);
    const Steps expected = cursorSteps(reference, middle);
    QVERIFY2(ours == expected,
             qPrintable(describe(ours) + QStringLiteral(" instead of ") + describe(expected)));
}

void TextBoundariesTest::positionsOutsideTheDocumentStepFromItsEnds() {
    QTextDocument document;
    document.setPlainText(QStringLiteral("ab cd"));
    QCOMPARE(harunami::previousCharacterPosition(document, -3), 0);
    QCOMPARE(harunami::nextCharacterPosition(document, -3), 1);
    QCOMPARE(harunami::nextWordPosition(document, 99), 5);
    QCOMPARE(harunami::previousWordPosition(document, 99), 3);
    QCOMPARE(harunami::wordAround(document, 99), std::make_pair(3, 5));
}

QTEST_MAIN(TextBoundariesTest)
#include "text_boundaries_test.moc"
