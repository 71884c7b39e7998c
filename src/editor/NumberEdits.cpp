#include "editor/NumberEdits.h"

#include <QLineEdit>

#include <charconv>
#include <cmath>

#include "platform/MessageBox.h"

namespace brv {

std::optional<float> ParseTypedFloat(const std::string& text) {
  const std::string trimmed = QString::fromStdString(text).trimmed().toStdString();
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  // The form library took a leading plus sign; from_chars takes none.
  if (begin != end && *begin == '+') ++begin;
  if (begin == end || (*begin == '-' && trimmed[0] == '+')) return std::nullopt;
  float value = 0;
  // Out of a float's range (either way) from_chars reports an error.
  auto [stop, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  if (ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool ReadFloatEdit(const QLineEdit* edit, float& value) {
  const std::string text = edit->text().trimmed().toStdString();
  std::optional<float> number = ParseTypedFloat(text);
  if (!number) {
    MessageBox("'" + text + "' is not a valid floating point value", "Bravik", MB_OK);
    return false;
  }
  value = *number;
  return true;
}

// Fifteen significant digits are more than a float needs to read back unchanged.
QString FloatText(float value) { return QString::number(double(value), 'g', 15); }

}  // namespace brv
