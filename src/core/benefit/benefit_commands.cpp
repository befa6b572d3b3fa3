#include "core/benefit/benefit_commands.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string_view>
#include <unordered_set>

#include "core/benefit/cumulative_order.h"
#include "core/store/file_set.h"
#include "core/store/masters.h"
#include "core/text/strutil.h"

namespace morivo::benefit {
namespace fs = std::filesystem;
namespace {

std::string Dashes(int n) { return std::string(static_cast<std::size_t>(n), '-'); }

struct Registration {
  bool ran = false;      // some row had no office name
  OfficeRows offices;    // the master afterwards
};

// rows in the order they stand when the registration starts. Walking them
// sorted (stably) by office number, the first row of each number decides:
// without a name, its number is registered once.
Registration PlanRegistration(const std::vector<const TCumulativeBenefitRecord*>& rows,
                              const OfficeRows& offices, bool fillBlankMaster) {
  Registration reg;
  reg.offices = offices;
  std::map<std::string, bool, OrderTextLess> firstUnnamed;  // number -> its first row has no name
  // Only the first row of each number as it is spelt can be the first of
  // its number in the order's sense, so the ordered map sees each spelling
  // once, in row order.
  std::unordered_set<std::string_view> seen;
  for (const TCumulativeBenefitRecord* r : rows) {
    bool unnamed = TrimBlanks(r->officeName).empty();
    reg.ran = reg.ran || unnamed;
    if (seen.insert(r->officeNo).second) firstUnnamed.try_emplace(r->officeNo, unnamed);
  }
  if (!reg.ran) return reg;
  for (const auto& [number, unnamed] : firstUnnamed) {
    if (!unnamed || number.empty()) continue;
    store::TProviderOfficeRecord office;
    office.officeNo = number;
    office.officeName = ProvisionalOfficeName(number);
    if (fillBlankMaster && reg.offices.size() == 1 && reg.offices[0].officeNo.empty())
      reg.offices[0] = office;
    else
      reg.offices.push_back(office);
  }
  return reg;
}

std::string ProvisionalMessageOfMove() {
  return "サービス提供事業所情報がないデータが読み込まれました。\r" + Dashes(51) +
         "\rとりあえず、サービス提供事業所マスタに、事業所番号のみを\r"
         "登録しておきました。\r"
         "集中減算チェックシートを作成する前に、必ず\r"
         "サービス提供事業所、及び開設法人情報を登録してください。";
}

std::string ProvisionalMessageOfAddition() {
  return "サービス提供事業所情報がないデータが読み込まれました。\r" + Dashes(51) +
         "\r事業所番号のみを暫定登録しました。\r"
         "\r"
         "集中減算チェックシートを作成する前に、\r"
         "サービス提供事業所、及び開設法人情報を登録してください。";
}

std::string MoveFinishedMessage() {
  return "累積・給付管理票データに移動しました。\r"
         "同時に、給付管理票データの読込履歴を更新しました。\r" +
         Dashes(51) +
         "\rサービス事業所情報がないデータがある場合は、\r"
         "サービス提供事業所マスタに、事業所番号のみを登録しておきます。\r"
         "特定事業所集中減算チェックシートを作成する前に、必ず\r"
         "サービス提供事業所、及び開設法人情報を登録してください。";
}

TStepResult Fail(std::string message) {
  TStepResult r;
  r.message = std::move(message);
  return r;
}

// A refused write's message with what it stopped, said once: a refusal of
// the guard's already names it.
std::string Stopped(const std::string& message, const std::string& stopped) {
  return message.find(stopped) != std::string::npos ? message : message + "\r" + stopped;
}

store::PendingFile Pending(const char* name, std::string bytes) {
  return {store::DataPath(name), std::move(bytes)};
}

}  // namespace

bool CloseNeedsQuestion(const TBenefitData& data) {
  return !data.read.rows.empty() && !data.read.rows.front().serviceMonth.empty();
}

void ReadFileClear(TBenefitData& data) {
  data.read = TCurrentRead{};
  data.ReadLoadedFlag = "0";
}

TStepResult ReadStep(TBenefitData& data, const fs::path& path, const ConfirmFn& confirmOtherOffice) {
  TReadResult r = ReadBenefitFile(path, data.stores.history, data.stores.offices);
  if (!r.ok) return Fail(std::move(r.message));
  if (confirmOtherOffice) {
    const store::LoadedStore own = store::LoadLastLineRecord(store::DataPath(store::kOwnOfficeFile));
    // An own office that cannot be looked at cannot be told apart from
    // another.
    if (!own.problem.empty())
      return Fail(own.problem + "\r登録されている事業所を確かめられないため、読込を中止します。");
    const store::TOwnOfficeRecord office =
        store::TOwnOfficeRecord::FromFields(own.records.empty() ? Fields{} : own.records.front());
    const std::vector<std::string> others = OtherOffices(r.fileOffices, office.officeNo);
    if (!others.empty() && !confirmOtherOffice(OtherOfficeQuestion(r.read.fileName, office, others))) return {};
  }
  TStepResult res;
  res.ok = true;
  res.message = std::move(r.message);
  data.read = std::move(r.read);
  data.ReadLoadedFlag = "1";
  return res;
}

TStepResult MoveStep(TBenefitData& data, const Date& today) {
  if (data.ReadLoadedFlag != "1") return {};
  TBenefitStores& st = data.stores;
  if (!st.loadError.empty()) return Fail(st.loadError);
  const TCurrentRead& read = data.read;

  // The history row of the file.
  HistoryRows history = st.history;
  TReadHistoryRecord& h = history.emplace_back();
  h.no = std::to_string(history.size());
  h.readDate = FormatShortDate(today);
  h.fileName = read.fileName;
  const Fields summary = read.summary.DataRow();
  h.claimMonth = summary[0];
  h.clientCount = summary[1];
  h.dataCount = summary[2];
  for (const TCumulativeBenefitRecord& r : read.rows) {
    if (h.firstServiceMonth.empty() || r.serviceMonth < h.firstServiceMonth)
      h.firstServiceMonth = r.serviceMonth;
    if (h.lastServiceMonth.empty() || r.serviceMonth > h.lastServiceMonth)
      h.lastServiceMonth = r.serviceMonth;
  }

  // The stored rows in 整理番号 order, then the read's rows in read order.
  RowIndices order = AllRowIndices(st.cumulative.size());
  SortRowIndices(st.cumulative, order, 0);
  std::vector<const TCumulativeBenefitRecord*> sequence;
  sequence.reserve(order.size() + read.rows.size());
  for (RowIndex i : order) sequence.push_back(&st.cumulative[i]);
  for (const TCumulativeBenefitRecord& r : read.rows) sequence.push_back(&r);

  Registration reg = PlanRegistration(sequence, st.offices, /*fillBlankMaster=*/true);
  const OfficeNames names(reg.offices);

  // The rows' text is made a piece at a time as it is written: a large store
  // is never held whole in memory a second time.
  std::size_t next = 0;
  store::PendingFile rowsFile{store::DataPath(store::kCumulativeFile), {}, {}};
  if (sequence.empty()) {
    rowsFile.bytes = FormatCumulativeText({});
  } else {
    rowsFile.pieces = [&](std::string& piece) {
      for (; next < sequence.size() && piece.size() < (std::size_t{1} << 20); ++next) {
        const TCumulativeBenefitRecord& r = *sequence[next];
        AppendCumulativeLine(piece, r, SerialText(next + 1), reg.ran ? names.For(r) : r.officeName);
      }
    };
  }

  // The master first (extra provisional offices harm nothing), then the rows,
  // then the history: cut short, a write never leaves a file marked as read
  // whose rows are missing.
  std::vector<store::PendingFile> files;
  if (reg.ran) files.push_back(Pending(store::kProviderOfficeFile, FormatOfficeText(reg.offices)));
  files.push_back(std::move(rowsFile));
  files.push_back(Pending(store::kReadHistoryFile, FormatHistoryText(history)));
  const store::IoResult io = store::WriteFilesAtomic(files, st.stamps, {store::SetAction::move, read.fileName});
  if (!io) return Fail(Stopped(io.message, "累積データへの移動を中止しました。") + "\r読込中のデータはそのまま残っています。");

  // The rows in their new order, gathered once: into an empty store the
  // read's rows move as they are.
  if (order.empty()) {
    st.cumulative = std::move(data.read.rows);
  } else {
    CumulativeRows rows;
    rows.reserve(order.size() + data.read.rows.size());
    for (RowIndex i : order) rows.push_back(std::move(st.cumulative[i]));
    for (TCumulativeBenefitRecord& r : data.read.rows) rows.push_back(std::move(r));
    st.cumulative = std::move(rows);
  }
  RenumberCumulative(st.cumulative);
  if (reg.ran) {
    RefreshOfficeNames(st.cumulative, reg.offices);
    st.offices = std::move(reg.offices);
  }
  st.history = std::move(history);
  ReadFileClear(data);

  TStepResult res;
  res.ok = true;
  res.message = store::WithWriteNote(MoveFinishedMessage(), io);
  if (reg.ran) res.notice = ProvisionalMessageOfMove();
  return res;
}

std::string AddedRowsSavedNote() {
  return "\r個別追加したデータは、追加したときに累積データへ保存してあります。";
}

TStepResult RegisterProvisionalOfficesAfterAddition(TBenefitData& data) {
  TBenefitStores& st = data.stores;
  std::vector<const TCumulativeBenefitRecord*> sequence;
  sequence.reserve(st.cumulative.size());
  for (const TCumulativeBenefitRecord& r : st.cumulative) sequence.push_back(&r);
  Registration reg = PlanRegistration(sequence, st.offices, /*fillBlankMaster=*/false);
  TStepResult res;
  res.ok = true;
  if (!reg.ran) return res;
  if (!st.loadError.empty()) return Fail(st.loadError);

  RowIndices order = AllRowIndices(st.cumulative.size());
  SortRowIndices(st.cumulative, order, 0);
  const OfficeNames names(reg.offices);
  std::string text;
  for (RowIndex i : order) {
    const TCumulativeBenefitRecord& r = st.cumulative[i];
    AppendCumulativeLine(text, r, r.serialNo, names.For(r));
  }
  if (order.empty()) text = FormatCumulativeText({});
  const store::IoResult io = store::WriteFilesAtomic(
      {Pending(store::kProviderOfficeFile, FormatOfficeText(reg.offices)),
       Pending(store::kCumulativeFile, std::move(text))},
      st.stamps);
  if (!io) {
    // The rows added by hand were each saved as they were added: only the
    // registration failed.
    std::string message = io.message;
    if (message.ends_with(store::kAllFilesKept))
      message.resize(message.size() - std::string_view(store::kAllFilesKept).size());
    return Fail(message + "\r事業所の暫定登録はできませんでした。" + AddedRowsSavedNote());
  }

  KeepRowsAt(st.cumulative, order);
  RefreshOfficeNames(st.cumulative, reg.offices);
  st.offices = std::move(reg.offices);
  // On success the screen shows the notice alone: what the write still had
  // to say goes with it.
  res.notice = store::WithWriteNote(ProvisionalMessageOfAddition(), io);
  return res;
}

std::string RegisterOfficesOfSavedRows(TBenefitData& data, int added) {
  TBenefitStores& st = data.stores;
  const std::string saved = AddedRowsSavedNote();
  const std::size_t count = std::min(st.cumulative.size(), static_cast<std::size_t>(std::max(added, 0)));
  if (count == 0 || !st.loadError.empty()) return saved;

  RefreshOfficeNames(st.cumulative, st.offices);
  std::vector<const TCumulativeBenefitRecord*> rows;
  for (std::size_t i = st.cumulative.size() - count; i < st.cumulative.size(); ++i) rows.push_back(&st.cumulative[i]);
  Registration reg = PlanRegistration(rows, st.offices, /*fillBlankMaster=*/false);
  if (!reg.ran || reg.offices.size() == st.offices.size()) return saved;

  const fs::path master = store::DataPath(store::kProviderOfficeFile);
  const std::string file = "ファイル「" + store::DisplayName(master) + "」";
  // Only the master is checked: the cumulative store, changed elsewhere or
  // not, is not written. A master never read through the guard is not
  // written blind.
  store::StoreStamps stamps;
  store::IoResult io = store::IoResult::Fail({});
  if (auto it = st.stamps.find(master); it != st.stamps.end()) {
    stamps.insert(*it);
    const auto wait = store::SetWriteLockWait(std::chrono::milliseconds(0));
    io = store::WriteFileAtomic(master, FormatOfficeText(reg.offices), stamps);
    store::SetWriteLockWait(wait);
  }
  if (!io)
    return saved + "\r個別追加したデータの事業所は、サービス提供事業所マスタ\r（" + file +
           "）に暫定登録できませんでした。\r"
           "次に給付管理票データを累積データへ移動するか、\r個別追加をしたときに、暫定登録します。";

  st.stamps[master] = stamps[master];
  RefreshOfficeNames(st.cumulative, reg.offices);
  st.offices = std::move(reg.offices);
  return store::WithWriteNote(saved + "\r個別追加したデータの事業所のうち、サービス提供事業所マスタにないものは、\r"
                                      "事業所番号のみを" + file + "に暫定登録しました。\r"
                                      "集中減算チェックシートを作成する前に、\r"
                                      "サービス提供事業所、及び開設法人情報を登録してください。",
                              io);
}

TStepResult DeleteFileRowsStep(TBenefitData& data, std::size_t historyIndex) {
  TBenefitStores& st = data.stores;
  // A broken history may look empty: its problem comes first.
  if (!st.loadError.empty()) return Fail(st.loadError);
  if (st.history.empty()) return Fail("削除すべきファイルはありません。");
  if (historyIndex >= st.history.size()) return {};
  const std::string name = st.history[historyIndex].fileName;

  RowIndices kept;
  kept.reserve(st.cumulative.size());
  for (std::size_t i = 0; i < st.cumulative.size(); ++i)
    if (st.cumulative[i].fileName != name) kept.push_back(static_cast<RowIndex>(i));
  SortRowIndices(st.cumulative, kept, 0);

  HistoryRows history = st.history;
  history.erase(history.begin() + static_cast<std::ptrdiff_t>(historyIndex));
  for (std::size_t i = 0; i < history.size(); ++i) history[i].no = std::to_string(i + 1);

  std::string text;
  text.reserve(kept.size() * 140);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const TCumulativeBenefitRecord& r = st.cumulative[kept[k]];
    AppendCumulativeLine(text, r, SerialText(k + 1), r.officeName);
  }
  if (kept.empty()) text = FormatCumulativeText({});
  // The history first: cut short, the rows stay while the file is no longer
  // marked as read, never the other way round.
  const store::IoResult io =
      store::WriteFilesAtomic({Pending(store::kReadHistoryFile, FormatHistoryText(history)),
                               Pending(store::kCumulativeFile, std::move(text))},
                              st.stamps, {store::SetAction::deletion, name});
  if (!io) return Fail(Stopped(io.message, "削除を中止しました。"));

