// Message boxes, questions, settings and the help binding.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QHeaderView>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <functional>

#include "app/controls/help.h"
#include "app/platform/app_title.h"
#include "app/platform/dialogs.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/platform/settings.h"
#include "app/screens/shell/main_menu.h"
#include "support/screenshot.h"
#include "support/ipa_fonts.h"
#include "support/qt_main.h"
#include "support/socket_file.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

using test::TempDataFolder;
namespace fs = std::filesystem;

// What the real box showed.
struct SeenBox {
  QString caption, text;
  QStringList buttons;
};

TEST(Dialogs, RealBoxesUseTheProgramsCaptionsAndButtons) {
  QtDialogHost host;
  struct Case {
    const char* name;
    std::function<Answer()> ask;
    const char* press;
    const char* caption;
    QStringList buttons;
    Answer expected;
  };
  const QString yes = ToQString("はい(&Y)"), no = ToQString("いいえ(&N)"), cancel = ToQString("キャンセル");
  const Case cases[] = {
      {"yes/no, yes", [&] { return host.AskYesNo(nullptr, "削除しますか？\r確認してください。"); },
       "はい(&Y)", "確認", {yes, no}, Answer::Yes},
      {"yes/no, no", [&] { return host.AskYesNo(nullptr, "削除しますか？"); }, "いいえ(&N)", "確認",
       {yes, no}, Answer::No},
      {"yes/cancel", [&] { return host.AskYesCancel(nullptr, "復元しますか？"); }, "キャンセル", "確認",
       {yes, cancel}, Answer::Cancel},
      {"message", [&] { host.Message(nullptr, "保存しました。\r次へ進みます。"); return Answer::Yes; }, "OK",
       kWindowTitle, {QStringLiteral("OK")}, Answer::Yes},
  };
  for (const Case& c : cases) {
    SeenBox seen;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      seen.caption = box->windowTitle();
      seen.text = box->findChild<QLabel*>(QStringLiteral("MessageText"))->text();
      for (QPushButton* b : box->findChildren<QPushButton*>()) seen.buttons << b->text();
      for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == ToQString(c.press)) b->click();
    });
    EXPECT_EQ(c.ask(), c.expected) << c.name;
    EXPECT_EQ(seen.caption, ToQString(c.caption)) << c.name;
    QStringList sorted = seen.buttons, want = c.buttons;
    sorted.sort();
    want.sort();
    EXPECT_EQ(sorted, want) << c.name;
    EXPECT_FALSE(seen.text.contains(QLatin1Char('\r'))) << c.name;
  }
  EXPECT_EQ(MessageText("一行目\r二行目\r\n三行目"), QString::fromStdU16String(u"一行目\n二行目\n三行目"));
}

// A question is answered by the underlined letter alone, as the platform's
// boxes are, and with Alt as before; a letter no button has does nothing.
TEST(Dialogs, QuestionsTakeTheirButtonsLettersAlone) {
  QtDialogHost host;
  struct Case {
    const char* what;
    bool yesNo;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Answer expected;
  } const cases[] = {
      {"Y", true, Qt::Key_Y, Qt::NoModifier, Answer::Yes},
      {"N", true, Qt::Key_N, Qt::NoModifier, Answer::No},
      {"Shift+Y", true, Qt::Key_Y, Qt::ShiftModifier, Answer::Yes},
      {"Alt+N", true, Qt::Key_N, Qt::AltModifier, Answer::No},
      {"Y, yes/cancel", false, Qt::Key_Y, Qt::NoModifier, Answer::Yes},
      {"N, yes/cancel", false, Qt::Key_N, Qt::NoModifier, Answer::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(box));
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, c.key, c.modifiers);
      // A mnemonic with Alt clicks its button after a moment's press.
      stillOpen = !QTest::qWaitFor([box] { return !box->isVisible(); }, 400);
      if (stillOpen) box->reject();
    });
    const Answer got = c.yesNo ? host.AskYesNo(nullptr, "削除しますか？") : host.AskYesCancel(nullptr, "復元しますか？");
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(stillOpen, c.expected == Answer::Cancel);  // N on a Yes/Cancel box: no button of its own
  }
}

