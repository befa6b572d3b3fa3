// The large-store figures, each measured in a process of its own, as a user
// meets them when the program has just started: no memory touched before,
// nothing cached in the allocator. Google Benchmark's repeated runs of the
// same work are in aggregation_bench, report_bench and benefit_bench.
//
//   fresh_bench [RUNS [FIGURE...]]   writes the data once, runs each figure
//                             (default all: bare aggregate snapshot report
//                             move) RUNS times (default 5), each in a new
//                             process, and prints the median time and the
//                             peak memory.
//   fresh_bench write DIR ROWS          the data of the figures, for a profiler.
//   fresh_bench one FIGURE DIR          one figure on that data, in this process.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/benefit/benefit_store.h"
#include "core/benefit/step1.h"
#include "core/benefit/step2.h"
#include "core/reports/report_kinds.h"
#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"
#include "core/store/files.h"
#include "core/store/masters.h"
#include "printlib/page_renderer.h"
#include "printlib/script_reader.h"

namespace {

namespace fs = std::filesystem;
using namespace morivo;
using Clock = std::chrono::steady_clock;

// ---- data ------------------------------------------------------------------

// A cumulative store of `rows` random rows: 20,000 clients, 300 offices of 60
// corporations, six months of the first half of fiscal 2026, five services.
void WriteStore(const fs::path &dir, long rows) {
  fs::create_directories(dir);
  std::mt19937 rng(7);
  {
    std::ofstream off(dir / store::kProviderOfficeFile, std::ios::binary);
    for (int o = 0; o < 300; ++o)
      off << "\"13100" << 10000 + o << "\",\"ケアセンター" << o << "\",\"\",\"\",\"" << (o % 60 + 1001)
          << "\",\"株式会社ケア" << o % 60 << "\"\r\n";
    std::ofstream comp(dir / store::kCompanyFile, std::ios::binary);
    for (int c = 0; c < 60; ++c)
      comp << "\"" << c + 1001 << "\",\"株式会社ケア\",\"rep\",\"addr\",\"tel\"\r\n";
  }
  std::ofstream out(dir / store::kCumulativeFile, std::ios::binary);
  const char *codes[] = {"11", "15", "17", "13", "43"};
  char line[256];
  for (long i = 0; i < rows; ++i) {
    const int client = static_cast<int>(rng() % 20000), month = 3 + static_cast<int>(rng() % 6);
    std::snprintf(line, sizeof line,
                  "\"%06ld\",\"202609\",\"2026%02d\",\"131001-%010d\",\"%s\","
                  "\"svc\",\"13100%d\",\"\",\"f.csv\",\"2%d\"\r\n",
                  i + 1, month, client, codes[rng() % 5], 10000 + static_cast<int>(rng() % 300),
                  1 + static_cast<int>(rng() % 5));
    out << line;
  }
}

// A benefit file of n detail records, every tenth followed by a terminal one.
void WriteBenefitFile(const fs::path &p, long n) {
  std::string text = "1,0001,0,1310000001,821,1,131001,ﾃｽﾄ ｶｲｺﾞ,0,0,202606,1,5\r\n";
  text += "2,0001,0,202605,131001,0,0,0,0,01,0,0,0,0,0,0,0,0,0,0,0\r\n";
  for (long i = 0; i < n; ++i) {
    const std::string office = std::to_string(1310000000 + i % 400);
    const std::string common =
        "2,ﾔﾏﾀﾞ ﾀﾛｳ,821,20260" + std::to_string(1 + i % 5) + ",131001,山田 太郎,0,0,0,";
    const std::string tail = "," + std::to_string(1000000000 + i / 3) + ",0,0,2" + std::to_string(1 + i % 5) +
                             ",0,ケア センター 南,0,0," + office + ",0," +
                             (i % 3 == 0   ? "11"
                              : i % 3 == 1 ? "15"
                                           : "17") +
                             ",0,12500,0,0,0\r\n";
    text += common + "01" + tail;
    if (i % 10 == 9) text += common + "99" + tail;
  }
  text += "3,0001,END,0\r\n";
  std::ofstream(p, std::ios::binary) << text;
}

// ---- figures
// -----------------------------------------------------------------

struct Timer {
  Clock::time_point start = Clock::now();
  double Seconds() const { return std::chrono::duration<double>(Clock::now() - start).count(); }
};

long CheckSum(const benefit::Step2Result &r) { return r.t[0].DataRowCount() + r.all.DataRowCount(); }

benefit::Step1Result Step1() {
  benefit::PeriodChoice c;
  c.fiscalYear = "2026";
  return benefit::RunStep1(benefit::LoadStep1Source(), c);
}

// What the program does from 第１段階 to the end of 第２段階, store read
// included.
double Aggregate() {
  Timer t;
  benefit::Step1Result r1 = Step1();
  benefit::Step2Result r2 = benefit::RunStep2({&r1.g11, &r1.g15, &r1.g17}, r1.other);
  const double s = t.Seconds();
  if (CheckSum(r2) <= 0) std::abort();
  return s;
}

// The least any reader must do: map the store, find each row's service and
// office, and count rows per service and corporation.
double BareReader() {
  Timer t;
  std::unordered_map<std::string, std::string> corpOf;
  for (const Fields &f : store::ReadMultiRecordStore(store::DataPath(store::kProviderOfficeFile)))
    if (f.size() > 4) corpOf[f[0]] = f[4];
  const std::string path = store::DataPath(store::kCumulativeFile).string();
  const int fd = ::open(path.c_str(), O_RDONLY);
  struct stat st {};
  ::fstat(fd, &st);
  const auto size = static_cast<std::size_t>(st.st_size);
  const char *p = static_cast<const char *>(::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
  std::unordered_map<std::string, long> counts;
  std::string_view text(p, size);
  std::size_t rows = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    std::string_view cell[7];
    for (int c = 0; c < 7 && !line.empty(); ++c) {
      std::size_t comma = line.find(',');
      cell[c] = line.substr(0, comma);
      line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 1);
    }
    auto bare = [](std::string_view s) { return s.size() >= 2 ? s.substr(1, s.size() - 2) : s; };
    auto it = corpOf.find(std::string(bare(cell[6])));
    ++counts[std::string(bare(cell[4])) + "/" + (it == corpOf.end() ? std::string() : it->second)];
    ++rows;
  }
  ::munmap(const_cast<char *>(p), size);
  ::close(fd);
  const double s = t.Seconds();
  if (rows == 0 || counts.empty()) std::abort();
  return s;
}

