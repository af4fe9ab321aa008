/*
 * Runs a table of changes, each on a fresh check box, by a mouse click or by code, and compares
 * the final value and the signals emitted.
 */
#include "platform/widgets/check_box.h"

#include <QSignalSpy>
#include <QTest>

using namespace harunami;

// The enum travels through QVariant, both in the test table and in the recorded signal arguments.
Q_DECLARE_METATYPE(harunami::CheckValue)

// The three-state check box: what code and clicks make of each state, and the value change it
// reports for each.
class CheckBoxTest : public QObject {
    Q_OBJECT
private slots:
    void changes_data();
    void changes();
};

void CheckBoxTest::changes_data() {
    QTest::addColumn<CheckValue>("from");
    QTest::addColumn<bool>("click"); // else: set by code to `set`
    QTest::addColumn<CheckValue>("set");
    QTest::addColumn<CheckValue>("after");
    QTest::addColumn<int>("reported"); // value changes reported
    using enum CheckValue;
    // In rows with a click, `set` is a filler that changes() does not use.
    QTest::newRow("click checks an unchecked box")
        << Unchecked << true << Unchecked << Checked << 1;
    QTest::newRow("click unchecks a checked box") << Checked << true << Unchecked << Unchecked << 1;
    QTest::newRow("click checks a grayed box") << Grayed << true << Unchecked << Checked << 1;
    QTest::newRow("code grays a checked box") << Checked << false << Grayed << Grayed << 1;
    QTest::newRow("code unchecks a grayed box") << Grayed << false << Unchecked << Unchecked << 1;
    QTest::newRow("code sets the same value: no change")
        << Checked << false << Checked << Checked << 0;
    QTest::newRow("code grays a grayed box: no change") << Grayed << false << Grayed << Grayed << 0;
}

void CheckBoxTest::changes() {
    QFETCH(CheckValue, from);
    QFETCH(bool, click);
    QFETCH(CheckValue, set);
    QFETCH(CheckValue, after);
    QFETCH(int, reported);
    CheckBox box;
    box.setText(QStringLiteral("box"));
    box.resize(100, 20);
    box.setValue(from);
    // Attached after the starting value is set, so that this first change is not counted.
    QSignalSpy changes(&box, &CheckBox::valueChanged);
    if (click) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 10));
    } else {
        box.setValue(set);
    }
    QCOMPARE(box.value(), after);
    QCOMPARE(changes.count(), reported);
    // The signal has to carry the new value; where none is expected there is no entry to read.
    if (reported > 0) {
        QCOMPARE(changes.at(0).at(0).value<CheckValue>(), after);
    }
}

QTEST_MAIN(CheckBoxTest)
#include "check_box_test.moc"
