#pragma once
// Numbers typed into the windows' edits, and numbers written into them.
// Typed numbers are read the same whatever the user's locale: "1.5" is one
// and a half everywhere, "1,5" is no number.
#include <QString>

#include <optional>
#include <string>

class QLineEdit;

namespace brv {

// The number a text holds: the whole text after trimming, an optional "+"
// then the C form of a decimal number, within the range of a float. Nothing
// for empty text, letters, a decimal comma, "inf", "nan" or a value beyond
// float.
std::optional<float> ParseTypedFloat(const std::string& text);

// The number typed into an edit. Text that holds none is reported as the form
// library reported a failed conversion ("'text' is not a valid floating point
// value", caption "Bravik") and gives false, leaving `value` as it was.
bool ReadFloatEdit(const QLineEdit* edit, float& value);

// The integer a text holds: the whole text after trimming, an optional "+"
// then decimal digits with an optional "-", within 32 bits. Nothing for
// anything else.
std::optional<int> ParseTypedInt(const std::string& text);

// The integer typed into an edit; text that holds none is reported as the
// form library reported it ("'text' is not a valid integer value", caption
// "Bravik") and gives false, leaving `value` as it was.
bool ReadIntEdit(const QLineEdit* edit, int& value);

// A float as text that reads back as the very same float.
QString FloatText(float value);

}  // namespace brv
