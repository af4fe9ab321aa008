#pragma once

#include <QObject>

namespace harunami {

class Form1;
struct FontChoice;

// "フォント(&F)": the font dialog chooses the font of the whole text area. Not stored.
class FontCommand : public QObject {
    Q_OBJECT
public:
    explicit FontCommand(Form1& form);

    void chooseFont();

private:
    void applyFont(const FontChoice& choice);

    Form1& form_;
};

} // namespace harunami
