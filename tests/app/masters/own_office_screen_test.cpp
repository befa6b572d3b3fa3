// The own-office screen driven through its controls.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/controls/status_bar.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/screens/masters/own_office_screen.h"
#include "core/store/masters.h"
#include "support/folder_flush.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

using test::Show;

class OwnOfficeScreen : public ::testing::Test {
 protected:
  void Fill(TfrmOffice1& s, const char* digits) {
    s.Edit1_1->setText(ToQString("株式会社もりぼ"));
    s.Edit1_2->setText(ToQString("東京都千代田区1-1"));
    s.Edit1_3->setText(QStringLiteral("03-1111-2222"));
    s.Edit1_4->setText(ToQString("代表取締役"));
    s.Edit1_5->setText(ToQString("山田太郎"));
    for (int k = 0; digits[k] && k < 10; ++k) s.Edit2_1[k]->setText(QString(QLatin1Char(digits[k])));
    s.Edit2_2->setText(ToQString("もりぼ居宅"));
    s.Edit2_3->setText(ToQString("横浜市中区2-2"));
    s.Edit2_4->setText(QStringLiteral("045-000-0000"));
    s.Edit2_5->setText(ToQString("佐藤花子"));
  }
  test::TempDataFolder dir;
  ScriptedDialogs dialogs;
};

TEST_F(OwnOfficeScreen, EntersChecksAndSavesTheOwnOffice) {
  TfrmOffice1 s;
  Show(s);
  EXPECT_EQ(s.CBox1->currentIndex(), 12);  // 13.東京都知事 before anything is stored
  EXPECT_TRUE(s.Edit1_1->hasFocus());
  EXPECT_EQ(s.StatusBar1->PanelText(0), "編集");
  Fill(s, "131234567");  // nine digits
  s.Act1_F9->trigger();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0], "事業所番号が入力されていません。");
  EXPECT_TRUE(s.Edit2_1[9]->hasFocus());
  EXPECT_FALSE(std::filesystem::exists(dir / store::kOwnOfficeFile));

  // A digit fills its box and moves on; other keys beep and change nothing.
  QTest::keyClick(s.Edit2_1[9], Qt::Key_Backspace);
  QTest::keyClick(s.Edit2_1[9], Qt::Key_A);
  EXPECT_TRUE(s.Edit2_1[9]->text().isEmpty());
  QTest::keyClick(s.Edit2_1[9], Qt::Key_8);
  EXPECT_EQ(s.Edit2_1[9]->text(), QStringLiteral("8"));
  EXPECT_TRUE(s.Edit2_2->hasFocus());
  EXPECT_EQ(s.StatusBar1->PanelText(1), "事業所名を入力してください。フォーカスの移動(Enter, ↓↑)");

  // Leaving the address chooses the addressee by its first two characters;
  // a city that begins like no prefecture leaves the choice.
  QTest::keyClick(s.Edit2_2, Qt::Key_Down);
  EXPECT_TRUE(s.Edit2_3->hasFocus());
  QTest::keyClick(s.Edit2_3, Qt::Key_Return);
  EXPECT_EQ(s.CBox1->currentIndex(), 12);
  s.Edit2_3->setText(ToQString("大阪市北区3-3"));
  s.Edit2_3->setFocus();
  QTest::keyClick(s.Edit2_3, Qt::Key_Return);
  EXPECT_TRUE(s.Edit2_4->hasFocus());
  EXPECT_EQ(s.CBox1->currentIndex(), 26);
  // The arrows never change the choice; they move the focus.
  s.CBox1->setFocus();
  QTest::keyClick(s.CBox1, Qt::Key_Down);
  EXPECT_EQ(s.CBox1->currentIndex(), 26);
  EXPECT_TRUE(s.Edit1_1->hasFocus());
  test::Screenshot(&s, "office1");

  s.Act1_F9->trigger();
  EXPECT_EQ(s.result(), QDialog::Accepted);
  const store::TOwnOfficeRecord rec = store::ReadOwnOffice();
  EXPECT_EQ(rec.officeNo, "1312345678");
  EXPECT_EQ(rec.officeName, "もりぼ居宅");
  EXPECT_EQ(rec.addresseeIndex, "26");
  EXPECT_EQ(rec.corpName, "株式会社もりぼ");
}

// A save whose folder cannot be flushed is made, and the screen closes as
// after any save; being silent otherwise, it says that alone.
TEST_F(OwnOfficeScreen, ASaveNotKnownToBeOnTheDiskSaysSoAndCloses) {
  TfrmOffice1 s;
  Show(s);
  Fill(s, "1312345678");
  {
    test::FailingFolderFlushes failing;
    s.Act1_F9->trigger();
    EXPECT_EQ(failing.failures(), 1);
  }
  EXPECT_EQ(s.result(), QDialog::Accepted);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{test::UnconfirmedSingleFile()});
  EXPECT_EQ(store::ReadOwnOffice().officeNo, "1312345678");
}

