#pragma once
// The OK and Cancel buttons of a dialog, with the suite's own texts ("OK" and
// "ｷｬﾝｾﾙ"), OK the default; they run the dialog's accept and reject (its own
// overrides where it has them).

class QDialog;
class QDialogButtonBox;

QDialogButtonBox* OkCancelButtons(QDialog* dialog);
