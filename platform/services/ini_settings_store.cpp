#include "platform/services/ini_settings_store.h"

#include "platform/services/ini_section_reader.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace harunami {

namespace {

// Takes out of the file the values QSettings would decode from Qt's binary form; false when
// the file holds some and could not be written without them.
bool dropBinaryValues(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return true; // no file, or none to read: QSettings starts a new one
    }
    const QByteArray data = file.readAll();
    file.close();
    const QByteArray kept = withoutBinaryValues(data);
    if (kept.size() == data.size()) {
        return true;
    }
    QSaveFile save(fileName);
    return save.open(QIODevice::WriteOnly) && save.write(kept) == kept.size() && save.commit();
}

} // namespace

IniSettingsStore::IniSettingsStore(QString folder) : folder_(std::move(folder)) {}

QString IniSettingsStore::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString IniSettingsStore::fileOf(const QString& application) const {
    return QDir(folder_).filePath(application + QStringLiteral(".ini"));
}

QHash<QString, QString> IniSettingsStore::read(const QString& application, const QString& section) {
    // Read here, not by QSettings, which would decode the binary values a damaged or hostile
    // file holds, at whatever size they claim. A file that cannot be read holds nothing.
    QFile file(fileOf(application));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return readIniSection(file.readAll(), section);
}

bool IniSettingsStore::write(const QString& application, const QString& section,
                             const Values& values) {
    QDir().mkpath(folder_); // where it cannot be made, the status says so
    // QSettings decodes every value of the file before it writes it again.
    if (!dropBinaryValues(fileOf(application))) {
        return false;
    }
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
