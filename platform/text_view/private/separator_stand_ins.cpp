#include "platform/text_view/private/separator_stand_ins.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace harunami {
namespace {

struct StandIn {
    char16_t separator;
    char16_t shown;
    int objectType; // in Qt's range of user object types
};

constexpr std::array<StandIn, 3> kStandIns{{
    {u'\u2029', u'\u2028', QTextFormat::UserObject + 0x2029},
    {u'\ufdd0', u'\u3013', QTextFormat::UserObject + 0xfdd0},
    {u'\ufdd1', u'\u3013', QTextFormat::UserObject + 0xfdd1},
}};

template <typename Matches> const StandIn* findStandIn(Matches matches) {
    const auto found = std::find_if(kStandIns.begin(), kStandIns.end(), matches);
    return found == kStandIns.end() ? nullptr : &*found;
}

// Text holds a stand-in only where it holds a unit that stand-ins are shown as: most blocks are
// read without a look at their formats.
bool mayHoldAStandIn(QStringView text) {
    return text.contains(QChar(u'\u2028')) || text.contains(QChar(u'\u3013'));
}

} // namespace

bool holdsStandInSeparator(QStringView text) {
    // A search for each, which runs vectorised: a whole novel is looked through on every Open.
    return std::any_of(kStandIns.begin(), kStandIns.end(), [text](const StandIn& entry) {
        return text.contains(QChar(entry.separator));
    });
}

void insertWithStandIns(QTextCursor& cursor, const QString& text) {
    if (!holdsStandInSeparator(text)) {
        cursor.insertText(text);
        return;
    }
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const StandIn* standIn =
            findStandIn([unit = text.at(i)](auto& entry) { return entry.separator == unit; });
        if (standIn == nullptr) {
            continue;
        }
        if (i > runStart) {
            cursor.insertText(text.mid(runStart, i - runStart));
        }
        QTextCharFormat marked;
        marked.setObjectType(standIn->objectType);
        cursor.insertText(QString(QChar(standIn->shown)), marked);
        runStart = i + 1;
    }
    if (runStart < text.size()) {
        cursor.insertText(text.mid(runStart));
    }
}

QString withStandInsReadBack(const QTextDocument& document, int from, QString units) {
    if (!mayHoldAStandIn(units)) {
        return units;
    }
    const qsizetype to = from + units.size();
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (QTextBlock::iterator piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            const StandIn* standIn =
                findStandIn([type = fragment.charFormat().objectType()](auto& entry) {
                    return entry.objectType == type;
                });
            if (standIn == nullptr) {
                continue;
            }
            // Every unit of a stand-in's fragment is a stand-in of the same separator.
            const qsizetype begin = std::max<qsizetype>(fragment.position(), from);
            const qsizetype end = std::min<qsizetype>(fragment.position() + fragment.length(), to);
            for (qsizetype position = begin; position < end; ++position) {
                units[position - from] = QChar(standIn->separator);
            }
        }
    }
    return units;
}

} // namespace harunami
