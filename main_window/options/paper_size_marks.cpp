/*
 * Moves the check mark among the paper size items, leaving the form's stored size alone.
 */
#include "main_window/options/paper_size_marks.h"

#include "main_window/form1.h"

#include <QAction>

#include <algorithm>

namespace harunami {

void markPaperSize(Form1& form, qint16 genkou) {
    const auto matches = [genkou](const PaperSizeItem& item) { return item.size == genkou; };
    // A size such as 500 returns here, before the loop could clear all three marks.
    if (std::none_of(std::begin(kPaperSizeItems), std::end(kPaperSizeItems), matches)) {
        return;
    }
    for (const PaperSizeItem& item : kPaperSizeItems) {
        (form.menus().*item.item)->setChecked(matches(item));
    }
}

} // namespace harunami
