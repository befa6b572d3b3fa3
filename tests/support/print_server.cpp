/*
 * Runs a CUPS daemon of the test's own in a temporary folder and talks to it through the cups
 * client library, so that a test can print and then read what the printer's device got. The
 * constructor makes the folder and points the environment of the whole process at it. Start writes
 * the settings, forks the daemon and waits for its socket; the calls on queues and jobs need that
 * done first. Each queue prints to a file of its own in the folder, and the destructor ends the
 * daemon before it deletes the folder.
 */
#include "support/print_server.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace morivo::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Flushes before it checks, since a full disk may show only when the buffered text is written out.
// A file that could not be opened throws here too.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// A file that is missing or cannot be read gives an empty string, which ErrorLog counts on when
// the daemon has written no log yet.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The server's settings: its socket alone (no port), no sharing, no web
// pages, and every operation open to the test, which runs as the machine's
// own user.
std::string ServerConf(const fs::path& socket) {
  // The path has to be absolute: the leading slash is what makes Listen take it for a local socket
  // and not for a host name.
  return "Listen " + socket.string() +
         "\n"
         "LogLevel info\n"
         "Browsing No\n"
         "WebInterface No\n"
         "DefaultAuthType None\n"
         "<Location />\n"
         "  Order allow,deny\n"
         "  Allow all\n"
         "</Location>\n"
         "<Policy default>\n"
         "  <Limit All>\n"
         "    Order deny,allow\n"
         "  </Limit>\n"
         "</Policy>\n";
}

// Where the server keeps its queues, jobs and logs: all in its folder. A
// file device is allowed, which a server refuses by default.
std::string FilesConf(const fs::path& folder) {
  // The spool, cache, state and logs folders named here are the ones the constructor makes, so a
  // change of name has to be made in both places.
  const std::string f = folder.string();
  return "ServerRoot " + f + "\n" +
         "RequestRoot " + f + "/spool\n" +
         "TempDir " + f + "/spool/tmp\n" +
         "CacheDir " + f + "/cache\n" +
         "StateDir " + f + "/state\n" +
         "ErrorLog " + f + "/logs/error_log\n" +
         "AccessLog " + f + "/logs/access_log\n" +
         "PageLog " + f + "/logs/page_log\n" +
         "Printcap " + f + "/printcap\n" +
         "FileDevice Yes\n";
}

// A PDF printer with the papers given, each with a margin of a quarter inch
// at the sides and half an inch at the top and foot. Its driver hands the
// document to the device through gziptoany, CUPS's own filter that passes a
// document on as it came (it only unpacks a compressed one). A queue without
// any filter (a raw queue) would run no process at all for a job on a file
// device, and its device would receive nothing.
std::string Ppd(const std::string& defaultPaper, const std::vector<PpdPaper>& papers, const PpdLanguage& language) {
  std::string text =
      "*PPD-Adobe: \"4.3\"\n"
      "*FormatVersion: \"4.3\"\n"
      "*FileVersion: \"1.0\"\n"
      "*LanguageVersion: " + language.version + "\n"
      "*LanguageEncoding: " + language.encoding + "\n"
      "*PCFileName: \"OFFICE.PPD\"\n"
      "*Manufacturer: \"Morivo\"\n"
      "*Product: \"(Office PDF)\"\n"
      "*ModelName: \"Office PDF\"\n"
      "*ShortNickName: \"Office PDF\"\n"
      "*NickName: \"Office PDF\"\n"
      "*PSVersion: \"(3010.000) 0\"\n"
      "*LanguageLevel: \"3\"\n"
      "*ColorDevice: True\n"
      "*DefaultColorSpace: RGB\n"
      "*FileSystem: False\n"
      "*Throughput: \"1\"\n"
      "*LandscapeOrientation: Plus90\n"
      "*TTRasterizer: Type42\n"
      "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 gziptoany\"\n";
  // The same list of papers for each of the four keywords a description
  // gives them under.
  auto each = [&](const std::string& keyword, auto value) {
    // One line for each paper, for example *PageSize Letter/US Letter: "<</PageSize[612
    // 792]>>setpagedevice".
    for (const PpdPaper& p : papers) text += "*" + keyword + " " + p.name + "/" + p.text + ": \"" + value(p) + "\"\n";
  };
  auto size = [](const PpdPaper& p) { return std::to_string(p.width) + " " + std::to_string(p.height); };
  auto setPageDevice = [&](const PpdPaper& p) { return "<</PageSize[" + size(p) + "]>>setpagedevice"; };
  for (const char* ui : {"PageSize", "PageRegion"}) {
    text += std::string("*OpenUI *") + ui + (std::string(ui) == "PageSize" ? "/Media Size" : "") + ": PickOne\n";
    text += std::string("*OrderDependency: 10 AnySetup *") + ui + "\n";
    // The default is written by name only, here and under the two keywords further down, so it has
    // to be the name of one of the papers given.
    text += std::string("*Default") + ui + ": " + defaultPaper + "\n";
    each(ui, setPageDevice);
    text += std::string("*CloseUI: *") + ui + "\n";
  }
  text += "*DefaultImageableArea: " + defaultPaper + "\n";
  each("ImageableArea", [](const PpdPaper& p) {
    // Left, foot, right and top edge in points, 72 to the inch: A4 with its 595 by 842 gives "18
    // 36 577 806".
    return "18 36 " + std::to_string(p.width - 18) + " " + std::to_string(p.height - 36);
  });
  text += "*DefaultPaperDimension: " + defaultPaper + "\n";
  each("PaperDimension", size);
  text +=
      "*OpenUI *ColorModel/Color Mode: PickOne\n"
      "*OrderDependency: 10 AnySetup *ColorModel\n"
      "*DefaultColorModel: RGB\n"
      "*ColorModel RGB/Color: \"\"\n"
      "*ColorModel Gray/Grayscale: \"\"\n"
      "*CloseUI: *ColorModel\n";
  // The extra lines are added just as they come, so they have to bring their own line ends.
  return text + language.extraLines;
}

