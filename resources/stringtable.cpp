/*
 * Feeds the binary search in StringText; rows here name no programs, so the default mask gives
 * them to all three.
 */
#include "resources/stringtable.h"

// Sorted by id.
const StringEntry kStringTable[] = {
    {4001, "これ以上データを扱えません"},
    {4005, "保存できませんでした"},
    {4007, "標準の拡張子ではありません"},
    {4032, "実行できませんでした"},
    {32778, "データがありません"},
    {32790, "ファイルが見つかりません\n( %1 )"},
    {32793, "本柱状図では開けません. "},
};
const int kStringTableSize = sizeof kStringTable / sizeof kStringTable[0];
