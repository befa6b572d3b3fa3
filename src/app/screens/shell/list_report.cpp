/*
 * Shows a list report while the calling screen is blocked and the hourglass is up. A guard object
 * on the stack makes both changes and undoes them when the call ends.
 */
#include "app/screens/shell/list_report.h"

#include <QApplication>
#include <QWidget>

namespace morivo {
namespace {

// Restores what the report changed, however the report ends.
class ReportGuard {
 public:
  explicit ReportGuard(QWidget* caller) : caller_(caller) {
    if (caller_) caller_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~ReportGuard() {
    RestoreCursor();
    if (caller_) caller_->setEnabled(true);
  }
  ReportGuard(const ReportGuard&) = delete;
  ReportGuard& operator=(const ReportGuard&) = delete;
  // Qt stacks override cursors, so the flag lets this run twice, from the callback and from the
  // destructor, yet pop only once.
  void RestoreCursor() {
    if (cursor_) QApplication::restoreOverrideCursor();
    cursor_ = false;
  }

 private:
  QWidget* caller_;
  bool cursor_ = true;
};

}  // namespace

void PreviewListReport(QWidget* caller, reports::ReportKind kind, const reports::ReportValues& values,
                       const grid::GridTable& rows) {
  ReportGuard guard(caller);
  // The callback refers to the local guard, so it must not be kept beyond this call.
  reports::PrintReport(kind, values, rows, [&guard] { guard.RestoreCursor(); });
}

reports::ReportValues TodayReportValues() { return reports::OwnOfficeValues(Today()); }

}  // namespace morivo
