/*
 * Edits one form file as plain text in a window of its own. LoadFile decodes the file into the
 * editor and WriteTo encodes the text back, and both leave the document marked unmodified on
 * success. That mark and fileName_ steer the rest: CloseQuery asks about unsaved text before it is
 * replaced or the window goes, and Save1Click picks between writing and asking for a name.
 * OpenFomEditor creates the windows and remembers the latest one for LastFomEditor.
 */
#include "printlib/fom_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <filesystem>

#include "core/disk/read.h"
#include "core/disk/replace.h"
#include "core/text/lines.h"
#include "core/text/codec.h"
#include "printlib/library_dialogs.h"
#include "printlib/library_messages.h"
#include "printlib/page_renderer.h"

namespace morivo::kestro {

using namespace Qt::StringLiterals;

namespace {

std::filesystem::path ToPath(const QString& name) {
  return std::filesystem::path(name.toStdU16String());
}

// A QPointer turns null by itself when its window is deleted, so no dangling editor is handed out
// after Exit1Click.
QPointer<TFomEditor>& Last() {
  static QPointer<TFomEditor> last;
  return last;
}

}  // namespace

QString TFomEditor::UntitledName() { return u"無題.fom"_s; }

QString TFomEditor::FileFilter() { return u"書式ﾌｧｲﾙ(*.fom);;すべてのﾌｧｲﾙ(*.*)"_s; }

TFomEditor::TFomEditor(QWidget* parent) : QMainWindow(parent) {
  setObjectName(u"FomEditor"_s);
  setWindowTitle(u"ﾌｧｲﾙの編集"_s);
  resize(447, 300);
  QFont f(MapFontFace("ＭＳ Ｐゴシック"));
  f.setPointSize(9);
  setFont(f);

  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(u"Memo1"_s);
  memo_->setFrameShape(QFrame::NoFrame);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setCentralWidget(memo_);

  QMenuBar* bar = menuBar();
  bar->setObjectName(u"MainMenu1"_s);
  QMenu* file = bar->addMenu(u"ﾌｧｲﾙ(&F)"_s);
  connect(file->addAction(u"開く(&O)"_s), &QAction::triggered, this, [this] { Open1Click(); });
  connect(file->addAction(u"新規作成(&N)"_s), &QAction::triggered, this, [this] { New1Click(); });
  connect(file->addAction(u"上書き保存(&S)"_s), &QAction::triggered, this, [this] { Save1Click(); });
  connect(file->addAction(u"名前をつけて保存(&A)..."_s), &QAction::triggered, this,
          [this] { SaveAs1Click(); });
  file->addSeparator();
  connect(file->addAction(u"終了(&X)"_s), &QAction::triggered, this, [this] { Exit1Click(); });

  editMenu_ = bar->addMenu(u"編集(&E)"_s);
  cut_ = editMenu_->addAction(u"切り取り(&T)"_s);
  cut_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  copy_ = editMenu_->addAction(u"ｺﾋﾟｰ(&C)"_s);
  copy_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  paste_ = editMenu_->addAction(u"貼り付け(&P)"_s);
  paste_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  delete_ = editMenu_->addAction(u"削除(&D)"_s);
  selectAll_ = editMenu_->addAction(u"すべて選択(&L)"_s);
  // The edit commands are switched on or off just as the menu opens, so they reflect the selection
  // and clipboard of that moment.
  connect(editMenu_, &QMenu::aboutToShow, this, [this] { EditClick(); });
  connect(cut_, &QAction::triggered, memo_, &QPlainTextEdit::cut);
  connect(copy_, &QAction::triggered, memo_, &QPlainTextEdit::copy);
  connect(paste_, &QAction::triggered, memo_, &QPlainTextEdit::paste);
  // textCursor() returns a copy, but removing through it changes the shared document; with no
  // selection nothing happens.
  connect(delete_, &QAction::triggered, this, [this] { memo_->textCursor().removeSelectedText(); });
  connect(selectAll_, &QAction::triggered, memo_, &QPlainTextEdit::selectAll);
}

bool TFomEditor::Modified() const { return memo_->document()->isModified(); }

void TFomEditor::ShowName() { setWindowTitle(QFileInfo(fileName_).fileName()); }

// Reads and decodes the whole file before touching any member, so a failure leaves the old name
// and text as they were. UntitledName() skips the reading and gives an empty text.
bool TFomEditor::LoadFile(const QString& name) {
  QString text;
  if (name != UntitledName()) {
    // The user chose the file: a link to a form file is opened as the form
    // file, but nothing that is no regular file is waited on.
    const disk::ReadResult<std::string> read = disk::ReadFile(ToPath(name));
    if (read.failure == disk::ReadFailure::missing || read.failure == disk::ReadFailure::notAFile) {
      ShowLibraryMessage(NotFoundMessage(name), this);
      return false;
    }
    if (!read.bytes) {
      ShowLibraryMessage(u"\""_s + name + u"\"を開けません!"_s, this);
      return false;
    }
    // One line of the editor per line of the file; the last line end starts
    // no further line.
    const std::vector<std::string> lines = SplitLines(*read.bytes);
    QStringList shown;
    for (const std::string& line : lines) shown.append(ToQ(line));
    text = shown.join(u'\n');
  }
  fileName_ = name;
  memo_->setPlainText(text);
  memo_->moveCursor(QTextCursor::Start);
  memo_->document()->setModified(false);
  ShowName();
  return true;
}

// Encodes the whole text before the file is touched, so a character that cannot be stored changes
// nothing on disk. Returns true, and clears the modified mark, once the file has been replaced;
// CloseQuery relies on that result before text is dropped.
bool TFomEditor::WriteTo(const QString& path) {
  const QString text = memo_->toPlainText();
  const std::u16string u16 = text.toStdU16String();
  const std::optional<std::string> bytes = Utf16ToCp932(u16);
  if (!bytes) {
    // Text the file's code page cannot hold is refused, never dropped.
    const std::optional<char32_t> bad = FirstUnstorableChar(u16);
    const QString shown = bad ? QString::fromUcs4(&*bad, 1) : QString();
    ShowLibraryMessage(u"「"_s + shown + u"」は使えない文字です。"_s, this);
    return false;
  }
  std::string out;
  // "a" followed by a newline is two lines here, the second empty: SplitLines yields just "a", and
  // the extra CR LF keeps the second, so LoadFile shows the same text again. An empty text writes
  // an empty file.
  if (!text.isEmpty()) {
    for (const std::string& line : SplitLines(*bytes)) out += line + "\r\n";
    // A last line the user left empty is still a line.
    if (text.endsWith(u'\n')) out += "\r\n";
  }
  // A new file beside the old one, renamed over it: a failed save leaves
  // the old form file as it was.
  const disk::ReplaceResult replaced = disk::ReplaceWholeFile(ToPath(path), out);
  if (replaced.error) {
    ShowLibraryMessage(u"\""_s + path + u"\"を保存できませんでした（"_s + SystemReason(replaced.error) +
                           u"）。\r元のファイルはそのまま残っています。"_s,
                       this);
    return false;
  }
  // Saved: a save says nothing, but that its folder could not be flushed.
  if (replaced.flushError) ShowLibraryMessage(SavedNotConfirmedMessage(path, replaced.flushError), this);
  // Reached with a flush error too, since the file has been replaced by then.
  memo_->document()->setModified(false);
  return true;
}

bool TFomEditor::CloseQuery() {
  if (!Modified()) return true;
  const QString question = fileName_ + u"は変更されています. 保存しますか?"_s;
  switch (Dialogs().AskYesNoCancel(question, this)) {
    case LibraryDialogs::Answer::Yes: return Save1Click();
    case LibraryDialogs::Answer::No: return true;
    case LibraryDialogs::Answer::Cancel: break;
  }
  return false;
}

void TFomEditor::Open1Click() {
  // Answering Yes may pass through SaveAs1Click and change fileName_, so the dialog below then
  // starts from the new name.
  if (!CloseQuery()) return;
  const std::optional<QString> chosen = Dialogs().OpenFileName(this, fileName_, FileFilter());
  if (!chosen) return;
  LoadFile(*chosen);
}

void TFomEditor::New1Click() {
  if (!CloseQuery()) return;
  LoadFile(UntitledName());
}

bool TFomEditor::Save1Click() {
  if (fileName_.isEmpty() || fileName_ == UntitledName()) return SaveAs1Click();
  return WriteTo(fileName_);
}

bool TFomEditor::SaveAs1Click() {
  const std::optional<QString> chosen = Dialogs().SaveFileName(this, fileName_, FileFilter());
  if (!chosen || chosen->isEmpty()) return false;
  // The new name stays even when the write fails, and the next Save1Click goes to it.
  fileName_ = *chosen;
  ShowName();
  return WriteTo(fileName_);
}

void TFomEditor::Exit1Click() {
  if (Modified() && !CloseQuery()) return;
  // With released_ set, closeEvent does not ask a second time. Deletion waits for the event loop,
  // as this can run inside a signal of the window's own menu action.
  released_ = true;
  hide();
  deleteLater();
}

void TFomEditor::EditClick() {
  const bool selected = memo_->textCursor().hasSelection();
  const QClipboard* clipboard = QGuiApplication::clipboard();
  // Pasting needs text: a clipboard holding just a picture leaves the command off.
  paste_->setEnabled(clipboard && !clipboard->text().isEmpty());
  cut_->setEnabled(selected);
  copy_->setEnabled(selected);
  delete_->setEnabled(selected);
}

void TFomEditor::closeEvent(QCloseEvent* event) {
  // The title bar only hides the window; its text is asked about first.
  if (!released_ && !CloseQuery()) {
    event->ignore();
    return;
  }
  // A hidden editor that was opened last is still returned by LastFomEditor; Exit1Click is what
  // deletes it.
  event->accept();
}

TFomEditor* OpenFomEditor(const QString& path, const QString& defaultName) {
  auto* editor = new TFomEditor();
  Last() = editor;
  // Shown before loading, so messages about the file have a visible parent window.
  editor->show();
  if (path.isEmpty()) {
    editor->SetFileName(defaultName);
  } else {
    std::error_code ec;
    if (!std::filesystem::exists(ToPath(path), ec)) {
      ShowLibraryMessage(NotFoundMessage(path), editor);
      return editor;
    }
    editor->SetFileName(path);
  }
  // LoadFile gets a reference to fileName_ itself and so assigns it to itself, which QString
  // allows.
  editor->LoadFile(editor->FileName());
  editor->raise();
  editor->activateWindow();
  return editor;
}

TFomEditor* LastFomEditor() { return Last().data(); }

}  // namespace morivo::kestro
