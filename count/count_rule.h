#pragma once

#include <cstdint>
#include <string_view>

namespace harunami {

// The rule chosen by the "改行スペースをカウントしない" check box: checked selects Exclusion.
enum class CountRule { Plain, Exclusion };

// Characters of `text` under `rule`, in UTF-16 code units.
// Plain: every code unit counts 1 (a CR LF line break counts 2).
// Exclusion: half-width (U+0020) and full-width (U+3000) spaces count 0, and a CR immediately
// followed by an LF counts 0 as a pair; a lone CR or LF, a tab and everything else count 1.
// Never negative; lengths beyond INT32_MAX are clamped there.
std::int32_t countCharacters(std::u16string_view text, CountRule rule);

} // namespace harunami
