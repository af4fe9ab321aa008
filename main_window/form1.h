#pragma once

#include "main_window/main_window_controls.h"
#include "platform/codec/text_encoding.h"
#include "platform/services/services.h"

#include <QMainWindow>
#include <QString>

#include <memory>

namespace harunami {

class CheckBox;
class DetailStep;
class LiveCount;
class TextArea;

// The window's title while no file is open.
inline const QString kMainWindowTitle = QStringLiteral("文字数カウンターはるなみ");

// The main window: it owns the controls and the state that the commands share. The commands
// themselves live in small classes of their own, wired to these controls in one place.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(Services services, QWidget* parent = nullptr);
    ~Form1() override;

    // The window's Load: centre it on the screen for its designed size, then let the
    // lifecycle restore what was stored. Call once, before the window first shows.
    void load();

    // Counts the whole text by the rule that chkKai chooses and shows the count.
    void mozi();
    // Counts the selection, shows the count, then runs the detail step for the selection.
    void sentaku();
    // Enables the four edit items whose state the Edit menu's preparation manages.
    void edittrue();

    // Whether an explicit count goes on to the detail step: "詳細を表示" is checked.
    bool detailStepWanted();
    // The detail step for `countedText`, the text just counted: the byte size and the detail
    // window. Only after an explicit count, and only when detailStepWanted().
    void runDetailStep(const QString& countedText);
    // Lays the text area out again for the window's current size and state.
    void applyResizeRule();
    // Opens `path` as the Open command does with a file chosen in its dialog.
    void openFile(const QString& path) { emit fileOpenRequested(path); }

    Services& services() { return services_; }
    const MainControls& controls() { return controls_; }
    const MainMenus& menus() { return menus_; }

    TextArea& RichTextBox1() { return *controls_.RichTextBox1; }
    CheckBox& chkKai() { return *controls_.chkKai; }
    CheckBox& chkSho() { return *controls_.chkSho; }
    CheckBox& chkAuto() { return *controls_.chkAuto; }
    QLabel& countLabel() { return *controls_.Label1_0; }
    QWidget& clientArea() { return *controls_.client; }

    const QString& countText() const { return countText_; }
    const QString& byteText() const { return byteText_; }
    const QString& filePath() const { return filePath_; }
    void setFilePath(const QString& path) { filePath_ = path; }
    // The encoding of the file the text came from, which Save and Overwrite write it in.
    const FileEncoding& fileEncoding() const { return fileEncoding_; }
    void setFileEncoding(const FileEncoding& encoding) { fileEncoding_ = encoding; }
    qint16 genkou() const { return genkou_; }
    void setGenkou(qint16 size) { genkou_ = size; }

signals:
    void fileOpenRequested(const QString& path);
    void loading();
    void unloading();
    // An Open, Save or Overwrite has made the text the same as a file's.
    void textMatchesFile();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void setDesignedSize();

    Services services_;
    MainControls controls_;
    MainMenus menus_;
    // The whole text's count, kept up to date as the text changes; gone before the text area.
    std::unique_ptr<LiveCount> liveCount_;
    std::unique_ptr<DetailStep> detailStep_;

    QString countText_;
    QString byteText_;
    QString filePath_;
    FileEncoding fileEncoding_;
    qint16 genkou_ = 400;
};

} // namespace harunami
