#pragma once
// The form-file editor: a small modeless window that edits a form file as
// plain text and saves it back in cp932 with CR LF line ends.
#include <QMainWindow>
#include <QString>

#include "printlib/kestro32_export.h"

class QAction;
class QMenu;
class QPlainTextEdit;

namespace morivo::kestro {

class KESTRO32_EXPORT TFomEditor : public QMainWindow {
  Q_OBJECT
 public:
  // The name of a new file that has not been saved yet.
  static QString UntitledName();
  // Both file dialogs' filter: form files first, all files second.
  static QString FileFilter();

  explicit TFomEditor(QWidget* parent = nullptr);

  // The edited file's path, or UntitledName() for a new file; empty before
  // any file was loaded.
  const QString& FileName() const { return fileName_; }
  void SetFileName(const QString& name) { fileName_ = name; }
  QPlainTextEdit* Memo() const { return memo_; }
  bool Modified() const;

  // Makes name the edited file and reads it (unless it is UntitledName());
  // a file that cannot be read is reported and nothing changes.
  bool LoadFile(const QString& name);

  // Asked before the text is dropped: true when the action may go on. Yes
  // that does not end in a saved file (save dialog cancelled, write failed)
  // counts as Cancel, so no text is lost.
  bool CloseQuery();

  // The menu commands.
  void Open1Click();
  void New1Click();
  bool Save1Click();
  bool SaveAs1Click();
  void Exit1Click();
  void EditClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool WriteTo(const QString& path);
  void ShowName();

  QString fileName_;
  bool released_ = false;
  QPlainTextEdit* memo_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QAction *cut_ = nullptr, *copy_ = nullptr, *paste_ = nullptr, *delete_ = nullptr,
          *selectAll_ = nullptr;
};

// Opens a new editor window on path (empty: a new file named defaultName);
// a path that does not exist is reported and the editor stays empty.
TFomEditor* OpenFomEditor(const QString& path, const QString& defaultName);
// The editor opened last, while it lives.
KESTRO32_EXPORT TFomEditor* LastFomEditor();

}  // namespace morivo::kestro
