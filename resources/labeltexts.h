#pragma once
// Fixed texts of the label program's shell, CP932 (literals in labeltexts.cpp).
// Its menu entries of the file commands are the editor's texts (menus.h).

#include <string_view>

std::string_view LabelWindowTitle();      // "kolmark [Kolviaラベル] ", trailing blank
std::string_view LabelProductLine();      // the about box's product line
std::string_view LabelOpenFilter();       // the open dialog's filter, "|"-separated
std::string_view LabelFileMenuTitle();    // "ﾌｧｲﾙ(&F)"
std::string_view LabelHelpMenuTitle();    // "ﾍﾙﾌﾟ(&H)"