  KeepRowsAt(st.cumulative, kept);
  RenumberCumulative(st.cumulative);
  st.history = std::move(history);
  TStepResult res;
  res.ok = true;
  res.message = store::WithWriteNote(name +
                                         "ファイルのデータを、累積・給付管理票データから削除しました。\r"
                                         "読込履歴からも削除し、データ管理番号も更新しました。",
                                     io);
  return res;
}

TStepResult DeleteRowStep(TBenefitData& data, std::size_t rowIndex, int orderEntry) {
  TBenefitStores& st = data.stores;
  // A store that could not be read looks empty: its problem comes first.
  if (!st.loadError.empty()) return Fail(st.loadError);
  if (rowIndex >= st.cumulative.size()) return {};

  RowIndices order;
  order.reserve(st.cumulative.size());
  for (std::size_t i = 0; i < st.cumulative.size(); ++i)
    if (i != rowIndex) order.push_back(static_cast<RowIndex>(i));
  SortRowIndices(st.cumulative, order, 0);
  // New numbers in 整理番号 order, then the rows back in the order shown.
  std::vector<std::string> serial(st.cumulative.size());
  for (std::size_t k = 0; k < order.size(); ++k) serial[order[k]] = SerialText(k + 1);
  if (orderEntry >= 1 && orderEntry < kCumulativeOrderCount) SortRowIndices(st.cumulative, order, orderEntry);

  std::string text;
  text.reserve(order.size() * 140);
  for (RowIndex i : order) AppendCumulativeLine(text, st.cumulative[i], serial[i], st.cumulative[i].officeName);
  if (order.empty()) text = FormatCumulativeText({});
  // A deletion, as its refusals name it: never a save.
  const store::IoResult io = store::WriteFilesAtomic({Pending(store::kCumulativeFile, std::move(text))}, st.stamps,
                                                     {store::SetAction::deletion});
  if (!io) return Fail(Stopped(io.message, "削除を中止しました。"));

  for (RowIndex i : order) st.cumulative[i].serialNo = std::move(serial[i]);
  KeepRowsAt(st.cumulative, order);
  TStepResult res;
  res.ok = true;
  res.orderEntry = (orderEntry >= 1 && orderEntry < kCumulativeOrderCount) ? orderEntry : 0;
  res.message = store::WithWriteNote(
      "削除が終了しました。一旦、整理番号順にソートして新しい整理番号を付与し、累積データを更新します。", io);
  return res;
}

