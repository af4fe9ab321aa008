#pragma once

#include "main_window/form1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QString>

namespace harunami::testing {

// The main window's controls by their objectNames, for tests whose cases name them. A name
// the window lacks stops the test program with the name.
template <class Control> Control& namedControl(QObject& parent, const QString& name) {
    auto* control = parent.findChild<Control*>(name);
    if (control == nullptr) {
        qFatal("no control named %s", qPrintable(name));
    }
    return *control;
}

inline QPushButton& button(Form1& form, const QString& name) {
    return namedControl<QPushButton>(form.clientArea(), name);
}

inline QAction& menuItem(Form1& form, const QString& name) {
    return namedControl<QAction>(*form.menuBar(), name);
}

inline QMenu& menu(Form1& form, const QString& name) {
    return namedControl<QMenu>(*form.menuBar(), name);
}

// Runs the preparation of the menu `name`, as its opening does.
inline void prepareMenu(Form1& form, const QString& name) {
    emit menu(form, name).aboutToShow();
}

} // namespace harunami::testing
