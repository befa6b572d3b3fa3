#include "core/store/lookup.h"

#include <gtest/gtest.h>

#include "core/store/masters.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

TEST(LookUp, OfficeFieldsByNumber) {
  test::TempDataFolder dir;
  dir.Write(store::kProviderOfficeFile,
            "\"1310000001\",\"ケア南\",\"港区\",\"03-1\",\"0003\",\"㈱南\"\r\n"
            "\"1310000002\",\"デイ北\",\"北区\",\"03-2\",\"0004\",\"北会\"\r\n"
            "\"1310000001\",\"ケア南 新\",\"港区2\",\"03-9\",\"0003\",\"㈱南\"\r\n"
            "\"1310000003\",\"短い\"\r\n");
  struct Case {
    const char* no;
    int item;
    const char* want;
  } cases[] = {
      {"1310000001", 2, "ケア南 新"},  // the last line that begins with the number counts
      {"1310000001", 3, "港区2"},
      {"1310000002", 5, "0004"},
      {"1310000002", 6, "北会"},
      {"1310000002", 7, "デイ北"},  // any other item gives the name
      {" 1310000002 ", 1, "1310000002"},
      {"131000000", 2, ""},   // nine digits
      {"1310000009", 2, ""},  // not in the store
      {"1310000003", 4, ""},  // short record
  };
  for (const Case& c : cases) EXPECT_EQ(GetOfficeItem(c.no, c.item), c.want) << c.no << " " << c.item;
}

TEST(LookUp, CorporationFieldsByNumber) {
  test::TempDataFolder dir;
  EXPECT_EQ(GetCompanyItem("0003", 2), "");  // missing store
  dir.Write(store::kCompanyFile,
            "\"0001\",\"一法人\",\"代表一\",\"住所一\",\"011\"\r\n"
            "\"0003\",\"三法人\",\"代表三\",\"住所三\",\"033\"\r\n");
  EXPECT_EQ(GetCompanyItem("0003", 2), "三法人");
  EXPECT_EQ(GetCompanyItem(" 0003 ", 5), "033");
  EXPECT_EQ(GetCompanyItem("0003", 0), "三法人");
  EXPECT_EQ(GetCompanyItem("003", 2), "");
  EXPECT_EQ(GetCompanyItem("0002", 2), "");
}

// Several names from one reading: the same answers as one look-up each,
// and a number the store lacks is told apart from an empty name.
TEST(LookUp, CorporationNamesAtOnce) {
  test::TempDataFolder dir;
  const std::vector<std::string> numbers = {"0001", "0003", "0002", "003", " 0004 "};
  EXPECT_EQ(GetCompanyItems(numbers, 2), std::vector<std::optional<std::string>>(5));  // missing store
  dir.Write(store::kCompanyFile,
            "\"0001\",\"一法人\",\"代表一\"\r\n"
            "\"0003\",\"三法人\",\"代表三\"\r\n"
            "\"0001\",\"一法人 新\",\"代表一\"\r\n"
            "\"0004\",\"\"\r\n");
  const std::vector<std::optional<std::string>> names = GetCompanyItems(numbers, 2);
  EXPECT_EQ(names, (std::vector<std::optional<std::string>>{"一法人 新", "三法人", std::nullopt, std::nullopt, ""}));
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(names[i].value_or(""), GetCompanyItem(numbers[i], 2)) << i;
}

}  // namespace
}  // namespace morivo
