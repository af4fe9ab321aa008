#include "main_window/counting/detail_step.h"

#include "count/detail_figures.h"
#include "detail_window/frm_count.h"
#include "main_window/form1.h"
#include "platform/codec/code_page_932.h"
#include "platform/codec/utf16_view.h"
#include "platform/widgets/check_box.h"

namespace harunami {

DetailStep::DetailStep(Form1& form) : QObject(&form), form_(form) {}

void DetailStep::run(const QString& countedText) {
    if (form_.chkSho().value() != 1) {
        return;
    }
    // The byte size is that of the whole counted text, whatever the count left out.
    form_.setByteText(QString::number(cp932ByteLength(countedText)));
    const SheetFigures figures =
        sheetFigures(countFromText(utf16View(form_.countText())), form_.genkou());
    if (frmCount_.isNull()) {
        frmCount_ = new FrmCount(form_.services().beeper, &form_);
    }
    frmCount_->setFigures(form_.countText(), QString::number(figures.sheets),
                          QString::number(figures.remainder), form_.byteText());
    if (frmCount_->showModal()) {
        delete frmCount_;
    }
}

} // namespace harunami
