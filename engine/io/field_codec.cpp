/*
 * Turns JSON values into floats, vectors and colours, and throws through detail::Expected on a
 * wrong shape. ReadNumbers checks the list's length first, so its callers index the result without
 * checks of their own. A target is assigned only after all its numbers are read, so a failed read
 * leaves it unchanged.
 */
#include "engine/io/kind_builder.h"

#include <cmath>
#include <limits>

namespace engine {
namespace detail {

float ReadNumber(const nlohmann::json& j) {
  if (!j.is_number()) Expected("a number", j);
  double value = j.get<double>();
  // Negated so that a NaN fails too. 1e39 fits a double but exceeds the largest float, about
  // 3.4e38, and is refused before the cast.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) Expected("a number a float can hold", j);
  return static_cast<float>(value);
}

}  // namespace detail

namespace {

std::vector<float> ReadNumbers(const nlohmann::json& j, size_t min, size_t max, const char* what) {
  if (!j.is_array() || j.size() < min || j.size() > max) detail::Expected(what, j);
  std::vector<float> values;
  for (const auto& item : j) values.push_back(detail::ReadNumber(item));
  return values;
}

// The caller has already checked the digits. For "#ff8000", position 3 reads "80", which gives 128
// / 255, about 0.502.
float HexByte(const std::string& text, size_t at) {
  return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
}

}  // namespace

void FieldCodec<Vector2>::Read(const nlohmann::json& j, Vector2& v, BindContext&) {
  auto n = ReadNumbers(j, 2, 2, "[x, y]");
  v = {n[0], n[1]};
}

void FieldCodec<Vector3>::Read(const nlohmann::json& j, Vector3& v, BindContext&) {
  auto n = ReadNumbers(j, 2, 3, "[x, y, z]");
  v = {n[0], n[1], n.size() > 2 ? n[2] : 0};
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, BindContext&) {
  if (j.is_string()) {
    std::string text = j.get<std::string>();
    bool hex =
        text.size() >= 7 && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex || (text.size() != 7 && text.size() != 9)) detail::Expected("\"#rrggbb\" or \"#rrggbbaa\"", j);
    v = {HexByte(text, 1), HexByte(text, 3), HexByte(text, 5), text.size() == 9 ? HexByte(text, 7) : 1.0f};
    return;
  }
  auto n = ReadNumbers(j, 3, 4, "[r, g, b, a]");
  v = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

}  // namespace engine
