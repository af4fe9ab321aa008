#pragma once

#include <QLineEdit>

namespace harunami {

// A single-line field whose text the user can place the caret in, select and copy, but not
// change. A read-only QLineEdit hides its caret, so this one draws it while it has the focus.
class ReadOnlyField : public QLineEdit {
    Q_OBJECT
public:
    explicit ReadOnlyField(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace harunami
