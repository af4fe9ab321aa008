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

QHash<QString, QString> IniSettingsStore::read(const QString& application, const QString& section) {
    QSettings settings(fileOf(application), QSettings::IniFormat);
    settings.beginGroup(section);
    QHash<QString, QString> values;
    for (const QString& key : settings.childKeys()) {
        values.insert(key, settings.value(key).toString());
    }
    return values;
}

bool IniSettingsStore::write(const QString& application, const QString& section,
                             const Values& values) {
    QDir().mkpath(folder_); // where it cannot be made, the status says so
    QSettings settings(fileOf(application), QSettings::IniFormat);
    settings.beginGroup(section);
    for (const auto& [key, text] : values) {
        settings.setValue(key, text);
    }
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace harunami
