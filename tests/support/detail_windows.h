#pragma once

#include "detail_window/frm_count.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace harunami::testing {

// Runs `command`, pressing OK on every detail window it shows; returns, for each window shown,
// its count and byte figures as "count/bytes".
inline QStringList detailWindowsDuring(const std::function<void()>& command) {
    QStringList shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
        auto* frm = qobject_cast<FrmCount*>(QApplication::activeModalWidget());
        if (frm != nullptr && frm->isVisible()) {
            shown << frm->controls().Label1_0->text() + QLatin1Char('/') +
                         frm->controls().Label1_8->text();
            frm->controls().Command1->click();
        }
    });
    poll.start(5);
    command();
    return shown;
}

} // namespace harunami::testing
