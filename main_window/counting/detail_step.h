#pragma once

#include <QPointer>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace harunami {

class Beeper;
class FrmCount;

// The detail step after an explicit count: the byte size of the counted text, then the detail
// window filled from the count and shown modally over its owner.
class DetailStep {
public:
    DetailStep(Beeper& beeper, QWidget& owner);

    // Runs the step for `countedText`, just counted as `countText`, with sheets of `genkou`
    // characters; returns the byte size as decimal text once the detail window is hidden or
    // closed.
    QString run(const QString& countedText, const QString& countText, qint16 genkou);

private:
    Beeper& beeper_;
    QWidget& owner_;
    // Made on first use and kept while hidden; destroyed when the user closes it.
    QPointer<FrmCount> frmCount_;
};

} // namespace harunami
