#include "editor/NumberEdits.h"

#include <QLineEdit>

#include <charconv>
#include <cmath>

#include "platform/MessageBox.h"

namespace brv {

namespace {

// The whole trimmed text as a number of type T (from_chars with `format...`),
// or nothing.
template <typename T, typename... Format>
std::optional<T> ParseWhole(const std::string& text, Format... format) {
  const std::string trimmed = QString::fromStdString(text).trimmed().toStdString();
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  // The form library took a leading plus sign; from_chars takes none.
  if (begin != end && *begin == '+') ++begin;
  if (begin == end || (*begin == '-' && trimmed[0] == '+')) return std::nullopt;
  T value = 0;
  // Out of the type's range (either way) from_chars reports an error.
  auto [stop, ec] = std::from_chars(begin, end, value, format...);
  if (ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The number typed into an edit, or the form library's report of a failed
// conversion (`kind` names what the number should have been).
template <typename T>
bool ReadEdit(const QLineEdit* edit, T& value, std::optional<T> (*parse)(const std::string&), const char* kind) {
  const std::string text = edit->text().trimmed().toStdString();
  std::optional<T> number = parse(text);
  if (!number) {
    MessageBox("'" + text + "' is not a valid " + kind + " value", "Bravik", MB_OK);
    return false;
  }
  value = *number;
  return true;
}

}  // namespace

std::optional<float> ParseTypedFloat(const std::string& text) {
  std::optional<float> value = ParseWhole<float>(text, std::chars_format::general);
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool ReadFloatEdit(const QLineEdit* edit, float& value) {
  return ReadEdit(edit, value, &ParseTypedFloat, "floating point");
}

std::optional<int> ParseTypedInt(const std::string& text) { return ParseWhole<int>(text); }

bool ReadIntEdit(const QLineEdit* edit, int& value) { return ReadEdit(edit, value, &ParseTypedInt, "integer"); }

// Fifteen significant digits are more than a float needs to read back unchanged.
QString FloatText(float value) { return QString::number(double(value), 'g', 15); }

}  // namespace brv
