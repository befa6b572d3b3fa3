// Reading a month's benefit file, moving it into the store, and loading and
// ordering a large cumulative store, as the benefit-data screen does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/benefit/benefit_store.h"
#include "core/store/files.h"
#include "core/store/masters.h"

namespace {

namespace fs = std::filesystem;
using namespace morivo;

// A scratch data folder for the whole run.
const fs::path& Folder() {
  // The lambda runs once, on the first call, and also points the store at the folder, so a
  // benchmark must call Folder() before it uses DataPath.
  static const fs::path folder = [] {
    std::string tmpl = (fs::temp_directory_path() / "morivo-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    store::SetDataFolder(tmpl);
    // The handler is registered before folder is fully initialised, so it runs after folder has
    // been destroyed; it therefore asks the store for the path.
    std::atexit([] { fs::remove_all(store::DataFolder()); });
    return fs::path(tmpl);
  }();
  return folder;
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Gives 400 different numbers, 1310000000 to 1310000399, starting over at i = 400. Master lists
// the same 400, so each generated record has its office there.
std::string OfficeNo(long i) { return std::to_string(1310000000 + i % 400); }

// A benefit file of n detail records (every tenth followed by a terminal
// "99" record), shaped like a real one.
fs::path BenefitFile(long n) {
  fs::path p = Folder() / ("kyufu_" + std::to_string(n) + ".csv");
  // The folder is new in each run, so a file found here was written by this process for the same
  // n, and repeated benchmark calls reuse it.
  if (fs::exists(p)) return p;
  std::string text = "1,0001,0,1310000001,821,1,131001,ﾃｽﾄ ｶｲｺﾞ,0,0,202606,1,5\r\n";
  text += "2,0001,0,202605,131001,0,0,0,0,01,0,0,0,0,0,0,0,0,0,0,0\r\n";
  for (long i = 0; i < n; ++i) {
    // Three records in a row share an insured number and take services 11, 15 and 17 in turn. For
    // i = 7 that gives insured 1000000002, month 202603 and service 15.
    std::string insured = std::to_string(1000000000 + i / 3);
    std::string common = "2,ﾔﾏﾀﾞ ﾀﾛｳ,821,20260" + std::to_string(1 + i % 5) + ",131001,山田 太郎,0,0,0,";
    std::string tail = "," + insured + ",0,0,2" + std::to_string(1 + i % 5) +
                       ",0,ケア センター 南,0,0," + OfficeNo(i) + ",0," +
                       (i % 3 == 0 ? "11" : i % 3 == 1 ? "15" : "17") + ",0,12500,0,0,0\r\n";
    text += common + "01" + tail;
    // With n = 100000 this adds 10,000 lines, which the items-per-second figures leave out, as
    // they count n alone.
    if (i % 10 == 9) text += common + "99" + tail;
  }
  text += "3,0001,END,0\r\n";
  WriteFile(p, text);
  return p;
}

benefit::OfficeRows Master() {
  benefit::OfficeRows offices;
  for (long i = 0; i < 400; ++i)
    offices.push_back({OfficeNo(i), "ケアセンター " + std::to_string(i), "", "", "0001", "㈱テスト"});
  return offices;
}

void BM_ReadBenefitFile(benchmark::State& state) {
  const fs::path file = BenefitFile(state.range(0));
  const benefit::OfficeRows master = Master();
  for (auto _ : state) {
    benefit::TReadResult r = benefit::ReadBenefitFile(file, {}, master);
    if (!r.ok) state.SkipWithError("read refused");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadBenefitFile)->Arg(100000)->Unit(benchmark::kMillisecond);

// Read and move into an empty store: the files are written and flushed.
void BM_ReadAndMove(benchmark::State& state) {
  const fs::path file = BenefitFile(state.range(0));
  for (auto _ : state) {
    // A new object on each pass keeps the store empty but for the offices; a reused one would
    // carry the last pass's data into the next.
    benefit::TBenefitData data;
    data.stores.offices = Master();
    benefit::TStepResult r = benefit::ReadStep(data, file);
    benefit::TStepResult m = benefit::MoveStep(data, {2026, 6, 17});
    if (!r.ok || !m.ok) state.SkipWithError("read or move failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndMove)->Arg(100000)->Unit(benchmark::kMillisecond);

void PrepareStore(long rows) {
  benefit::CumulativeRows all;
  all.reserve(static_cast<std::size_t>(rows));
  for (long i = 0; i < rows; ++i) {
    benefit::TCumulativeBenefitRecord r;
    // Months 1 to 9 need the zero: i % 12 = 8 gives 09, and 9 gives 10.
    r.claimMonth = "2026" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(1 + i % 12);
    r.serviceMonth = r.claimMonth;
    r.personKey = "131001-" + std::to_string(1000000000 + i / 7);
    r.serviceCode = i % 3 == 0 ? "11" : i % 3 == 1 ? "15" : "17";
    r.serviceName = benefit::ServiceTypeName(r.serviceCode);
    r.officeNo = OfficeNo(i);
    r.fileName = "kyufu_" + r.claimMonth + ".csv";
    r.careLevel = "23";
    all.push_back(std::move(r));
  }
  // The loop leaves the row numbers unset, so they are given here, before the rows become text.
  benefit::RenumberCumulative(all);
  WriteFile(store::DataPath(store::kCumulativeFile), benefit::FormatCumulativeText(all));
  store::WriteMultiRecordStore(store::DataPath(store::kProviderOfficeFile), [] {
    store::Records recs;
    for (const auto& o : Master()) recs.push_back(o.ToFields());
    return recs;
  }(), store::WriteGuard::Unchecked());
  // The folder is shared with the other benchmarks, so a history file left there is removed;
  // fs::remove accepts a missing one.
  fs::remove(store::DataPath(store::kReadHistoryFile));
}

void BM_LoadStore(benchmark::State& state) {
  Folder();
  PrepareStore(state.range(0));
  for (auto _ : state) {
    benefit::TLoadResult r = benefit::LoadBenefitStores();
    // Checking the count keeps a load that lost rows from passing as a fast one.
    if (r.stores.cumulative.size() != static_cast<std::size_t>(state.range(0)))
      state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadStore)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Choosing the 利用者 order (four keys) on a large store.
void BM_SortByPerson(benchmark::State& state) {
  Folder();
  PrepareStore(state.range(0));
  const benefit::CumulativeRows rows = benefit::LoadBenefitStores().stores.cumulative;
  for (auto _ : state) {
    state.PauseTiming();
    // The sort works in place, so each pass takes a fresh copy in the loaded order, made with the
    // clock stopped; otherwise later passes would time rows already sorted.
    benefit::CumulativeRows copy = rows;
    state.ResumeTiming();
    benefit::SortCumulative(copy, 2);
    benchmark::DoNotOptimize(copy);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortByPerson)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
