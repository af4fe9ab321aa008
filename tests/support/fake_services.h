#pragma once

#include "platform/services/beeper.h"
#include "platform/services/busy_cursor.h"
#include "platform/services/clipboard.h"
#include "platform/services/file_dialogs.h"
#include "platform/services/font_dialog.h"
#include "platform/services/message_boxes.h"
#include "platform/services/services.h"
#include "platform/services/settings_store.h"
#include "platform/services/text_files.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace harunami::testing {

// A message box that records what it was asked and answers from a script (OK by default).
struct ShownMessage {
    QString prompt;
    MessageButtons buttons;
    QString title;
};

class FakeMessageBoxes final : public MessageBoxes {
public:
    int show(const QString& prompt, MessageButtons buttons, const QString& title = {}) override {
        shown.append({prompt, buttons, title.isEmpty() ? kApplicationTitle : title});
        return answers.isEmpty() ? kAnswerOk : answers.takeFirst();
    }
    QList<ShownMessage> shown;
    QList<int> answers;
};

class FakeBeeper final : public Beeper {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

class FakePointer final : public PointerControl {
public:
    void setBusy(bool busy) override {
        depth += busy ? 1 : -1;
        if (busy) {
            ++busyCount;
        }
    }
    int depth = 0;     // busy now when above 0
    int busyCount = 0; // how often it turned busy
};

class FakeClipboard final : public Clipboard {
public:
    QString text() const override { return content; }
    void setText(const QString& text) override { content = text; }
    QString content;
};

class FakeFileDialogs final : public FileDialogs {
public:
    std::optional<QString> openPath() override { return take(openAnswers); }
    std::optional<QString> savePath() override { return take(saveAnswers); }
    QList<std::optional<QString>> openAnswers; // empty: cancelled
    QList<std::optional<QString>> saveAnswers;
    int opened = 0;

private:
    std::optional<QString> take(QList<std::optional<QString>>& answers) {
        ++opened;
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
};

class FakeFontDialog final : public FontDialog {
public:
    std::optional<FontChoice> chooseFont() override {
        ++opened;
        return answer;
    }
    std::optional<FontChoice> answer; // nullopt: cancelled
    int opened = 0;
};

// Keeps values in memory and records each write and the order of the keys written; told to,
// it fails to keep them, as a full or read-only disk would.
class FakeSettingsStore final : public SettingsStore {
public:
    QHash<QString, QString> read(const QString& application, const QString& section) override {
        const QString prefix = path(application, section, {});
        QHash<QString, QString> found;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key().startsWith(prefix)) {
                found.insert(it.key().mid(prefix.size()), it.value());
            }
        }
        return found;
    }
    bool write(const QString& application, const QString& section, const Values& written) override {
        ++writes;
        if (fails) {
            return false;
        }
        for (const auto& [key, text] : written) {
            values.insert(path(application, section, key), text);
            writtenKeys.append(key);
        }
        return true;
    }
    static QString path(const QString& application, const QString& section, const QString& key) {
        return application + QLatin1Char('/') + section + QLatin1Char('/') + key;
    }
    QHash<QString, QString> values;
    QStringList writtenKeys; // the keys of the writes kept
    int writes = 0;          // every write, kept or not
    bool fails = false;
};

} // namespace harunami::testing
