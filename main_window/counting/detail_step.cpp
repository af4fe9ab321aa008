/*
 * Turns a finished count into sheet figures and a byte size, and shows them in a detail window
 * that is reused between runs.
 */
#include "main_window/counting/detail_step.h"

#include "count/detail_figures.h"
#include "detail_window/frm_count.h"
#include "platform/codec/code_page_932.h"
#include "platform/codec/utf16_view.h"

namespace harunami {

DetailStep::DetailStep(Beeper& beeper, QWidget& owner) : beeper_(beeper), owner_(owner) {}

QString DetailStep::run(const QString& countedText, const QString& countText, qint16 genkou) {
    // The byte size is that of the whole counted text, whatever the count left out.
    const QString byteText = QString::number(cp932ByteLength(countedText));
    const SheetFigures figures = sheetFigures(countFromText(utf16View(countText)), genkou);
    if (frmCount_.isNull()) {
        frmCount_ = new FrmCount(beeper_, &owner_);
    }
    frmCount_->setFigures(countText, QString::number(figures.sheets),
                          QString::number(figures.remainder), byteText);
    if (frmCount_->showModal()) {
        // Deleting the window clears the QPointer, so the next run makes a new one; otherwise the
        // same window is filled again.
        delete frmCount_;
    }
    return byteText;
}

} // namespace harunami
