#pragma once

#include "platform/widgets/fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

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

// The controls of `window` that a click at the middle of their designed place misses: it lands
// on another control, or on none. Frames are left out, since what they hold lies over them.
// `clientArea` is the window itself or, for the main window, the widget below its menu bar.
inline QStringList missedCentres(QWidget& window, QWidget& clientArea) {
    QStringList missed;
    for (const DesignedRow& row : designedLayout(window.objectName())) {
        if (row.container == QLatin1String("-") || row.name.startsWith(QLatin1String("Frame"))) {
            continue;
        }
        const bool onClientArea =
            row.container == window.objectName() || row.container == clientArea.objectName();
        QWidget* container =
            onClientArea ? &clientArea : clientArea.findChild<QWidget*>(row.container);
        const QPoint centre(row.twips.x() + row.twips.width() / 2,
                            row.twips.y() + row.twips.height() / 2);
        const QPoint pixels(centre.x() / 15, centre.y() / 15);
        QWidget* hit = clientArea.childAt(container->mapTo(&clientArea, pixels));
        while (hit != nullptr && hit->objectName() != row.name) {
            hit = hit->parentWidget();
        }
        if (hit == nullptr) {
            missed << row.name;
        }
    }
    return missed;
}

// The buttons and labels below `window` whose caption is wider than the control shows, in the
// fonts the program uses.
inline QStringList cutCaptions(QWidget& window) {
    registerFontSubstitutions();
    const QFont previous = QApplication::font();
    QApplication::setFont(defaultUiFont());
    QStringList cut;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        int room = 0;
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(control);
            button != nullptr && control->inherits("QPushButton")) {
            room = button->width();
            caption = button->text();
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            room = label->contentsRect().width();
            caption = label->text();
        }
        if (control->fontMetrics().horizontalAdvance(caption) > room) {
            cut << control->objectName();
        }
    }
    QApplication::setFont(previous);
    return cut;
}

} // namespace harunami::testing
