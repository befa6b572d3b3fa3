// Every screen action that saves a store, run after another program changed
// that store behind the screen's back: the save is refused with one message
// that names the file, no file of the folder changes, and the screen keeps
// telling the truth about what it holds, the hint of its focused field too.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "app/controls/status_bar.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/screens/benefit/benefit_data_screen.h"
#include "app/screens/benefit/manual_add_dialog.h"
#include "app/screens/masters/corporation_quick_add_dialog.h"
#include "app/screens/masters/corporations_screen.h"
#include "app/screens/masters/own_office_screen.h"
#include "app/screens/masters/provider_offices_screen.h"
#include "core/benefit/benefit_fixture.h"
#include "core/benefit/data_read_tables.h"
#include "core/store/masters.h"
#include "support/screenshot.h"
#include "support/shown_dialogs.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

namespace fs = std::filesystem;
using test::ExpectHintOfFocus;
using test::Show;

const Date kToday{2026, 6, 17};

// What the writer says when a store it was given changed since it was read,
// with the write it stopped by name.
std::string Refusal(const char* file, const std::string& stopped = "保存を中止しました。") {
  return std::string("ファイル「") + file +
         "」は、読み込んだ後にほかで変更されました。\r"
         "データを守るため、" + stopped + "どのファイルも変更していません。\r"
         "画面を閉じて開き直し、データを読み込み直してから、もう一度操作してください。";
}

std::string Company(const char* no, const char* name) {
  return JoinQuotedFields({no, name, "", "", ""}) + "\r\n";
}
std::string Office(const char* no, const char* name) {
  return JoinQuotedFields({no, name, "", "", "0001", "甲"}) + "\r\n";
}
std::string StoreRow(const char* no, const char* office, const char* file) {
  return JoinQuotedFields({no, "202606", "202605", "131001-1", "11", "訪問介護", office, "", file, "23"}) + "\r\n";
}

// One folder for every screen: two corporations (0002 unused), two provider
// offices (1300000002 unused), the own office, and a cumulative store read
// from a.csv whose hand-added row names an office the master lacks, so that
// what follows a hand addition would register it.
void WriteStores(const test::TempDataFolder& dir) {
  dir.Write(store::kSettingsFile, ",,0002,\r\n");
  dir.Write(store::kCompanyFile, Company("0001", "甲") + Company("0002", "乙"));
  dir.Write(store::kProviderOfficeFile, Office("1300000001", "所一") + Office("1300000002", "所二"));
  dir.Write(store::kOwnOfficeFile,
            JoinCommaText({"株式会社もりぼ", "東京都千代田区1-1", "03-1111-2222", "代表取締役", "山田太郎",
                           "1312345678", "もりぼ居宅", "東京都港区2-2", "03-3333-4444", "佐藤花子", "12"}) +
                "\r\n");
  dir.Write(store::kCumulativeFile,
            StoreRow("000001", "1300000001", "a.csv") + StoreRow("000002", "1300000099", "個別追加"));
  dir.Write(store::kReadHistoryFile,
            JoinQuotedFields({"1", "2026/06/01", "a.csv", "202606", "1", "1", "202605", "202605"}) + "\r\n");
  dir.Write("k202606.csv", benefit::test::BenefitFile(
                               "202606", {benefit::test::Detail("202605", "131001", "5", "23", "1300000001", "11")},
                               "1312345678"));  // the own office's file
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Files(const test::TempDataFolder& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.is_regular_file() && !test::IsLockFile(e.path()))
      files[e.path().filename().string()] = dir.Read(e.path().filename().string());
  return files;
}

// Another program rewrites a store: a new file renamed over it (a new
// inode), or the same file rewritten in place to another size.
enum class Change { RenamedOver, InPlace };
void ChangeElsewhere(const test::TempDataFolder& dir, const char* file, Change how) {
  const std::string bytes = dir.Read(file) + "\"changed\",\"elsewhere\"\r\n";
  if (how == Change::InPlace) {
    dir.Write(file, bytes);
    return;
  }
  dir.Write(std::string(file) + ".other", bytes);
  fs::rename(dir / (std::string(file) + ".other"), dir / file);
}

// Runs fn on the next modal dialog that opens.
void OnNextModal(const std::function<void(QDialog*)>& fn) {
  QTimer::singleShot(0, [fn] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    fn(d);
  });
}

// Types an office number into the provider-office screen's ten digit boxes.
void TypeOfficeNo(TfrmOffice2& s, const char* digits) {
  for (std::size_t k = 0; k < 10; ++k) s.Edit2_1[k]->setText(QString(QLatin1Char(digits[k])));
}

