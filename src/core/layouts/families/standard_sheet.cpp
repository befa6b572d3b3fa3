/*
 * Draws and fills a check sheet made of an own-office box and a judgement table with three service
 * blocks. PrintStandardSheet opens the page, has DrawStandardSheet lay down the form from a
 * StandardSheetDesign, then has FillStandardSheet place the data from a StandardSheetFill. The two
 * descriptions are separate, so their lowerDy and judgementDy have to agree or the values leave
 * their cells. Positions in the judgement table are built from a block's top plus an offset within
 * the block, which lets one set of records and fields serve all three services.
 */
#include "core/layouts/families/standard_sheet.h"

#include <array>
#include <vector>

#include "core/layouts/records.h"
#include "core/text/strutil.h"

namespace morivo::layouts {

// Fields refer to these steps through .fit instead of giving a face and size. Each is shared: the
// own corporation and own office use the same name and address steps, and the top corporation's
// name and address use one set, so a change reaches both.
const sheet::FitSteps kOwnNameFit = {{67, 10, 0, 0}, {81, 8, 1, 0}, {0, 7, 2, 96}};
const sheet::FitSteps kOwnAddressFit = {{55, 10, 0, 0}, {65, 8, 2, 0}, {0, 8, 2, 64}};
const sheet::FitSteps kTopCorpFit = {{59, 10, 0, 0}, {71, 8, 1, 0}, {0, 7, 2, 86}};
const sheet::FitSteps kOfficeLineFit = {{47, 10, 0, 0}, {63, 8, 1, 0}, {0, 7, 2, 74}};

// A list and not a step, because the gaps are uneven: 97, then 100 and 94 around 1097, then 97
// again. From 1191 on the positions equal those of the month figures and their total at 1773.
const std::array<int, 10> kOfficeBoxesFrom900 = {900, 997, 1097, 1191, 1288, 1385, 1482, 1579, 1676, 1773};

namespace {

// The frames cover every other row, so each supplies the rules above and below its row and the
// rows between need none. The seven rows begin at 300, 355, 410, 520, 575, 630 and 685.
constexpr sheet::StaticRecord kOwnOfficeBoxFrom875Records[] = {
    W(200, 300, 1850, 740, 2),
    F(200, 355, 1850, 410, 2),
    F(200, 520, 1850, 575, 2),
    F(200, 630, 1850, 685, 2),
    L(875, 300, 875, 740, 2),
};

constexpr sheet::StaticRecord kGenericTitleRecords[] = {
    T(300, 100, "居宅介護支援における特定事業所集中減算チェックシート（ 提出用 兼 保存用 ）", Face::P, 13),
};
constexpr sheet::StaticRecord kGenericCorpCaptionRecords[] = {
    T(250, 310, "法人名", Face::G, 9),
    T(250, 365, "法人住所・電話番号", Face::G, 9),
    T(250, 430, "代表者の職種・氏名", Face::G, 9),
    T(250, 470, "法人代表者印", Face::G, 9),
};

// The captions of the office rows every form of the design has; the address
// and manager rows move down when a form adds rows above them.
constexpr sheet::StaticRecord kOfficeCaptions[] = {
    T(250, 530, "事業所番号", Face::P, 9),
    T(250, 585, "事業所名", Face::P, 9),
};
constexpr sheet::StaticRecord kOfficeLowerCaptions[] = {
    T(250, 640, "事業所住所・電話番号", Face::G, 9),
    T(250, 695, "事業所管理者名", Face::G, 9),
};

// The judgement table from its period header at 780.
constexpr sheet::StaticRecord kJudgementFrame[] = {
    F(200, 780, 1850, 2430, 2),
    F(200, 880, 1850, 930, 2),
    L(300, 930, 300, 2430, 2),
    L(1070, 780, 1070, 880, 2),
    L(1070, 830, 1750, 830, 2),
};

// The left rule of the period header's total cell, and the heavy frame of
// the ① total cell and of the first block's ②③ total and letter cells, in
// the order the generic sheet draws them (the rule after the month rules)...
constexpr sheet::StaticRecord kFirstTotals[] = {
    L(1750, 780, 1750, 880, 2),
    L(1750, 880, 1850, 880, 4),
    L(1750, 930, 1900, 930, 4),
    L(1750, 980, 1900, 980, 4),
    L(1750, 1030, 1900, 1030, 4),
    L(1750, 880, 1750, 1030, 4),
    L(1850, 880, 1850, 930, 4),
    L(1900, 930, 1900, 1030, 4),
};
// ... and in the order of the Tokyo design (the rule before them).
constexpr sheet::StaticRecord kFirstTotalsTokyoOrder[] = {
    L(1750, 880, 1850, 880, 4),
    L(1850, 880, 1850, 930, 4),
    L(1750, 930, 1900, 930, 4),
    L(1750, 980, 1900, 980, 4),
    L(1750, 1030, 1900, 1030, 4),
    L(1900, 930, 1900, 1030, 4),
    L(1750, 880, 1750, 1030, 4),
};

// Both tops are meant before judgementDy is added. The period header takes 100 and the ① row 50,
// which gives the first block's 930; three blocks of 500 then end at 2430, the foot of
// kJudgementFrame.
constexpr int kHeadTop = 780;
constexpr int kBlockTop = 930;  // the 訪問介護 block

// The variable items of the generic sheet. Block fields are relative to the
// block's top.
constexpr sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1570, .y = 160, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "addressee", .x = 300, .y = 200, .face = Face::G, .size = 12, .format = "prefecture 知事 殿"},
    {.name = "corpName", .x = 650, .y = 310, .fit = &kOwnNameFit},
    {.name = "corpAddress", .x = 650, .y = 370, .fit = &kOwnAddressFit},
    {.name = "corpTel", .x = 1600, .y = 370, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "representative", .x = 650, .y = 450, .face = Face::G, .size = 9, .format = "title　name"},
    {.name = "officeNo", .x = 660, .y = 530, .face = Face::G, .size = 10, .format = "a full-width digit a box, 100 apart"},
    {.name = "officeName", .x = 650, .y = 585, .fit = &kOwnNameFit},
    {.name = "officeAddress", .x = 650, .y = 645, .fit = &kOwnAddressFit},
    {.name = "officeTel", .x = 1600, .y = 645, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "manager", .x = 650, .y = 695, .face = Face::G, .size = 9},
    {.name = "topName", .x = 800, .y = 110, .fit = &kTopCorpFit},
    {.name = "topAddress", .x = 800, .y = 160, .fit = &kTopCorpFit},
    {.name = "topRep", .x = 800, .y = 210, .face = Face::P, .size = 10},
    {.name = "office1", .x = 800, .y = 260, .fit = &kOfficeLineFit, .format = "name(number)"},
    {.name = "office2", .x = 800, .y = 310, .fit = &kOfficeLineFit, .format = "name(number)"},
};

