#pragma once

#include <QFile>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace harunami::testing {

// One row of tests/data/designed_layout.tsv, the tests' own copy of every window's designed
// controls, shared with the end-to-end cases. Places are twips from the top-left of the
// container; a window's own row holds its client area (and where it is first placed, if
// anywhere).
struct DesignedRow {
    QString window;
    QString name;
    QString container;
    QString caption;
    QRect twips;
    int tabIndex;
};

inline QList<DesignedRow> designedLayout(const QString& window) {
    QFile file(QStringLiteral(HARUNAMI_TEST_DATA_DIR "/designed_layout.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qFatal("cannot read %s", qPrintable(file.fileName()));
    }
    QList<DesignedRow> rows;
    file.readLine(); // the heading
    while (!file.atEnd()) {
        const QStringList cells = QString::fromUtf8(file.readLine()).chopped(1).split(u'\t');
        if (cells.size() != 9) {
            qFatal("a row of %s has %lld cells", qPrintable(file.fileName()),
                   static_cast<long long>(cells.size()));
        }
        if (cells[0] == window) {
            rows.append(
                {cells[0], cells[1], cells[2], cells[3],
                 QRect(cells[4].toInt(), cells[5].toInt(), cells[6].toInt(), cells[7].toInt()),
                 cells[8].toInt()});
        }
    }
    return rows;
}

inline DesignedRow designedControl(const QString& window, const QString& name) {
    for (const DesignedRow& row : designedLayout(window)) {
        if (row.name == name) {
            return row;
        }
    }
    qFatal("no designed control %s in %s", qPrintable(name), qPrintable(window));
}

} // namespace harunami::testing