template <class Screen>
Screen& As(QDialog& s) {
  return dynamic_cast<Screen&>(s);
}

struct SavingAction {
  const char* what;
  const char* store;  // the store changed elsewhere
  std::function<std::unique_ptr<QDialog>()> open;
  // What the user does up to and including the save.
  std::function<void(QDialog&, ScriptedDialogs&)> save;
  // What the user did before the store changed, when anything.
  std::function<void(QDialog&, ScriptedDialogs&, const test::TempDataFolder&)> before = {};
};

std::vector<SavingAction> SavingActions() {
  auto company = [] { return std::make_unique<TfrmCompany>(); };
  auto office = [] { return std::make_unique<TfrmOffice2>(); };
  auto dataRead = [] { return std::make_unique<TfrmDataRead>(nullptr, kToday); };
  // An add writes the corporations and the settings line's counter together.
  auto addCorporation = [](QDialog& d, ScriptedDialogs&) {
    auto& s = As<TfrmCompany>(d);
    s.Act1_F5->trigger();
    s.Edit2_2->setText(ToQString("丙"));
    s.Act1_F9->trigger();
  };
  return {
      {"corporation add", store::kCompanyFile, company, addCorporation},
      {"corporation add, settings line changed", store::kSettingsFile, company, addCorporation},
      {"corporation edit", store::kCompanyFile, company,
       [](QDialog& d, ScriptedDialogs&) {
         auto& s = As<TfrmCompany>(d);
         s.Act1_F6->trigger();
         s.Edit2_3->setText(ToQString("代表"));
         s.Act1_F9->trigger();
       }},
      {"corporation delete", store::kCompanyFile, company,
       [](QDialog& d, ScriptedDialogs& dialogs) {
         auto& s = As<TfrmCompany>(d);
         s.SGridEx1->SetCurrentCell(0, 2);  // 0002, used by no office
         dialogs.answers = {Answer::Yes};
         s.Act1_F7->trigger();
       }},
      {"corporation quick add", store::kCompanyFile, [] { return std::make_unique<TfrmCompany2>(); },
       [](QDialog& d, ScriptedDialogs&) {
         auto& s = As<TfrmCompany2>(d);
         s.Edit2_2->setText(ToQString("丙"));
         s.Act1_F9->trigger();
         EXPECT_TRUE(s.isVisible()) << "the quick add stays open with what was typed";
         EXPECT_TRUE(AddedCompanyNo.empty());
       }},
      {"provider office add", store::kProviderOfficeFile, office,
       [](QDialog& d, ScriptedDialogs&) {
         auto& s = As<TfrmOffice2>(d);
         s.Act1_F5->trigger();
         TypeOfficeNo(s, "1300000003");
         s.ComboBox1->setCurrentIndex(0);  // shows the number chosen where the hints go
         s.Focus("Edit2_2");
         s.Edit2_2->setText(ToQString("所三"));
         s.Act1_F9->trigger();
       }},
      {"provider office edit", store::kProviderOfficeFile, office,
       [](QDialog& d, ScriptedDialogs&) {
         auto& s = As<TfrmOffice2>(d);
         s.Act1_F6->trigger();
         s.Edit2_3->setText(ToQString("東京都港区"));
         s.Act1_F9->trigger();
       }},
      {"provider office delete", store::kProviderOfficeFile, office,
       [](QDialog& d, ScriptedDialogs& dialogs) {
         auto& s = As<TfrmOffice2>(d);
         s.SGridEx1->SetCurrentCell(0, 2);  // 1300000002, used by no row
         dialogs.answers = {Answer::Yes};
         s.Act1_F7->trigger();
       }},
      {"own office", store::kOwnOfficeFile, [] { return std::make_unique<TfrmOffice1>(); },
       [](QDialog& d, ScriptedDialogs&) {
         auto& s = As<TfrmOffice1>(d);
         s.Edit2_5->setText(ToQString("鈴木次郎"));
         s.Act1_F9->trigger();
         EXPECT_TRUE(s.isVisible()) << "the screen stays open with what was typed";
         EXPECT_EQ(s.Edit2_5->text(), ToQString("鈴木次郎"));
       }},
      {"benefit data move", store::kCumulativeFile, dataRead,
       [](QDialog& d, ScriptedDialogs&) {
         auto& s = As<TfrmDataRead>(d);
         s.Act1_F6->trigger();
         EXPECT_EQ(s.ReadLoadedFlag(), "1");
         EXPECT_EQ(s.Label_Count->text(), QStringLiteral("2"));
       },
       [](QDialog& d, ScriptedDialogs& dialogs, const test::TempDataFolder& dir) {
         auto& s = As<TfrmDataRead>(d);
         dialogs.answers = {Answer::Yes, Answer::Yes};
         dialogs.paths = {QString::fromStdString((dir / "k202606.csv").string())};
         s.Act1_Read->trigger();
         ASSERT_EQ(s.ReadLoadedFlag(), "1");
       }},
      {"benefit row deletion", store::kCumulativeFile, dataRead,
       [](QDialog& d, ScriptedDialogs& dialogs) {
         auto& s = As<TfrmDataRead>(d);
         s.SGridEx3->SetCurrentCell(0, 1);
         dialogs.answers = {Answer::Yes};
         s.N1->trigger();
         EXPECT_EQ(s.Label_Count->text(), QStringLiteral("2"));
       }},
      {"benefit file deletion", store::kCumulativeFile, dataRead,
       [](QDialog& d, ScriptedDialogs& dialogs) {
         auto& s = As<TfrmDataRead>(d);
         s.SGridEx1->SetCurrentCell(0, 1);
         dialogs.answers = {Answer::Yes};
         s.Act1_Dele->trigger();
         EXPECT_EQ(s.SGridEx1->RowCount(), 2);
         EXPECT_EQ(s.Label_Count->text(), QStringLiteral("2"));
       }},
      {"benefit hand addition", store::kCumulativeFile, dataRead,
       [](QDialog& d, ScriptedDialogs&) {
         auto& s = As<TfrmDataRead>(d);
         OnNextModal([](QDialog* a) {
           auto& add = As<TfrmDataRead_Add>(*a);
           add.Edit1->setText(QStringLiteral("202606"));
           add.Edit2_1->setText(QStringLiteral("131001"));
           add.Edit2->setText(QStringLiteral("0000000002"));
           add.CBox1->setCurrentIndex(0);
           add.Edit3->setText(QStringLiteral("1300000077"));  // an office the master lacks
           add.CBox2->setCurrentIndex(1);
           add.Act1_F9->trigger();
           ExpectHintOfFocus(add);
           add.reject();
         });
         s.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
         EXPECT_EQ(s.Label_Count->text(), QStringLiteral("2"));
       }},
  };
}

