/*
 * Builds the main window from the design tables and holds the state that its command objects
 * share. The constructor makes controls, menus and size before connectCommands() attaches the
 * commands, which then call back into mozi(), sentaku() and runDetailStep(). Both counting methods
 * leave their result in countText_, from which the count label and the detail step are filled.
 * Window state changes and resizes of the client area lead to the same resize rule.
 */
#include "main_window/form1.h"

#include "count/count_rule.h"
#include "main_window/command_wiring.h"
#include "main_window/control_table.h"
#include "main_window/counting/detail_step.h"
#include "main_window/counting/live_count.h"
#include "main_window/resize_rule.h"
#include "main_window/text_area/text_area.h"
#include "platform/codec/utf16_view.h"
#include "platform/design/designed_controls.h"
#include "platform/geometry/twips.h"
#include "platform/widgets/check_box.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace harunami {
namespace {

constexpr int kClientWidthTwips = 8310;
constexpr int kClientHeightTwips = 5190;

QString decimal(std::int32_t count) {
    return QString::number(count);
}

} // namespace

Form1::Form1(Services services, QWidget* parent) : QMainWindow(parent), services_(services) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kMainWindowTitle);
    // The order matters: setDesignedSize() measures the menu bar that createMenus() fills, and the
    // commands reach controls and menus through the form, so they are connected last.
    createControls();
    createMenus();
    setDesignedSize();
    connectCommands(*this);
}

// Defaulted here, where LiveCount and DetailStep are complete types, as their unique_ptr members
// need in order to destroy them.
Form1::~Form1() = default;

void Form1::createControls() {
    controls_.client = new QWidget(this);
    controls_.client->setObjectName(QStringLiteral("client"));
    setCentralWidget(controls_.client);
    // Lets eventFilter() see the client area's own resizes, which depend on the menu bar as well
    // as on the window.
    controls_.client->installEventFilter(this);

    const DesignedControls built(
        mainWindowControls(), *controls_.client,
        {.textArea = [](QWidget& parent) { return new TextArea(&parent); }});
    controls_.Command1 = built.take<QPushButton>("Command1");
    controls_.Command2 = built.take<QPushButton>("Command2");
    controls_.Command3 = built.take<QPushButton>("Command3");
    controls_.Command4 = built.take<QPushButton>("Command4");
    controls_.chkKai = built.take<CheckBox>("chkKai");
    controls_.chkSho = built.take<CheckBox>("chkSho");
    controls_.chkAuto = built.take<CheckBox>("chkAuto");
    controls_.Label1_0 = built.take<QLabel>("Label1(0)");
    controls_.Label1_6 = built.take<QLabel>("Label1(6)");
    controls_.RichTextBox1 = built.take<TextArea>("RichTextBox1");

    // Nothing on screen names the text area; a screen reader announces it by this name.
    controls_.RichTextBox1->setAccessibleName(QStringLiteral("テキストエリア"));
    // A screen reader names the count display by the caption beside it: "総文字数" labels it.
    controls_.Label1_6->setBuddy(controls_.Label1_0);
    // LiveCount refers to this document and must not outlive it. As a member of the form it is
    // destroyed before the QWidget base class deletes the text area. It follows this one document
    // object, so giving the area another document would leave the count behind.
    liveCount_ = std::make_unique<LiveCount>(*controls_.RichTextBox1->document());
    detailStep_ = std::make_unique<DetailStep>(services_.beeper, *this);
}

void Form1::createMenus() {
    for (const MenuDesign& design : mainWindowMenus()) {
        // Reads a pointer stored by an earlier row. The row mn_option_gen, for example, adds a
        // submenu to mn_option and stores it, and the row mn_option_gen200 then finds it here as
        // its parent.
        QMenu* parentMenu = design.parent == nullptr ? nullptr : menus_.*design.parent;
        const QString caption = QString::fromUtf8(design.caption);
        QObject* made = nullptr;
        if (design.menu != nullptr) {
            QMenu* menu =
                parentMenu == nullptr ? menuBar()->addMenu(caption) : parentMenu->addMenu(caption);
            menus_.*design.menu = menu;
            made = menu;
        } else if (design.item != nullptr) {
            QAction* item = parentMenu->addAction(caption);
            if (design.shortcut != nullptr) {
                item->setShortcut(QKeySequence(QString::fromLatin1(design.shortcut)));
            }
            menus_.*design.item = item;
            made = item;
        } else {
            made = parentMenu->addSeparator();
        }
        made->setObjectName(QString::fromUtf8(design.name));
    }
}

void Form1::setDesignedSize() {
    // The size hint is used because the bar has not been laid out before the window is shown. Its
    // height is added so that the client area keeps its designed size: at 15 twips a pixel (96
    // dpi), 8310 by 5190 twips are 554 by 346 pixels.
    const int menuHeight = menuBar()->sizeHint().height();
    resize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips) + menuHeight);
}

void Form1::load() {
    // The native window has to exist for its frame to count in the outer size.
    winId();
    centreOnScreen(*this);
    // Emitted last, so that receivers find the native window made and centred.
    emit loading();
}

void Form1::mozi() {
    // The live figure is the count of the whole text as it reads at this moment.
    switch (chkKai().value()) {
    case CheckValue::Checked:
        countText_ = decimal(liveCount_->count(CountRule::Exclusion));
        break;
    case CheckValue::Unchecked:
        // Under the plain rule a line break counts 2: "ab", a break and "c" give 5.
        countText_ = decimal(liveCount_->count(CountRule::Plain));
        break;
    case CheckValue::Grayed:
        break; // the previous count stands
    }
    countLabel().setText(countText_);
}

void Form1::sentaku() {
    const QString selected = RichTextBox1().selectedText();
    // The live count covers the whole text only, so a selection is counted from its own text.
    // Unlike in mozi(), a grayed chkKai gives the plain count here instead of keeping the previous
    // one.
    countText_ = decimal(countCharacters(utf16View(selected), CountRule::Plain));
    if (chkKai().value() == CheckValue::Checked) {
        countText_ = decimal(countCharacters(utf16View(selected), CountRule::Exclusion));
    }
    countLabel().setText(countText_);
    if (detailStepWanted()) {
        // Needs countText_ to be set already, and passes the same copy of the selection that was
        // counted.
        runDetailStep(selected);
    }
}

void Form1::edittrue() {
    for (QAction* item :
         {menus_.mn_edit_cut, menus_.mn_edit_copy, menus_.mn_edit_paste, menus_.mn_edit_del}) {
        item->setEnabled(true);
    }
}

bool Form1::detailStepWanted() {
    return chkSho().value() == CheckValue::Checked;
}

void Form1::runDetailStep(const QString& countedText) {
    // Returns only when the modal detail window has been hidden or closed.
    byteText_ = detailStep_->run(countedText, countText_, genkou_);
}

void Form1::applyResizeRule() {
    // The namespace has to be spelled out, because inside the class the member of the same name
    // hides the free function.
    harunami::applyResizeRule(RichTextBox1(), windowState().testFlag(Qt::WindowMinimized),
                              clientArea().size());
}

void Form1::closeEvent(QCloseEvent* event) {
    // Unload: the lifecycle stores the settings, then the program ends with every window.
    emit unloading();
    event->accept();
    QCoreApplication::quit();
}

void Form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimizing is a change of state and need not resize the client area, so the rule is applied
    // here as well as in eventFilter().
    if (event->type() == QEvent::WindowStateChange) {
        applyResizeRule();
    }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.client && event->type() == QEvent::Resize) {
        applyResizeRule();
    }
    // The event is passed on, not swallowed, so the client area still handles its own resize.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace harunami
