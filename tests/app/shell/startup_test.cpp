// The start of the program, the single instance and the main menu.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QScreen>
#include <QSemaphore>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <grp.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/application.h"
#include "app/controls/status_bar.h"
#include "app/platform/app_title.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/platform/single_instance.h"
#include "app/screens/shell/main_menu.h"
#include "core/disk/system_calls.h"
#include "core/store/backup.h"
#include "core/store/file_set.h"
#include "core/store/files.h"
#include "core/store/guard.h"
#include "core/store/masters.h"
#include "support/cut_short.h"
#include "support/fits.h"
#include "support/folder_flush.h"
#include "support/ipa_fonts.h"
#include "support/ram_file_system.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {
using test::ScopedEnv;

using test::TempDataFolder;
namespace fs = std::filesystem;

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// Keeps the test process's current folder, which the main menu moves.
struct KeepCurrentFolder {
  QString saved = QDir::currentPath();
  ~KeepCurrentFolder() { QDir::setCurrent(saved); }
};

const char* const kStores[] = {store::kOwnOfficeFile, store::kCompanyFile, store::kProviderOfficeFile,
                               store::kReadHistoryFile, store::kCumulativeFile};

// Another process that takes locks (take, run in that process, says whether
// it got them all) and holds them until the end of the test.
class LockHolder {
 public:
  explicit LockHolder(const std::function<bool()>& take) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const char c = take() ? 'y' : 'n';
      if (::write(ready[1], &c, 1) != 1) ::_exit(1);
      ::pause();
      ::_exit(0);
    }
    char got = 0;
    holds_ = pid_ > 0 && ::read(ready[0], &got, 1) == 1 && got == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~LockHolder() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  bool Holds() const { return holds_; }

 private:
  pid_t pid_ = -1;
  bool holds_ = false;
};

// A single instance on a thread of its own, with its own event loop: a
// running instance that answers while a start on this thread waits for it,
// or a later start that waits while this thread's instance answers.
class InstanceOnAThread : public QThread {
 public:
  // The running instance: counts the requests it receives, or receives
  // none (its window not there yet) when receives is false.
  static std::unique_ptr<InstanceOnAThread> Running(const QString& folder, bool receives = true) {
    auto t = std::unique_ptr<InstanceOnAThread>(new InstanceOnAThread(folder, receives, true));
    t->start();
    t->ready_.acquire();
    return t;
  }
  // A later start, trying to hand over to a running instance.
  static std::unique_ptr<InstanceOnAThread> LaterStart(const QString& folder) {
    auto t = std::unique_ptr<InstanceOnAThread>(new InstanceOnAThread(folder, false, false));
    t->start();
    return t;
  }
  ~InstanceOnAThread() override {
    quit();
    wait();
  }
  bool Acquired() const { return acquired_; }
  SingleInstance::State State() const { return state_; }
  int Asked() const { return asked_; }
  // A later start's end: whether it is over, within the time given, while
  // this thread's events go on being handled.
  bool Over(int ms = 10000) { return QTest::qWaitFor([this] { return isFinished(); }, ms); }

 private:
  InstanceOnAThread(const QString& folder, bool receives, bool running)
      : folder_(folder), receives_(receives), running_(running) {}
  void run() override {
    SingleInstance instance(ApplicationTitle(), folder_);
    if (receives_) QObject::connect(&instance, &SingleInstance::activationRequested, [this] { ++asked_; });
    acquired_ = instance.Acquire();
    state_ = instance.state();
    ready_.release();
    if (running_) exec();
  }
  QString folder_;
  bool receives_;
  bool running_;
  QSemaphore ready_;
  std::atomic<bool> acquired_{false};
  std::atomic<SingleInstance::State> state_{SingleInstance::State::NotTried};
  std::atomic<int> asked_{0};
};

TEST(Startup, FirstStartCreatesTheStoresAndClosingDeletesThePrintScript) {
  KeepCurrentFolder keep;
  TempDataFolder dir;
  dir.Write("PrnDemo.tmp", "T;\r\n");
  ScriptedDialogs dlg;
  bool checked = false;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(frmMain, nullptr);
    EXPECT_TRUE(frmMain->isVisible());
    EXPECT_EQ(frmMain->windowTitle(), ApplicationTitle());
    // Unset, so nothing is appended to the windows' titles.
    EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
    for (const char* name : kStores) EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_EQ(frmMain->OwnOfficeNo(), "");  // the new own-office record is blank
    EXPECT_EQ(frmMain->OwnOfficeName(), "");
    EXPECT_TRUE(fs::exists(dir / "PrnDemo.tmp"));
    checked = true;
    frmMain->Act1_Esc->trigger();
  });
  const int rc = RunMainMenu(*qApp, {dir.path(), Q(dir.path())});
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(checked);
  EXPECT_EQ(frmMain, nullptr);
  EXPECT_FALSE(fs::exists(dir / "PrnDemo.tmp"));
  EXPECT_TRUE(dlg.asked.empty());
}

