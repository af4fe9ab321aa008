#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>

namespace harunami {

// Where the main window keeps what it remembers between runs: the store's application and
// section, and each key with the value it stands for when absent or unusable and the range of
// values it can use.
inline const QString kSettingsApplication = QStringLiteral("sorate");
inline const QString kSettingsSection = QStringLiteral("harunami");

struct SettingsKey {
    const char* name;
    qint16 defaultValue;
    qint16 lowest;
    qint16 highest;
};

// In the order the keys are written at shut-down.
inline constexpr SettingsKey kSettingsKeys[] = {
    {"formstyle", 0, 0, 2},     // 0 normal, 1 minimized, 2 maximized
    {"form_x", 8430, 1, 32767}, // outer width, twips; held to the screen's when restored
    {"form_y", 6615, 1, 32767}, // outer height, twips; likewise
    {"genkou", 400, 1, 32767},  // characters to a sheet
    {"shousai", 0, 0, 2},       // chkSho: 0 off, 1 on, 2 grayed
    {"AutoCount", 1, 0, 2},     // chkAuto
    {"KaiSpace", 1, 0, 2},      // chkKai
};
inline constexpr std::size_t kSettingsKeyCount = std::size(kSettingsKeys);

inline constexpr const SettingsKey& kFormStyleKey = kSettingsKeys[0];
inline constexpr const SettingsKey& kFormWidthKey = kSettingsKeys[1];
inline constexpr const SettingsKey& kFormHeightKey = kSettingsKeys[2];
inline constexpr const SettingsKey& kGenkouKey = kSettingsKeys[3];
inline constexpr const SettingsKey& kShousaiKey = kSettingsKeys[4];
inline constexpr const SettingsKey& kAutoCountKey = kSettingsKeys[5];
inline constexpr const SettingsKey& kKaiSpaceKey = kSettingsKeys[6];

// The place of `key` in kSettingsKeys.
constexpr std::size_t indexOf(const SettingsKey& key) {
    return static_cast<std::size_t>(&key - kSettingsKeys);
}

} // namespace harunami