// The judgement table's items, where every form of the design prints them
// (relative to the judgement table's own offset; block items to the block's
// top). A form's own table may place any of them elsewhere.
constexpr sheet::Field kJudgementFields[] = {
    {.name = "fiscalYear", .x = 400, .y = 800, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 620, .y = 800, .face = Face::P, .size = 10, .format = "（ 前期 ）; the other half struck"},
    {.name = "allPlans", .x = 1191, .y = 890, .face = Face::G, .size = 10, .format = "six months 97 apart, total at 1773"},
    {.name = "plans", .x = 1191, .y = 10, .face = Face::G, .size = 10, .format = "six months 97 apart, total at 1773"},
    {.name = "top", .x = 1191, .y = 60, .face = Face::G, .size = 10, .format = "six months 97 apart, total at 1773"},
    {.name = "ratio", .x = 1750, .y = 360, .face = Face::P, .size = 10, .format = "share in the form's ratio format"},
};

// Counts services from 1 while s starts at 0: Tag("topName", 2) gives "topName.3".
std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }

// Lets the filling code ask about entries a form may leave out before it looks them up with
// FindField.
bool HasField(sheet::FieldTable fields, std::string_view name) {
  for (const sheet::Field& f : fields)
    if (name == f.name) return true;
  return false;
}

}  // namespace

