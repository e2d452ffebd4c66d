#pragma once
// Numbers as the user typed them into an edit, read locale-free, for the
// field checks of common/fieldrange.h: a text that is no number lies outside
// every range, so it is refused with the field's limits.

class QLineEdit;

// A whole number; kNotANumber for an empty or partly numeric text.
int TypedWholeNumber(const QLineEdit* edit);
// A number; NaN for an empty or partly numeric text.
double TypedNumber(const QLineEdit* edit);