// What writes cut short left beside the stores goes at start-up, but only
// when no other instance runs (its writes may be under way), and nothing
// else in the folder is touched. An old file that holds a store's earlier
// contents stays, and the user is told of it.
TEST(Startup, TemporariesOfInterruptedWritesGoOnlyWhenNoOtherInstanceRuns) {
  KeepCurrentFolder keep;
  TempDataFolder locks;
  TempDataFolder dir;
  const char* const ours[] = {".DataTotalA.csv.tmp~mca~a1B2c3d4E5f6", ".InfoA.CSV.old~mca~Zz9yX8Ww7vU6",
                              ".PrnDemo.tmp.tmp~mca~Qw3Er4Ty5Ui6"};
  // A user's own files, named much as the program's.
  const char* const others[] = {".notes.txt.tmp~mca~a1B2c3d4E5f6", ".DataTotalA.csv.a1B2c3", ".InfoA.CSV.202403",
                                "DataTotalA.csv.tmp~mca~a1B2c3d4E5f6"};
  for (const char* name : ours) dir.Write(name, "x");
  for (const char* name : others) dir.Write(name, "x");
  dir.Write(store::kOwnOfficeFile, "x");  // what its old file holds too
  const char* const earlier = ".DataRead_HistoryA.csv.old~mca~Ab12Cd34Ef56";
  dir.Write(earlier, "earlier history");
  {
    const auto running = InstanceOnAThread::Running(Q(locks.path()));
    ASSERT_EQ(running->State(), SingleInstance::State::Running);
    EXPECT_EQ(RunMainMenu(*qApp, {dir.path(), Q(locks.path())}), 0);
    EXPECT_EQ(running->Asked(), 1);
    for (const char* name : ours) EXPECT_TRUE(fs::exists(dir / name)) << name;
  }
  ScriptedDialogs dlg;
  QTimer::singleShot(0, [] {
    if (frmMain) frmMain->Act1_Esc->trigger();
  });
  EXPECT_EQ(RunMainMenu(*qApp, {dir.path(), Q(locks.path())}), 0);
  for (const char* name : ours) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const char* name : others) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_EQ(dir.Read(earlier), "earlier history");
  ASSERT_EQ(dlg.Messages().size(), 1u);
  EXPECT_NE(dlg.Messages()[0].find(std::string("「") + earlier + "」"), std::string::npos) << dlg.Messages()[0];
}

// A restore cut short in its rename phase (a power cut, a kill) leaves the
// data folder part backup, part old. The next start puts the old set back
// before anything is shown, and tells the user once what was cut short.
TEST(Startup, ARestoreCutShortIsPutBackAtTheNextStartAndSaidOnce) {
  KeepCurrentFolder keep;
  TempDataFolder locks;
  TempDataFolder dir;
  const fs::path backup = dir / "backup";
  fs::create_directory(backup);
  std::string before;
  for (const std::string& name : store::BackupSetFiles()) {
    dir.Write(name, "data " + name + "\r\n");
    dir.Write("backup/" + name, "backup " + name + "\r\n");
    before += dir.Read(name);
  }
  // The restore ends before its fourth rename: its record and two stores
  // are in place.
  ASSERT_EQ(test::CutShortAt(4, [&] { return store::RestoreFrom(backup).ok; }), test::kCutShort);
  ASSERT_EQ(dir.Read(store::BackupSetFiles()[0]), "backup " + store::BackupSetFiles()[0] + "\r\n");
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "the start after" : "the start after that");
    ScriptedDialogs dlg;
    QTimer::singleShot(0, [] {
      if (frmMain) frmMain->Act1_Esc->trigger();
    });
    EXPECT_EQ(RunMainMenu(*qApp, {dir.path(), Q(locks.path())}), 0);
    std::string now;
    for (const std::string& name : store::BackupSetFiles()) now += dir.Read(name);
    EXPECT_EQ(now, before);
    if (start == 0) {
      ASSERT_EQ(dlg.Messages().size(), 1u);
      EXPECT_TRUE(test::Says(dlg.Messages()[0], "前回のリストア（復元）が、途中で止まっていました"));
      EXPECT_TRUE(test::Says(dlg.Messages()[0], "データフォルダのデータは、そのリストア（復元）の前の状態に戻しました。"));
    } else {
      EXPECT_TRUE(dlg.Messages().empty());
    }
  }
}

