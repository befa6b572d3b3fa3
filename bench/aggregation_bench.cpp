// Step 1 and step 2 over a large cumulative store, and the print dialog's
// snapshot: 1,000,000 rows, about 300 offices of 60 corporations, 20,000
// clients, six months.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/benefit/step1.h"
#include "core/benefit/step2.h"
#include "core/sheet/sheet_data.h"
#include "core/store/files.h"
#include "core/store/masters.h"

namespace {

namespace fs = std::filesystem;
using namespace morivo;

// Writes office, company and cumulative files to a new temporary folder, then times the
// aggregation and the hidden-table build over them. Building a Store also points the data folder
// setting at it, which is how Aggregate finds the rows without being handed a path. SnapshotLoop
// takes finished step results, so its figure leaves out loading and both steps. The half-year
// Store lives for one benchmark call, while the one in TheStore is kept for the other two
// benchmarks.
struct Store {
  fs::path dir;
  // regular: every client once a month in each checked service (a half year
  // of 20,000 clients is then 360,000 rows); otherwise 1,000,000 random rows.
  explicit Store(bool regular = false) {
    char tmpl[] = "/tmp/morivo-bench-XXXXXX";
    dir = ::mkdtemp(tmpl);
    store::SetDataFolder(dir);
    std::mt19937 rng(7);
    {
      std::ofstream off(dir / store::kProviderOfficeFile, std::ios::binary);
      // Office o belongs to corporation o % 60 + 1001, so each of the 60 has five offices: 0, 60,
      // 120, 180 and 240 go to 1001.
      for (int o = 0; o < 300; ++o)
        off << "\"13100" << 10000 + o << "\",\"office\",\"\",\"\",\"" << (o % 60 + 1001) << "\",\"corp\"\r\n";
      std::ofstream comp(dir / store::kCompanyFile, std::ios::binary);
      for (int c = 0; c < 60; ++c) comp << "\"" << c + 1001 << "\",\"corp\",\"rep\",\"addr\",\"tel\"\r\n";
    }
    std::ofstream out(dir / store::kCumulativeFile, std::ios::binary);
    const char* codes[] = {"11", "15", "17", "13", "43"};
    char line[256];
    if (regular) {
      int no = 0;
      for (int client = 0; client < 20000; ++client)
        for (int month = 3; month <= 8; ++month)
          for (int s = 0; s < 3; ++s) {
            // The office depends on client and service but not on the month, so a client keeps it
            // for all six months: client 50 with s = 2 gives 352 % 300 = 52, office 1310010052.
            std::snprintf(line, sizeof line,
                          "\"%06d\",\"202609\",\"2026%02d\",\"131001-%010d\",\"%s\",\"svc\",\"13100%d\",\"\",\"f.csv\",\"21\"\r\n",
                          ++no, month, client, codes[s], 10000 + (client * 7 + s) % 300);
            out << line;
          }
      return;
    }
    for (int i = 0; i < 1000000; ++i) {
      const int client = static_cast<int>(rng() % 20000), month = 3 + static_cast<int>(rng() % 6);
      std::snprintf(line, sizeof line,
                    "\"%06d\",\"202609\",\"2026%02d\",\"131001-%010d\",\"%s\",\"svc\",\"13100%d\",\"\",\"f.csv\",\"2%d\"\r\n",
                    i + 1, month, client, codes[rng() % 5], 10000 + static_cast<int>(rng() % 300),
                    1 + static_cast<int>(rng() % 5));
      out << line;
    }
  }
  ~Store() { fs::remove_all(dir); }
};

Store& TheStore() {
  static Store s;
  return s;
}

// Steps 1 and 2 of the first half of fiscal 2026 on the store in the data folder.
struct Aggregated {
  benefit::Step1Result r1;
  benefit::Step2Result r2;
};

Aggregated Aggregate() {
  benefit::PeriodChoice c;
  c.fiscalYear = "2026";
  // Step 2 gets pointers to the tables inside a.r1, so r1 is filled first and r2 starts empty.
  Aggregated a{benefit::RunStep1(benefit::LoadStep1Source(), c), {}};
  a.r2 = benefit::RunStep2({&a.r1.g11, &a.r1.g15, &a.r1.g17}, a.r1.other);
  return a;
}

// The print dialog's hidden tables, timed without the copies into the snapshot.
void SnapshotLoop(benchmark::State& state, const Aggregated& a) {
  for (auto _ : state) {
    state.PauseTiming();
    sheet::SheetData d;
    d.PrefCode = "25";
    d.Step1 = {a.r1.g11, a.r1.g15, a.r1.g17};
    d.T = a.r2.t;
    state.ResumeTiming();
    sheet::BuildHiddenTables(d);
    benchmark::DoNotOptimize(d);
  }
  state.counters["step1_rows"] = static_cast<double>(
      a.r1.g11.DataRowCount() + a.r1.g15.DataRowCount() + a.r1.g17.DataRowCount());
}

void BM_SheetSnapshotHalfYear(benchmark::State& state) {
  Store halfYear(true);
  SnapshotLoop(state, Aggregate());
}
// Keep this registered ahead of the benchmarks that use TheStore: its own Store changes the data
// folder and then deletes it, and a TheStore already built would not switch the setting back.
BENCHMARK(BM_SheetSnapshotHalfYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Step1AndStep2(benchmark::State& state) {
  TheStore();
  for (auto _ : state) benchmark::DoNotOptimize(Aggregate());
}
BENCHMARK(BM_Step1AndStep2)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SheetSnapshot(benchmark::State& state) {
  TheStore();
  SnapshotLoop(state, Aggregate());
}
BENCHMARK(BM_SheetSnapshot)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
