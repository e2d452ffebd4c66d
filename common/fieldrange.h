#pragma once
// Range checks of dialog fields, made when the user leaves a page or presses
// OK: the first field whose value is outside its range names its control and
// the standard message with both bounds, and the dialog keeps the focus there.

#include <climits>
#include <initializer_list>
#include <string>

// Standard messages of the field checks (string table).
inline constexpr int kMessageIntRange = 61714;   // "%1 から %2 までの整数を入力してください。"
inline constexpr int kMessageRealRange = 61715;  // "%1 から %2 までの数字を入力してください。"
inline constexpr int kMessageInteger = 61717;    // "整数を入力してください。"
inline constexpr int kMessageNumber = 61718;     // "数値を入力してください。"

// What a whole-number field holds when its text is no whole number: it lies
// outside every range.
inline constexpr int kNotANumber = INT_MIN;

// A value outside the range its field accepts: the control, the message and
// its two bounds as text. controlId 0 when every field fits.
struct RangeRefusal {
    int controlId = 0;
    int messageId = 0;
    std::string low;
    std::string high;
    bool Refused() const { return controlId != 0; }
};

// A whole-number field. An unbounded field takes any whole number and refuses
// only a text that is none.
struct IntField {
    int controlId;
    int value;
    int low;
    int high;
    bool bounded = true;
};

// The first of `fields`, in their order, that is refused.
RangeRefusal FirstIntRefusal(std::initializer_list<IntField> fields);
RangeRefusal IntRefusal(const IntField& field);
