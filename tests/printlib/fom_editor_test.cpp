#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest/QTest>

#include "printlib/fom_editor.h"
#include "printlib/kestro32.h"
#include "failing_folder_flush.h"
#include "scripted_library_dialogs.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

namespace morivo::kestro {
namespace {

using namespace Qt::StringLiterals;
using Answer = LibraryDialogs::Answer;

class FomEditorTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return QString::fromStdString((folder / name).string()); }
  // Runs the deferred deletes, so a released editor is gone.
  static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // Replaces the text as typing would, so it counts as modified.
  static void Type(TFomEditor& editor, const QString& text) {
    editor.Memo()->selectAll();
    editor.Memo()->insertPlainText(text);
  }

  test::TempDataFolder folder;
  ScriptedLibraryDialogs dialogs;
};

TEST_F(FomEditorTest, NewFileIsSavedUnderTheNameTypedWithCrLfLines) {
  StartEditFile("", "無題.fom");
  QPointer<TFomEditor> editor = LastFomEditor();
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->windowTitle(), u"無題.fom"_s);
  QTest::keyClicks(editor->Memo(), u"M100;200;"_s);
  QTest::keyClick(editor->Memo(), Qt::Key_Return);
  QTest::keyClicks(editor->Memo(), u"T10;20;"_s);
  editor->Memo()->insertPlainText(u"書式;"_s);
  EXPECT_TRUE(editor->Modified());
  test::Screenshot(editor, "fom_editor");

  // "上書き保存" of an untitled file asks for a name; one without extension stays so.
  dialogs.files.push_back(Path("form1"));
  EXPECT_TRUE(editor->Save1Click());
  EXPECT_EQ(folder.Read("form1"), "M100;200;\r\nT10;20;書式;\r\n");
  EXPECT_EQ(editor->windowTitle(), u"form1"_s);
  EXPECT_FALSE(editor->Modified());
  // A form file kept to its owner stays so when it is saved again.
  std::filesystem::permissions(folder / "form1", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  QTest::keyClicks(editor->Memo(), u"L1;"_s);
  EXPECT_TRUE(editor->Save1Click());
  EXPECT_EQ(std::filesystem::status(folder / "form1").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  editor->Exit1Click();  // nothing to ask: released
  Settle();
  EXPECT_FALSE(editor);
  EXPECT_TRUE(dialogs.questions.isEmpty());
}

// A form file saved whose folder cannot be flushed is saved, and the
// editor, saying nothing of a save otherwise, says it is not known to be on
// the disk.
TEST_F(FomEditorTest, ASaveNotKnownToBeOnTheDiskSaysSo) {
  folder.Write("form1.fom", "M1;\r\n");
  StartEditFile(Path("form1.fom").toStdString().c_str(), "無題.fom");
  QPointer<TFomEditor> editor = LastFomEditor();
  ASSERT_TRUE(editor);
  Type(*editor, u"M2;"_s);
  {
    test::FailingFsyncOfFolders failing;
    EXPECT_TRUE(editor->Save1Click());
    EXPECT_EQ(failing.failures(), 1);
  }
  EXPECT_EQ(folder.Read("form1.fom"), "M2;\r\n");
  EXPECT_FALSE(editor->Modified());
  EXPECT_EQ(dialogs.messages, QStringList{u"\""_s + Path("form1.fom") +
                                          u"\"を保存しました。ただし、新しい内容をディスクに書き込めたことを確かめられませんでした"
                                          u"（ディスクまたはネットワークの読み書きでエラーが起きました）。"_s});
  editor->Exit1Click();
  Settle();
}

TEST_F(FomEditorTest, QuestionNamesThePathAndCancelKeepsTheText) {
  folder.Write("a.fom", "L0;0;10;10;\r\nE\r\n");
  const QString path = Path("a.fom");
  const std::string cp932 = (folder / "a.fom").string();
  StartEditFile(cp932.c_str(), "無題.fom");
  QPointer<TFomEditor> editor = LastFomEditor();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->Memo()->toPlainText(), u"L0;0;10;10;\nE"_s);
  EXPECT_EQ(editor->windowTitle(), u"a.fom"_s);
  editor->Memo()->appendPlainText(u"B0;0;5;5;"_s);

  dialogs.answers = {Answer::Cancel};
  editor->New1Click();
  EXPECT_EQ(dialogs.questions, QStringList{path + u"は変更されています. 保存しますか?"_s});
  EXPECT_EQ(editor->FileName(), path);
  EXPECT_TRUE(editor->Modified());

  // Closing by the title bar asks too; Cancel keeps the window.
  dialogs.answers = {Answer::Cancel};
  editor->close();
  EXPECT_TRUE(editor->isVisible());

  // Yes saves over the file, then the new file starts.
  dialogs.answers = {Answer::Yes};
  editor->New1Click();
  EXPECT_EQ(folder.Read("a.fom"), "L0;0;10;10;\r\nE\r\nB0;0;5;5;\r\n");
  EXPECT_EQ(editor->FileName(), u"無題.fom"_s);
  EXPECT_TRUE(editor->Memo()->toPlainText().isEmpty());
  editor->Exit1Click();
  Settle();
  EXPECT_FALSE(editor);
}

