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

    QLabel& Label1(int index) const;
    QPushButton& Command1() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();

    Beeper& beeper_;
    QPushButton* command1_ = nullptr;
    bool closed_ = false;
};

} // namespace harunami