const sheet::FieldTable kStandardSheetFields = kFields;
// The spans own nothing; they stay valid because the arrays behind them live as long as the
// program.
const std::span<const sheet::StaticRecord> kGenericTitle = kGenericTitleRecords;
const std::span<const sheet::StaticRecord> kGenericCorpCaptions = kGenericCorpCaptionRecords;
const std::span<const sheet::StaticRecord> kOwnOfficeBoxFrom875 = kOwnOfficeBoxFrom875Records;

// headTop has to include the form's judgementDy already. The two month rows are 50 high each, and
// the ① caption at + 110 falls in the row right below the header.
void DrawStandardHeadCaptions(sheet::SheetPage& page, int headTop) {
  const int y = headTop;
  page.Text(210, y + 20, "判定期間", Face::P, 9);
  page.Text(1780, y + 40, "計", Face::P, 9);
  page.Text(1085, y + 15, "前期", Face::G, 9);
  page.MonthCaptions(1185, 97, y + 15, true);
  page.Text(1085, y + 65, "後期", Face::G, 9);
  page.MonthCaptions(1185, 97, y + 65, false);
  page.Text(210, y + 110, "①居宅サービス計画の総数", Face::P, 9);
}

// t is the block's top on the page, offset included. monthCells is false for the first block,
// whose month rules and heavy total cells DrawStandardJudgement draws together with the header's.
void DrawStandardBlockFrame(sheet::SheetPage& page, int t, bool monthCells, const StandardBlockStyle& style) {
  if (monthCells) {
    // The six rules run from 1168 to 1168 + 5 * 97 = 1653; one step further, at 1750, the heavy
    // frame of the total and letter cells begins and takes the place of a seventh.
    page.VerticalRun(1168, 97, 6, t, t + 100);
    for (int y : {t, t + 50, t + 100}) page.Line(1750, y, 1900, y, 4);
    page.Line(1750, t, 1750, t + 100, 4);
    page.Line(1900, t, 1900, t + 100, 4);
  }
  // Offsets from the block's top, shifted by t when drawn. As in the office box, a frame round
  // every other row rules its neighbours too. In a third block at 1930 the ④ row lies from 2280 to
  // 2330.
  static constexpr sheet::StaticRecord kRows[] = {
      F(300, 50, 1850, 100, 2),   // ③
      F(300, 150, 1850, 200, 1),  // thin rules of 住所 .. 事業所名１
      F(300, 250, 1850, 300, 1),
      F(300, 350, 1850, 400, 2),  // ④
  };
  page.Draw(kRows, 0, t);
  page.Line(style.labelRuleX, t + 100, style.labelRuleX, t + 350, 2);  // caption | value
  static constexpr sheet::StaticRecord kBottomAndRatio[] = {
      L(200, 500, 1850, 500, 2),  // the block's bottom
      // heavy ratio and ⑤ number cells
      L(1750, 350, 1850, 350, 4),
      L(1750, 400, 1850, 400, 4),
      L(1750, 500, 1850, 500, 4),
      L(1750, 350, 1750, 500, 4),
      L(1850, 350, 1850, 500, 4),
  };
  // Drawn after the rows, so that the heavy lines of the ratio cell lie over the thinner ones of
  // the ④ row on the same coordinates.
  page.Draw(kBottomAndRatio, 0, t);
  if (style.numberCellSplit) page.Line(1750, t + 450, 1850, t + 450, 2);  // "番号" over the entry
}

