#pragma once

#include "platform/settings_store.h"

namespace harunami {

// Keeps each application's values in `<folder>/<application>.ini`, one INI section per
// section name.
class IniSettingsStore final : public SettingsStore {
public:
    explicit IniSettingsStore(QString folder);

    // The user's configuration folder.
    static QString defaultFolder();

    QString read(const QString& application, const QString& section, const QString& key,
                 const QString& defaultValue) override;
    void write(const QString& application, const QString& section, const QString& key,
               const QString& value) override;

private:
    QString fileOf(const QString& application) const;

    QString folder_;
};

} // namespace harunami
