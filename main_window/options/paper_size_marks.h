#pragma once

#include "main_window/main_window_controls.h"

#include <QtGlobal>

namespace harunami {

class Form1;

// The manuscript paper items of the Settings menu and the sheet size each stands for.
struct PaperSizeItem {
    QAction* MainMenus::*item;
    qint16 size;
};

inline constexpr PaperSizeItem kPaperSizeItems[] = {
    {&MainMenus::mn_option_gen200, 200},
    {&MainMenus::mn_option_gen400, 400},
    {&MainMenus::mn_option_gen800, 800},
};

// Checks the item of `genkou` and clears the other two. A size that no item stands for
// changes no check mark.
void markPaperSize(Form1& form, qint16 genkou);

} // namespace harunami