// s indexes the caption arrays unchecked and has to be 0, 1 or 2. The letters beside ② and ③ and
// those in the ratio caption belong together: for s = 1 they are Ｃ and Ｄ, and the caption reads
// Ｄ÷Ｃ.
void DrawStandardBlockCaptions(sheet::SheetPage& page, int t, std::size_t s, const StandardBlockStyle& style) {
  static const char* const kPlans[3] = {"②訪問介護を位置付けた居宅サービス計画数",
                                        "②通所介護を位置付けた居宅サービス計画数",
                                        "②福祉用具貸与を位置付けた居宅サービス計画数"};
  static const char* const kLetterA[3] = {"Ａ", "Ｃ", "Ｅ"};
  static const char* const kLetterB[3] = {"Ｂ", "Ｄ", "Ｆ"};
  static const char* const kRatio[3] = {"④割合 （Ｂ÷Ａ×１００）", "④割合 （Ｄ÷Ｃ×１００）",
                                        "④割合 （Ｆ÷Ｅ×１００）"};
  page.Text(310, t + 10, kPlans[s], Face::P, 9);
  page.Text(310, t + 60, "③紹介率最高法人を位置付けた居宅サービス計画数", Face::P, 9);
  page.Text(1860, t + 10, kLetterA[s], Face::P, 9);
  page.Text(1860, t + 60, kLetterB[s], Face::P, 9);
  page.Text(310, t + 110, "紹介率最高法人の名称", Face::P, 9);
  page.Text(style.labelX, t + 160, "住所", Face::P, 9);
  page.Text(style.labelX, t + 210, "代表者名", Face::P, 9);
  page.Text(style.labelX, t + 260, style.office1, Face::P, 9);
  page.Text(style.labelX, t + 310, style.office2, Face::P, 9);
  page.Text(310, t + 360, kRatio[s], Face::P, 9);
  page.Text(1630, t + 360, "単位：％", Face::P, 9);
  page.Text(310, t + 410, style.reason, Face::P, 9);
  if (style.reasonNote) page.Text(800, t + 410, style.reasonNote, Face::P, 7);
  if (style.numberCaption) page.Text(1770, t + 410, "番号", Face::P, 8);
  // Four characters 100 apart from t + 90 end with one at t + 390, inside the block of 500. The
  // six of the third name would reach t + 590 that way, so the style gives them a start and step
  // of their own.
  if (s < 2)
    page.VerticalText(230, t + 90, 100, s == 0 ? "訪問介護" : "通所介護", Face::P, 10);
  else
    page.VerticalText(230, t + style.longNameDy, style.longNameStep, "福祉用具貸与", Face::P, 10);
}

// Only the address and manager captions move by lowerDy. The box, its extra records and the rules
// of the office number are drawn where the form puts them, so a form with added rows has to bring
// a box that already has room for them.
void DrawStandardHead(sheet::SheetPage& page, const StandardSheetDesign& form) {
  page.Draw(form.footer);
  page.Draw(form.head);
  page.Draw(form.headExtra);
  page.Draw(form.ownOfficeBox);
  page.VerticalRun(form.officeRules.x0, form.officeRules.step, form.officeRules.count, 520, 575);
  page.Draw(form.corpCaptions);
  page.Draw(kOfficeCaptions);
  page.Draw(form.ownOfficeExtra);
  page.Draw(kOfficeLowerCaptions, 0, form.lowerDy);
}

