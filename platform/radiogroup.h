#pragma once
// Radio groups whose value may be "none chosen" (-1).

class QButtonGroup;

// Checks the radio whose id is `value` and clears every other one; a value
// without a radio leaves them all cleared.
void CheckOnlyRadio(QButtonGroup& group, int value);
