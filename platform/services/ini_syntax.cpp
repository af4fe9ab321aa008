#include "platform/services/ini_syntax.h"

#include <QStringDecoder>

namespace harunami {

namespace {

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

bool isLineSpace(char c) {
    return c == ' ' || c == '\t' || isLineBreak(c);
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

int digitValue(char c, int base) {
    int value = base;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

// The character a one-letter escape such as "\n" stands for; 0 when it is not one.
char simpleEscape(char c) {
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default:
        return 0;
    }
}

// Undoes the value escapes; each method takes the text from `at_` on.
class ValueReader {
public:
    explicit ValueReader(QByteArrayView text) : text_(text) {}

    IniValue read() {
        skipBlanks();
        bool ended = true; // false when the text stops inside an escape: nothing is trimmed
        while (at_ < text_.size() && ended) {
            const char c = text_[at_];
            if (c == '\\') {
                ended = readEscape();
            } else if (c == '"') {
                ++at_;
                quoted_ = true;
                inQuotes_ = !inQuotes_;
                if (!inQuotes_) {
                    skipBlanks();
                    keepFrom_ = current_.size();
                }
            } else if (c == ',' && !inQuotes_) {
                endItem();
                ++at_;
                skipBlanks();
                keepFrom_ = 0;
            } else {
                readRun();
            }
        }
        if (ended && !quoted_) {
            chopBlanks();
        }
        if (value_.isList) {
            value_.items.append(current_);
        } else {
            value_.text = current_;
        }
        return value_;
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) {
            ++at_;
        }
    }

    // Trailing blanks go, except those that escapes or quotes gave.
    void chopBlanks() {
        while (current_.size() > keepFrom_ && isBlank(current_.back())) {
            current_.chop(1);
        }
    }

    void endItem() {
        if (!quoted_) {
            chopBlanks();
        }
        value_.isList = true;
        value_.items.append(current_);
        current_.clear();
        quoted_ = false;
    }

    // Plain bytes up to the next backslash, quote or comma, as UTF-8 continued from the last
    // run (a character split by an escape still decodes).
    void readRun() {
        qsizetype end = at_ + 1;
        while (end < text_.size() && text_[end] != '\\' && text_[end] != '"' && text_[end] != ',') {
            ++end;
        }
        current_ += utf8_(text_.sliced(at_, end - at_));
        at_ = end;
    }

    // False when the text ends inside the escape.
    bool readEscape() {
        ++at_;
        if (at_ == text_.size()) {
            return false;
        }
        const char c = text_[at_++];
        if (const char simple = simpleEscape(c)) {
            current_ += QLatin1Char(simple);
        } else if (c == 'x') {
            if (at_ == text_.size()) {
                return false;
            }
            if (digitValue(text_[at_], 16) >= 0 && !readNumber(0, 16)) {
                return false;
            }
        } else if (digitValue(c, 8) >= 0) {
            if (!readNumber(char16_t(c - '0'), 8)) {
                return false;
            }
        } else if (isLineBreak(c)) {
            // a line continued: a CR LF or LF CR pair is one break
            if (at_ < text_.size() && isLineBreak(text_[at_]) && text_[at_] != c) {
                ++at_;
            }
        } // any other escaped character is dropped with its backslash
        keepFrom_ = current_.size();
        return true;
    }

    // Digits of `base` for as long as they go, the code wrapping at 16 bits; false when they
    // run to the end of the text.
    bool readNumber(char16_t code, int base) {
        int digit = 0;
        while (at_ < text_.size() && (digit = digitValue(text_[at_], base)) >= 0) {
            code = char16_t(code * base + digit);
            ++at_;
        }
        current_ += QChar(code);
        return at_ < text_.size();
    }

    QByteArrayView text_;
    qsizetype at_ = 0;
    QStringDecoder utf8_{QStringDecoder::Utf8};
    IniValue value_;
    QString current_;
    qsizetype keepFrom_ = 0;
    bool quoted_ = false;
    bool inQuotes_ = false;
};

} // namespace

std::optional<IniLine> nextIniLine(QByteArrayView data, qsizetype& at) {
    const qsizetype size = data.size();
    if (at == 0 && data.startsWith("\xef\xbb\xbf")) {
        at = 3;
    }
    qsizetype start = at;
    while (start < size && isLineSpace(data[start])) {
        ++start;
    }
    qsizetype equals = -1;
    bool inQuotes = false;
    at = start;
    while (at < size) {
        const char c = data[at++];
        if (c == '=') {
            if (!inQuotes && equals < 0) {
                equals = at - 1 - start;
            }
        } else if (c == '\\') {
            if (at < size) {
                const char escaped = data[at++];
                if (at < size && isLineBreak(escaped) && isLineBreak(data[at]) &&
                    data[at] != escaped) {
                    ++at;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if ((isLineBreak(c) || c == ';') && at == start + 1) {
            // a break or a comment at the start of a line: the line starts after it
            if (c == ';') {
                while (at < size && !isLineBreak(data[at])) {
                    ++at;
                }
                while (at < size && isLineSpace(data[at])) {
                    ++at;
                }
            }
            start = at;
        } else if ((isLineBreak(c) || c == ';') && !inQuotes) {
            --at;
            break;
        }
    }
    if (at == start) {
        return std::nullopt;
    }
    return IniLine{start, at - start, equals};
}

QString iniKey(QByteArrayView text) {
    const QString decoded = QString::fromUtf8(text);
    QString key;
    key.reserve(decoded.size());
    qsizetype i = 0;
    while (i < decoded.size()) {
        const QChar c = decoded[i];
        if (c == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (c == u'%' && i + 1 < decoded.size()) {
            const bool wide = decoded[i + 1] == u'U';
            const qsizetype first = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            bool ok = false;
            // The same number parser as QSettings: it takes a sign, blanks and "0x" too.
            const ushort code = first + digits <= decoded.size()
                                    ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16)
                                    : 0;
            if (ok) {
                key += QChar(code);
                i = first + digits;
                continue;
            }
        }
        key += c;
        ++i;
    }
    return key;
}

QString iniGroupPrefix(QByteArrayView line) {
    qsizetype close = line.indexOf(']');
    if (close < 0) {
        close = line.size();
    }
    const QByteArray name = line.first(close).sliced(1).trimmed().toByteArray();
    if (name.compare("general", Qt::CaseInsensitive) == 0) {
        return {};
    }
    if (name.compare("%general", Qt::CaseInsensitive) == 0) {
        return QString::fromLatin1(name.sliced(1)) + u'/';
    }
    return iniKey(name) + u'/';
}

IniValue iniValue(QByteArrayView text) {
    return ValueReader(text).read();
}

} // namespace harunami
