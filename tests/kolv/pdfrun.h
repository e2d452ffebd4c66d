#pragma once
// Runs the built editor without a screen and reads the PDF it wrote, for the
// tests that check what a log looks like on paper.

#include "platform/qtext.h"
#include "tests/platform/headlessrun.h"

inline const QString kProgram = QStringLiteral(KOLV_BINARY_DIR "/bin/kolv");

inline ProgramRun RunKolv(const QStringList& arguments) { return RunHeadless(kProgram, arguments); }
