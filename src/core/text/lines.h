#pragma once
// Lines of a text as the stores and the benefit files end them: CR LF, LF or
// a lone CR. Every reader that walks lines walks them here, so all agree on
// where a line ends and on its number in messages.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morivo {

// Calls fn(line, number) for each line of text, without its line end,
// numbered from 1. A final line end does not start another line; an empty
// text has none. The lines are views into text.
template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  std::size_t start = 0, number = 1;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    fn(text.substr(start, i - start), number++);
    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) fn(text.substr(start), number);
}

// The lines of a text, as ForEachLine walks them.
inline std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&](std::string_view line, std::size_t) { lines.emplace_back(line); });
  return lines;
}

}  // namespace morivo
