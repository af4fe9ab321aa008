#pragma once

#include <QString>
#include <QtGlobal>

namespace harunami {

// Where the main window keeps what it remembers between runs: the store's application and
// section, and each key with the value it stands for when absent (or unusable).
inline const QString kSettingsApplication = QStringLiteral("sorate");
inline const QString kSettingsSection = QStringLiteral("harunami");

struct SettingsKey {
    const char* name;
    qint16 defaultValue;
};

inline constexpr SettingsKey kFormStyleKey{"formstyle", 0};  // 0 normal, 1 minimized, 2 maximized
inline constexpr SettingsKey kFormWidthKey{"form_x", 8430};  // outer width, twips
inline constexpr SettingsKey kFormHeightKey{"form_y", 6615}; // outer height, twips
inline constexpr SettingsKey kGenkouKey{"genkou", 400};      // characters to a sheet
inline constexpr SettingsKey kShousaiKey{"shousai", 0};      // chkSho
inline constexpr SettingsKey kAutoCountKey{"AutoCount", 1};  // chkAuto
inline constexpr SettingsKey kKaiSpaceKey{"KaiSpace", 1};    // chkKai

// The order in which the keys are written at shut-down.
inline constexpr SettingsKey kSettingsWriteOrder[] = {
    kFormStyleKey, kFormWidthKey, kFormHeightKey, kGenkouKey,
    kShousaiKey,   kAutoCountKey, kKaiSpaceKey,
};

} // namespace harunami