// Two programs on one program folder would each write over the other's
// changes. A start from another session or user (its own lock folder) is
// refused while a program runs on the folder, and touches nothing; once that
// program is gone, even without ending well, the folder is free again.
TEST(Startup, ASecondProgramOnTheSameFolderFromAnotherSessionIsRefused) {
  KeepCurrentFolder keep;
  TempDataFolder dir;
  TempDataFolder otherSession;
  {
    const LockHolder running([&] {
      static std::optional<store::FolderLock> lock;
      lock.emplace(dir.path(), store::kInstanceLockFile);
      return lock->Held();
    });
    ASSERT_TRUE(running.Holds());
    ScriptedDialogs dlg;
    EXPECT_EQ(RunMainMenu(*qApp, {dir.path(), Q(otherSession.path())}), 1);
    ASSERT_EQ(dlg.Messages().size(), 1u);
    EXPECT_NE(dlg.Messages()[0].find("は、ほかで起動しているこのプログラムが使用中です。"), std::string::npos)
        << dlg.Messages()[0];
    for (const char* name : kStores) EXPECT_FALSE(fs::exists(dir / name)) << name;
  }
  ScriptedDialogs dlg;
  QTimer::singleShot(0, [] {
    if (frmMain) frmMain->Act1_Esc->trigger();
  });
  EXPECT_EQ(RunMainMenu(*qApp, {dir.path(), Q(otherSession.path())}), 0);
  for (const char* name : kStores) EXPECT_TRUE(fs::exists(dir / name)) << name;
}

// A folder whose lock cannot be taken (a network folder without locks) is
// said before the main menu; the program still starts, but without the
// clean-up that needs the lock, and no save goes ahead unlocked. A set cut
// short there is not put back, but named.
TEST(Startup, AStartWhoseLockCannotBeTakenSaysSoBeforeTheMainMenu) {
  for (const bool cutShort : {false, true}) {
    SCOPED_TRACE(cutShort ? "a restore cut short there" : "nothing cut short");
    KeepCurrentFolder keep;
    TempDataFolder locks;
    TempDataFolder dir;
    ASSERT_TRUE(store::NewCSVCreate());
    if (cutShort) {
      fs::create_directory(dir / "backup");
      for (const std::string& name : store::BackupSetFiles()) dir.Write("backup/" + name, "backup " + name + "\r\n");
      ASSERT_EQ(test::CutShortAt(4, [&] { return store::RestoreFrom(dir / "backup").ok; }), test::kCutShort);
    }
    dir.Write(".DataTotalA.csv.a1B2c3", "x");  // a temporary of a write in progress, maybe
    auto listed = [&] {
      std::string names;  // the lock files aside, which the start makes
      for (const auto& entry : fs::directory_iterator(dir.path()))
        if (!entry.path().filename().string().ends_with(".lock")) names += entry.path().filename().string() + ";";
      return names;
    };
    const std::string before = listed();
    disk::testing::SetFlockFunction([](int, int) {
      errno = ENOLCK;
      return -1;
    });
    ScriptedDialogs dlg;
    std::size_t messagesBeforeMenu = 0;
    QTimer::singleShot(0, [&] {
      messagesBeforeMenu = dlg.Messages().size();
      if (frmMain) frmMain->Act1_Esc->trigger();
    });
    EXPECT_EQ(RunMainMenu(*qApp, {dir.path(), Q(locks.path())}), 0);
    disk::testing::SetFlockFunction(nullptr);
    ASSERT_EQ(dlg.Messages().size(), cutShort ? 2u : 1u);
    EXPECT_EQ(messagesBeforeMenu, dlg.Messages().size()) << "said as the program starts";
    EXPECT_NE(dlg.Messages()[0].find("をロックできませんでした。"), std::string::npos) << dlg.Messages()[0];
    EXPECT_NE(dlg.Messages()[0].find("このフォルダではファイルのロックが使えません"), std::string::npos)
        << dlg.Messages()[0];
    if (cutShort) {
      EXPECT_TRUE(test::Says(dlg.Messages()[1], "データフォルダに、途中で止まった書き込みの記録があります。"));
      EXPECT_TRUE(test::Says(dlg.Messages()[1], "このフォルダをロックできないため、その書き込みの前の状態に戻せませんでした。"));
      // No start can lock it either: the promise waits for the lock,
      // whose cause the message before said. Only this user writes there.
      EXPECT_TRUE(test::Says(dlg.Messages()[1], "ロックできない原因（先にお知らせしたもの）が直るまでは、どのユーザーが起動しても、"
                                                "前の状態には戻りません。直った後に、記録を書いた" +
                                                    disk::UserText(::geteuid()) + "（このユーザー）がこのプログラムを起動すると"));
    }
    EXPECT_EQ(listed(), before) << "nothing tidied";
  }
}

