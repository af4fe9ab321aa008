#pragma once

#include <QString>

#include <optional>

namespace harunami {

struct FontChoice {
    QString face;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
};

// The font dialog. std::nullopt is the cancelled outcome.
class FontDialog {
public:
    virtual ~FontDialog() = default;
    virtual std::optional<FontChoice> chooseFont() = 0;
};

} // namespace harunami
