/*
 * Checks how a filter string of the form "name|patterns|name|patterns" is turned into Qt name
 * filters, and how a QFileDialog looks once prepareFileDialog() has set it up. The first test
 * works on strings alone. The other two look inside the dialog, finding its child widgets by
 * object name, to see what a user would see and which files are listed.
 */
#include "platform/services/name_filters.h"
#include "platform/services/qt_file_dialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace harunami;

class FileDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void nameFiltersKeepTheDisplayNames_data();
    void nameFiltersKeepTheDisplayNames();
    void dialogShowsTheFilterAsTheProgramNamesIt_data();
    void dialogShowsTheFilterAsTheProgramNamesIt();
    void everyFileFilterListsFilesWithoutADot();
};

void FileDialogsTest::nameFiltersKeepTheDisplayNames_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // The display name carries its own "(*.txt)" and Qt needs the pattern in a final pair of
    // parentheses, so it appears twice. "*.*" becomes "*", since in Qt the former matches only
    // names with a dot.
    QTest::newRow("nominal: the program's filter")
        << QStringLiteral("ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*")
        << QStringList{QStringLiteral("ﾃｷｽﾄ ﾌｧｲﾙ (*.txt) (*.txt)"),
                       QStringLiteral("すべてのﾌｧｲﾙ (*.*) (*)")};
    // Semicolons separate patterns in the input, spaces in Qt's form.
    QTest::newRow("several patterns") << QStringLiteral("Texts|*.txt; *.log")
                                      << QStringList{QStringLiteral("Texts (*.txt *.log)")};
    QTest::newRow("robustness: a name without patterns is left out")
        << QStringLiteral("A|*.a|B") << QStringList{QStringLiteral("A (*.a)")};
    QTest::newRow("robustness: empty filter") << QString() << QStringList();
}

void FileDialogsTest::nameFiltersKeepTheDisplayNames() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(qtNameFilters(filter), expected);
}

void FileDialogsTest::dialogShowsTheFilterAsTheProgramNamesIt_data() {
    QTest::addColumn<QFileDialog::AcceptMode>("mode");
    QTest::addColumn<QFileDialog::FileMode>("fileMode");
    QTest::newRow("open: existing files only")
        << QFileDialog::AcceptOpen << QFileDialog::ExistingFile;
    QTest::newRow("save: any name") << QFileDialog::AcceptSave << QFileDialog::AnyFile;
}

void FileDialogsTest::dialogShowsTheFilterAsTheProgramNamesIt() {
    QFETCH(QFileDialog::AcceptMode, mode);
    QFETCH(QFileDialog::FileMode, fileMode);
    QTemporaryDir dir;
    QFileDialog dialog;
    // The last path supplies both the starting directory and the proposed name; the file itself
    // does not have to exist.
    prepareFileDialog(dialog, mode, dir.filePath(QStringLiteral("前回.txt")));

    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types != nullptr);
    QCOMPARE(types->count(), 2);
    // The combo box shows the name without the pattern that the conversion appended, so "(*.txt)"
    // is seen once and not twice.
    QCOMPARE(types->itemText(0), QStringLiteral("ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)"));
    QCOMPARE(types->itemText(1), QStringLiteral("すべてのﾌｧｲﾙ (*.*)"));
    QCOMPARE(types->currentIndex(), 0);
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("txt"));
    QCOMPARE(dialog.fileMode(), fileMode);
    // The name chosen last is offered again.
    QCOMPARE(dialog.directory().absolutePath(), dir.path());
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
             QStringLiteral("前回.txt"));
}

void FileDialogsTest::everyFileFilterListsFilesWithoutADot() {
    QTemporaryDir dir;
    for (const char* name : {"a.txt", "README", "b.log"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog;
    // An empty last path leaves the directory open, so the test sets its own next.
    prepareFileDialog(dialog, QFileDialog::AcceptOpen, {});
    dialog.setDirectory(dir.path());
    dialog.show();
    auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QVERIFY(list != nullptr);
    // Collects the entries that can be chosen at this moment. Rows without the enabled flag are
    // left out, so an entry that the filter merely greys out does not count as listed.
    const auto listed = [list] {
        QStringList names;
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row) {
            const QModelIndex index = list->model()->index(row, 0, root);
            if (index.flags().testFlag(Qt::ItemIsEnabled)) {
                names.append(index.data().toString());
            }
        }
        // Sorting makes the result independent of the view's order; capitals come first, hence
        // README before a.txt.
        names.sort();
        return names;
    };
    // The file system model fills in the background, so the comparison is repeated until it holds
    // or times out.
    QTRY_COMPARE(listed(), QStringList{QStringLiteral("a.txt")});
    // Index 1 is the filter for all files; README has no dot and would be missing if its pattern
    // were still "*.*".
    dialog.selectNameFilter(dialog.nameFilters().at(1));
    QTRY_COMPARE(listed(), (QStringList{QStringLiteral("README"), QStringLiteral("a.txt"),
                                        QStringLiteral("b.log")}));
}

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
