/*
 * Defines one key-option text table for each of three programs, all taking their mode names from
 * one shared array.
 */
#include "resources/keyoptiontexts.h"

namespace {
constexpr const char* kModes[3] = {"Windows標準", "次に移動", "確定のみ"};
}  // namespace

const KeyOptionTexts kKeyOptionTexts = {
    "キーの動作、データ入力画面のオプション",
    "Enterキー (Returnキー)",
    {kModes[0], kModes[1], kModes[2]},
    {"OKボタンクリックと同じ", "次の入力欄に移動", "OKボタンや次に移動しない"},
    {"漢字変換やドロップダウン選択等では常にWindowsの", "標準動作になります"},
    "データ入力画面オープン時の表示",
    "デ－タ一覧表を入力済み最下行までスクロール",
};

// The null scroll texts tell the dialog that this program has no scroll option; empty strings
// would not mean the same.
const KeyOptionTexts kSectionKeyOptionTexts = {
    "キーの動作のオプション",
    "Enterキー (Returnキー)",
    {kModes[0], kModes[1], kModes[2]},
    {"OKボタンクリックと同じ", "次の入力欄に移動", "OKボタンや次に移動しない"},
    {"漢字変換やドロップダウン選択等では常にWindowsの", "標準動作になります"},
    nullptr,
    nullptr,
};

// The note fits one line here, so the second entry is null.
const KeyOptionTexts kLabelKeyOptionTexts = {
    "キーの動作のオプション",
    "Enterキー (Returnキー)",
    {kModes[0], kModes[1], kModes[2]},
    {"OKボタンクリックと同じ", "次の入力欄に移動", "OKボタンや次に移動しない"},
    {"漢字変換やドロップダウン選択等ではWindowsの標準動作になります", nullptr},
    nullptr,
    nullptr,
};
