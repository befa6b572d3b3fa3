/*
 * Covers adding a benefit record by hand, from checking the typed input to writing the store file.
 * CheckManualAdd judges the input against a fixed date, ManualRow turns it into a record, and
 * AddManualRowStep does the whole step on a TBenefitData. The tests that write use a temporary
 * folder and compare the file with the records in memory. Both must stay as they were when the
 * input is refused or the write fails.
 */
#include "core/benefit/manual_add.h"

#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

#include "core/store/masters.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace morivo::benefit {
namespace {

using morivo::test::TempDataFolder;
namespace st = morivo::store;

// Fixed so that the year limit does not move with the clock: with 2026 here, 202712 is accepted
// and 202801 refused.
const Date kToday{2026, 6, 17};

// The starting point that passes every check. Service index 1 becomes code 15 and care level index
// 2 becomes code 22 in the stored record.
TManualAddInput Valid() {
  TManualAddInput in;
  in.serviceMonth = "202605";
  in.insurerNo = "131001";
  in.insuredNo = "123";
  in.serviceIndex = 1;
  in.officeNo = "1310000001";
  in.careLevelIndex = 2;
  return in;
}

TEST(ManualAdd, ChecksRunInOrderWithTheirMessages) {
  struct Case {
    const char* what;
    void (*change)(TManualAddInput&);
    const char* message;  // empty: accepted
    ManualAddField field;
  };
  // The year is judged before the month. "2026" has a good year and gets the month message, while
  // an empty text already fails on the year.
  const char* year = "提供月（年）が不正です。";
  const char* month = "提供月（月）が不正です。";
  const Case cases[] = {
      {"valid", [](TManualAddInput&) {}, "", ManualAddField::ServiceMonth},
      {"first month", [](TManualAddInput& i) { i.serviceMonth = "200601"; }, "", ManualAddField::ServiceMonth},
      {"before the first", [](TManualAddInput& i) { i.serviceMonth = "200512"; }, year, ManualAddField::ServiceMonth},
      // Years after 2020 are accepted up to the year after today's.
      {"2021", [](TManualAddInput& i) { i.serviceMonth = "202101"; }, "", ManualAddField::ServiceMonth},
      {"next year", [](TManualAddInput& i) { i.serviceMonth = "202712"; }, "", ManualAddField::ServiceMonth},
      {"two years on", [](TManualAddInput& i) { i.serviceMonth = "202801"; }, year, ManualAddField::ServiceMonth},
      {"empty", [](TManualAddInput& i) { i.serviceMonth = ""; }, year, ManualAddField::ServiceMonth},
      {"letters in year", [](TManualAddInput& i) { i.serviceMonth = "20a605"; }, year, ManualAddField::ServiceMonth},
      {"month 00", [](TManualAddInput& i) { i.serviceMonth = "202600"; }, month, ManualAddField::ServiceMonth},
      {"month 12", [](TManualAddInput& i) { i.serviceMonth = "202612"; }, "", ManualAddField::ServiceMonth},
      {"month 13", [](TManualAddInput& i) { i.serviceMonth = "202613"; }, month, ManualAddField::ServiceMonth},
      {"bare year", [](TManualAddInput& i) { i.serviceMonth = "2026"; }, month, ManualAddField::ServiceMonth},
      {"five digits", [](TManualAddInput& i) { i.serviceMonth = "20261"; }, month, ManualAddField::ServiceMonth},
      {"seven digits", [](TManualAddInput& i) { i.serviceMonth = "2026011"; }, month, ManualAddField::ServiceMonth},
      {"no insurer", [](TManualAddInput& i) { i.insurerNo = ""; }, "保険者番号が不正です。", ManualAddField::InsurerNo},
      {"no insured", [](TManualAddInput& i) { i.insuredNo = ""; }, "被保険者番号が不正です。", ManualAddField::InsuredNo},
      {"no service", [](TManualAddInput& i) { i.serviceIndex = -1; }, "サービス種類を選択してください。",
       ManualAddField::Service},
      {"office 9 digits", [](TManualAddInput& i) { i.officeNo = "131000000"; }, "事業所番号が不正です。",
       ManualAddField::OfficeNo},
      {"office 11 digits", [](TManualAddInput& i) { i.officeNo = "13100000011"; }, "事業所番号が不正です。",
       ManualAddField::OfficeNo},
      {"office letters", [](TManualAddInput& i) { i.officeNo = "13100000AB"; }, "事業所番号が不正です。",
       ManualAddField::OfficeNo},
      {"no care level", [](TManualAddInput& i) { i.careLevelIndex = -1; }, "利用者の介護度を選択してください。",
       ManualAddField::CareLevel},
      {"care level past the list", [](TManualAddInput& i) { i.careLevelIndex = 6; },
       "利用者の介護度を選択してください。", ManualAddField::CareLevel},
      // The first failing check speaks, the others wait.
      {"month and office both wrong",
       [](TManualAddInput& i) {
         // Month 13 and an empty office number would each be refused alone; the month message has
         // to win.
         i.serviceMonth = "202613";
         i.officeNo = "";
       },
       month, ManualAddField::ServiceMonth},
  };
  for (const Case& c : cases) {
    // A fresh valid input for each case, so one change cannot leak into the next.
    TManualAddInput in = Valid();
    c.change(in);
    TManualAddCheck r = CheckManualAdd(in, kToday);
    EXPECT_EQ(r.ok, std::string(c.message).empty()) << c.what;
    EXPECT_EQ(r.message, c.message) << c.what;
    // Accepted cases name a field just to fill the struct, so it is compared for refusals alone.
    if (!r.ok) {
      EXPECT_EQ(r.field, c.field) << c.what;
    }
  }
}

TEST(ManualAdd, TheRowIsAHandAddedRowWithFilledNumbersAndCodes) {
  TManualAddInput in = Valid();
  in.insurerNo = "1310";
  in.serviceIndex = 2;
  in.careLevelIndex = 0;
  // 58 becomes serial 000058. Insurer 1310 is filled to eight digits and insured 123 to ten, then
  // both are joined with a hyphen as 00001310-0000000123. Service index 2 gives code 17 and care
  // level index 0 gives code 11.
  TCumulativeBenefitRecord r = ManualRow(in, 58);
  EXPECT_EQ(r.ToFields(), (Fields{"000058", "", "202605", "00001310-0000000123", "17", "福祉用具貸与",
                                  "1310000001", "", "個別追加", "11"}));
  // 5 is the last care level index that the check accepts; 6 is refused.
  in.careLevelIndex = 5;
  in.serviceIndex = 0;
  r = ManualRow(in, 1);
  EXPECT_EQ(r.serviceCode, "11");
  EXPECT_EQ(r.serviceName, "訪問介護");
  EXPECT_EQ(r.careLevel, "25");
  // An empty number stays empty and does not turn into ten zeros.
  EXPECT_EQ(ZeroFillNumber("", 10), "");
  EXPECT_EQ(ZeroFillNumber("0000000123", 10), "0000000123");
}

TEST(ManualAdd, TheNameBoxTakesTheLastMasterRowOfTheNumber) {
  // The first and third rows share a number under different names, so the result shows which of
  // them wins.
  OfficeRows offices = {{"1310000001", "旧 ケア", "", "", "", ""},
                        {"1310000002", "南 ケア", "", "", "", ""},
                        {"1310000001", "新 ケア", "", "", "", ""}};
  EXPECT_EQ(OfficeNameForInput("1310000001", offices), "新 ケア");
  EXPECT_EQ(OfficeNameForInput("1310000002", offices), "南 ケア");
  // A number without a master row gives a placeholder text containing the number as typed, even
  // when it is too short or empty.
  EXPECT_EQ(OfficeNameForInput("1310000009", offices), "詳細未登録（事業所№:1310000009）");
  EXPECT_EQ(OfficeNameForInput("13100", offices), "詳細未登録（事業所№:13100）");
  EXPECT_EQ(OfficeNameForInput("", {}), "詳細未登録（事業所№:）");
}

TEST(ManualAdd, AddingWritesTheStoreAtOnce) {
  TempDataFolder dir;
  TBenefitData data;
  // An empty store: the first row is 000001 and the file holds it alone.
  ASSERT_TRUE(AddManualRowStep(data, Valid(), kToday).ok);
  EXPECT_EQ(CumulativeCountText(data.stores), "1");
  // Fields are quoted even when empty, and the record ends with CR LF. The insurer number 131001
  // is stored as 00131001.
  EXPECT_EQ(dir.Read(st::kCumulativeFile),
            "\"000001\",\"\",\"202605\",\"00131001-0000000123\",\"15\",\"通所介護\",\"1310000001\",\"\","
            "\"個別追加\",\"22\"\r\n");
  // The same row again is accepted: the duplicate checks find it.
  ASSERT_TRUE(AddManualRowStep(data, Valid(), kToday).ok);
  // Reading the file back must give exactly the records held in memory, so both have the second
  // record.
  EXPECT_EQ(LoadBenefitStores().stores.cumulative, data.stores.cumulative);
  EXPECT_EQ(data.stores.cumulative[1].serialNo, "000002");

  // A refused input changes nothing.
  TManualAddInput bad = Valid();
  bad.officeNo = "1";
  // Taken after two accepted records, so any write by the refused step would show as a difference.
  const std::string before = dir.Read(st::kCumulativeFile);
  TStepResult r = AddManualRowStep(data, bad, kToday);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "事業所番号が不正です。");
  EXPECT_EQ(data.stores.cumulative.size(), 2u);
  EXPECT_EQ(dir.Read(st::kCumulativeFile), before);
}

TEST(ManualAdd, AFailedWriteAddsNothing) {
  TempDataFolder dir;
  TBenefitData data;
  // A record takes at least 90 bytes in the file, so 60 of them come to more than 5400 bytes,
  // above the 4096 allowed below.
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(AddManualRowStep(data, Valid(), kToday).ok);
  const std::string before = dir.Read(st::kCumulativeFile);
  // The store is larger than the limit by now.
  TStepResult r = morivo::test::WithFileSizeLimit(4096, [&] { return AddManualRowStep(data, Valid(), kToday); });
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("個別追加を中止しました。"), std::string::npos) << r.message;
  // The new record must not stay in memory when the write fails, or the store would hold 61
  // records against 60 in the file.
  EXPECT_EQ(data.stores.cumulative.size(), 60u);
  EXPECT_EQ(dir.Read(st::kCumulativeFile), before);

  // A store that could not be read is never overwritten.
  data.stores.loadError = "読めません";
  // The records in memory are intact and the size limit no longer applies, so the load error alone
  // causes this refusal.
  EXPECT_FALSE(AddManualRowStep(data, Valid(), kToday).ok);
  EXPECT_EQ(dir.Read(st::kCumulativeFile), before);
}

}  // namespace
}  // namespace morivo::benefit
