#pragma once
// A CUPS print server of the tests' own: the daemon with a private
// configuration in a temporary folder, listening on a socket there and on no
// port, with queues whose device is a file in that folder. The machine's
// printers and print server play no part.
//
// libcups reads where its server is once, the first time anything asks, and
// Qt's print support asks through it: make the server at the start of main,
// before anything prints, and start it where the tests need it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace morivo::test {

// One job as the server keeps it, its attributes as text
// ("job-state" "completed", "copies" "2", "media" "iso_a4_210x297mm").
struct ServerJob {
  std::map<std::string, std::string> attributes;
  // The attribute's text; empty when the job has none.
  std::string operator[](const std::string& name) const;
  bool Done() const;  // completed, cancelled or aborted
};

// A paper of a queue's printer description: its PPD name ("A4"), the text
// the description shows for it, and its size in points.
struct PpdPaper {
  std::string name, text;
  int width = 0, height = 0;
};
// The papers of the office printer: US Letter and A4, and no A3.
const std::vector<PpdPaper>& OfficePapers();

// The language of a printer description, the encoding of its texts (in
// which the papers' texts are given), and lines it adds (translations of
// its texts into other languages).
struct PpdLanguage {
  std::string version = "English", encoding = "ISOLatin1";
  std::string extraLines;
};

class PrintServer {
 public:
  // Makes the server's folder and points this process's print clients at
  // its socket, with a home and a client configuration folder of their own,
  // so no user's or system's default printer or options count.
  PrintServer();
  // Stops the daemon if it runs, and removes the folder.
  ~PrintServer();
  PrintServer(const PrintServer&) = delete;
  PrintServer& operator=(const PrintServer&) = delete;

  // The daemon's program; empty when it is not installed.
  static std::string Daemon();

  // Starts the daemon, once, and waits until it takes requests. Fails with
  // the server's error log when it does not.
  ::testing::AssertionResult Start();

  // Adds (or sets anew) a queue whose device writes each job to a file of
  // its own and whose driver passes the PDF through as it came, with the
  // papers given and its default paper the PPD name given ("Letter"),
  // accepting and enabled; made the server's default printer.
  ::testing::AssertionResult AddQueue(const std::string& name, const std::string& defaultPaper,
                                      const std::vector<PpdPaper>& papers = OfficePapers(),
                                      const PpdLanguage& language = {});
  ::testing::AssertionResult RemoveQueue(const std::string& name);
  // Makes the queue refuse new jobs, giving the reason, or take them again.
  ::testing::AssertionResult Reject(const std::string& name, const std::string& reason);
  // Removes every job of the queue, done or not, and what its device received.
  ::testing::AssertionResult Clear(const std::string& name);

  // Every job of the queue, done or not, oldest first.
  std::vector<ServerJob> Jobs(const std::string& name) const;
  // The jobs once every one is done (or timeout passed).
  std::vector<ServerJob> JobsWhenDone(const std::string& name,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // What the queue's device received of its last job; nothing when it
  // received nothing.
  std::optional<std::string> DeviceReceived(const std::string& name) const;

  std::string ErrorLog() const;

 private:
  std::filesystem::path Device(const std::string& name) const;
  ::testing::AssertionResult Failed(const std::string& what) const;

  std::filesystem::path folder_;
  pid_t daemon_ = -1;
  std::optional<::testing::AssertionResult> started_;
};

}  // namespace morivo::test