TEST_F(FomEditorTest, YesWithoutASavedFileNeverDiscards) {
  TFomEditor editor;
  editor.SetFileName(TFomEditor::UntitledName());
  editor.LoadFile(editor.FileName());
  editor.show();
  Type(editor, u"T0;0;keep;"_s);

  // Yes, then the save dialog cancelled: as Cancel, for closing and opening alike.
  dialogs.answers = {Answer::Yes, Answer::Yes};
  dialogs.files = {std::nullopt, std::nullopt};
  editor.Exit1Click();
  editor.Open1Click();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.Memo()->toPlainText(), u"T0;0;keep;"_s);
  EXPECT_TRUE(dialogs.files.empty());  // the open dialog never came

  // A file that cannot be written: said, still modified, not discarded.
  dialogs.answers = {Answer::Yes};
  dialogs.files = {Path("no-such-folder/x.fom")};
  editor.New1Click();
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].contains(u"を保存できませんでした（ファイルまたはフォルダがありません）"_s))
      << dialogs.messages[0].toStdString();
  EXPECT_TRUE(editor.Modified());
  EXPECT_EQ(editor.Memo()->toPlainText(), u"T0;0;keep;"_s);

  // Text the file's code page cannot hold is refused, not dropped.
  dialogs.messages.clear();
  Type(editor, u"T0;0;\u0250;"_s);
  dialogs.files = {Path("b.fom")};
  EXPECT_FALSE(editor.SaveAs1Click());
  EXPECT_EQ(dialogs.messages, QStringList{u"「\u0250」は使えない文字です。"_s});
  EXPECT_FALSE(QFileInfo::exists(Path("b.fom")));

  // No discards.
  dialogs.answers = {Answer::No};
  editor.New1Click();
  EXPECT_TRUE(editor.Memo()->toPlainText().isEmpty());
}

TEST_F(FomEditorTest, MissingPathAndEditMenu) {
  const std::string missing = (folder / "none.fom").string();
  StartEditFile(missing.c_str(), "無題.fom");
  TFomEditor* editor = LastFomEditor();
  ASSERT_TRUE(editor);
  EXPECT_EQ(dialogs.messages,
            QStringList{u"\""_s + QString::fromStdString(missing) + u"\"が見つかりません!"_s});
  EXPECT_EQ(editor->windowTitle(), u"ﾌｧｲﾙの編集"_s);
  EXPECT_TRUE(editor->FileName().isEmpty());

  QApplication::clipboard()->clear();
  editor->EditClick();
  QMenu* edit = editor->menuBar()->findChildren<QMenu*>().at(1);
  QStringList enabled;
  for (QAction* a : edit->actions()) {
    if (a->isEnabled()) enabled.append(a->text());
  }
  EXPECT_EQ(enabled, QStringList{u"すべて選択(&L)"_s});
  editor->Exit1Click();
  Settle();
}

}  // namespace
}  // namespace morivo::kestro