// A box is as wide as its longest line, so a Japanese line never breaks in
// a word; only a line wider than the screen wraps, inside the screen.
TEST(Dialogs, BoxesTakeTheWidthOfTheirLongestLine) {
  ASSERT_TRUE(test::IpaFontsInstalled());
  QtDialogHost host;
  std::string tooWide;
  for (int i = 0; i < 120; ++i) tooWide += "確認";
  struct Case {
    std::string text;
    bool wraps;
  } const cases[] = {
      {"データのリストア（復元）をします。現在のデータは削除されますが、よろしいですか？\r"
       "よろしければ＜はい＞を押してください。", false},
      {tooWide, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wraps);
    int boxWidth = 0, lineWidth = 0, screenWidth = 0;
    bool wrapped = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QApplication::processEvents();  // whatever the box does once shown
      auto* label = box->findChild<QLabel*>(QStringLiteral("MessageText"));
      ASSERT_NE(label, nullptr);
      wrapped = label->wordWrap();
      boxWidth = box->width();
      for (const QString& line : label->text().split(QLatin1Char('\n')))
        lineWidth = std::max(lineWidth, label->fontMetrics().horizontalAdvance(line));
      screenWidth = box->screen()->availableGeometry().width();
      box->reject();
    });
    EXPECT_EQ(host.AskYesNo(nullptr, c.text), Answer::No);  // closing the box answers No
    EXPECT_EQ(wrapped, c.wraps);
    EXPECT_LE(boxWidth, screenWidth);
    if (!c.wraps) {
      EXPECT_GT(lineWidth, std::min(screenWidth / 2, 500));  // where Qt would wrap
      EXPECT_GT(boxWidth, lineWidth);
    }
  }
}

// The folder picker opens on a folder that exists with nothing typed in its
// name box, so its choose button works at once; a folder that is gone
// opens its nearest existing parent.
TEST(Dialogs, FolderPickerOpensReadyToChoose) {
  QtDialogHost host;
  TempDataFolder dir;
  fs::create_directories(dir / "backup");
  const QString backup = QString::fromStdString((dir / "backup").string());
  struct Case {
    QString asked, opens;
  } const cases[] = {
      {backup, backup},
      {backup + QStringLiteral("/Desktop/gone"), backup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked.toStdString());
    QString opened, typed;
    bool chooseEnabled = false;
    QTimer::singleShot(0, [&] {
      auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(picker, nullptr);
      opened = picker->directory().absolutePath();
      if (auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) typed = name->text();
      if (auto* buttons = picker->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        chooseEnabled = buttons->button(QDialogButtonBox::Open)->isEnabled();
      picker->reject();
    });
    EXPECT_EQ(host.FolderName(nullptr, QStringLiteral("t"), c.asked), QString());
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(typed, QString());
    EXPECT_TRUE(chooseEnabled);
  }
}

// The open dialog shows the name it is given in its name box, and a file's
// size, type and date whole: Qt sizes those columns for English samples.
TEST(Dialogs, OpenDialogPresetsItsNameAndShowsItsColumnsWhole) {
  QtDialogHost host;
  TempDataFolder dir;
  dir.Write("k202606.csv", std::string(173, 'x'));
  QString typed;
  std::vector<std::pair<int, int>> widths;  // per detail column: shown, needed
  QTimer::singleShot(0, [&] {
    auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(picker, nullptr);
    if (auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) typed = name->text();
    auto* view = picker->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; }));
    QApplication::processEvents();
    test::Screenshot(picker, "open_dialog");
    const QModelIndex file = view->model()->index(0, 0, view->rootIndex());
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    for (int col = 1; col < view->header()->count(); ++col) {
      const QModelIndex cell = file.siblingAtColumn(col);
      widths.emplace_back(view->columnWidth(col), view->itemDelegateForIndex(cell)->sizeHint(option, cell).width());
    }
    picker->reject();
  });
  EXPECT_EQ(host.OpenFileName(nullptr, QString(), QString::fromStdString(dir.path().string()),
                              ToQString("テキストファイル(カンマ区切)(*.csv)"), QStringLiteral("*.csv")),
            QString());
  EXPECT_EQ(typed, QStringLiteral("*.csv"));
  ASSERT_EQ(widths.size(), 3u);
  for (const auto& [shown, needed] : widths) EXPECT_GE(shown, needed);
}

TEST(Dialogs, InputBoxRefusesTextCp932CannotHold) {
  QtDialogHost host;
  // Answers whatever box is up: the input box twice, the refusal between.
  QStringList typed = {QString::fromStdU16String(u"ケア€"), ToQString("ケア")};
  QStringList refusals;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* input = qobject_cast<QInputDialog*>(w); input && !typed.isEmpty()) {
      input->setTextValue(typed.takeFirst());
      input->accept();
    } else if (auto* text = w ? w->findChild<QLabel*>(QStringLiteral("MessageText")) : nullptr) {
      refusals << text->text();
      qobject_cast<QDialog*>(w)->accept();
    }
  });
  driver.start(10);
  EXPECT_EQ(host.InputBox(nullptr, "法人名", "法人名を入力してください。", ""), std::optional<std::string>("ケア"));
  ASSERT_EQ(refusals.size(), 1);
  EXPECT_TRUE(refusals[0].contains(QString::fromStdU16String(u"€")));
}

