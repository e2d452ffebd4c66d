/*
 * Defines the file-dialog filters and the paper-defaults wording.
 */
#include "resources/filecmdtexts.h"

// Adjacent literals join into one string of three name and pattern pairs; a lost "|" would shift
// every later pair.
const char* const kOpenLogFilter =
    "Kolvia(*.kvw) XML(*.xml)|*.kvw;*.xml|"
    "JACIC版 岩盤 地すべり 港湾 柱Fennor|*.jdw;*.gdw;*.bdw;*.hdw;*.bor;*.gan;*.db|"
    "すべて(*.*)|*.*||";
const char* const kSaveLogFilter = "Kolvia v1 形式(*.kvw)|*.kvw|すべて(*.*)|*.*||";

// Notes 0 and 1 form one sentence, as do 3 and 4.
const PaperDefaultTexts kPaperDefaultTexts = {
    "印刷用紙の初期設定",
    "用紙サイズ",
    "A3",
    "A4",
    "印刷の向き",
    "縦",
    "横",
    "本ソフト起動時に下記の初期設定とする",
    {
        "プリンタが設定内容に対応しているか",
        "あらかじめご確認ください.",
        "・ 次の起動時から有効です.",
        "・ 初期設定を行っても、「プリンタの設定」や印刷時",
        "の「プリンタのプロパティ」画面で変更できます.",
        "・ A3非対応のプリンタでA3設定は避けてください",
    },
};
