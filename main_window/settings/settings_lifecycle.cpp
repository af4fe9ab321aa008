#include "main_window/settings/settings_lifecycle.h"

#include "main_window/form1.h"
#include "main_window/options/paper_size_marks.h"
#include "main_window/settings/settings_keys.h"
#include "main_window/settings/stored_number.h"
#include "platform/geometry/normal_outer_size.h"
#include "platform/geometry/twips.h"
#include "platform/geometry/window_state.h"
#include "platform/services/settings_store.h"
#include "platform/widgets/check_box.h"

#include <QScreen>

#include <algorithm>

namespace harunami {

SettingsLifecycle::SettingsLifecycle(Form1& form)
    : QObject(&form), form_(form), outerSize_(new NormalOuterSize(form)) {}

void SettingsLifecycle::restore() {
    const QHash<QString, QString> stored =
        form_.services().settings.read(kSettingsApplication, kSettingsSection);
    std::array<qint16, kSettingsKeyCount> usable{};
    for (std::size_t i = 0; i < kSettingsKeyCount; ++i) {
        const SettingsKey& key = kSettingsKeys[i];
        usable[i] = usableValue(key, stored.value(QString::fromLatin1(key.name)));
    }
    const auto value = [&](const SettingsKey& key) { return usable[indexOf(key)]; };

    // Held to the screen; a size below one pixel gives the smallest window, which still has a
    // pixel to write back as its size.
    const QSize screen = form_.screen()->geometry().size();
    const auto outerPixels = [](qint16 twips, int screenPixels) {
        return std::max(1, twipsToPixels(std::min<int>(twips, pixelsToTwips(screenPixels))));
    };
    restoredTwips_ = {value(kFormWidthKey), value(kFormHeightKey)};
    // The size goes in just before the state so that the toolkit keeps it as the normal size:
    // a window restored maximized or minimized comes back to it.
    outerSize_->set({outerPixels(value(kFormWidthKey), screen.width()),
                     outerPixels(value(kFormHeightKey), screen.height())});
    form_.setWindowState(windowStateOfNumber(value(kFormStyleKey)));

    form_.setGenkou(value(kGenkouKey));
    form_.chkSho().setValue(checkValueOfNumber(value(kShousaiKey)));
    form_.chkAuto().setValue(checkValueOfNumber(value(kAutoCountKey)));
    form_.chkKai().setValue(checkValueOfNumber(value(kKaiSpaceKey)));

    markPaperSize(form_, form_.genkou());
}

void SettingsLifecycle::save() {
    const QSize outer = outerSize_->size();
    const std::array<QString, kSettingsKeyCount> texts{
        QString::number(windowStateNumber(form_.windowState())),
        storedSizeText(keptTwips(outer.width(), restoredTwips_.width())),
        storedSizeText(keptTwips(outer.height(), restoredTwips_.height())),
        QString::number(form_.genkou()),
        QString::number(checkValueNumber(form_.chkSho().value())),
        QString::number(checkValueNumber(form_.chkAuto().value())),
        QString::number(checkValueNumber(form_.chkKai().value())),
    };
    if (written_ == texts) {
        return;
    }
    SettingsStore::Values values;
    for (std::size_t i = 0; i < kSettingsKeyCount; ++i) {
        values.append({QString::fromLatin1(kSettingsKeys[i].name), texts[i]});
    }
    // A store that cannot keep them changes nothing else: the next save tries again.
    if (form_.services().settings.write(kSettingsApplication, kSettingsSection, values)) {
        written_ = texts;
    } else {
        qWarning("The settings could not be saved.");
    }
}

} // namespace harunami
