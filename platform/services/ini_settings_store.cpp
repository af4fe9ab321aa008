#include "platform/services/ini_settings_store.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace harunami {

IniSettingsStore::IniSettingsStore(QString folder) : folder_(std::move(folder)) {}

QString IniSettingsStore::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString IniSettingsStore::fileOf(const QString& application) const {
    return QDir(folder_).filePath(application + QStringLiteral(".ini"));
}

QString IniSettingsStore::read(const QString& application, const QString& section,
                               const QString& key, const QString& defaultValue) {
    QSettings settings(fileOf(application), QSettings::IniFormat);
    return settings.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

void IniSettingsStore::write(const QString& application, const QString& section, const QString& key,
                             const QString& value) {
    QDir().mkpath(folder_);
    QSettings settings(fileOf(application), QSettings::IniFormat);
    settings.setValue(section + QLatin1Char('/') + key, value);
}

} // namespace harunami
