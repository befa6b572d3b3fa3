#pragma once
// Small text routines of the sheets and the look-ups. All widths are bytes.
#include <string>
#include <string_view>

namespace morivo {

// "0" put in front of s until it is width bytes long; never shortens.
std::string PadLeftZero(std::string_view s, int width);
// The same with spaces (right-aligns numbers in printed cells).
std::string PadLeftSpace(std::string_view s, int width);

// Every occurrence of oldText replaced by newText, left to right, matching
// only at character boundaries; replacements never overlap and the inserted
// text is not searched again. An empty oldText leaves s unchanged.
std::string ReplaceAll(std::string_view s, std::string_view oldText, std::string_view newText);

// Leading and trailing bytes 0..32 removed.
std::string TrimBlanks(std::string_view s);

// Whole text as a decimal integer; fallback when it is not one.
long long ToIntDef(std::string_view s, long long fallback);

}  // namespace morivo
