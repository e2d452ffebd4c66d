#pragma once
// The texts that Qt itself draws (the standard file, print, page set-up and
// preview dialogs, the buttons of question boxes) in Japanese, like the rest of
// the programs, whatever language the desktop runs in.

class QCoreApplication;

// Loads Qt's Japanese translation from Qt's translations folder and installs
// it in `app`, once per run. Each of the three programs calls it before its
// first window. False when it is not installed there (the dialogs then speak
// the desktop's language).
bool InstallQtJapanese(QCoreApplication& app);