// A folder its group writes, whose owner is not in that group, on a file
// system without access lists: the lock file of the owner's start cannot be
// the group's, nor name it, and the group's other users could never save.
// The owner is told before the main menu, with what to do.
TEST(Startup, AnOwnerOutsideTheFoldersGroupIsToldItsLockFileShutsTheGroupOut) {
  if (::geteuid() != 0) GTEST_SKIP() << "the folder's owner needs root to switch to";
  KeepCurrentFolder keep;
  TempDataFolder locks;
  TempDataFolder dir;
  const test::RamFileSystem ram(dir.path());
  if (!ram.mounted()) GTEST_SKIP() << "no file system without lists could be mounted: " << std::strerror(ram.error());
  constexpr gid_t kNobody = 65534, kOffice = 54321;  // a group the owner is not in
  ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kOffice), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0775), 0);
  ASSERT_EQ(::chmod(locks.path().c_str(), 0777), 0);
  const pid_t owner = ::fork();
  ASSERT_GE(owner, 0);
  if (owner == 0) {
    ::alarm(20);
    if (::setgroups(1, &kNobody) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(90);
    ScriptedDialogs dlg;
    std::size_t messagesBeforeMenu = 0;
    QTimer::singleShot(0, [&] {
      messagesBeforeMenu = dlg.Messages().size();
      if (frmMain) frmMain->Act1_Esc->trigger();
    });
    if (RunMainMenu(*qApp, {dir.path(), Q(locks.path())}) != 0) ::_exit(1);
    if (dlg.Messages().size() != 1 || messagesBeforeMenu != 1) ::_exit(2);
    const std::string message = dlg.Messages()[0];
    ::_exit(message.find("」は、ほかのユーザーと一緒には使えない状態です。") != std::string::npos &&
                    message.find("データフォルダにsetgidを設定し（chmod g+s）") != std::string::npos
                ? 0
                : 3);
  }
  int status = 0;
  ::waitpid(owner, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A colleague's start on the office's folder whose lock files only the
// clerk who made them may open, over a save of that clerk's cut short: the
// lock files are named first, then that only the clerk's start puts the
// set back, the lock's cause being the one told before; nothing is changed.
// The clerk's own start then puts it back, as promised.
TEST(Startup, AStartKeptOutByAnothersLockFilesSaysWhoseStartPutsASetBack) {
  if (::geteuid() != 0) GTEST_SKIP() << "the office's users need root to switch to";
  const test::KnownUsers known;
  KeepCurrentFolder keep;
  TempDataFolder locks;
  TempDataFolder dir;
  ASSERT_EQ(::chmod(locks.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const fs::path office = dir / "office";
  fs::create_directory(office);
  for (const std::string& name : store::BackupSetFiles()) {
    dir.Write("office/" + name, "data " + name + "\r\n");
    ASSERT_EQ(::chown((office / name).c_str(), test::kFirstClerk.uid, test::kOfficeGroup), 0);
  }
  ASSERT_EQ(::chown(office.c_str(), 0, test::kOfficeGroup), 0);
  ASSERT_EQ(::chmod(office.c_str(), 02770), 0);
  const std::string before = test::SetOf(office);
  // The clerk's save of two stores, ended after the first one's rename.
  ASSERT_EQ(test::AsMember(
                test::kFirstClerk,
                [&] {
                  return test::CutShortAt(3, [&] {
                    return store::WriteFilesAtomic({{office / store::kCompanyFile, "new\r\n"}, {office / store::kSettingsFile, "new\r\n"}},
                                                   store::WriteGuard::Unchecked())
                        .ok;
                  });
                },
                007),
            test::kCutShort);
  for (const char* lock : {store::kInstanceLockFile, store::kWriteLockFile}) {
    const fs::path path = office / lock;
    fs::remove(path);
    dir.Write("office/" + std::string(lock), "");
    ASSERT_EQ(::chown(path.c_str(), test::kFirstClerk.uid, test::kOfficeGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  }
  const std::string mixed = test::SetOf(office);
  ASSERT_NE(mixed, before);
  // The start of a user of the office, shown messages (0 where as expected).
  auto startAs = [&](const test::Member& member, const std::function<bool(const std::vector<std::string>&)>& expected) {
    return test::AsMember(
        member,
        [&] {
          ScriptedDialogs dlg;
          std::size_t messagesBeforeMenu = 0;
          QTimer::singleShot(0, [&] {
            messagesBeforeMenu = dlg.Messages().size();
            if (frmMain) frmMain->Act1_Esc->trigger();
          });
          if (RunMainMenu(*qApp, {office, Q(locks.path())}) != 0) return 1;
          return messagesBeforeMenu == dlg.Messages().size() && expected(dlg.Messages()) ? 0 : 2;
        },
        022, 20);
  };
  const std::string clerk = disk::UserText(test::kFirstClerk.uid);
  EXPECT_EQ(startAs(test::kSecondClerk,
                    [&](const std::vector<std::string>& shown) {
                      return shown.size() == 2 && test::Says(shown[0], "をロックできませんでした。") &&
                             test::Says(shown[0], "「.MorivoCareA.instance.lock」") &&
                             test::Says(shown[0], "「.MorivoCareA.write.lock」") &&
                             test::Says(shown[1], "データフォルダに、途中で止まった書き込みの記録があります。") &&
                             test::Says(shown[1], "記録を書いた" + clerk + "がこのプログラムを起動すると、前の状態に戻ります。") &&
                             test::Says(shown[1], "（先にお知らせしたもの）");
                    }),
            0);
  EXPECT_EQ(test::SetOf(office), mixed) << "nothing put back";
  EXPECT_EQ(startAs(test::kFirstClerk,
                    [](const std::vector<std::string>& shown) {
                      return shown.size() == 1 && test::Says(shown[0], "前回の保存が、途中で止まっていました");
                    }),
            0);
  EXPECT_EQ(test::SetOf(office), before);
}

TEST(Startup, TitleAndDateFormatAreTheProgramsOwn) {
  EXPECT_EQ(ApplicationTitle(), QString::fromStdU16String(u"ソラミナワーク☆居宅介護支援事業編Ⅰ Ver1.06"));
  EXPECT_EQ(FromQString(ApplicationTitle()), std::string(kWindowTitle));  // every character is cp932
  EXPECT_EQ(QDate(2026, 4, 1).toString(DisplayDateFormat()), QStringLiteral("2026/04/01"));
}

// A later start ends only once the running instance has come to the front
// and said so, and then leaves no window and writes no file.
TEST(SingleInstance, ASecondStartHandsOverAndLeavesNoWindowNorFile) {
  TempDataFolder locks;
  const auto first = InstanceOnAThread::Running(Q(locks.path()));
  ASSERT_EQ(first->State(), SingleInstance::State::Running);

  TempDataFolder other;
  EXPECT_EQ(RunMainMenu(*qApp, {other.path(), Q(locks.path())}), 0);
  EXPECT_EQ(frmMain, nullptr);
  EXPECT_TRUE(fs::is_empty(other.path()));
  EXPECT_EQ(first->Asked(), 1) << "asked, and done, before the start ended";
}

// The running instance's window comes back from the task bar and to the
// front, and only then is the later start told so. While nothing brings a
// window to the front (the main menu not there yet), a later start hears
// nothing and goes on.
TEST(SingleInstance, TheRunningInstanceAnswersOnceItsWindowIsInFront) {
  TempDataFolder locks;
  SingleInstance running(ApplicationTitle(), Q(locks.path()));
  ASSERT_TRUE(running.Acquire());

  const auto early = InstanceOnAThread::LaterStart(Q(locks.path()));
  ASSERT_TRUE(early->Over());
  EXPECT_TRUE(early->Acquired());
  EXPECT_EQ(early->State(), SingleInstance::State::NoAnswer);

  QWidget window;
  window.showMinimized();
  bool minimisedWhenAsked = false;
  QObject::connect(&running, &SingleInstance::activationRequested, &window, [&] {
    minimisedWhenAsked = window.isMinimized();
    BringToFront(&window);
  });
  const auto later = InstanceOnAThread::LaterStart(Q(locks.path()));
  ASSERT_TRUE(later->Over());
  EXPECT_FALSE(later->Acquired());
  EXPECT_EQ(later->State(), SingleInstance::State::HandedOver);
  EXPECT_TRUE(minimisedWhenAsked);
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
}

// While a screen is open the main menu is disabled under it: a later start
// brings the screen (and a box open over it) to the front, not the menu.
TEST(SingleInstance, AHandOverWhileAScreenIsOpenActivatesTheScreen) {
  QWidget menu;
  menu.show();
  QDialog screen(&menu);
  screen.setWindowModality(Qt::ApplicationModal);
  screen.show();
  QWidget elsewhere;  // another program's window, say
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));

  BringToFront(&menu);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() != &elsewhere; }));
  EXPECT_EQ(QApplication::activeWindow(), &screen);
}

TEST(SingleInstance, ALockLeftByACrashedInstanceDoesNotBlock) {
  TempDataFolder locks;
  SingleInstance probe(QStringLiteral("stale-test"), Q(locks.path()));
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // its process number now names no process
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  locks.Write(fs::path(probe.LockFilePath().toStdString()).filename().string(),
              std::to_string(child) + "\nMorivoCareA\n" + host + "\n");
  SingleInstance next(QStringLiteral("stale-test"), Q(locks.path()));
  EXPECT_TRUE(next.Acquire());
}

// A lock held by a process that does not answer (hung or stopped, its
// socket there or not) never ends a start without a word, though the system
// takes the connection for it: on a free program folder the program starts;
// on the folder that process uses, the user is told why not.
TEST(SingleInstance, ALockWhoseHolderDoesNotAnswerStartsOrSaysWhyNot) {
  KeepCurrentFolder keep;
  const struct Case {
    const char* name;
    bool listens;  // the holder's socket is there
  } cases[] = {
      {"holder without its socket", false},
      {"holder hung with its socket listening", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder locks;
    TempDataFolder busy;
    TempDataFolder free;
    const QString lockFile = SingleInstance(ApplicationTitle(), Q(locks.path())).LockFilePath();
    const LockHolder holder([&] {
      static std::optional<QLockFile> lock;
      static std::optional<SingleInstance> instance;
      static std::optional<store::FolderLock> folder;
      bool locked = false;
      if (c.listens) {
        // The program's own single instance, in a process that then handles
        // no event again.
        instance.emplace(ApplicationTitle(), Q(locks.path()));
        locked = instance->Acquire() && instance->state() == SingleInstance::State::Running &&
                 fs::exists(instance->ServerName().toStdString());
      } else {
        lock.emplace(lockFile);
        locked = lock->tryLock(0);
      }
      folder.emplace(busy.path(), store::kInstanceLockFile);
      return locked && folder->Held();
    });
    ASSERT_TRUE(holder.Holds());
    {
      ScriptedDialogs dlg;
      bool shown = false;
      QTimer::singleShot(0, [&] {
        shown = frmMain && frmMain->isVisible();
        if (frmMain) frmMain->Act1_Esc->trigger();
      });
      EXPECT_EQ(RunMainMenu(*qApp, {free.path(), Q(locks.path())}), 0);
      EXPECT_TRUE(shown);
      EXPECT_TRUE(dlg.asked.empty());
    }
    {
      ScriptedDialogs dlg;
      EXPECT_EQ(RunMainMenu(*qApp, {busy.path(), Q(locks.path())}), 1);
      ASSERT_EQ(dlg.Messages().size(), 1u);
      EXPECT_EQ(dlg.Messages()[0].rfind("起動しているこのプログラムが応答しません。\r", 0), 0u) << dlg.Messages()[0];
      EXPECT_NE(dlg.Messages()[0].find("使用中のプログラムを終了してから"), std::string::npos) << dlg.Messages()[0];
    }
  }
}

// A try at the folder's lock cut short by a signal is tried again: the
// program starts, and is not refused as if another program used the folder.
TEST(Startup, ALockTryCutShortByASignalIsTriedAgain) {
  KeepCurrentFolder keep;
  TempDataFolder locks;
  TempDataFolder dir;
  static int interrupted;
  interrupted = 0;
  disk::testing::SetFlockFunction([](int fd, int operation) {
    if (interrupted++ == 0) {
      errno = EINTR;
      return -1;
    }
    return ::flock(fd, operation);
  });
  ScriptedDialogs dlg;
  bool shown = false;
  QTimer::singleShot(0, [&] {
    shown = frmMain && frmMain->isVisible();
    if (frmMain) frmMain->Act1_Esc->trigger();
  });
  const int rc = RunMainMenu(*qApp, {dir.path(), Q(locks.path())});
  disk::testing::SetFlockFunction(nullptr);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(shown);
  EXPECT_GE(interrupted, 2);
  EXPECT_TRUE(dlg.asked.empty()) << (dlg.asked.empty() ? std::string() : dlg.asked.front().text);
}

// The lock and the socket live only in a folder of the user's own: another
// user could otherwise hold the lock at its known name and keep the program
// from starting. A runtime folder open to others, another user's or a link
// is passed over for a folder in the home folder, made for it; one there
// that is not the user's own is not used either, and the program then
// starts without a single instance. Nothing is made in a folder passed over.
TEST(SingleInstance, OnlyAFolderOfTheUsersOwnHoldsTheLock) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's folder needs root to make";
  TempDataFolder base;
  const fs::path home = base / "home";
  const fs::path homeRuntime = home / ".MorivoCareA-runtime";
  const fs::path runtime = base / "runtime";
  const fs::path elsewhere = base / "elsewhere";
  fs::create_directory(home);
  const ScopedEnv setHome("HOME", home.c_str());
  auto folder = [](const fs::path& p, mode_t mode, uid_t owner = 0) {
    fs::create_directory(p);
    ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    ASSERT_EQ(::chown(p.c_str(), owner, owner), 0);
  };
  auto link = [&](const fs::path& p) {
    folder(elsewhere, 0700);
    fs::create_symlink(elsewhere, p);
  };
  struct Case {
    const char* name;
    std::function<void()> make;
    bool runtimeSet;         // XDG_RUNTIME_DIR names runtime
    const fs::path* used;    // nullptr: no folder, no lock
  } cases[] = {
      {"own runtime folder", [&] { folder(runtime, 0700); }, true, &runtime},
      {"runtime folder open to all", [&] { folder(runtime, 0777); }, true, &homeRuntime},
      {"runtime folder open to the group", [&] { folder(runtime, 0770); }, true, &homeRuntime},
      {"another user's runtime folder", [&] { folder(runtime, 0700, 65534); }, true, &homeRuntime},
      {"runtime folder a link to an own folder", [&] { link(runtime); }, true, &homeRuntime},
      {"no runtime folder", [] {}, false, &homeRuntime},
      {"own home folder left open", [&] { folder(homeRuntime, 0755); }, false, &homeRuntime},
      {"home folder a link", [&] { link(homeRuntime); }, false, nullptr},
      {"another user's home folder", [&] { folder(homeRuntime, 0700, 65534); }, false, nullptr},
  };
  for (const Case& c : cases) {
    for (const fs::path& p : {runtime, homeRuntime, elsewhere}) fs::remove_all(p);
    c.make();
    const ScopedEnv setRuntime("XDG_RUNTIME_DIR", c.runtimeSet ? runtime.c_str() : nullptr);
    SingleInstance instance(QStringLiteral("folder-test"));
    EXPECT_TRUE(instance.Acquire()) << c.name;
    if (c.used) {
      EXPECT_EQ(instance.state(), SingleInstance::State::Running) << c.name;
      EXPECT_EQ(fs::path(instance.LockFilePath().toStdString()).parent_path(), *c.used) << c.name;
      EXPECT_TRUE(fs::exists(instance.LockFilePath().toStdString())) << c.name;
      EXPECT_EQ(fs::status(*c.used).permissions(), fs::perms::owner_all) << c.name;
    } else {
      EXPECT_EQ(instance.state(), SingleInstance::State::NoLock) << c.name;
      EXPECT_TRUE(instance.LockFilePath().isEmpty()) << c.name;
    }
    for (const fs::path& p : {runtime, homeRuntime, elsewhere}) {
      const bool passedOver = !c.used || p != *c.used;
      EXPECT_TRUE(!passedOver || !fs::exists(p) || fs::is_empty(p)) << c.name << ": " << p;
    }
  }
  // A folder given that is not the user's own is not used either.
  folder(runtime, 0777);
  SingleInstance given(QStringLiteral("folder-test"), Q(runtime));
  EXPECT_TRUE(given.Acquire());
  EXPECT_EQ(given.state(), SingleInstance::State::NoLock);
  EXPECT_TRUE(fs::is_empty(runtime));
}

// --- main menu ---------------------------------------------------------------

TEST(MainMenu, LabelsNameTheOwnOffice) {
  struct Case {
    const char* name;
    const char* info;  // nullptr: InfoA.CSV missing while another store exists
    const char* officeNo;
    const char* officeName;
  } cases[] = {
      {"missing file", nullptr, "0000000000", "登録はありません"},
      {"last line counts", "a,b,c,d,e,1111111111,旧事業所,h,i,j,12\r\na,b,c,d,e,1310000001,新事業所,h,i,j,12\r\n",
       "1310000001", "新事業所"},
      {"quoted blank kept", "a,b,c,d,e,1310000001,\"ケア 中央\",h,i,j,12\r\n", "1310000001", "ケア 中央"},
      {"short record", "a,b,c\r\n", "0000000000", "登録はありません"},
      {"empty file", "", "0000000000", "登録はありません"},
  };
  KeepCurrentFolder keep;
  for (const Case& c : cases) {
    TempDataFolder dir;
    dir.Write(store::kCompanyFile, "");
    if (c.info) dir.Write(store::kOwnOfficeFile, c.info);
    TfrmMain menu(dir.path(), {});
    menu.show();
    EXPECT_EQ(menu.OwnOfficeNo(), c.officeNo) << c.name;
    EXPECT_EQ(menu.OwnOfficeName(), c.officeName) << c.name;
    EXPECT_EQ(menu.findChild<QLabel*>(QStringLiteral("Label7"))->text(), ToQString(c.officeNo)) << c.name;
    EXPECT_FALSE(fs::exists(dir / store::kOwnOfficeFile) && !c.info) << c.name << ": no store is created";
  }
}

TEST(MainMenu, AFailedFirstStartIsReportedInJapanese) {
  KeepCurrentFolder keep;
  TempDataFolder dir;
  ScriptedDialogs dlg;
  TfrmMain menu(dir / "no-such-folder", {});
  menu.show();
  ASSERT_EQ(dlg.Messages().size(), 1u);
  EXPECT_EQ(dlg.Messages()[0].rfind("データファイルを作成できませんでした。\r", 0), 0u);
  EXPECT_EQ(menu.OwnOfficeName(), "登録はありません");
}

// The data files made at a first start whose folder cannot be flushed: the
// start, which says nothing of them otherwise, says they were made and are
// not known to be on the disk, once for the five.
TEST(MainMenu, AFirstStartWhoseFilesAreNotKnownToBeOnTheDiskSaysSo) {
  KeepCurrentFolder keep;
  TempDataFolder dir;
  ScriptedDialogs dlg;
  test::FailingFolderFlushes failing;
  TfrmMain menu(dir.path(), {});
  menu.show();
  EXPECT_EQ(failing.failures(), 5);
  EXPECT_EQ(dlg.Messages(), std::vector<std::string>{"データファイルを作成しました。\r" + test::UnconfirmedSingleFile()});
  for (const char* name : kStores) EXPECT_TRUE(fs::exists(dir / name)) << name;
}

TEST(MainMenu, CommandsWithoutTheirScreenAreDisabledAndWiredOnesRun) {
  KeepCurrentFolder keep;
  TempDataFolder dir;
  auto menu = std::make_unique<TfrmMain>(dir.path(), MainMenuCommands{});
  struct Action {
    const char* name;
    QKeySequence key;
    const char* button;  // nullptr: only the shortcut starts it
    bool enabled;
  } actions[] = {
      {"Act1_Esc", QKeySequence(Qt::Key_Escape), "BitBtn4", true},
      {"Act1_F1", QKeySequence(Qt::Key_F1), "BitBtn3", true},
      {"Act1_F3", QKeySequence(Qt::Key_F3), "BitBtn1", false},
      {"Act1_F4", QKeySequence(Qt::Key_F4), "BitBtn7", false},
      {"Act1_F5", QKeySequence(Qt::Key_F5), "BitBtn2", false},
      {"Act1_F8", QKeySequence(Qt::Key_F8), "BitBtn6", false},
      {"Act1_F9", QKeySequence(Qt::Key_F9), "BitBtn5", false},
      {"Act1_F10", QKeySequence(Qt::Key_F10), "BitBtn8", false},
      {"Act1_F12", QKeySequence(Qt::CTRL | Qt::Key_F12), nullptr, false},
  };
  for (const Action& a : actions) {
    auto* act = menu->findChild<QAction*>(QString::fromLatin1(a.name));
    ASSERT_NE(act, nullptr) << a.name;
    EXPECT_EQ(act->shortcut(), a.key) << a.name;
    EXPECT_EQ(act->isEnabled(), a.enabled) << a.name;
    if (a.button) {
      auto* b = menu->findChild<QPushButton*>(QString::fromLatin1(a.button));
      ASSERT_NE(b, nullptr) << a.button;
      EXPECT_EQ(b->isEnabled(), a.enabled) << a.button;
    }
  }
  EXPECT_EQ(menu->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->text(),
            ToQString("居宅介護支援事業所情報の登録F3"));
  auto* bar = menu->findChild<TStatusBar*>(QStringLiteral("StatusBar1"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->PanelText(0), "メインメニュー");
  menu.reset();  // one main menu at a time

  // Wired: F3 refreshes the labels afterwards, F5 does not.
  TempDataFolder dir2;
  int opened = 0;
  MainMenuCommands commands;
  commands.ownOffice = [&](TfrmMain& owner) {
    EXPECT_EQ(&owner, frmMain);
    ++opened;
    dir2.Write(store::kOwnOfficeFile, "a,b,c,d,e,1310000009,新しい名前,h,i,j,12\r\n");
  };
  commands.providerOffices = [&](TfrmMain&) {
    ++opened;
    dir2.Write(store::kOwnOfficeFile, "a,b,c,d,e,1310000010,見えない名前,h,i,j,12\r\n");
  };
  TfrmMain wired(dir2.path(), commands);
  wired.show();
  EXPECT_TRUE(wired.Act1_F3->isEnabled());
  EXPECT_FALSE(wired.Act1_F4->isEnabled());
  wired.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
  EXPECT_EQ(wired.OwnOfficeName(), "新しい名前");
  wired.Act1_F5->trigger();
  EXPECT_EQ(wired.OwnOfficeName(), "新しい名前");
  EXPECT_EQ(opened, 2);
}

// Two panels, the hint whole at the menu's own width (on a second line in
// the fonts drawn here), and the menu centred on the screen.
TEST(MainMenu, StatusBarShowsTheWholeHintAndTheMenuOpensCentred) {
  ASSERT_TRUE(test::IpaFontsInstalled());
  KeepCurrentFolder keep;
  TempDataFolder dir;
  TfrmMain menu(dir.path(), {});
  menu.show();
  QApplication::processEvents();
  auto* bar = menu.findChild<TStatusBar*>(QStringLiteral("StatusBar1"));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->PanelCount(), 2);
  QLabel* hint = bar->PanelLabel(1);
  EXPECT_EQ(menu.width(), 616);
  EXPECT_GE(hint->height(), hint->heightForWidth(hint->width()));
  EXPECT_TRUE(test::OnOneLine(bar->PanelLabel(0))) << "a screen's name is not broken";
  const std::string text = bar->PanelText(1);
  EXPECT_EQ(text.substr(text.size() - 12), "表示します。");
  const QRect screen = menu.screen()->availableGeometry();
  EXPECT_LE(std::abs(menu.frameGeometry().center().x() - screen.center().x()), 2);
  EXPECT_GT(menu.frameGeometry().top(), screen.top());
}

TEST(MainMenu, MaximiseIsRefused) {
  KeepCurrentFolder keep;
  TempDataFolder dir;
  TfrmMain menu(dir.path(), {});
  menu.show();
  menu.showMaximized();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(menu.isMaximized());
  EXPECT_FALSE(menu.windowFlags() & Qt::WindowMaximizeButtonHint);
}

}  // namespace
}  // namespace morivo
