#pragma once
// The rows of the benefit data: a row of the cumulative store (also the row
// of a read that has not been moved yet) and a row of the read history.
#include <string>
#include <vector>

#include "core/text/commatext.h"
#include "core/text/large_block.h"

namespace morivo::benefit {

// One benefit-management row; DataTotalA.csv holds one per line.
struct TCumulativeBenefitRecord {
  std::string serialNo;      // 0 整理番号 "000001" (in a read: the row number "1")
  std::string claimMonth;    // 1 請求月 YYYYMM; empty on hand-added rows
  std::string serviceMonth;  // 2 提供月 YYYYMM
  std::string personKey;     // 3 保険者番号 "-" 被保険者番号
  std::string serviceCode;   // 4 サービス種類コード
  std::string serviceName;   // 5 ServiceTypeName of the code
  std::string officeNo;      // 6 事業所番号
  std::string officeName;    // 7 事業所名, refreshed from the provider-office master
  std::string fileName;      // 8 読込ファイル名; "個別追加" on hand-added rows
  std::string careLevel;     // 9 介護度

  static constexpr std::size_t kFieldCount = 10;
  static TCumulativeBenefitRecord FromFields(const Fields& f);
  Fields ToFields() const;
  // The field by its column number 0..9 (the empty text for any other).
  const std::string& Column(std::size_t col) const;
  // True when every field but 整理番号 is empty or blank: the one line of
  // an empty store.
  bool IsBlank() const;
  friend bool operator==(const TCumulativeBenefitRecord&, const TCumulativeBenefitRecord&) = default;
};

// One file moved into the store; DataRead_HistoryA.csv holds one per line.
struct TReadHistoryRecord {
  std::string no;                 // 0 № "1", "2", ...
  std::string readDate;           // 1 読込日 "yyyy/mm/dd"
  std::string fileName;           // 2 ファイル名, the key that refuses a second read
  std::string claimMonth;         // 3 請求月
  std::string clientCount;        // 4 利用者数
  std::string dataCount;          // 5 データ数
  std::string firstServiceMonth;  // 6 提供月：自
  std::string lastServiceMonth;   // 7 提供月：至

  static constexpr std::size_t kFieldCount = 8;
  static TReadHistoryRecord FromFields(const Fields& f);
  Fields ToFields() const;
  bool IsBlank() const;
  friend bool operator==(const TReadHistoryRecord&, const TReadHistoryRecord&) = default;
};

using CumulativeRows = LargeVector<TCumulativeBenefitRecord>;
using HistoryRows = std::vector<TReadHistoryRecord>;

// Captions of the tables, as the screens show them.
Fields ReadRowCaptions();         // the rows of a read (SGridEx2)
Fields CumulativeCaptions();      // the cumulative store (SGridEx3)
Fields ReadHistoryCaptions();     // the read history (SGridEx1)

// Name of a service type from its code text: "011" and "11" are 訪問介護,
// an empty or non-numeric code counts as 0 and gives the empty text.
std::string ServiceTypeName(std::string_view code);

// The provisional name of an office the master lacks.
std::string ProvisionalOfficeName(std::string_view officeNo);

}  // namespace morivo::benefit
