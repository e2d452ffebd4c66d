#pragma once
// String-table ids of the messages that the editor shell shows.

namespace msg {
constexpr int kCannotRun = 4032;       // "実行できませんでした"
constexpr int kFileNotFound = 32790;   // "ファイルが見つかりません\n( %1 )"
constexpr int kCannotOpenLog = 32793;  // "本柱状図では開けません. "
// Another log is about to replace one whose changes were not saved (Yes, No;
// No is the default).
constexpr int kOpenOverChangedData = 61100;
}  // namespace msg
