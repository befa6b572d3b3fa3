#pragma once
// The page index the script writer leaves beside a print script: where each
// page starts, in bytes, so the previewer opens a long list at any page
// without reading the pages before it. The index names the script's size,
// modification time and file number; a script rewritten since (by another
// program, or by a writer that leaves no index) no longer matches it and is
// read and indexed whole, as a script without an index is; so is a script
// that its index does not describe page for page.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morivo::sheet {

// What identifies one state of a script file.
struct ScriptStamp {
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // modification time, nanoseconds since the epoch
  std::uint64_t fileNo = 0;     // inode
  bool operator==(const ScriptStamp&) const = default;
};

// The stamp of an open file, or of the file at a path; nothing when it
// cannot be read.
std::optional<ScriptStamp> StampOfFile(int fd);
std::optional<ScriptStamp> StampOfFile(const std::filesystem::path& path);

struct ScriptPageIndex {
  ScriptStamp stamp;
  // Byte offset of each page's first line: 0 first, then the offset just
  // after each page-end line. As many entries as the script has pages.
  std::vector<std::uint64_t> pageStarts;
};

// The index file of a script: its name with ".pages" appended.
std::filesystem::path PageIndexPath(const std::filesystem::path& script);

// The index as text: a header line, the stamp line, one offset a line.
std::string FormatPageIndex(const ScriptPageIndex& index);
// Nothing unless the text is an index as FormatPageIndex writes it, with
// offsets that start at 0, rise strictly and stay within the script's size.
std::optional<ScriptPageIndex> ParsePageIndex(std::string_view text);

}  // namespace morivo::sheet
