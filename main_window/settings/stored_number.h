#pragma once

#include "main_window/settings/settings_keys.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace harunami {

// The value of a stored text that is the decimal text of a signed 16-bit integer: an optional
// "-" and ASCII digits, nothing else (no blanks, no "+", no hex). Anything else is nullopt.
std::optional<qint16> parseStoredNumber(QStringView text);

// The value `key` takes from its stored text (empty where nothing is stored): the number when
// it lies in the key's range, otherwise the key's default.
qint16 usableValue(const SettingsKey& key, QStringView text);

// The stored text of a size in twips, held to the signed 16-bit range.
QString storedSizeText(int twips);

} // namespace harunami
