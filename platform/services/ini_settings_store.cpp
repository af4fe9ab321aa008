#include "platform/services/ini_settings_store.h"

#include "platform/services/ini_section_reader.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace harunami {

namespace {

bool writeThroughQSettings(const QString& fileName, const QString& section,
                           const SettingsStore::Values& values) {
    QSettings settings(fileName, QSettings::IniFormat);
    settings.beginGroup(section);
    for (const auto& [key, text] : values) {
        settings.setValue(key, text);
    }
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QByteArray contentsOf(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool replaceContents(QSaveFile& file, const QByteArray& data) {
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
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
    const QString fileName = fileOf(application);
    const SetAsideValues aside =
        setBinaryValuesAside(contentsOf(fileName), QRandomGenerator::global()->generate64());
    if (aside.values.isEmpty()) {
        return writeThroughQSettings(fileName, section, values);
    }
    // QSettings decodes every value of the file it writes, at whatever size a binary one
    // claims: it writes a copy that holds placeholders instead, and the values the file shares
    // with other programs go back into it as they were.
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("settings.ini"));
    QSaveFile copyFile(copy);
    if (!scratch.isValid() || !replaceContents(copyFile, aside.data)) {
        return false;
    }
    // As with the file itself, QSettings writes what it can of a file it finds malformed and
    // says so in its status: the copy goes back either way, and the status is the answer.
    const bool written = writeThroughQSettings(copy, section, values);
    QSaveFile file(fileName);
    return replaceContents(file, putBinaryValuesBack(contentsOf(copy), aside)) && written;
}

} // namespace harunami
