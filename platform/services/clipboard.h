#pragma once

#include <QString>

namespace harunami {

// The clipboard, plain text only: other formats on it are never read, and putting a text
// replaces whatever it held. Line breaks are CR LF both ways, as in the text area's text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The clipboard's plain text; empty when it holds none.
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

} // namespace harunami
