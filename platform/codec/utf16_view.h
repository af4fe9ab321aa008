#pragma once

#include <QString>

#include <string_view>

namespace harunami {

// The code units of `text`, valid while `text` lives unchanged.
inline std::u16string_view utf16View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace harunami
