#pragma once

#include "platform/services/services.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace harunami {

class CheckBox;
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

    // Runs the detail step for `countedText`, the text just counted.
    void requestDetailStep(const QString& countedText);
    // Runs the preparation of `menuName` (the menu's Click): on opening, and before one of its
    // items acts by shortcut.
    void prepareMenu(const QString& menuName);
    // Lays the text area out again for the window's current size and state.
    void applyResizeRule();

    Services& services() { return services_; }

    const QString& countText() const { return countText_; }
    void setCountText(const QString& text) { countText_ = text; }
    const QString& byteText() const { return byteText_; }
    void setByteText(const QString& text) { byteText_ = text; }
    const QString& filePath() const { return filePath_; }
    void setFilePath(const QString& path) { filePath_ = path; }
    qint16 genkou() const { return genkou_; }
    void setGenkou(qint16 size) { genkou_ = size; }

    TextArea& RichTextBox1() const { return *textArea_; }
    CheckBox& chkKai() const { return *chkKai_; }
    CheckBox& chkSho() const { return *chkSho_; }
    CheckBox& chkAuto() const { return *chkAuto_; }
    QLabel& countLabel() const { return *countLabel_; }
    QPushButton& button(const QString& name) const;
    QAction& menuItem(const QString& name) const;
    QMenu& menu(const QString& name) const;
    QWidget& clientArea() const { return *client_; }

signals:
    void menuPreparing(const QString& menuName);
    void detailStepRequested(const QString& countedText);
    void loading();
    void unloading();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void addShortcut(QAction& item, const QString& menuName, const char* keys);
    void setDesignedSize();

    Services services_;
    QWidget* client_ = nullptr;
    TextArea* textArea_ = nullptr;
    // The whole text's count, kept up to date as the text changes; gone before the text area.
    std::unique_ptr<LiveCount> liveCount_;
    CheckBox* chkKai_ = nullptr;
    CheckBox* chkSho_ = nullptr;
    CheckBox* chkAuto_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QHash<QString, QAction*> menuItems_;
    QHash<QString, QMenu*> menus_;

    QString countText_;
    QString byteText_;
    QString filePath_;
    qint16 genkou_ = 400;
};

} // namespace harunami
