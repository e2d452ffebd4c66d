#include "resources/labeltexts.h"

std::string_view LabelWindowTitle() { return "kolmark [Kolviaラベル] "; }
std::string_view LabelProductLine() { return "Kolviaラベル Version1"; }
std::string_view LabelOpenFilter() { return "Kolvia Ver1形式(*.kvw)|*.kvw|すべて(*.*)|*.*||"; }
std::string_view LabelFileMenuTitle() { return "ﾌｧｲﾙ(&F)"; }
std::string_view LabelHelpMenuTitle() { return "ﾍﾙﾌﾟ(&H)"; }
