#pragma once

#include <QObject>
#include <QRect>

#include <functional>

class QWidget;

namespace harunami {

// Help > "about(&A)": every opening builds a new about window, centres it on the screen as it
// loads, and shows it modally over `owner` until its OK button unloads it.
class AboutCommand : public QObject {
    Q_OBJECT
public:
    // `screen` gives the screen's geometry in pixels at each opening.
    AboutCommand(QWidget& owner, std::function<QRect()> screen);

    void open();

private:
    QWidget& owner_;
    std::function<QRect()> screen_;
};

} // namespace harunami