// The print dialog's snapshot over the step-1 rows of the store.
double Snapshot() {
  benefit::Step1Result r1 = Step1();
  benefit::Step2Result r2 = benefit::RunStep2({&r1.g11, &r1.g15, &r1.g17}, r1.other);
  sheet::SheetData d;
  d.PrefCode = "25";
  d.Step1 = {std::move(r1.g11), std::move(r1.g15), std::move(r1.g17)};
  d.T = std::move(r2.t);
  Timer t;
  sheet::BuildHiddenTables(d);
  return t.Seconds();
}

// The 累積データ list report of 100,000 rows, from the print button to its
// first page painted in the preview.
double Report() {
  grid::GridTable rows(10, 1);
  for (int i = 1; i <= 100000; ++i)
    rows.AppendRow({std::to_string(i), "202604", "202603", "1310" + std::to_string(100000000 + i) + "000123",
                    "11", "訪問介護", "1310000001", "ヘルパーステーション森の里　北区王子",
                    "kyufu_202604.csv", "要介護３"});
  QImage image(1123, 794, QImage::Format_RGB32);
  int pages = 0;
  sheet::SetPreviewHandler([&](const sheet::PrintJob &job) {
    auto doc = kestro::ScriptDocument::Load(job.scriptPath);
    pages = doc->PageCount();
    image.fill(Qt::white);
    QPainter painter(&image);
    kestro::RenderContext ctx;
    ctx.scale = kestro::DeviceScale::FromDpi(96, 96);
    kestro::SurfaceState surface;
    kestro::paintPage(doc->PageLines(1), painter, 1.0, ctx, surface, nullptr);
  });
  reports::ReportValues values;
  values.date = "2026/04/10";
  values.count = "100000";
  Timer t;
  reports::PrintReport(reports::ReportKind::Cumulative, values, rows);
  const double s = t.Seconds();
  sheet::SetPreviewHandler({});
  if (pages < 2) std::abort();
  return s;
}

// Reading a benefit file of 100,000 records and moving it into an empty store.
double ReadAndMove(const fs::path &file) {
  benefit::TBenefitData data;
  for (long i = 0; i < 400; ++i)
    data.stores.offices.push_back(
        {std::to_string(1310000000 + i), "ケアセンター " + std::to_string(i), "", "", "0001", "㈱テスト"});
  Timer t;
  benefit::TStepResult r = benefit::ReadStep(data, file);
  benefit::TStepResult m = benefit::MoveStep(data, {2026, 6, 17});
  const double s = t.Seconds();
  if (!r.ok || !m.ok) std::abort();
  return s;
}

long PeakKiB() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