TEST_F(OwnOfficeScreen, LoadsTheLastLineAndNeverSavesAnAddresseeOutsideTheList) {
  dir.Write(store::kOwnOfficeFile, "old,,,,,,,,,,3\r\n法人,住所,03,職,名,1300000001,事業所,所在,03,管理,99\r\n");
  TfrmOffice1 s;
  Show(s);
  EXPECT_EQ(s.Edit1_1->text(), ToQString("法人"));
  EXPECT_EQ(s.Edit2_1[9]->text(), QStringLiteral("1"));
  EXPECT_EQ(s.CBox1->currentIndex(), -1);
  s.Act1_F9->trigger();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0], "提出先が選択されていません。");
  EXPECT_TRUE(s.CBox1->hasFocus());
  s.CBox1->setCurrentIndex(3);
  s.Act1_F9->trigger();
  EXPECT_EQ(dir.Read(store::kOwnOfficeFile), "法人,住所,03,職,名,1300000001,事業所,所在,03,管理,3\r\n");
}

TEST_F(OwnOfficeScreen, InputRulesCountBytesAndFilterPastedText) {
  TfrmOffice1 s;
  Show(s);
  // Phone: typed letters are dropped (with a beep), pasted ones too.
  s.Edit1_3->setFocus();
  QTest::keyClicks(s.Edit1_3, QStringLiteral("03-12ab"));
  EXPECT_EQ(s.Edit1_3->text(), QStringLiteral("03-12"));
  QApplication::clipboard()->setText(QStringLiteral("34x56"));
  s.Edit1_3->paste();
  EXPECT_EQ(s.Edit1_3->text(), QStringLiteral("03-123456"));

  // 80 bytes: forty full-width characters, not eighty.
  s.Edit1_1->setFocus();
  QApplication::clipboard()->setText(QString(50, QChar(0x3042)));
  s.Edit1_1->paste();
  EXPECT_EQ(s.Edit1_1->text().size(), 40);

  // Text cp932 cannot hold is refused with a message.
  s.Edit2_2->setText(ToQString("居宅"));
  s.Edit2_2->setFocus();
  s.Edit2_2->end(false);
  s.Edit2_2->insert(QString::fromUtf8("\xF0\x9F\x98\x80"));
  EXPECT_EQ(s.Edit2_2->text(), ToQString("居宅"));
  QTest::qWait(10);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("U+1F600"), std::string::npos);

  // The legal-form pop-up appends its word, even twice.
  s.Edit1_1->setText(ToQString("もりぼ"));
  for (int i = 0; i < 2; ++i) s.findChild<QAction*>(QStringLiteral("N2"))->trigger();
  EXPECT_EQ(s.Edit1_1->text(), ToQString("もりぼ株式会社株式会社"));

  // The copy buttons take the corporation's values.
  s.Edit1_2->clear();
  s.SpeedButton2->click();
  EXPECT_TRUE(s.Edit2_3->text().isEmpty());
  s.Edit1_2->setText(ToQString("大阪府堺市"));
  s.SpeedButton2->click();
  EXPECT_EQ(s.Edit2_3->text(), ToQString("大阪府堺市"));
  EXPECT_TRUE(s.Edit2_3->hasFocus());
}

// InfoA.CSV exists but cannot be read: it is never taken for a first start
// and overwritten. (Without read permission only when not run as root.)
TEST_F(OwnOfficeScreen, AnOwnOfficeThatCannotBeReadIsNeverWritten) {
  for (bool withoutPermission : {false, true}) {
    if (withoutPermission && ::geteuid() == 0) continue;
    SCOPED_TRACE(withoutPermission ? "no read permission" : "a broken line");
    const std::string before = withoutPermission ? "a,,,,,1111111111,Old,,,,0\r\n"
                                                 : "a\x81,,,,,1111111111,Old,,,,0\r\n";
    dir.Write(store::kOwnOfficeFile, before);
    if (withoutPermission)
      std::filesystem::permissions(dir / store::kOwnOfficeFile, std::filesystem::perms::none);
    dialogs.asked.clear();
    TfrmOffice1 s;
    Show(s);
    // (The broken text itself may be refused by its field, with a message.)
    const std::vector<std::string> shown = dialogs.Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown[0].find("ファイル「InfoA.CSV」"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("データを守るため"), std::string::npos);
    EXPECT_FALSE(s.Act1_F9->isEnabled());
    EXPECT_FALSE(s.BitBtn2->isEnabled());
    Fill(s, "1312345678");
    s.Act1_F9Execute();
    EXPECT_EQ(dialogs.Messages().size(), shown.size() + 1);
    EXPECT_EQ(dialogs.Messages().back(), shown[0]);
    s.close();
    if (withoutPermission)
      std::filesystem::permissions(dir / store::kOwnOfficeFile,
                                   std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(dir.Read(store::kOwnOfficeFile), before);
  }
}

}  // namespace
}  // namespace morivo
