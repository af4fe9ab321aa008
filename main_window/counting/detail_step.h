#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace harunami {

class Form1;
class FrmCount;

// The detail step after an explicit count: with "詳細を表示" checked, the byte size of the
// counted text, then the detail window filled from the count and shown modally.
class DetailStep : public QObject {
    Q_OBJECT
public:
    explicit DetailStep(Form1& form);

    // Runs the step for `countedText`, the text just counted; returns when the detail window
    // is hidden or closed.
    void run(const QString& countedText);

private:
    Form1& form_;
    // Made on first use and kept while hidden; destroyed when the user closes it.
    QPointer<FrmCount> frmCount_;
};

} // namespace harunami