int RunOne(const std::string &figure, const fs::path &dir, int argc, char **argv) {
  double s = 0;
  if (figure == "report" || figure == "move") {
    // Each of these writes into its data folder: a scratch one per run.
    char tmpl[] = "/tmp/morivo-fresh-run-XXXXXX";
    store::SetDataFolder(::mkdtemp(tmpl));
    if (figure == "report") {
      QGuiApplication app(argc, argv);
      s = Report();
    } else {
      s = ReadAndMove(dir / "kyufu.csv");
    }
    fs::remove_all(store::DataFolder());
  } else {
    store::SetDataFolder(dir);
    if (figure == "aggregate")
      s = Aggregate();
    else if (figure == "bare")
      s = BareReader();
    else if (figure == "snapshot")
      s = Snapshot();
    else
      return 2;
  }
  std::printf("%.4f %ld\n", s, PeakKiB());
  return 0;
}

struct Sample {
  double seconds;
  long kib;
};

Sample RunChild(const char *self, const std::string &figure, const fs::path &dir) {
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::execl(self, self, "one", figure.c_str(), dir.c_str(), static_cast<char *>(nullptr));
    std::_Exit(127);
  }
  ::close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  Sample smp{-1, -1};
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    std::sscanf(out.c_str(), "%lf %ld", &smp.seconds, &smp.kib);
  return smp;
}

void Table(const char *self, int runs, const std::vector<std::string> &only) {
  auto wanted = [&](const char *figure) {
    return only.empty() || std::find(only.begin(), only.end(), figure) != only.end();
  };
  char tmpl[] = "/tmp/morivo-fresh-XXXXXX";
  const fs::path root = ::mkdtemp(tmpl);
  const long sizes[] = {250000, 500000, 1000000};
  for (long n : sizes) WriteStore(root / std::to_string(n), n);
  WriteBenefitFile(root / "1000000" / "kyufu.csv", 100000);
  const long storeBytes = static_cast<long>(fs::file_size(root / "1000000" / store::kCumulativeFile));

  auto measure = [&](const std::string &figure, const fs::path &dir) {
    std::vector<Sample> s;
    for (int i = 0; i < runs; ++i) s.push_back(RunChild(self, figure, dir));
    std::sort(s.begin(), s.end(), [](const Sample &a, const Sample &b) { return a.seconds < b.seconds; });
    long kib = 0;
    for (const Sample &x : s) kib = std::max(kib, x.kib);
    return Sample{s[s.size() / 2].seconds, kib};
  };
  std::printf("fresh processes, median of %d; store of 1,000,000 rows is %.1f MB\n", runs, storeBytes / 1e6);
  std::printf("%-44s %10s %12s\n", "figure", "seconds", "peak MiB");
  auto row = [](const std::string &name, Sample s) {
    std::printf("%-44s %10.3f %12.1f\n", name.c_str(), s.seconds, s.kib / 1024.0);
  };
  Sample bare{1, 0};
  if (wanted("bare")) {
    bare = measure("bare", root / "1000000");
    row("bare reader, 1,000,000 rows", bare);
  }
  Sample big{};
  if (wanted("aggregate")) {
    for (long n : sizes) {
      const Sample s = measure("aggregate", root / std::to_string(n));
      row("load + step 1 + step 2, " + std::to_string(n) + " rows", s);
      std::printf("%-44s %10.2f us/row %6.2f KiB/row\n", "", s.seconds * 1e6 / n,
                  s.kib / static_cast<double>(n));
      big = s;
    }
    std::printf("%-44s %10.1fx\n", "  1,000,000 rows against the bare reader", big.seconds / bare.seconds);
  }
  if (wanted("snapshot"))
    row("snapshot of the step-1 rows (1,000,000-row store)", measure("snapshot", root / "1000000"));
  if (wanted("report")) row("list report of 100,000 rows, first page", measure("report", root / "1000000"));
  if (wanted("move")) row("read + move 100,000 benefit records", measure("move", root / "1000000"));
  fs::remove_all(root);
}

}  // namespace

int main(int argc, char **argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc >= 4 && std::string(argv[1]) == "one") return RunOne(argv[2], argv[3], argc, argv);
  if (argc >= 4 && std::string(argv[1]) == "write") {  // data for a profiler: DIR ROWS
    WriteStore(argv[2], std::atol(argv[3]));
    WriteBenefitFile(fs::path(argv[2]) / "kyufu.csv", 100000);
    return 0;
  }
  std::vector<std::string> only(argv + std::min(argc, 2), argv + argc);
  Table("/proc/self/exe", argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5, only);
  return 0;
}
