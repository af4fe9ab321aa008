#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace harunami {

class Beeper;

// The detail counter "詳細カウンター": the count, the manuscript sheets with the characters left
// over, and the byte size. A fixed dialog created at its design place; "ＯＫ" hides it, the
// title-bar close ends it.
class FrmCount : public QDialog {
    Q_OBJECT
public:
    FrmCount(Beeper& beeper, QWidget* parent);

    // Fills the four value labels.
    void setFigures(const QString& count, const QString& sheets, const QString& remainder,
                    const QString& bytes);

    // Shows the window modally: returns once it is hidden again, by "ＯＫ" or by the title-bar
    // close. True when the close ended it, so that its owner destroys it.
    bool showModal();

    // The controls the window works with, taken once from its built design.
    struct Controls {
        QPushButton* Command1 = nullptr; // "ＯＫ"
        QLabel* Label1_0 = nullptr;      // the count
        QLabel* Label1_1 = nullptr;      // whole sheets
        QLabel* Label1_2 = nullptr;      // characters left over
        QLabel* Label1_8 = nullptr;      // bytes
    };
    const Controls& controls() { return controls_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();

    Beeper& beeper_;
    Controls controls_;
    bool closed_ = false;
};

} // namespace harunami
