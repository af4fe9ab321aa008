#include "tests/support/beside_qt.h"

#include <QScrollBar>
#include <QTest>

using harunami::testing::BesideQt;
using harunami::testing::besideQtFont;

namespace {

// A line of one tab and a letter runs past a view narrower than the tab: it widens the document.
QString tabLinesAmongShortOnes() {
    return QStringLiteral("\tx\n") + QStringLiteral("あ\n").repeated(29) + QStringLiteral("\ty") +
           QStringLiteral("\nあ").repeated(60);
}

} // namespace

// How wide the document is, which the horizontal scroll bar reaches, step by step beside Qt's
// editor: widened by any line laid out wider than the view, and measured again over the
// paragraphs laid out at the view's width when the widest one gets narrower.
class TextViewWidthTest : public QObject {
    Q_OBJECT
private slots:
    void horizontalRangeAsInQt_data();
    void horizontalRangeAsInQt();
};

void TextViewWidthTest::horizontalRangeAsInQt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("steps");
    const QSize narrow(60, 200);
    QTest::newRow("the widest narrowed: the others laid out measured")
        << tabLinesAmongShortOnes() << narrow
        << QStringList{"key Delete", "key PgDown",    "key PgDown",
                       "key PgDown", "key Ctrl+Home", "type \t"};
    QTest::newRow("the widest narrowed after a resize: what was laid out before it is not")
        << tabLinesAmongShortOnes() << narrow
        << QStringList{"place 61",   "key Ctrl+Home", "resize 58,200",
                       "key Delete", "key Ctrl+End",  "resize 60,200"};
    QTest::newRow("a paragraph as wide narrowed, then the widest")
        << QStringLiteral("\tx\n\ty\n") + QStringLiteral("あ\n").repeated(40) << narrow
        << QStringList{"place 3",      "key Delete",    "key Ctrl+Home", "key Delete",
                       "key Ctrl+End", "key Ctrl+Home", "type \t"};
    QTest::newRow("the widest paragraph gone, then a paragraph split")
        << tabLinesAmongShortOnes() << narrow
        << QStringList{"key Shift+Down", "key Delete", "key Return", "key Ctrl+Z", "key Ctrl+Z"};
}

void TextViewWidthTest::horizontalRangeAsInQt() {
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(QStringList, steps);
    BesideQt sides(besideQtFont(), size, text);
    const auto range = [](const QAbstractScrollArea& area) {
        const QScrollBar* bar = area.horizontalScrollBar();
        return QStringLiteral("%1-%2 page %3 %4")
            .arg(bar->minimum())
            .arg(bar->maximum())
            .arg(bar->pageStep())
            .arg(bar->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    };
    sides.settle();
    QCOMPARE(range(sides.view()), range(sides.qt()));
    for (const QString& step : steps) {
        sides.run(step);
        QVERIFY2(range(sides.view()) == range(sides.qt()),
                 qPrintable(QStringLiteral("%1: view %2, Qt %3")
                                .arg(step, range(sides.view()), range(sides.qt()))));
        const QString difference = harunami::testing::differenceFromQt(sides);
        QVERIFY2(difference.isEmpty(), qPrintable(step + QLatin1String(": ") + difference));
    }
}

QTEST_MAIN(TextViewWidthTest)
#include "text_view_width_test.moc"
