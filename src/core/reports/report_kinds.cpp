#include "core/reports/report_kinds.h"

#include <algorithm>
#include <vector>

#include "core/store/masters.h"

namespace morivo::reports {
namespace {

// Room a printer keeps blank at the paper's edge (0.1 mm); no rule or
// caption of a list goes there.
constexpr int kUnprintableEdge = 50;
// Least room between a title and a text beside it (0.1 mm).
constexpr int kTitleGap = 50;

// A column of a list: its caption and where its grid column prints.
struct Column {
  std::string caption;
  int column;
  int x;
  int width = 0;  // 0: the width of its text
  Align align = Align::Left;
  bool grouped = false;
};

BandText Text(int x, int y, std::string text, int size, bool bold = false, int width = 0,
              Align align = Align::Left) {
  return {x, y, std::move(text), size, bold, width, align};
}

// "label", the office number in bold and the office name on one line.
void OfficeLine(Band& band, int x, int y, const std::string& label, const ReportValues& v,
                int nameWidth = 0) {
  band.texts.push_back(Text(x, y, label, 10));
  const int numberAt = x + TextWidth(label, 10);
  band.texts.push_back(Text(numberAt, y, v.officeNo, 10, true));
  band.texts.push_back(Text(numberAt + TextWidth(v.officeNo, 10) + 20, y, v.officeName, 10, false,
                            nameWidth));
}

// A text right-aligned to the band's right edge.
BandText RightText(const ReportLayout& l, int y, std::string text, int size) {
  return Text(0, y, std::move(text), size, false, l.PrintableWidth(), Align::Right);
}

// The lists of the benefit data and of the aggregation: a header of
// `headerLines` lines of 6 mm under a thick rule, one caption line under a
// thick rule, one 10-point line per row underlined thinly, footer notes of
// 8 points and the page number at the right.
ReportLayout PlainList(std::string title, int orientation, int top, int left, int right,
                       int headerLines, const std::vector<Column>& columns,
                       const std::vector<std::string>& notes, bool pageNumber) {
  ReportLayout l;
  l.title = title;
  l.orientation = orientation;
  l.marginTop = top;
  l.marginBottom = 100;
  l.marginLeft = left;
  l.marginRight = right;
  // The rules run under every caption: where the last caption passes the
  // right margin (the care level of the landscape lists), they run on to
  // its end, though never past what a printer can print; a caption that
  // would pass that too moves in.
  const int printerEdge = l.PageWidth() - l.marginLeft - kUnprintableEdge;
  int w = l.PrintableWidth();
  for (const Column& c : columns)
    w = std::max(w, std::min(printerEdge, c.x + TextWidth(c.caption, 10)));
  l.ruledWidth = w;
  l.pageHeader.height = 20 + headerLines * 60 + 20;
  l.pageHeader.texts.push_back(Text(0, 0, std::move(title), 13));
  l.pageHeader.rules.push_back({0, w, l.pageHeader.height - 10, 8, 0, "N"});
  l.columnHeader.height = 70;
  l.columnHeader.rules.push_back({0, w, 62, 8, 0, "N"});
  l.detail.height = 55;
  l.detail.rules.push_back({0, w, 52, 0, 0, "N+"});
  for (const Column& c : columns) {
    // A caption wider than its column starts at the column's left edge.
    const int captionWidth = TextWidth(c.caption, 10);
    const bool fits = c.width > 0 && captionWidth <= c.width;
    // A column whose caption moves in takes its values along.
    const int x = fits ? c.x : std::min(c.x, w - captionWidth);
    l.columnHeader.texts.push_back(fits ? Text(c.x, 12, c.caption, 10, false, c.width, c.align)
                                        : Text(x, 12, c.caption, 10));
    l.fields.push_back({c.column, x, 10, c.width, c.align, 10, c.grouped});
  }
  l.pageFooter.height = 20 + static_cast<int>(std::max<std::size_t>(1, notes.size())) * 40;
  int y = 20;
  for (const std::string& n : notes) {
    l.pageFooter.texts.push_back(Text(0, y, n, 8));
    y += 40;
  }
  if (pageNumber) {
    l.pageNumberRight = l.PrintableWidth();
    l.pageNumberY = 20;
  }
  return l;
}

// The masters' pattern: grey rules, a silver caption band, two lines per
// record with a dotted rule between them from the second column on.
struct MasterField {
  int column;  // -1: a caption only
  int line;    // 0 or 1
  int x;
  int width;
  std::string caption;
  int captionX;
};

ReportLayout MasterList(std::string title, const std::string& order, const ReportValues& v,
                        const std::vector<MasterField>& fields, int dottedFrom) {
  ReportLayout l;
  l.title = title;
  l.marginTop = 100;
  l.marginBottom = 100;
  l.marginLeft = 140;
  l.marginRight = 80;
  const int w = l.PrintableWidth();
  Band& h = l.pageHeader;
  h.height = 127;
  h.texts = {Text(5, 11, std::move(title), 13), Text(616, 11, order, 10),
             Text(1595, 5, v.date, 10), Text(5, 66, "居宅介護支援事業所：", 10),
             Text(392, 66, v.officeNo, 10, true), Text(616, 66, v.officeName, 10, false, 1254)};
  h.rules.push_back({0, w, 119, 0, 0, "N+"});
  l.columnHeader.height = 111;
  l.columnHeader.fill = "W";
  l.columnHeader.rules = {{dottedFrom, w, 50, 0, 2, "N+"}, {0, w, 103, 0, 0, "N+"}};
  l.detail.height = 106;
  l.detail.rules = {{dottedFrom, w, 50, 0, 2, "N+"}, {0, w, 98, 0, 0, "N+"}};
  for (const MasterField& f : fields) {
    if (!f.caption.empty())
      l.columnHeader.texts.push_back(Text(f.captionX, f.line == 0 ? 5 : 53, f.caption, 9));
    if (f.column >= 0) l.fields.push_back({f.column, f.x, f.line == 0 ? 3 : 53, f.width, Align::Left, 9, false});
  }
  l.pageFooter.height = 58;
  l.pageNumberRight = w;
  l.pageNumberY = 10;
  return l;
}

ReportLayout Corporations(const ReportValues& v) {
  return MasterList("サービス開設法人一覧", v.order, v,
                    {{0, 0, 5, 0, "法人№", 5},
                     {1, 0, 132, 839, "サービス開設法人", 127},
                     {3, 0, 987, 889, "住所", 987},
                     {2, 1, 132, 839, "代表者", 127},
                     {4, 1, 987, 0, "電話番号", 987}},
                    127);
}

ReportLayout ProviderOffices(const ReportValues& v) {
  return MasterList("サービス提供事業所一覧", v.order.empty() ? "登録順" : v.order, v,
                    {{0, 0, 5, 198, "事業所番号", 5},
                     {1, 0, 206, 765, "サービス提供事業所", 206},
                     {2, 0, 987, 889, "住所", 987},
                     {3, 1, 206, 765, "電話番号", 206},
                     {4, 1, 987, 0, "法人№", 987},
                     {5, 1, 1095, 775, "開設法人の名称", 1095}},
                    206);
}

// The header of the benefit-data lists: title, date at the right, the own
// office on the second line.
void DataHeader(ReportLayout& l, const ReportValues& v) {
  l.pageHeader.texts.push_back(RightText(l, 10, v.date, 10));
  OfficeLine(l.pageHeader, 0, 80, "居宅介護支援事業所：", v);
}

ReportLayout ReadHistory(const ReportValues& v) {
  // № holds five digits; the reading date stands 1.5 mm clear of them.
  ReportLayout l = PlainList("給付管理データの読込履歴", 0, 110, 200, 100, 2,
                             {{"№ ", 0, 5, 88, Align::Right},
                              {"読込日", 1, 108},
                              {"読込ファイル名", 2, 299, 609},
                              {"請求月", 3, 915},
                              {"利用者数", 4, 1069, 161, Align::Right, true},
                              {"データ数", 5, 1257, 138, Align::Right, true},
                              {"提供月：自", 6, 1410, 114, Align::Right},
                              {"提供月：至", 7, 1606}},
                             {"※１ 整理番号は、ＣＳＶファイルの読込日順です。"}, true);
  DataHeader(l, v);
  return l;
}

std::vector<Column> BenefitColumns(bool cumulative) {
  return {{"№ ", 0, 5, 114, Align::Right},
          {"請求月", 1, 130},
          {"提供月", 2, 254},
          {"保険者№+被保険者№", 3, 378},
          {"＊", 4, cumulative ? 770 : 767},
          {"サービスの種類", 5, 815, 302},
          {"事業所番号", 6, cumulative ? 1117 : 1124},
          {"事業所名", 7, cumulative ? 1315 : 1323, 700},
          {"読込ファイル名", 8, cumulative ? 2024 : 2029, 540},
          {"介護度", 9, cumulative ? 2593 : 2588}};
}

ReportLayout CurrentRead(const ReportValues& v) {
  ReportLayout l = PlainList("今回の読込・給付管理票データの明細", 1, 100, 150, 150, 4,
                             BenefitColumns(false),
                             {"※１ まだ、累積・給付管理票データに移動していないデータです。"}, true);
  DataHeader(l, v);
  // The summary of the file: captions, then the values of its first row.
  std::vector<std::string> captions = {"提出月", "利用者数", "　　　データ数"};
  for (int c = 3; c <= 8; ++c) captions.push_back(v.summary ? v.summary->Cells(c, 0) : "");
  for (int i = 0; i < 9; ++i) {
    const int x = i * 280;
    const Align a = i == 0 ? Align::Left : Align::Right;
    const int width = i == 0 ? 0 : 250;
    l.pageHeader.texts.push_back(Text(x, 150, captions[static_cast<std::size_t>(i)], 10, false, width, a));
    l.pageHeader.texts.push_back(
        Text(x, 210, v.summary ? v.summary->Cells(i, 1) : "", 10, false, width, a));
  }
  return l;
}

ReportLayout Cumulative(const ReportValues& v) {
  ReportLayout l = PlainList(
      "累積・給付管理票データの明細", 1, 100, 150, 150, 3, BenefitColumns(true),
      {"※１ 累積・給付管理票データにあるすべてのデータを表示しています。（要支援データも読込んで"
       "いますが、集中減算チェックシートを作成する場合は対象外です。)"},
      true);
  DataHeader(l, v);
  l.pageHeader.texts.push_back(Text(0, 150, "データ数：" + v.count, 10));
  l.pageHeader.texts.push_back(Text(600, 150, v.order, 10));
  return l;
}

ReportLayout DuplicateList(std::string title, std::vector<Column> columns, std::string note,
                           const ReportValues& v) {
  ReportLayout l = PlainList(std::move(title), 0, 110, 150, 50, 3, columns, {std::move(note)}, true);
  DataHeader(l, v);
  l.pageHeader.texts.push_back(Text(0, 150, "データ数：" + v.count, 10));
  return l;
}

ReportLayout Duplicates(const ReportValues& v) {
  return DuplicateList("重複している累積・給付管理票データの明細",
                       {{"№ ", 0, 5, 114, Align::Right},
                        {"整理№", 1, 127},
                        {"重複№", 2, 257},
                        {"提供月", 3, 386},
                        {"保険者№+被保険者№", 4, 529},
                        {"サービスの種類", 5, 923},
                        {"事業所番号", 6, 1175},
                        {"読込ファイル名", 7, 1384, 429},
                        {"介護度", 8, 1828}},
                       "※１ 提供月・利用者(保険者№+被保険者番号)・サービス種類・サービス提供事業所が"
                       "同じデータを表示しています。",
                       v);
}

ReportLayout SameMonthService(const ReportValues& v) {
  return DuplicateList("提供月・利用者・サービス種類が同じデータ",
                       {{"№ ", 0, 5, 114, Align::Right},
                        {"整理№", 1, 127},
                        {"提供月", 2, 257},
                        {"保険者№+被保険者№", 3, 394},
                        {"＊", 4, 788},
                        {"サービスの種類", 5, 833, 333},
                        {"事業所番号", 6, 1175},
                        {"読込ファイル名", 7, 1384, 429},
                        {"介護度", 8, 1828}},
                       "※１ 提供月・利用者(保険者№+被保険者番号)・サービス種類が同じデータを表示"
                       "しています。（サービス提供事業所は対象外）",
                       v);
}

ReportLayout ServiceDetail(const ReportValues& v) {
  ReportLayout l = PlainList(
      "介護サービス別明細", 1, 100, 150, 150, 3,
      {{"№ ", 0, 5, 111, Align::Right},
       {"提供月", 1, 146},
       {"保険者№+被保険者№", 2, 291},
       {"＊", 3, 688},
       {"サービスの種類", 4, 741, 347},
       {"法人№", 5, 1103},
       {"開設法人名", 6, 1236, 471},
       {"事業所番号", 7, 1722},
       {"サービス提供事業所名", 8, 1937, 656},
       {"介護度", 9, 2609}},
      {"※1 要介護、及び経過的要介護のみが対象（要支援は含まない。）　",
       "※2 この報告は提供日基準であるので、判定期間内にケアプランを作成したが介護報酬が未請求の"
       "ものについても、含めてチェックシートを作成する必要があります。"},
      true);
  DataHeader(l, v);
  l.pageHeader.texts.push_back(Text(0, 150, "サービス種類：" + ServiceHeading(v.serviceCode), 10));
  l.pageHeader.texts.push_back(Text(900, 150, "集計期間：" + v.period, 10));
  return l;
}

// The step-2 lists: the title with the period at the right, the office with
// the report date at the right.
ReportLayout Step2List(std::string title, const std::vector<Column>& columns,
                       const std::vector<std::string>& notes) {
  ReportLayout l = PlainList(std::move(title), 0, 110, 150, 50, 2, columns, notes, false);
  return l;
}

void Step2Header(ReportLayout& l, const ReportValues& v) {
  const std::string period = "集計期間：" + v.period;
  // A half-year period ("自：202303　至：202308 2023年度　前期（３～８月）")
  // is too long to stand beside the longer titles; it then takes a line of
  // its own under the title, at the right, and the header grows by it.
  int officeY = 80;
  if (TextWidth(l.title, 13) + kTitleGap + TextWidth(period, 10) <= l.PrintableWidth()) {
    l.pageHeader.texts.push_back(RightText(l, 10, period, 10));
  } else {
    l.pageHeader.texts.push_back(RightText(l, 70, period, 10));
    officeY = 140;
    l.pageHeader.height += officeY - 80;
    for (BandRule& r : l.pageHeader.rules) r.y += officeY - 80;
  }
  OfficeLine(l.pageHeader, 0, officeY, "事業所：", v, 1100);
  l.pageHeader.texts.push_back(RightText(l, officeY, v.date, 10));
}

ReportLayout Shares(const ReportValues& v) {
  ReportLayout l = Step2List("サービス提供事業者（開設法人単位）別紹介率",
                             {{"№ ", 0, 5, 114, Align::Right},
                              {"＊", 1, 159},
                              {"サービス種類", 2, 217, 323},
                              {"法人№", 3, 556},
                              {"サービス提供事業所（開設法人）", 4, 696, 847},
                              {"紹介数", 5, 1580, 132, Align::Right},
                              {"構成比％", 6, 1728, 153, Align::Right}},
                             {});
  Step2Header(l, v);
  Band& f = l.pageFooter;
  f.height = 150;
  f.rules.push_back({0, l.PrintableWidth(), 5, 0, 0, "N"});
  f.texts = {Text(0, 20, "※１ 構成比は、サービス利用者に対する計画数の割合であるから、構成比合計が"
                         "１００％を超える場合がある。", 8),
             Text(0, 60, "分母：ケアプラン数（利用者延数） ＜訪問介護＞ " + v.denominators[0] +
                             "  ＜通所介護＞ " + v.denominators[1] + "  ＜福祉用具貸与＞ " +
                             v.denominators[2], 8),
             Text(0, 100, "※３ 要介護、及び経過的要介護のみが対象", 8)};
  return l;
}

ReportLayout MonthlyTotals(const ReportValues& v, bool all) {
  ReportLayout l = Step2List(
      all ? "月別ケアプラン・紹介総数(全介護サービス)" : "月別ケアプラン・紹介総数",
      {{"№ ", 0, 5, 114, Align::Right},
       {"提供月", 1, 159, 600},
       {all ? "ケアプラン数（利用者数）" : "ケアプラン数（利用者数）：分母", 2, 762, 188,
        Align::Right},
       {all ? "紹介数（計画数）" : "紹介数（計画数）：分子", 3, 1389, 188, Align::Right}},
      {"※要介護、及び経過的要介護のみが対象"});
  Step2Header(l, v);
  return l;
}

ReportLayout TopMonthly(const ReportValues& v) {
  ReportLayout l = Step2List("紹介率トップ事業所（開設法人単位）への月別紹介数",
                             {{"№ ", 0, 5, 114, Align::Right},
                              {"提供月", 1, 159},
                              {"法人№", 2, 315, 122},
                              {"サービス提供事業所（開設法人）", 3, 445, 1048},
                              {"紹介数（計画数）", 4, 1508, 209, Align::Right}},
                             {"※要介護、及び経過的要介護のみが対象"});
  Step2Header(l, v);
  return l;
}

ReportLayout Unregistered(const ReportValues& v) {
  ReportLayout l = PlainList("開設法人が登録されていないサービス提供事業所リスト", 1, 100, 150, 150,
                             2,
                             {{"番号", 0, 0, 100, Align::Right},
                              {"事業所番号", 1, 130},
                              {"※", 2, 340},
                              {"サービスの種類", 3, 400, 450},
                              {"事業所名", -1, 870},
                              {"住所", -1, 1400},
                              {"電話番号", -1, 1950},
                              {"開設法人", -1, 2200},
                              {"照合", -1, 2540}},
                             {}, true);
  OfficeLine(l.pageHeader, 0, 80, "居宅介護支援事業所：", v, 1100);
  l.pageHeader.texts.push_back(RightText(l, 10, "事業所番号順", 10));
  l.pageHeader.texts.push_back(RightText(l, 80, v.date, 10));
  for (BandRule& r : l.pageHeader.rules) r.colour = "N+";
  // Silver captions and taller rows: the empty columns are filled in by hand.
  l.columnHeader.fill = "W";
  l.detail.height = 80;
  for (BandRule& r : l.detail.rules) r.y = 77;
  for (DetailField& f : l.fields) f.y = 22;
  std::erase_if(l.fields, [](const DetailField& f) { return f.column < 0; });
  return l;
}

}  // namespace

ReportValues OwnOfficeValues(const Date& date) {
  ReportValues v;
  v.date = FormatShortDate(date);
  bool exists = false;
  const store::TOwnOfficeRecord own = store::ReadOwnOffice(&exists);
  if (exists) {
    v.officeNo = own.officeNo;
    v.officeName = own.officeName;
  }
  return v;
}

std::string ListCountText(const grid::GridTable& list) {
  if (list.RowCount() == 2 && list.Cells(1, 1).empty()) return "0";
  return std::to_string(std::max(0, list.RowCount() - 1));
}

std::string ServiceHeading(const std::string& code) {
  if (code == "11") return "11.訪問介護";
  if (code == "15") return "15.通所介護";
  if (code == "17") return "17.福祉用具貸与";
  if (code == "99") return "99.その他のサービス";
  return {};
}

ReportLayout MakeLayout(ReportKind kind, const ReportValues& v) {
  switch (kind) {
    case ReportKind::Corporations: return Corporations(v);
    case ReportKind::ProviderOffices: return ProviderOffices(v);
    case ReportKind::ReadHistory: return ReadHistory(v);
    case ReportKind::CurrentRead: return CurrentRead(v);
    case ReportKind::Cumulative: return Cumulative(v);
    case ReportKind::Duplicates: return Duplicates(v);
    case ReportKind::SameMonthService: return SameMonthService(v);
    case ReportKind::ServiceDetail: return ServiceDetail(v);
    case ReportKind::Shares: return Shares(v);
    case ReportKind::MonthlyTotals: return MonthlyTotals(v, false);
    case ReportKind::TopMonthly: return TopMonthly(v);
    case ReportKind::MonthlyTotalsAll: return MonthlyTotals(v, true);
    case ReportKind::Unregistered: return Unregistered(v);
  }
  return {};
}

store::IoResult PrintReport(ReportKind kind, const ReportValues& values, const grid::GridTable& rows,
                            const std::function<void()>& laidOut) {
  return RunReport(MakeLayout(kind, values), rows, laidOut);
}

}  // namespace morivo::reports
