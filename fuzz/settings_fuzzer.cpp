// An arbitrary settings file, as a writer might leave it after editing it by hand: the store
// reads the section as QSettings would (where no "@" can make QSettings decode a typed value),
// the main window still opens with usable values, what it writes back at shut-down is valid, and
// the next start from that file opens the same window and writes the same file again.

#include "fuzz/fuzz_check.h"
#include "main_window/form1.h"
#include "main_window/options/paper_size_marks.h"
#include "main_window/settings/settings_keys.h"
#include "main_window/settings/stored_number.h"
#include "platform/geometry/window_state.h"
#include "platform/services/ini_settings_store.h"
#include "platform/widgets/check_box.h"
#include "tests/support/test_services.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

QApplication* application = nullptr;
QTemporaryDir* folders = nullptr;

// The window as a writer sees it after the start: state, size, sheet size and check boxes.
struct Opened {
    int state;
    QSize size;
    qint16 genkou;
    std::array<int, 3> checkBoxes;
    bool operator==(const Opened&) const = default;
};

// The decimal text of a signed 16-bit integer, checked apart from the program's parser: an
// optional "-" and ASCII digits, leading zeros allowed.
std::optional<qint16> referenceNumber(const QString& text) {
    const bool negative = text.startsWith(u'-');
    QStringView digits = QStringView(text).mid(negative ? 1 : 0);
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    while (digits.size() > 1 && digits.front() == u'0') {
        digits = digits.mid(1);
    }
    if (digits.size() > 5) {
        return std::nullopt;
    }
    const int value = (negative ? -1 : 1) * digits.toInt();
    if (value < -32768 || value > 32767) {
        return std::nullopt;
    }
    return qint16(value);
}

std::array<QString, harunami::kSettingsKeyCount> storedTexts(harunami::SettingsStore& store) {
    const QHash<QString, QString> stored =
        store.read(harunami::kSettingsApplication, harunami::kSettingsSection);
    std::array<QString, harunami::kSettingsKeyCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = stored.value(QString::fromLatin1(harunami::kSettingsKeys[i].name),
                                QStringLiteral("absent"));
    }
    return texts;
}

QString settingsFile(const QString& folder) {
    return QDir(folder).filePath(harunami::kSettingsApplication + QStringLiteral(".ini"));
}

// The section as QSettings itself gives its values as strings.
QHash<QString, QString> qsettingsSection(const QString& folder) {
    QSettings settings(settingsFile(folder), QSettings::IniFormat);
    settings.beginGroup(harunami::kSettingsSection);
    QHash<QString, QString> values;
    for (const QString& key : settings.childKeys()) {
        // QSettings takes no value for an empty key (and warns when asked)
        values.insert(key, key.isEmpty() ? QString() : settings.value(key).toString());
    }
    return values;
}

void checkUsable(harunami::Form1& form) {
    const Qt::WindowStates states = form.windowState();
    FUZZ_REQUIRE(states == Qt::WindowNoState || states == Qt::WindowMinimized ||
                 states == Qt::WindowMaximized);
    const QSize screen = form.screen()->geometry().size();
    FUZZ_REQUIRE(form.width() > 0 && form.height() > 0);
    FUZZ_REQUIRE(form.width() <= screen.width() && form.height() <= screen.height());
    FUZZ_REQUIRE(form.genkou() > 0); // the detail window divides by it
    int marks = 0;
    for (const harunami::PaperSizeItem& item : harunami::kPaperSizeItems) {
        if ((form.menus().*item.item)->isChecked()) {
            FUZZ_REQUIRE(item.size == form.genkou());
            ++marks;
        }
    }
    const bool standard = form.genkou() == 200 || form.genkou() == 400 || form.genkou() == 800;
    FUZZ_REQUIRE(marks == (standard ? 1 : 0));
    const QString count = form.countLabel().text();
    for (const QChar c : count) {
        FUZZ_REQUIRE(c >= u'0' && c <= u'9');
    }
}

Opened openAndClose(harunami::SettingsStore& store) {
    harunami::testing::TestServices services;
    services.settingsStore = &store;
    harunami::Form1 form(services.services());
    form.load();
    checkUsable(form);
    const Opened opened{harunami::windowStateNumber(form.windowState()),
                        form.size(),
                        form.genkou(),
                        {harunami::checkValueNumber(form.chkSho().value()),
                         harunami::checkValueNumber(form.chkAuto().value()),
                         harunami::checkValueNumber(form.chkKai().value())}};
    form.close();
    return opened;
}

// Writes `bytes` as the settings file in `folder`. QSettings keeps what it last read of a file
// by name, and reads it again only when its size or time of change differ: every file gets a
// time of its own, so that one file serves every input.
void writeSettingsFile(const QString& folder, const char* bytes, qint64 size) {
    static qint64 files = 0;
    QFile file(settingsFile(folder));
    FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_REQUIRE(file.write(bytes, size) == size);
    // written out before the time is set, or closing would set it again
    FUZZ_REQUIRE(file.flush());
    FUZZ_REQUIRE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(++files, Qt::UTC),
                                  QFileDevice::FileModificationTime));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    folders = new QTemporaryDir();
    return folders->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString folder = folders->path();
    writeSettingsFile(folder, reinterpret_cast<const char*>(data), qint64(size));
    harunami::IniSettingsStore store(folder);
    if (std::find(data, data + size, std::uint8_t('@')) == data + size) {
        FUZZ_REQUIRE(store.read(harunami::kSettingsApplication, harunami::kSettingsSection) ==
                     qsettingsSection(folder));
    }
    for (const QString& text : storedTexts(store)) {
        FUZZ_REQUIRE(harunami::parseStoredNumber(text) == referenceNumber(text));
    }

    const Opened first = openAndClose(store);
    const std::array<QString, harunami::kSettingsKeyCount> written = storedTexts(store);
    for (const QString& text : written) {
        FUZZ_REQUIRE(harunami::parseStoredNumber(text).has_value());
    }
    const Opened second = openAndClose(store);
    FUZZ_REQUIRE(second == first);
    FUZZ_REQUIRE(storedTexts(store) == written);

    // Left as every input finds them: the window system's events for the windows (a change of
    // state among them) handled, and what QSettings keeps of the file that of an empty one. An
    // input's allocations then balance, and libFuzzer's leak check runs only on a real leak.
    QCoreApplication::processEvents();
    writeSettingsFile(folder, "", 0);
    qsettingsSection(folder);
    return 0;
}
