// Small text helpers shared by every reader of outside text (tables, remote
// documents, HTTP headers).
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// `s` without the white space (spaces, tabs, line ends) at either end.
inline std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// `s` in ASCII lower case (keys, header names and switches are ASCII).
inline std::string AsciiLower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The shortest decimal text that reads back as exactly `value` ("1", "1.5",
// "1e+20"). Stored values and remote documents are written this way so that
// a value read and written again never drifts. A 32-byte buffer holds any
// float or double in this form, so the conversion does not run out of room.
template <typename Number>
requires std::is_floating_point_v<Number> std::string ShortestText(Number value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace engine