TEST(RefusedSave, EverySavingActionRefusesAStoreChangedElsewhere) {
  for (const SavingAction& a : SavingActions()) {
    for (Change how : {Change::RenamedOver, Change::InPlace}) {
      SCOPED_TRACE(std::string(a.what) + (how == Change::InPlace ? ", rewritten in place" : ", renamed over"));
      test::TempDataFolder dir;
      test::ShownDialogs dialogs;
      WriteStores(dir);
      std::unique_ptr<QDialog> s = a.open();
      Show(*s);
      if (a.before) a.before(*s, dialogs, dir);
      dialogs.asked.clear();

      ChangeElsewhere(dir, a.store, how);
      const auto changed = Files(dir);
      a.save(*s, dialogs);
      const std::vector<std::string> shown = dialogs.Messages();
      EXPECT_EQ(shown.size(), 1u) << (shown.empty() ? std::string() : shown.back());
      if (!shown.empty()) {
        const std::string what = a.what;
        const std::string stopped = what == "benefit data move"       ? "累積データへの移動を中止しました。"
                                    : what.ends_with("deletion")      ? "データの削除を中止しました。"
                                                                      : "保存を中止しました。";
        EXPECT_NE(shown[0].find(Refusal(a.store, stopped)), std::string::npos) << shown[0];
        // The step adds what it stopped only where the writer's refusal does
        // not already say it: a deletion is said to be stopped once.
        if (what.ends_with("deletion")) {
          int said = 0;
          const std::string deletionStopped = "削除を中止しました";
          for (std::size_t at = shown[0].find(deletionStopped); at != std::string::npos;
               at = shown[0].find(deletionStopped, at + deletionStopped.size()))
            ++said;
          EXPECT_EQ(said, 1) << shown[0];
        }
      }
      EXPECT_EQ(Files(dir), changed) << "every file as the other program left it";
      EXPECT_EQ(dialogs.unanswered, 0);
      // The benefit data screen shows one hint for all its controls; its
      // hand addition checks its own above.
      if (auto* data = dynamic_cast<TfrmDataRead*>(s.get()))
        EXPECT_EQ(data->StatusBar1->PanelText(1), benefit::DataReadHint());
      else
        ExpectHintOfFocus(*s);
      s->close();
    }
  }
}

