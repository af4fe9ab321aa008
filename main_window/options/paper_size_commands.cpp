#include "main_window/options/paper_size_commands.h"

#include "main_window/form1.h"
#include "main_window/options/paper_size_marks.h"

#include <QAction>

namespace harunami {

PaperSizeCommands::PaperSizeCommands(Form1& form) : QObject(&form), form_(form) {
    for (const PaperSizeItem& item : kPaperSizeItems) {
        (form_.menus().*item.item)->setCheckable(true);
    }
}

void PaperSizeCommands::choose(const PaperSizeItem& item, bool checkedNow) {
    if (!checkedNow) {
        // Choosing the checked item again changes nothing: only its mark comes back.
        (form_.menus().*item.item)->setChecked(true);
        return;
    }
    form_.setGenkou(item.size);
    markPaperSize(form_, item.size);
    emit sizeChanged();
}

} // namespace harunami
