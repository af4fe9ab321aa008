#pragma once

#include <QObject>

namespace harunami {

class Form1;
struct PaperSizeItem;

// The manuscript paper items of the Settings menu: each sets the sheet size of the detail
// figures and moves the check mark to itself.
class PaperSizeCommands : public QObject {
    Q_OBJECT
public:
    // Makes the three items checkable; none is checked until the settings are restored.
    explicit PaperSizeCommands(Form1& form);

    // Click of `item`. `checkedNow` is the item's check mark after the toolkit has toggled it
    // for the click, so false means the item was already the checked one.
    void choose(const PaperSizeItem& item, bool checkedNow);

signals:
    // The size has changed: the text's change handling runs.
    void sizeChanged();

private:
    Form1& form_;
};

} // namespace harunami