TEST(Dialogs, ScriptedResponderRecordsAndAnswersCautiously) {
  ScriptedDialogs dlg;
  dlg.answers = {Answer::Yes};
  EXPECT_TRUE(ConfirmYesNo(nullptr, "一"));
  EXPECT_FALSE(ConfirmYesCancel(nullptr, "二"));  // nothing scripted: Cancel
  EXPECT_EQ(dlg.unanswered, 1);
  ShowMessage(nullptr, "三");
  EXPECT_EQ(dlg.Messages(), std::vector<std::string>{"三"});
  EXPECT_EQ(dlg.asked.size(), 3u);
  {
    ScriptedDialogs inner;
    EXPECT_EQ(&Dialogs(), &inner);
  }
  EXPECT_EQ(&Dialogs(), &dlg);
}

TEST(Settings, SectionsAndValueNamesAreSpelledOneWay) {
  QStandardPaths::setTestModeEnabled(true);
  settings::WriteString(settings::kSectionMain, settings::kBackupFolder, QStringLiteral("/media/usb"));
  settings::WriteString(settings::kSectionMain, settings::kReadDataFolder, QStringLiteral("/home/a"));
  settings::WriteInteger(settings::kSectionPrint, settings::kLineColor, 3);
  QSettings raw(QStringLiteral("Morivo"), QStringLiteral("CheckSheetA"));
  raw.sync();
  EXPECT_EQ(raw.value(QStringLiteral("frmMain/BackupFolder")).toString(), QStringLiteral("/media/usb"));
  EXPECT_EQ(raw.value(QStringLiteral("frmMain/ReadDataFolder")).toString(), QStringLiteral("/home/a"));
  EXPECT_EQ(raw.value(QStringLiteral("Print/K_color")).toInt(), 3);
  EXPECT_EQ(settings::ReadInteger(settings::kSectionPrint, "missing", 7), 7);
  for (const char* key : {"frmMain/BackupFolder", "frmMain/ReadDataFolder", "Print/K_color"})
    raw.remove(QString::fromLatin1(key));
  QStandardPaths::setTestModeEnabled(false);
}

// --- help --------------------------------------------------------------------

TEST(Help, MainMenuF1OpensTheHelpFileOrSaysWhyNot) {
  TempDataFolder dir;
  const QString saved = QDir::currentPath();
  ScriptedDialogs dlg;
  {
    TfrmMain menu(dir.path(), {});
    menu.Act1_F1->trigger();  // no help file
    ASSERT_EQ(dlg.Messages().size(), 1u);
    EXPECT_NE(dlg.Messages()[0].find("MorivoCareAHelp.chm"), std::string::npos);

    dir.Write("MorivoCareAHelp.chm", "ITSF");
    dlg.asked.clear();
    menu.Act1_F1->trigger();
    ASSERT_EQ(dlg.asked.size(), 1u);
    EXPECT_EQ(dlg.asked[0].kind, ScriptedDialogs::Kind::OpenDocument);
    EXPECT_EQ(dlg.asked[0].path, QString::fromStdString((dir / "MorivoCareAHelp.chm").string()));

    dlg.asked.clear();
    dlg.openSucceeds = false;  // no program to show it
    menu.Act1_F1->trigger();
    ASSERT_EQ(dlg.Messages().size(), 1u);
    EXPECT_NE(dlg.Messages()[0].find("開くプログラム"), std::string::npos);
  }
  QDir::setCurrent(saved);
}

