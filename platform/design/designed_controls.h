#pragma once

#include "platform/design/designed_control.h"

#include <QWidget>

#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace harunami {

// The controls of one window, built once from its design table: named, placed, captioned,
// styled, stacked front to back, in tab-index order, and the first of that order focused.
// A window takes each control it works with into a typed member with take(), once.
class DesignedControls {
public:
    // Makes a control of a kind that the window brings itself (the main window's text area),
    // in `parent`.
    using Factory = std::function<QWidget*(QWidget& parent)>;
    struct Factories {
        Factory textArea;
    };

    // A design that names a kind whose factory `factories` lacks stops the program at start-up.
    DesignedControls(std::span<const DesignedControl> designs, QWidget& clientArea,
                     const Factories& factories = {});

    // The control named `name`; a name the table lacks, or a control of another class, stops the
    // program at start-up with the name.
    template <class Control> Control* take(const char* name) const {
        auto* control = qobject_cast<Control*>(find(name));
        if (control == nullptr) {
            missing(name, Control::staticMetaObject.className());
        }
        return control;
    }

private:
    QWidget* find(const char* name) const;
    [[noreturn]] static void missing(const char* name, const char* className);
    void setTabOrder(std::span<const DesignedControl> designs) const;

    QWidget* createControl(const DesignedControl& design, QWidget& container) const;
    QWidget* createWidget(const DesignedControl& design, QWidget& container, QSize size) const;

    Factories factories_;
    std::vector<std::pair<const char*, QWidget*>> built_;
};

} // namespace harunami
