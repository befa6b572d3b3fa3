#pragma once
// A print job as the tests drive it: scripts of numbered pages, the progress
// dialog on screen, and a user asking to stop the job from it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "printlib/print_job.h"

namespace morivo::kestro {

// A script of n pages, each with its number.
inline std::string ScriptOfPages(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) s += "E\r\n";
    s += "T300;300;" + std::to_string(i) + ";ＭＳ ゴシック;20;;0;0;\r\n\r\n";
  }
  return s;
}

// The progress dialog on screen, or null.
inline TNowPrintingdlg* ProgressDialog() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* dlg = qobject_cast<TNowPrintingdlg*>(w);
    if (dlg && dlg->isVisible()) return dlg;
  }
  return nullptr;
}

// The page the progress dialog shows; empty while there is none.
inline QString PageShown() {
  TNowPrintingdlg* dlg = ProgressDialog();
  return dlg ? dlg->findChild<QLabel*>(QStringLiteral("PageMessage"))->text() : QString();
}

// The three ways a user stops a job from its progress dialog.
enum class AbortBy { Button, Esc, CloseBox };

inline void RequestAbort(TNowPrintingdlg& dlg, AbortBy by) {
  switch (by) {
    case AbortBy::Button:
      dlg.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
      break;
    case AbortBy::Esc:
      QTest::keyClick(&dlg, Qt::Key_Escape);
      break;
    case AbortBy::CloseBox:
      dlg.close();
      break;
  }
}

// Asks once to abort, as soon as the progress dialog shows the page (an
// empty page: on screen, before the first page).
class PressAbortAt {
 public:
  explicit PressAbortAt(const QString& page, AbortBy by = AbortBy::Button) {
    QObject::connect(&timer_, &QTimer::timeout, [this, page, by] {
      TNowPrintingdlg* dlg = ProgressDialog();
      if (!dlg || PageShown() != page) return;
      timer_.stop();
      RequestAbort(*dlg, by);
    });
    timer_.start(0);
  }

 private:
  QTimer timer_;
};

}  // namespace morivo::kestro