// Only the file itself is handed to the viewer: a link (even to a file
// outside the folder), a pipe, a folder, a socket or a device at its name
// is not, and the message says what is there. Nothing blocks on the pipe.
TEST(Help, OnlyARegularFileAtTheHelpFilesNameIsHandedOn) {
  TempDataFolder outside;
  outside.Write("other.chm", "ITSF");
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* says;
  } cases[] = {
      {"link to a file outside", [&](const fs::path& p) { fs::create_symlink(outside / "other.chm", p); },
       "リンクです"},
      {"dangling link", [&](const fs::path& p) { fs::create_symlink(outside / "none.chm", p); }, "リンクです"},
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "名前付きパイプです"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "フォルダです"},
      {"socket", [](const fs::path& p) { test::MakeSocket(p); }, "ソケットです"},
      // A device of a number no driver has cannot be opened at all, as a
      // socket cannot: it is no socket.
      {"device without a driver",
       [](const fs::path& p) {
         ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(240, 77)), 0);
       },
       "デバイスファイルです"},
  };
  for (const Case& c : cases) {
    if (std::string_view(c.name) == "device without a driver" && ::geteuid() != 0) continue;
    TempDataFolder dir;
    const fs::path help = dir / kHelpFileName;
    c.make(help);
    ScriptedDialogs dlg;
    EXPECT_FALSE(OpenHelpFile(nullptr, QString::fromStdString(help.string()))) << c.name;
    ASSERT_EQ(dlg.asked.size(), 1u) << c.name;
    EXPECT_EQ(dlg.asked[0].kind, ScriptedDialogs::Kind::Message) << c.name;
    const std::string& text = dlg.asked[0].text;
    EXPECT_NE(text.find(kHelpFileName), std::string::npos) << c.name << ": " << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ": " << text;
    EXPECT_NE(text.find("ヘルプは表示できません。"), std::string::npos) << c.name << ": " << text;
  }
}

// A help file that cannot be opened for another reason than its rights
// (here no file may be opened any more) says the system's reason, and does
// not send the user to look at read rights.
TEST(Help, AFileThatCannotBeOpenedSaysTheSystemsReason) {
  TempDataFolder dir;
  dir.Write(kHelpFileName, "ITSF");
  const QString help = QString::fromStdString((dir / kHelpFileName).string());
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
  const int lowestFree = ::dup(0);
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  struct rlimit none = before;
  none.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
  const std::string text = HelpFileProblem(help);
  ::setrlimit(RLIMIT_NOFILE, &before);
  EXPECT_NE(text.find("を開けませんでした（同時に開いているファイルが多すぎます）。"), std::string::npos) << text;
  EXPECT_EQ(text.find("権限"), std::string::npos) << text;
  EXPECT_EQ(HelpFileProblem(help), "");
}

TEST(Help, F1OnAScreenFindsItsContextUpTheParents) {
  TempDataFolder dir;
  dir.Write("MorivoCareAHelp.chm", "ITSF");
  ScriptedDialogs dlg;
  THTMLHelp help;
  help.HelpFile = QString::fromStdString((dir / "MorivoCareAHelp.chm").string());
  EXPECT_THROW(THTMLHelp second, EHHError);

  QDialog screen;
  SetHelpContext(&screen, 24);
  auto* layout = new QVBoxLayout(&screen);
  auto* panel = new QWidget(&screen);
  layout->addWidget(panel);
  auto* edit = new QLineEdit(panel);
  EXPECT_EQ(FindHelpContext(edit), 24);
  SetHelpContext(panel, 30);
  EXPECT_EQ(FindHelpContext(edit), 30);
  SetHelpContext(panel, 0);

  screen.show();
  QApplication::setActiveWindow(&screen);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_F1);
  ASSERT_EQ(dlg.asked.size(), 1u);
  EXPECT_EQ(dlg.asked[0].kind, ScriptedDialogs::Kind::OpenDocument);

  QDialog noHelp;  // context 0: F1 does nothing
  auto* other = new QLineEdit(&noHelp);
  noHelp.show();
  QApplication::setActiveWindow(&noHelp);
  other->setFocus();
  QTest::keyClick(other, Qt::Key_F1);
  EXPECT_EQ(dlg.asked.size(), 1u);
}

// A window that a test's script leaves open (what it waited for, such as a
// refusal, did not come) fails that test within seconds and is closed, so
// the run goes on instead of waiting for its time-out.
TEST(TestRun, AWindowLeftOpenFailsItsTestAndCloses) {
  const auto before = test::SetIdleWindowLimit(std::chrono::milliseconds(300));
  // A dialog run modally, as every screen is.
  EXPECT_NONFATAL_FAILURE(
      {
        QDialog forgotten;
        forgotten.setObjectName(QStringLiteral("Forgotten"));
        forgotten.exec();
      },
      "The window Forgotten stayed open with nothing to do");
  // A window shown in the program's own loop, as the main menu is.
  struct Shown : QWidget {
    QEventLoop loop;
    void closeEvent(QCloseEvent*) override { loop.quit(); }
  };
  EXPECT_NONFATAL_FAILURE(
      {
        Shown menu;
        menu.setObjectName(QStringLiteral("Menu"));
        menu.show();
        menu.loop.exec();
      },
      "The window Menu stayed open with nothing to do");
  test::SetIdleWindowLimit(before);
}

}  // namespace
}  // namespace morivo
