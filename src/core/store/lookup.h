#pragma once
// Fields of a provider office or a corporation found by number in its store.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morivo {

// Item 1..6: office number, name, address, telephone, corporation number,
// corporation name; any other item gives the name. The last line that begins
// with the number counts. A number that is not 10 bytes, is not in the store,
// or a missing store gives the empty text.
std::string GetOfficeItem(std::string_view officeNo, int item);

// Item 1..5: number, name, representative, address, telephone; any other item
// gives the name. The number must be 4 bytes; otherwise as GetOfficeItem.
std::string GetCompanyItem(std::string_view companyNo, int item);

// The same item of several corporations from one reading of the store, in
// the order of the numbers; nothing for a number the store lacks (or that is
// not 4 bytes), and nothing for every number when the store is missing.
std::vector<std::optional<std::string>> GetCompanyItems(std::span<const std::string> companyNos, int item);

}  // namespace morivo