// A request about one queue, from the test's user.
ipp_t* QueueRequest(ipp_op_t operation, const std::string& queue) {
  // The caller passes the request on to cupsDoRequest or cupsDoFileRequest, which free it; it must
  // not be used or deleted after that.
  ipp_t* request = ippNewRequest(operation);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                   queue.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  return request;
}

// Tries a real connection, because the socket's file can be there before the server listens on it.
bool CanConnect(const fs::path& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies one byte less than there is room for, so the zeroed address keeps its end mark. Start
  // has already refused a path that would be cut here.
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  const bool connected = ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(s);
  return connected;
}

}  // namespace

// Width and height are in points. The list is built once and lives until the program ends, so the
// reference stays good.
const std::vector<PpdPaper>& OfficePapers() {
  static const std::vector<PpdPaper> papers = {{"Letter", "US Letter", 612, 792}, {"A4", "A4", 595, 842}};
  return papers;
}

// An attribute the server did not send reads as an empty string, and the map is left as it was.
std::string ServerJob::operator[](const std::string& name) const {
  const auto it = attributes.find(name);
  return it == attributes.end() ? std::string() : it->second;
}

// A job that is held, stopped or without a job-state counts as not done, so JobsWhenDone waits for
// it until the time is up.
bool ServerJob::Done() const {
  const std::string state = (*this)["job-state"];
  return state == "completed" || state == "canceled" || state == "aborted";
}

PrintServer::PrintServer() {
  // mkdtemp writes the unique name over the X's in this very string, so it has to be a string that
  // can be changed.
  std::string name = (fs::temp_directory_path() / "morivo-cups-XXXXXX").string();
  if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
  folder_ = name;
  // The daemon runs its filters as its own user (lp), which must reach the
  // jobs in the spool folder.
  fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  // The folders home and client are for the environment set below, where their being empty is the
  // point; out takes the device files.
  for (const char* sub : {"spool/tmp", "cache", "state", "logs", "out", "home", "client"})
    fs::create_directories(folder_ / sub);
  ::setenv("CUPS_SERVER", (folder_ / "cups.sock").c_str(), 1);
  // No user's options or default printer (~/.cups/lpoptions), no system's
  // client settings or options (/etc/cups), and no printer named by the
  // environment.
  ::setenv("HOME", (folder_ / "home").c_str(), 1);
  ::setenv("CUPS_SERVERROOT", (folder_ / "client").c_str(), 1);
  ::unsetenv("LPDEST");
  ::unsetenv("PRINTER");
}

