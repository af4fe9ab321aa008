// Arbitrary bytes opened as a text file: the encoding decided is the one the rules give, a file
// read as UTF-8 or UTF-16 is written back byte for byte with nothing to ask about, and any
// other file is code page 932 as a whole, with the forms it used.

#include "fuzz/fuzz_check.h"
#include "platform/codec/code_page_932.h"
#include "platform/codec/text_encoding.h"

#include <QStringDecoder>

#include <cstdint>

using harunami::Encoding;

namespace {

// Qt's own judgement of the whole file as UTF-8 without a mark: valid and not ASCII alone.
bool qtReadsAsUtf8(const QByteArray& file) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                       QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(file);
    return !decoder.hasError() && text.size() != file.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const harunami::DecodedText decoded = harunami::decodeText(file);
    const harunami::FileEncoding encoding = decoded.encoding;
    const bool marked = file.startsWith("\xEF\xBB\xBF") || file.startsWith("\xFF\xFE") ||
                        file.startsWith("\xFE\xFF");
    if (encoding.encoding == Encoding::Cp932) {
        FUZZ_REQUIRE(!encoding.bom);
        harunami::Cp932Forms forms;
        FUZZ_REQUIRE(decoded.text == harunami::decodeCp932(file, forms));
        FUZZ_REQUIRE(encoding.cp932Forms == forms);
        FUZZ_REQUIRE(marked || !qtReadsAsUtf8(file));
        return 0;
    }
    FUZZ_REQUIRE(encoding.bom == marked && encoding.cp932Forms.empty());
    FUZZ_REQUIRE(encoding.bom || (encoding.encoding == Encoding::Utf8 && qtReadsAsUtf8(file)));
    FUZZ_REQUIRE(harunami::findUnencodable(decoded.text, encoding.encoding).count == 0);
    FUZZ_REQUIRE(harunami::encodeText(decoded.text, encoding) == file);
    return 0;
}
