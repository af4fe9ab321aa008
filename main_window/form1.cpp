#include "main_window/form1.h"

#include "count/count_rule.h"
#include "main_window/command_wiring.h"
#include "main_window/control_factory.h"
#include "main_window/counting/live_count.h"
#include "main_window/resize_rule.h"
#include "platform/codec/utf16_view.h"
#include "platform/geometry/twips.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/text_area.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <vector>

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
    createControls();
    createMenus();
    setDesignedSize();
    connectCommands(*this);
}

Form1::~Form1() = default;

void Form1::createControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    client_->installEventFilter(this);

    // Built from back to front: a later sibling lies above an earlier one.
    const auto designs = mainWindowControls();
    std::vector<std::pair<int, QWidget*>> focusable;
    for (auto design = designs.rbegin(); design != designs.rend(); ++design) {
        QWidget* widget = createControl(*design, *client_);
        if (widget->focusPolicy() != Qt::NoFocus) {
            focusable.emplace_back(design->tabIndex, widget);
        }
    }
    std::sort(focusable.begin(), focusable.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusable.size(); ++i) {
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
    }

    textArea_ = client_->findChild<TextArea*>(QStringLiteral("RichTextBox1"));
    liveCount_ = std::make_unique<LiveCount>(*textArea_->document());
    chkKai_ = client_->findChild<CheckBox*>(QStringLiteral("chkKai"));
    chkSho_ = client_->findChild<CheckBox*>(QStringLiteral("chkSho"));
    chkAuto_ = client_->findChild<CheckBox*>(QStringLiteral("chkAuto"));
    countLabel_ = client_->findChild<QLabel*>(QStringLiteral("Label1(0)"));
    // A screen reader names the count display by the caption beside it: "総文字数" labels it.
    client_->findChild<QLabel*>(QStringLiteral("Label1(6)"))->setBuddy(countLabel_);
    button(QStringLiteral("Command2")).setFocus();
}

void Form1::createMenus() {
    for (const MenuDesign& design : mainWindowMenus()) {
        const QString name = QString::fromUtf8(design.name);
        const QString caption = QString::fromUtf8(design.caption);
        const auto designs = mainWindowMenus();
        const bool opensMenu = std::any_of(designs.begin(), designs.end(), [&](const auto& item) {
            return item.parent != nullptr && name == QLatin1String(item.parent);
        });
        QMenu* parentMenu =
            design.parent == nullptr ? nullptr : menus_.value(QString::fromUtf8(design.parent));
        if (opensMenu) {
            QMenu* opened =
                parentMenu == nullptr ? menuBar()->addMenu(caption) : parentMenu->addMenu(caption);
            opened->setObjectName(name);
            menus_.insert(name, opened);
            connect(opened, &QMenu::aboutToShow, this, [this, name] { prepareMenu(name); });
            continue;
        }
        QAction* item = caption == QLatin1String("-") ? parentMenu->addSeparator()
                                                      : parentMenu->addAction(caption);
        item->setObjectName(name);
        menuItems_.insert(name, item);
        if (design.shortcut != nullptr) {
            addShortcut(*item, QString::fromUtf8(design.parent), design.shortcut);
        }
    }
}

void Form1::addShortcut(QAction& item, const QString& menuName, const char* keys) {
    // The menu shows the keys, but the window's own shortcut acts on them: it prepares the
    // item's menu first, so an item acts by shortcut exactly when the opened menu would
    // offer it.
    const QKeySequence sequence(QString::fromLatin1(keys));
    item.setShortcut(sequence);
    item.setShortcutContext(Qt::WidgetShortcut);
    auto* shortcut = new QShortcut(sequence, this);
    connect(shortcut, &QShortcut::activated, this, [this, &item, menuName] {
        prepareMenu(menuName);
        if (item.isEnabled()) {
            item.trigger();
        }
    });
}

void Form1::setDesignedSize() {
    const int menuHeight = menuBar()->sizeHint().height();
    resize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips) + menuHeight);
}

void Form1::load() {
    // The native window has to exist for its frame to count in the outer size.
    winId();
    centreOnScreen(*this);
    emit loading();
}

void Form1::mozi() {
    // The live figure is the count of the whole text as it reads at this moment.
    switch (chkKai().value()) {
    case 1:
        countText_ = decimal(liveCount_->count(CountRule::Exclusion));
        break;
    case 0:
        countText_ = decimal(liveCount_->count(CountRule::Plain));
        break;
    default:
        break; // grayed: the previous count stands
    }
    countLabel().setText(countText_);
}

void Form1::sentaku() {
    const QString selected = RichTextBox1().selectedText();
    countText_ = decimal(countCharacters(utf16View(selected), CountRule::Plain));
    if (chkKai().value() == 1) {
        countText_ = decimal(countCharacters(utf16View(selected), CountRule::Exclusion));
    }
    countLabel().setText(countText_);
    requestDetailStep(selected);
}

void Form1::edittrue() {
    for (const char* name : {"mn_edit_cut", "mn_edit_copy", "mn_edit_paste", "mn_edit_del"}) {
        menuItem(QString::fromLatin1(name)).setEnabled(true);
    }
}

void Form1::requestDetailStep(const QString& countedText) {
    emit detailStepRequested(countedText);
}

void Form1::prepareMenu(const QString& menuName) {
    emit menuPreparing(menuName);
}

void Form1::applyResizeRule() {
    harunami::applyResizeRule(RichTextBox1(), windowState().testFlag(Qt::WindowMinimized),
                              client_->size());
}

QPushButton& Form1::button(const QString& name) const {
    return *client_->findChild<QPushButton*>(name);
}

QAction& Form1::menuItem(const QString& name) const {
    return *menuItems_.value(name);
}

QMenu& Form1::menu(const QString& name) const {
    return *menus_.value(name);
}

void Form1::closeEvent(QCloseEvent* event) {
    // Unload: the lifecycle stores the settings, then the program ends with every window.
    emit unloading();
    event->accept();
    QCoreApplication::quit();
}

void Form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        applyResizeRule();
    }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        applyResizeRule();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace harunami
