/*
 * Implements the clipboard interface over Qt's application clipboard, with no state of its own.
 */
#pragma once

#include "platform/clipboard.h"

namespace harunami {

class QtClipboard final : public Clipboard {
public:
    QString text() const override;
    void setText(const QString& text) override;
};

} // namespace harunami
