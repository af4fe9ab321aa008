#pragma once

#include "platform/services/font_dialog.h"

namespace harunami {

// QFontDialog over the screen fonts. Its first opening starts at "ＭＳ Ｐゴシック" 8 pt; later
// openings start at the last font chosen in it, never at the text area's font.
class QtFontDialog final : public FontDialog {
public:
    std::optional<FontChoice> chooseFont() override;

private:
    std::optional<FontChoice> lastChoice_;
};

} // namespace harunami