// Draws the judgement table shifted down by judgementDy, with its records in the order the form
// asks for. The order changes the sequence of output, while the shared frames and captions keep
// their positions.
void DrawStandardJudgement(sheet::SheetPage& page, const StandardSheetDesign& form) {
  const int dy = form.judgementDy;
  page.Draw(kJudgementFrame, 0, dy);
  const bool tokyoOrder = form.order == JudgementOrder::TokyoBlockByBlock;
  // The same rule as the first entry of kFirstTotals. The Tokyo list leaves it out because here it
  // has to come before the month rules.
  if (tokyoOrder) page.Line(1750, kHeadTop + dy, 1750, kHeadTop + 100 + dy, 2);
  // Runs from the header through the ① row to the foot of the first block's ③ row, 780 to 1030
  // before the shift. That is why the first block is drawn without month cells of its own.
  page.VerticalRun(1168, 97, 6, kHeadTop + dy, kBlockTop + 100 + dy);
  if (tokyoOrder)
    page.Draw(kFirstTotalsTokyoOrder, 0, dy);
  else
    page.Draw(kFirstTotals, 0, dy);
  // The blocks are drawn 500 apart whatever the fill says, so a StandardSheetFill used with this
  // drawing needs a blockPitch of 500 for its values to meet the frames.
  auto top = [&](std::size_t s) { return kBlockTop + dy + 500 * static_cast<int>(s); };
  if (form.order == JudgementOrder::FramesFirst) {
    for (std::size_t s = 0; s < 3; ++s) DrawStandardBlockFrame(page, top(s), s > 0, form.block);
    // Gets no shift by dy, here and in the other branch, so a form has to give these records their
    // final page coordinates. The same holds for the notes.
    page.Draw(form.judgementExtra);
    DrawStandardHeadCaptions(page, kHeadTop + dy);
    for (std::size_t s = 0; s < 3; ++s) DrawStandardBlockCaptions(page, top(s), s, form.block);
  } else {
    // Each block's frame, then its captions (the head's before the first).
    DrawStandardBlockFrame(page, top(0), false, form.block);
    page.Draw(form.judgementExtra);
    DrawStandardHeadCaptions(page, kHeadTop + dy);
    DrawStandardBlockCaptions(page, top(0), 0, form.block);
    for (std::size_t s = 1; s < 3; ++s) {
      DrawStandardBlockFrame(page, top(s), true, form.block);
      DrawStandardBlockCaptions(page, top(s), s, form.block);
    }
  }
  page.Draw(form.notes);
}

void DrawStandardSheet(sheet::SheetPage& page, const StandardSheetDesign& form) {
  DrawStandardHead(page, form);
  DrawStandardJudgement(page, form);
}

