/*
 * Fills the set-up dialog's labels by position, in SetupTexts order.
 */
#include "resources/setuptexts.h"

const SetupTexts kSetupTexts = {
    "セットアップ", "本システムのインストール場所", "フォルダ", "標準の設定",
};
