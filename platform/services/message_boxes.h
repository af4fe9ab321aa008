#pragma once

#include <QString>

class QWidget;

namespace harunami {

enum class MessageButtons { Ok, OkCancel };

// Answers of a message box; closing the box without a button counts as Cancel.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;

// The title a box bears when its command gives none.
inline const QString kApplicationTitle = QStringLiteral("HARUNAMI");

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box and returns kAnswerOk or kAnswerCancel. An empty title means
    // kApplicationTitle.
    virtual int show(const QString& prompt, MessageButtons buttons, const QString& title = {}) = 0;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    int show(const QString& prompt, MessageButtons buttons, const QString& title = {}) override;
};

} // namespace harunami