std::string DeleteFileQuestion(const TReadHistoryRecord& row) {
  return "ファイル名：　" + row.fileName + "\r" + Dashes(55) + "\r読込日：　" + row.readDate +
         "\r請求月：　" + row.claimMonth + "\r総人数：　" + row.clientCount + "\r総計画：　" +
         row.dataCount + "\r提供自：　" + row.firstServiceMonth + "\r提供至：　" +
         row.lastServiceMonth +
         "\r\rこのファイルのデータを、累積データから削除しますが、よろしいですか？\r"
         " 　　　　 削除開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞";
}

std::string DeleteRowQuestion(const TCumulativeBenefitRecord& row) {
  return "整理№：　" + row.serialNo + " を削除しますが、よろしいですか？\r" + Dashes(46) +
         "\r請求月：　" + row.claimMonth + "\r提供月：　" + row.serviceMonth + "\r被保険者№：　" +
         row.personKey + "\rサービス名：　" + row.serviceCode + " " + row.serviceName +
         "\r事業所名：　" + row.officeNo + " " + row.officeName + "\rファイル名：　" + row.fileName +
         "\r\r介護状態：　" + row.careLevel +
         "\r\r＜注意＞　削除すると、元には戻せません。\r"
         " 　　　　 削除開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞";
}

std::string CloseWithReadQuestion(std::string_view currentFileName) {
  return std::string(currentFileName) + "の給付管理票データを読込中です。\r" + Dashes(60) +
         "\rまだ累積・給付管理票データに移動していません。\r"
         "このまま終了すると、読込中のデータを破棄しますが、よろしいですか？\r"
         " 　　　　　 開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞";
}

}  // namespace morivo::benefit
