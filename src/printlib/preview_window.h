#pragma once
// The modal print preview: tool bar, menus, zoom 30 % to 200 %, paging, full
// screen. Pages are drawn by the page renderer from an index built once when
// the window opens.
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "printlib/kestro32_export.h"
#include "printlib/page_renderer.h"
#include "printlib/preview_state.h"
#include "printlib/printer_paper.h"
#include "printlib/script_reader.h"

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace morivo::kestro {

// One call of the preview: the files and the caller's settings.
struct PreviewJob {
  QString caption;
  QString documentName;  // what is printed, for a PDF's name; empty: the caption
  QString formFileName;  // empty: no form file
  QString dataFileName;
  int callerTop = 0, callerLeft = 0;  // 0.1 mm
  bool printForm = true;
  bool showDialog = true;
};

class PaintBox;

class KESTRO32_EXPORT TImageDispForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TImageDispForm(const PreviewJob& job, QWidget* parent = nullptr);
  ~TImageDispForm() override;

  // Places the window: left/top when either is 0 or more, size right - left
  // by bottom - top when either of right/bottom is above 0.
  void ApplyPlacement(int left, int top, int right, int bottom);

  // Shows the window modally and returns when it is closed.
  void RunModal();

  const PreviewState& State() const { return state_; }
  const RenderProblems& Problems() const { return problems_; }
  // The page box's answer; tests replace the input box.
  std::function<std::optional<QString>()> pageAsker;

  // Commands, as the buttons and menu items call them.
  void ZoomInButtonClick();
  void ZoomOutButtonClick();
  void MenuZoom(int zoom);
  void DispPrev();
  void DispNext();
  void Top_PageClick();
  void Bottom_PageClick();
  void Selected_PageClick();
  void FullScreen_MenuClick();
  void ESCButtonClick();
  void SpeedBar_MenuClick();
  void PrintSetupButtonClick();
  void PrintButtonClick();
  bool IsFullScreen() const { return fullScreen_; }

  // After a job was printed the view comes back at 100 % on page 1; this is
  // the only time the view is reset while the window is open.
  void ResetAfterPrinting();

  // Lays the paper out anew (zoom, printer's paper) and repaints.
  void FormResize();

  // Draws the current page into a painter whose device is the page area.
  void PaintPage(QPainter& painter);

 Q_SIGNALS:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildUi();
  void LoadFiles();
  // Sizes the zoom and page fields for the widest texts they can show.
  void FitFields();
  void Refresh();
  void ReportProblems();
  int ScreenDpi() const;

  PreviewJob job_;
  PreviewState state_;
  std::optional<ScriptDocument> script_, form_;
  bool scriptUsable_ = false;
  RenderProblems problems_;
  QStringList pendingMessages_;
  PageGeometry geometry_;
  bool fullScreen_ = false;
  bool laidOut_ = false;
  QRect savedGeometry_;

  QWidget* speedBar_ = nullptr;
  QToolButton *closeButton_ = nullptr, *printSetupButton_ = nullptr, *printButton_ = nullptr;
  QToolButton *zoomInButton_ = nullptr, *zoomOutButton_ = nullptr;
  QToolButton *prevPage_ = nullptr, *nextPage_ = nullptr;
  QLineEdit *dispZoom_ = nullptr, *wherePage_ = nullptr;
  QScrollArea* scrollBox_ = nullptr;
  QWidget* canvas_ = nullptr;
  QFrame* paperPanel_ = nullptr;
  PaintBox* paintBox_ = nullptr;
  QPushButton* escButton_ = nullptr;
  QMenu *fileMenu_ = nullptr, *viewMenu_ = nullptr, *optionMenu_ = nullptr, *jumpMenu_ = nullptr;
  QAction* speedBarAction_ = nullptr;
  QAction* printAction_ = nullptr;
  QList<QAction*> zoomActions_;
};

}  // namespace morivo::kestro
