#pragma once

#include "platform/services/settings_store.h"

namespace harunami {

// Keeps each application's values as text in `<folder>/<application>.ini`, one INI section
// per section name, so that a writer can find and read them: the program's own store is
// `defaultFolder()`, giving ~/.config/sorate.ini with its section [harunami]. Tests hand it a
// folder of their own.
class IniSettingsStore final : public SettingsStore {
public:
    explicit IniSettingsStore(QString folder);

    // The user's configuration folder (the desktop's generic one, not one per program).
    static QString defaultFolder();

    QHash<QString, QString> read(const QString& application, const QString& section) override;
    // Writes the file through a temporary file that replaces it whole. Values that QSettings
    // would decode from Qt's binary form ("@Variant(...)"), in whichever section, are dropped
    // from the file first: decoding one of them can take gigabytes.
    bool write(const QString& application, const QString& section, const Values& values) override;

private:
    QString fileOf(const QString& application) const;

    QString folder_;
};

} // namespace harunami
