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

qint16 SettingsLifecycle::storedNumber(const SettingsKey& key) const {
    const QString text = form_.services().settings.read(kSettingsApplication, kSettingsSection,
                                                        QString::fromLatin1(key.name),
                                                        QString::number(key.defaultValue));
    return parseStoredNumber(text).value_or(key.defaultValue);
}

qint16 SettingsLifecycle::storedCheckState(const SettingsKey& key) const {
    const qint16 value = storedNumber(key);
    return value >= 0 && value <= 2 ? value : key.defaultValue;
}

int SettingsLifecycle::storedSizeTwips(const SettingsKey& key, int screenTwips) const {
    const qint16 value = storedNumber(key);
    return std::min<int>(value > 0 ? value : key.defaultValue, screenTwips);
}

void SettingsLifecycle::restore() {
    // The window state shares the range 0 to 2 with the check boxes.
    const qint16 state = storedCheckState(kFormStyleKey);
    const QSize screen = form_.screen()->geometry().size();
    const int width = storedSizeTwips(kFormWidthKey, pixelsToTwips(screen.width()));
    const int height = storedSizeTwips(kFormHeightKey, pixelsToTwips(screen.height()));
    // The size goes in just before the state so that the toolkit keeps it as the normal size:
    // a window restored maximized or minimized comes back to it.
    outerSize_->set({twipsToPixels(width), twipsToPixels(height)});
    form_.setWindowState(windowStateOfNumber(state));

    const qint16 genkou = storedNumber(kGenkouKey);
    form_.setGenkou(genkou > 0 ? genkou : kGenkouKey.defaultValue);

    form_.chkSho().setValue(checkValueOfNumber(storedCheckState(kShousaiKey)));
    form_.chkAuto().setValue(checkValueOfNumber(storedCheckState(kAutoCountKey)));
    form_.chkKai().setValue(checkValueOfNumber(storedCheckState(kKaiSpaceKey)));

    markPaperSize(form_, form_.genkou());
}

void SettingsLifecycle::save() {
    static_assert(std::size(kSettingsWriteOrder) == 7);
    const QSize outer = outerSize_->size();
    const std::array<QString, 7> values{
        QString::number(windowStateNumber(form_.windowState())),
        storedSizeText(pixelsToTwips(outer.width())),
        storedSizeText(pixelsToTwips(outer.height())),
        QString::number(form_.genkou()),
        QString::number(checkValueNumber(form_.chkSho().value())),
        QString::number(checkValueNumber(form_.chkAuto().value())),
        QString::number(checkValueNumber(form_.chkKai().value())),
    };
    if (written_ == values) {
        return;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        form_.services().settings.write(kSettingsApplication, kSettingsSection,
                                        QString::fromLatin1(kSettingsWriteOrder[i].name),
                                        values[i]);
    }
    written_ = values;
}

} // namespace harunami
