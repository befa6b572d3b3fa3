/*
 * Answers item queries on the office and company master files by matching the quoted number
 * against the raw start of each line. The single look-ups share one helper that reads the file at
 * each call; the batch one reads it once and indexes it. No state is kept here between calls.
 */
#include "core/store/lookup.h"

#include <map>

#include "core/store/files.h"
#include "core/store/masters.h"
#include "core/text/commatext.h"
#include "core/text/strutil.h"

namespace morivo {
namespace {

std::string LookUp(const char* file, std::string_view number, std::size_t numberBytes, int item,
                   int items) {
  // The closing quote keeps a longer number from matching; a line whose first field is unquoted is
  // never found.
  const std::string key = "\"" + TrimBlanks(number) + "\"";
  if (key.size() != numberBytes + 2) return {};
  auto text = store::ReadWholeFile(store::DataPath(file));
  if (!text) return {};
  Fields found;
  bool any = false;
  for (const std::string& line : SplitLines(*text)) {
    if (line.compare(0, key.size(), key) == 0) {
      found = SplitCommaText(line);
      any = true;
    }
  }
  if (!any) return {};
  // Item 3 reads field 2; item 0 or 9 falls back to field 1, the name.
  std::size_t index = (item >= 1 && item <= items) ? static_cast<std::size_t>(item - 1) : 1;
  return FieldAt(found, index);
}

}  // namespace

std::string GetOfficeItem(std::string_view officeNo, int item) {
  return LookUp(store::kProviderOfficeFile, officeNo, 10, item, 6);
}

std::string GetCompanyItem(std::string_view companyNo, int item) {
  return LookUp(store::kCompanyFile, companyNo, 4, item, 5);
}

std::vector<std::optional<std::string>> GetCompanyItems(std::span<const std::string> companyNos, int item) {
  std::vector<std::optional<std::string>> found(companyNos.size());
  auto text = store::ReadWholeFile(store::DataPath(store::kCompanyFile));
  if (!text) return found;
  // The line a key finds is the last one that begins with it, as for a
  // single look-up; every key is six bytes, so a line's first six decide.
  constexpr std::size_t kKeyBytes = 4 + 2;
  std::map<std::string, std::string, std::less<>> last;
  // std::move is only a cast, so substr still reads the intact line before the assignment takes
  // it.
  for (std::string& line : SplitLines(*text))
    if (line.size() >= kKeyBytes) last[line.substr(0, kKeyBytes)] = std::move(line);
  const std::size_t index = (item >= 1 && item <= 5) ? static_cast<std::size_t>(item - 1) : 1;
  for (std::size_t i = 0; i < companyNos.size(); ++i) {
    const std::string key = "\"" + TrimBlanks(companyNos[i]) + "\"";
    if (key.size() != kKeyBytes) continue;
    const auto it = last.find(key);
    // A found line sets the entry even when its item is empty, so nullopt still means not found.
    if (it != last.end()) found[i] = FieldAt(SplitCommaText(it->second), index);
  }
  return found;
}

}  // namespace morivo