// Places every value by field name, adding lowerDy to the office's address, telephone and manager
// and judgementDy to the judgement table. The form's table must hold the head, office and
// corporation fields, since only the six judgement items are supplied here.
void FillStandardSheet(sheet::SheetPage& page, const sheet::SheetData& d, const StandardSheetFill& form) {
  // The form's own items, then the design's judgement items it does not place.
  std::vector<sheet::Field> all(form.fields.begin(), form.fields.end());
  // The test runs against the form's own table, so an entry there wins over the default of the
  // same name and no name is added a second time.
  for (const sheet::Field& j : kJudgementFields)
    if (!HasField(form.fields, j.name)) all.push_back(j);
  // Taken only after the last push_back, which may move the vector's entries; all must not grow
  // from here on.
  const sheet::FieldTable f = all;
  const int lower = form.lowerDy, dy = form.judgementDy;
  auto at = [&](std::string_view name) -> const sheet::Field& { return sheet::FindField(f, name); };
  // A block's own entry ("office1.3") where the form has one, else the
  // entry every block shares.
  auto blockField = [&](const char* name, std::size_t s) {
    const std::string own = Tag(name, s);
    return HasField(f, own) ? own : std::string(name);
  };

  // Head and own office.
  const int dateDx = form.reportDateX ? form.reportDateX - at("reportDate").x : 0;
  page.Put(f, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""), dateDx);
  if (form.addressee) page.Put(f, "addressee", sheet::PrefectureName(d.PrefCode) + "知事 殿");
  page.Put(f, "corpName", d.OwnCorpName);
  page.Put(f, "corpAddress", d.OwnCorpAddress);
  page.Put(f, "corpTel", sheet::TelephoneText(d.OwnCorpTel));
  page.Put(f, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  // Printed only where the form's table has such an entry; the generic fields have none.
  if (HasField(f, "seal")) page.Put(f, "seal", "印");
  // An empty list means boxes at an even step of 100 from the field's x; otherwise the list gives
  // each box its position.
  if (form.officeBoxX.empty())
    page.PutOfficeNumber(f, "officeNo", d.OwnOfficeNo, 100);
  else
    page.PutOfficeNumber(f, "officeNo", d.OwnOfficeNo, form.officeBoxX);
  page.Put(f, "officeName", d.OwnOfficeName);
  page.Put(f, "officeAddress", d.OwnOfficeAddress, 0, lower);
  page.Put(f, "officeTel", sheet::TelephoneText(d.OwnOfficeTel), 0, lower);
  page.Put(f, "manager", d.OwnManagerName, 0, lower);
  page.Put(f, "fiscalYear", d.FiscalYearText, 0, dy);
  // The strike heights are given unshifted, 800 and 860, and dy goes in as the last argument. From
  // 1090 to 1740 the line stays between the header's rules at 1070 and 1750.
  page.PutPeriodMarks(f, "halfYear", d.JudgePeriodKind,
                      {.x1 = 1090, .x2 = 1740, .firstHalfY = kHeadTop + 20, .secondHalfY = kHeadTop + 80,
                       .width = form.strikeWidth},
                      dy);

  // Counts and shares.
  constexpr int kSlotStep = 97, kTotalX = 1773;
  // Takes only x and y from the field. The months step by 97 from x, 1191 to 1676 by default, but
  // the total stays at 1773 even if a form moves x. top is dy for ①, whose y is a page position,
  // and the block's top for ② and ③.
  auto monthRow = [&](const char* name, const std::string& tag, const sheet::MonthRow& row, int top) {
    const sheet::Field& m = at(name);
    sheet::SheetPage::FieldScope scope(page, tag);
    page.MonthRowTexts(row, m.x, kSlotStep, kTotalX, m.y + top);
  };
  // With a pitch of 500 and no shift the third block starts at 930 + 1000 = 1930, and its ②
  // figures stand at 1940.
  auto blockTop = [&](std::size_t s) { return kBlockTop + dy + form.blockPitch * static_cast<int>(s); };
  monthRow("allPlans", "allPlans", sheet::AllPlansRow(d), dy);
  for (std::size_t s = 0; s < 3; ++s) {
    const int t = blockTop(s);
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    monthRow("plans", Tag("plans", s), c.plans, t);
    monthRow("top", Tag("top", s), c.top, t);
    // Hands over both totals, ③ first and ② second, instead of a quotient, so rounding and a
    // service without plans are left to RatioText.
    page.Put(f, "ratio", sheet::RatioText(c.top.total, c.plans.total, form.ratio), 0, t, Tag("ratio", s));
  }

  // The top corporation of each service and two of its offices.
  for (std::size_t s = 0; s < 3; ++s) {
    const int t = blockTop(s);
    const grid::GridTable& th = d.TH[s];
    // Grid row 1 supplies the corporation. The tag carries the service number even when the
    // position comes from the entry shared by all blocks, so the three values stay apart by name.
    page.Put(f, blockField("topName", s), th.Cells(sheet::kThName, 1), 0, t, Tag("topName", s));
    page.Put(f, blockField("topAddress", s), th.Cells(sheet::kThAddress, 1), 0, t, Tag("topAddress", s));
    page.Put(f, blockField("topRep", s), th.Cells(sheet::kThRep, 1), 0, t, Tag("topRep", s));
    // Offices are picked for the corporation in row 1, the same row the name, address and
    // representative came from, so all lines of a block belong together.
    const auto offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
    for (std::size_t place = 0; place < 2; ++place) {
      const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, place);
      // A place without an office to print is left blank; the loop still goes on to the second
      // place.
      if (!p.print) continue;
      const std::string name = blockField(place == 0 ? "office1" : "office2", s);
      const std::string tag = Tag(place == 0 ? "office1" : "office2", s);
      // Without officeNameOnly the line is fitted from the office record, and o.fit is
      // dereferenced, so the form's office fields must then have fit steps. With it, the bare name
      // goes through Put like other text.
      if (form.officeNameOnly) {
        page.Put(f, name, p.office.name, 0, t, tag);
      } else {
        const sheet::Field& o = at(name);
        sheet::SheetPage::FieldScope scope(page, tag);
        page.FittedOfficeLine(o.x, o.y + t, p.office, *o.fit);
      }
    }
  }
}

// Design and fill have to describe the same form. The static part goes out first and the values
// follow on the same page object.
void PrintStandardSheet(const StandardSheetDesign& design, const StandardSheetFill& fill, const sheet::SheetData& d,
                        sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawStandardSheet(page, design);
  FillStandardSheet(page, d, fill);
}

}  // namespace morivo::layouts
