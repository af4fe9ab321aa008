#pragma once

#include "platform/services/clipboard.h"

namespace harunami {

// The desktop's clipboard. Other programs on it write line breaks as LF, so a text goes onto it
// with LF breaks and comes back with CR LF breaks, the form the text area holds.
class QtClipboard final : public Clipboard {
public:
    QString text() const override;
    void setText(const QString& text) override;
};

} // namespace harunami
