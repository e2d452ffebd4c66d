#pragma once
// String-table ids of the messages that the editor shell shows.

namespace msg {
constexpr int kCannotRun = 4032;       // "実行できませんでした"
constexpr int kFileNotFound = 32790;   // "ファイルが見つかりません\n( %1 )"
constexpr int kCannotOpenLog = 32793;  // "本柱状図では開けません. "
}  // namespace msg