PrintServer::~PrintServer() {
  // After a failed start daemon_ may be -1, and kill with -1 would signal every process the user
  // may reach.
  if (daemon_ > 0) {
    ::kill(daemon_, SIGTERM);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + 5s;
    // waitpid gives 0 while the daemon still runs. Once it has ended, or if the wait fails, the
    // loop is over.
    while (::waitpid(daemon_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        ::kill(daemon_, SIGKILL);
        ::waitpid(daemon_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(10ms);
    }
  }
  // With an error code remove_all reports a file it cannot delete instead of throwing, which in a
  // destructor would end the program.
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string PrintServer::Daemon() {
  for (const char* path : {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd", "/sbin/cupsd"})
    if (::access(path, X_OK) == 0) return path;
  return {};
}

::testing::AssertionResult PrintServer::Start() {
  // The first outcome is kept, a failure too, so later calls do not fork a second daemon.
  if (started_) return *started_;
  // The lambda lets every early return below end up in started_. An exception from WriteFile
  // leaves it unset, and the next call tries again.
  started_ = [this]() -> ::testing::AssertionResult {
    const std::string daemon = Daemon();
    if (daemon.empty()) return ::testing::AssertionFailure() << "the CUPS daemon (cupsd) is not installed";
    const fs::path socket = folder_ / "cups.sock";
    // The end mark needs a byte as well, so a path just as long as sun_path is already too long.
    if (socket.native().size() >= sizeof(sockaddr_un::sun_path))
      return ::testing::AssertionFailure() << "the server's socket path is too long: " << socket;
    WriteFile(folder_ / "cupsd.conf", ServerConf(socket));
    WriteFile(folder_ / "cups-files.conf", FilesConf(folder_));

    // Everything the child needs is made before the fork.
    const std::string conf = (folder_ / "cupsd.conf").string(), files = (folder_ / "cups-files.conf").string();
    const std::string output = (folder_ / "logs/daemon_output").string();
    // With -f the daemon stays in the foreground, so the forked process is the server itself, the
    // one that waitpid and kill have to reach.
    const char* argv[] = {daemon.c_str(), "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    // Taken before the fork for the child to compare: had the parent died before prctl was called,
    // its death signal would not come any more.
    const pid_t parent = ::getpid();
    daemon_ = ::fork();
    if (daemon_ < 0) return ::testing::AssertionFailure() << "fork: " << std::strerror(errno);
    if (daemon_ == 0) {
      // The server ends with the test program, however that ends.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(1);
      // ErrorLog reads this file, so what the daemon says before it opens its own log is not lost.
      // The descriptor is closed again below with all others from 3 up; its two copies stay.
      const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
      }
      ::close_range(3, ~0U, 0);
      ::execv(argv[0], const_cast<char* const*>(argv));
      ::_exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + 10s;
    for (;;) {
      int status = 0;
      // Looked at before the connection, so a daemon that ends at once is reported with its status
      // and not after 10 seconds. A failed execv shows here as exit 127.
      if (::waitpid(daemon_, &status, WNOHANG) == daemon_) {
        // The process is reaped and its number may go to another one, which the destructor must
        // not signal.
        daemon_ = -1;
        return Failed("the print server ended at its start (" +
                      (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                         : "signal " + std::to_string(WTERMSIG(status))) +
                      ")");
      }
      if (CanConnect(socket)) return ::testing::AssertionSuccess();
      // The daemon is left running in this case; the destructor ends it.
      if (std::chrono::steady_clock::now() > until) return Failed("the print server did not answer in 10 s");
      std::this_thread::sleep_for(10ms);
    }
  }();
  return *started_;
}

::testing::AssertionResult PrintServer::Failed(const std::string& what) const {
  return ::testing::AssertionFailure() << what << "\n--- the print server's error log ---\n" << ErrorLog();
}

std::string PrintServer::ErrorLog() const {
  return ReadFile(folder_ / "logs/daemon_output") + ReadFile(folder_ / "logs/error_log");
}

fs::path PrintServer::Device(const std::string& name) const { return folder_ / "out" / (name + ".pdf"); }

namespace {

// Sends a request (with a file as its document) and says whether the
// server did what it asked.
::testing::AssertionResult Send(ipp_t* request, const char* resource, const std::string& what,
                                const char* file = nullptr) {
  // The answer itself is dropped, as the library keeps the status of the last request for the two
  // calls below.
  ippDelete(cupsDoFileRequest(CUPS_HTTP_DEFAULT, request, resource, file));
  // The success codes come first in the numbering, so a request carried out with some attributes
  // ignored or in conflict passes too.
  if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << ": " << cupsLastErrorString();
}

}  // namespace

::testing::AssertionResult PrintServer::AddQueue(const std::string& name, const std::string& defaultPaper,
                                                 const std::vector<PpdPaper>& papers, const PpdLanguage& language) {
  const fs::path ppd = folder_ / (name + ".ppd");
  WriteFile(ppd, Ppd(defaultPaper, papers, language));
  ipp_t* add = QueueRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name);
  const std::string device = "file://" + Device(name).string();
  ippAddString(add, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device.c_str());
  ippAddBoolean(add, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
  // A new queue is stopped and refuses jobs unless it is told otherwise, hence this state and the
  // flag before it.
  ippAddInteger(add, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
  if (auto r = Send(add, "/admin/", "adding the queue " + name, ppd.c_str()); !r) return Failed(r.message());
  // Each queue added becomes the default in turn, so the last one added is the default.
  if (auto r = Send(QueueRequest(IPP_OP_CUPS_SET_DEFAULT, name), "/admin/", "making " + name + " the default"); !r)
    return Failed(r.message());
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PrintServer::RemoveQueue(const std::string& name) {
  // Only the server's queue goes; the device file stays, and DeviceReceived can still read it.
  return Send(QueueRequest(IPP_OP_CUPS_DELETE_PRINTER, name), "/admin/", "removing the queue " + name);
}

::testing::AssertionResult PrintServer::Reject(const std::string& name, const std::string& reason) {
  // The queue and its earlier jobs stay. Calling AddQueue again with this name asks the server to
  // accept jobs once more.
  ipp_t* reject = QueueRequest(IPP_OP_CUPS_REJECT_JOBS, name);
  ippAddString(reject, IPP_TAG_OPERATION, IPP_TAG_TEXT, "printer-state-message", nullptr, reason.c_str());
  return Send(reject, "/admin/", "making " + name + " refuse jobs");
}

::testing::AssertionResult PrintServer::Clear(const std::string& name) {
  // The jobs go before the file, as a job still printing could otherwise fill the file again.
  if (auto r = Send(QueueRequest(IPP_OP_PURGE_JOBS, name), "/admin/", "removing the jobs of " + name); !r)
    return Failed(r.message());
  std::error_code ignored;
  fs::remove(Device(name), ignored);
  return ::testing::AssertionSuccess();
}

std::vector<ServerJob> PrintServer::Jobs(const std::string& name) const {
  ipp_t* request = QueueRequest(IPP_OP_GET_JOBS, name);
  // Without this the server lists only the jobs that are not finished yet.
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  // By default a job comes with little more than its id and address; Done needs its job-state.
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
  // A request that fails may give no response; the loop then finds no attribute and the list is
  // empty.
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  std::vector<ServerJob> jobs;
  bool inJob = false;
  for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
    // The jobs' groups stand one after the other, each after a separator.
    if (ippGetGroupTag(a) != IPP_TAG_JOB || !ippGetName(a)) {
      inJob = false;
      continue;
    }
    // The first attribute after a separator opens a new job, and those that follow go into the
    // same one.
    if (!inJob) jobs.emplace_back();
    inJob = true;
    char text[2048];
    ippAttributeString(a, text, sizeof text);
    jobs.back().attributes[ippGetName(a)] = text;
  }
  ippDelete(response);
  // Compared as numbers, since as text job 10 would come before job 9.
  std::sort(jobs.begin(), jobs.end(), [](const ServerJob& a, const ServerJob& b) {
    return std::atoi(a["job-id"].c_str()) < std::atoi(b["job-id"].c_str());
  });
  return jobs;
}

std::vector<ServerJob> PrintServer::JobsWhenDone(const std::string& name, std::chrono::milliseconds timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::vector<ServerJob> jobs = Jobs(name);
    // An empty list counts as done, so the job has to be sent before this is called. When the time
    // is up the jobs come back as they stand, and the caller has to check Done.
    if (std::all_of(jobs.begin(), jobs.end(), [](const ServerJob& j) { return j.Done(); }) ||
        std::chrono::steady_clock::now() > until)
      return jobs;
    std::this_thread::sleep_for(20ms);
  }
}

std::optional<std::string> PrintServer::DeviceReceived(const std::string& name) const {
  // No file gives nullopt, which keeps it apart from a file that is there but empty.
  if (!fs::exists(Device(name))) return std::nullopt;
  return ReadFile(Device(name));
}

}  // namespace morivo::test