// After a refused add or edit the mode stays and the fields keep what was
// typed, so the user may copy it or cancel: F9 again is refused again, never
// taken for a duplicate of the record that was current before F5.
TEST(RefusedSave, ARefusedAddOrEditKeepsWhatWasTypedUnderItsMode) {
  struct Screen {
    const char* store;
    std::function<std::unique_ptr<TMasterListForm>()> open;
    std::function<void(TMasterListForm&)> typeNew;   // the fields of a new record
    std::function<void(TMasterListForm&)> typeEdit;  // a change to the current record
    const char* shot;
  } screens[] = {
      {store::kCompanyFile, [] { return std::make_unique<TfrmCompany>(); },
       [](TMasterListForm& s) {
         auto& c = dynamic_cast<TfrmCompany&>(s);
         c.Edit2_2->setText(ToQString("株式会社　丙"));
         c.Edit2_5->setText(QStringLiteral("03-5555-6666"));
       },
       [](TMasterListForm& s) { dynamic_cast<TfrmCompany&>(s).Edit2_3->setText(ToQString("代表")); },
       "company_add_refused"},
      {store::kProviderOfficeFile, [] { return std::make_unique<TfrmOffice2>(); },
       [](TMasterListForm& s) {
         auto& o = dynamic_cast<TfrmOffice2&>(s);
         TypeOfficeNo(o, "1300000003");
         o.Edit2_2->setText(ToQString("ケア　三"));
         o.ComboBox1->setCurrentIndex(0);
       },
       [](TMasterListForm& s) { dynamic_cast<TfrmOffice2&>(s).Edit2_3->setText(ToQString("東京都港区")); },
       "office2_add_refused"},
  };
  for (const Screen& sc : screens) {
    SCOPED_TRACE(sc.store);
    test::TempDataFolder dir;
    ScriptedDialogs dialogs;
    WriteStores(dir);
    std::unique_ptr<TMasterListForm> s = sc.open();
    Show(*s);
    const grid::GridTable loaded = s->List();
    ChangeElsewhere(dir, sc.store, Change::RenamedOver);
    const auto changed = Files(dir);

    s->Act1_F5->trigger();
    sc.typeNew(*s);
    const Fields typed = s->EditValues();
    for (int attempt = 1; attempt <= 2; ++attempt) {
      SCOPED_TRACE(attempt);
      s->Act1_F9->trigger();
      ASSERT_EQ(dialogs.Messages().size(), static_cast<std::size_t>(attempt));
      EXPECT_NE(dialogs.Messages().back().find(Refusal(sc.store) + "\r入力した内容は登録されていません。"),
                std::string::npos)
          << dialogs.Messages().back();
      EXPECT_EQ(s->EditMode(), "F5");
      EXPECT_EQ(s->StatusBar1->PanelText(0), "追加（新規登録）");
      EXPECT_EQ(s->EditValues(), typed);
      EXPECT_TRUE(s->Act1_F9->isEnabled() && s->Act1_F8->isEnabled());
      if (attempt == 1) test::Screenshot(s.get(), sc.shot);
    }
    dialogs.answers = {Answer::Yes};
    s->Act1_F8->trigger();
    EXPECT_EQ(s->EditMode(), "F0");
    EXPECT_EQ(s->List().DataRowCount(), loaded.DataRowCount());
    EXPECT_EQ(s->EditValues(), s->List().Rows(s->CurrentRow())) << "browsing shows the record current";

    s->Act1_F6->trigger();
    const grid::Row stored = s->List().Rows(s->CurrentRow());
    sc.typeEdit(*s);
    const Fields edited = s->EditValues();
    ASSERT_NE(edited, stored);
    s->Act1_F9->trigger();
    EXPECT_NE(dialogs.Messages().back().find(Refusal(sc.store)), std::string::npos) << dialogs.Messages().back();
    EXPECT_EQ(s->EditMode(), "F6");
    EXPECT_EQ(s->StatusBar1->PanelText(0), "編集");
    EXPECT_EQ(s->EditValues(), edited);
    EXPECT_EQ(s->List().Rows(s->CurrentRow()), stored) << "the list holds what the store held";
    s->Act1_F8->trigger();
    EXPECT_EQ(s->EditMode(), "F0");
    EXPECT_EQ(s->EditValues(), stored);

    EXPECT_EQ(dialogs.Messages().size(), 3u);
    EXPECT_EQ(Files(dir), changed);
    s->close();
  }
}

}  // namespace
}  // namespace morivo
