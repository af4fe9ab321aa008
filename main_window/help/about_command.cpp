/*
 * Builds the about window on the stack, so it is gone once its modal loop ends and open() returns.
 */
#include "main_window/help/about_command.h"

#include "about_window/about.h"

#include <QWidget>

#include <utility>

namespace harunami {

AboutCommand::AboutCommand(QWidget& owner, std::function<QRect()> screen)
    : QObject(&owner), owner_(owner), screen_(std::move(screen)) {}

void AboutCommand::open() {
    About about(&owner_);
    about.load(screen_());
    about.exec();
}

} // namespace harunami
