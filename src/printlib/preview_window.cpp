/*
 * Shows a print job on screen. The constructor builds the widgets, loads the form and the script
 * and sizes the text fields; the page geometry follows when the window is first shown. Zoom and
 * page live in state_: a handler changes it, Refresh copies it to the controls, and FormResize
 * lays the paper out again where its size may have changed. Painting runs from the page widget
 * back to PaintPage, which draws the form and then the script over it. Messages from loading and
 * painting wait in one list and are shown from a zero timer.
 */
#include "printlib/preview_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "printlib/library_dialogs.h"
#include "printlib/library_messages.h"
#include "printlib/print_job.h"

namespace morivo::kestro {

using namespace Qt::StringLiterals;

// --- library printer and state -------------------------------------------------

namespace {

// Goes through UTF-16, which std::filesystem::path converts to the platform's own path encoding.
std::filesystem::path ToPath(const QString& name) {
  return std::filesystem::path(name.toStdU16String());
}

}  // namespace

// --- the page area -------------------------------------------------------------

class PaintBox : public QWidget {
 public:
  PaintBox(TImageDispForm* form, QWidget* parent) : QWidget(parent), form_(form) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // The painter's origin is the top left of this widget, so PaintPage draws relative to the
    // printable area and not to the paper.
    QPainter painter(this);
    form_->PaintPage(painter);
  }

 private:
  TImageDispForm* form_;
};

// --- the window ------------------------------------------------------------------

TImageDispForm::TImageDispForm(const PreviewJob& job, QWidget* parent)
    : QMainWindow(parent), job_(job) {
  setObjectName(u"ImageDispForm"_s);
  setWindowTitle(job_.caption.isEmpty() ? u"印刷ﾌﾟﾚﾋﾞｭｰ"_s : job_.caption);
  resize(427, 385);
  BuildUi();
  // The view starts once per call at 100 % on page 1; closing one of the
  // window's own dialogs never resets it.
  LoadFiles();
  // Comes after LoadFiles, whose page total decides how many digits the page field must hold.
  FitFields();
  Refresh();
}

TImageDispForm::~TImageDispForm() = default;

void TImageDispForm::BuildUi() {
  auto* central = new QWidget(this);
  auto* vbox = new QVBoxLayout(central);
  vbox->setContentsMargins(0, 0, 0, 0);
  vbox->setSpacing(0);

  speedBar_ = new QWidget(central);
  speedBar_->setObjectName(u"SpeedBar"_s);
  speedBar_->setFixedHeight(30);
  auto* bar = new QHBoxLayout(speedBar_);
  bar->setContentsMargins(2, 2, 2, 2);
  bar->setSpacing(2);
  // Buttons and fields enter the bar as they are made, so the order of the calls below is their
  // order on screen.
  auto tool = [&](const char16_t* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(speedBar_);
    b->setObjectName(QString::fromUtf16(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
  };
  auto field = [&](const char16_t* name, const QString& hint) {
    auto* e = new QLineEdit(speedBar_);
    e->setObjectName(QString::fromUtf16(name));
    e->setToolTip(hint);
    e->setEnabled(false);  // its width: FitFields
    e->setAlignment(Qt::AlignCenter);
    bar->addWidget(e);
    return e;
  };
  closeButton_ = tool(u"CloseButton", u"終了"_s, u"終了"_s);
  printSetupButton_ = tool(u"PrintSetupButton", u"設定"_s, u"ﾌﾟﾘﾝﾀ設定"_s);
  printButton_ = tool(u"PrintButton", u"印刷"_s, u"印刷"_s);
  dispZoom_ = field(u"DispZoom", u"ｽﾞｰﾑ"_s);
  zoomInButton_ = tool(u"ZoomInButton", u"＋"_s, u"ｽﾞｰﾑｲﾝ"_s);
  zoomOutButton_ = tool(u"ZoomOutButton", u"－"_s, u"ｽﾞｰﾑｱｳﾄ"_s);
  prevPage_ = tool(u"PrevPage", u"<"_s, u"前ﾍﾟｰｼﾞ"_s);
  nextPage_ = tool(u"NextPage", u">"_s, u"次ﾍﾟｰｼﾞ"_s);
  wherePage_ = field(u"WherePage", u"現在のﾍﾟｰｼﾞ"_s);
  bar->addStretch();
  vbox->addWidget(speedBar_);

  escButton_ = new QPushButton(u"ESC:戻る"_s, central);
  escButton_->setObjectName(u"ESCButton"_s);
  escButton_->setToolTip(u"ﾉｰﾏﾙ表示に戻る"_s);
  // Stays hidden until full screen, where the option menu is hidden and this button or Escape
  // leads back.
  escButton_->hide();
  vbox->addWidget(escButton_, 0, Qt::AlignLeft);

  scrollBox_ = new QScrollArea(central);
  scrollBox_->setObjectName(u"ImagePaintScrollBox"_s);
  // The canvas keeps the size FormResize gives it, so a page larger than the view is scrolled and
  // not squeezed into it.
  scrollBox_->setWidgetResizable(false);
  // The page area itself holds the keyboard focus, so that the arrow keys
  // scroll the page; no hidden edit in the tool bar (drawn as a stray dot).
  scrollBox_->setFocusPolicy(Qt::StrongFocus);
  scrollBox_->installEventFilter(this);
  // Made without a parent because setWidget below hands it to the scroll area, which then owns it.
  canvas_ = new QWidget();
  paperPanel_ = new QFrame(canvas_);
  paperPanel_->setObjectName(u"PaperPanel"_s);
  paperPanel_->setFrameShape(QFrame::Box);
  // Needed for the white set below: without it the panel would not fill its own background.
  paperPanel_->setAutoFillBackground(true);
  QPalette white = paperPanel_->palette();
  white.setColor(QPalette::Window, Qt::white);
  paperPanel_->setPalette(white);
  paintBox_ = new PaintBox(this, paperPanel_);
  paintBox_->setObjectName(u"ImagePaintBox"_s);
  paintBox_->setToolTip(u"印刷可能範囲"_s);
  scrollBox_->setWidget(canvas_);
  vbox->addWidget(scrollBox_, 1);
  setCentralWidget(central);

  // Menus.
  fileMenu_ = menuBar()->addMenu(u"ﾌｧｲﾙ(&F)"_s);
  QAction* setup = fileMenu_->addAction(u"ﾌﾟﾘﾝﾀｰ設定(&S)"_s);
  printAction_ = fileMenu_->addAction(u"印刷(&P)"_s);
  QAction* quit = fileMenu_->addAction(u"終了(&X)"_s);
  viewMenu_ = menuBar()->addMenu(u"表示(&V)"_s);
  const QString zoomTexts[6] = {u"200%(&1)"_s, u"150%(&2)"_s, u"100%(&3)"_s,
                                u" 80%(&4)"_s, u" 50%(&5)"_s, u" 30%(&6)"_s};
  // Text and zoom are paired by position, so the two arrays must keep the same order: "150%"
  // stands where kMenuZooms has 15. The number is also stored in the action, where Refresh
  // compares it with the current zoom.
  for (int i = 0; i < 6; ++i) {
    QAction* a = viewMenu_->addAction(zoomTexts[i]);
    a->setCheckable(true);
    a->setData(PreviewState::kMenuZooms[i]);
    const int zoom = PreviewState::kMenuZooms[i];
    connect(a, &QAction::triggered, this, [this, zoom] { MenuZoom(zoom); });
    zoomActions_.append(a);
  }
  optionMenu_ = menuBar()->addMenu(u"ｵﾌﾟｼｮﾝ(&O)"_s);
  speedBarAction_ = optionMenu_->addAction(u"ｽﾋﾟｰﾄﾞﾊﾞｰ(&S)"_s);
  speedBarAction_->setCheckable(true);
  speedBarAction_->setChecked(true);
  QAction* full = optionMenu_->addAction(u"ﾌﾙｽｸﾘｰﾝ(&F)"_s);
  jumpMenu_ = menuBar()->addMenu(u"ｼﾞｬﾝﾌﾟ(&J)"_s);
  QAction* first = jumpMenu_->addAction(u"先頭ﾍﾟｰｼﾞ(&T)"_s);
  QAction* last = jumpMenu_->addAction(u"最終ﾍﾟｰｼﾞ(&B)"_s);
  QAction* jump = jumpMenu_->addAction(u"指定ﾍﾟｰｼﾞ(&P)"_s);

  // Added to the window itself, so the shortcut works whichever of its widgets has the focus.
  // Outside full screen the key does nothing here.
  auto* esc = new QAction(this);
  esc->setShortcut(QKeySequence(Qt::Key_Escape));
  addAction(esc);
  connect(esc, &QAction::triggered, this, [this] {
    if (fullScreen_) ESCButtonClick();
  });

  connect(closeButton_, &QToolButton::clicked, this, &QWidget::close);
  connect(quit, &QAction::triggered, this, &QWidget::close);
  connect(printSetupButton_, &QToolButton::clicked, this, [this] { PrintSetupButtonClick(); });
  connect(setup, &QAction::triggered, this, [this] { PrintSetupButtonClick(); });
  connect(printButton_, &QToolButton::clicked, this, [this] { PrintButtonClick(); });
  connect(printAction_, &QAction::triggered, this, [this] { PrintButtonClick(); });
  connect(zoomInButton_, &QToolButton::clicked, this, [this] { ZoomInButtonClick(); });
  connect(zoomOutButton_, &QToolButton::clicked, this, [this] { ZoomOutButtonClick(); });
  connect(prevPage_, &QToolButton::clicked, this, [this] { DispPrev(); });
  connect(nextPage_, &QToolButton::clicked, this, [this] { DispNext(); });
  connect(first, &QAction::triggered, this, [this] { Top_PageClick(); });
  connect(last, &QAction::triggered, this, [this] { Bottom_PageClick(); });
  connect(jump, &QAction::triggered, this, [this] { Selected_PageClick(); });
  connect(speedBarAction_, &QAction::triggered, this, [this] { SpeedBar_MenuClick(); });
  connect(full, &QAction::triggered, this, [this] { FullScreen_MenuClick(); });
  connect(escButton_, &QPushButton::clicked, this, [this] { ESCButtonClick(); });
}

// A file that cannot be loaded leaves its pointer null and queues a message, so the window still
// opens. A missing form does not stop the script from being shown.
void TImageDispForm::LoadFiles() {
  // Every file is checked once per call; what is missing is reported once,
  // after the window is on screen, never from inside a paint.
  int formPages = 1;
  if (!job_.formFileName.isEmpty()) {
    form_ = ScriptDocument::Load(ToPath(job_.formFileName));
    if (form_) {
      formPages = form_->PageCount();
    } else {
      pendingMessages_.append(NotFoundMessage(job_.formFileName));
    }
  }
  int scriptPages = 1;
  if (job_.dataFileName.isEmpty()) {
    pendingMessages_.append(u"印刷ﾃﾞｰﾀﾌｧｲﾙの指定がありません!"_s);
  } else {
    script_ = ScriptDocument::Load(ToPath(job_.dataFileName));
    if (script_) {
      scriptPages = script_->PageCount();
      // PaintPage uses script_ without a null check of its own and relies on this flag, so it may
      // be set only after a successful load.
      scriptUsable_ = true;
    } else {
      pendingMessages_.append(NotFoundMessage(job_.dataFileName));
    }
  }
  // A form or script that is absent or failed to load counts as one page here.
  state_.Reset(PreviewPageTotal(formPages, scriptPages));
}

namespace {

// The width at which a line edit shows a text whole, centred, without
// scrolling it: the text and the edit's cursor inside its inner margins,
// text margins and frame, as the edit itself lays them out.
int LineEditWidthFor(const QLineEdit& edit, const QString& text) {
  constexpr int kInnerMargin = 2;  // QLineEdit's own gap on each side
  constexpr int kCursor = 1;
  constexpr int kRounding = 1;     // the edit rounds its text layout's width
  QStyleOptionFrame option;
  option.initFrom(&edit);
  // The 100 is only a trial width: what matters is how much of it the style takes away for the
  // frame.
  option.rect = QRect(0, 0, 100, edit.sizeHint().height());
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  const QRect inner = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  const QMargins margins = edit.textMargins();
  // If the style leaves 96 of the 100 and there are no text margins, frame is 4, and a text 40
  // wide needs 40 + 1 + 1 + 2 * 2 + 4 = 50.
  const int frame = option.rect.width() - inner.width() + margins.left() + margins.right();
  return edit.fontMetrics().horizontalAdvance(text) + kCursor + kRounding + 2 * kInnerMargin + frame;
}

// A run of the font's widest digit.
QString WidestDigits(const QFontMetrics& metrics, int count) {
  QChar widest = u'0';
  // In a font whose digits differ in width a run of "1" could measure too narrow, so the widths
  // are compared; on a tie the lower digit stays.
  for (char16_t d = u'0'; d <= u'9'; ++d)
    if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest)) widest = QChar(d);
  return QString(count, widest);
}

}  // namespace

void TImageDispForm::FitFields() {
  // Fixed widths, set once a job is loaded: wide enough for every text the
  // fields can show (the last of five-digit page counts, 200 %), so a text
  // is never scrolled to its end ("11/1511") and the tool bar never moves.
  int zoomWidth = 0;
  for (const std::string& text : PreviewState::AllZoomTexts())
    zoomWidth = std::max(zoomWidth, LineEditWidthFor(*dispZoom_, QString::fromLatin1(text)));
  dispZoom_->setFixedWidth(zoomWidth);
  // Both sides of the "/" get equal room, as the current page can have as many digits as the
  // total: 12 pages reserve five digits a side, 123456 pages six.
  const QString digits = WidestDigits(wherePage_->fontMetrics(), state_.PageFieldDigits());
  wherePage_->setFixedWidth(LineEditWidthFor(*wherePage_, digits + u'/' + digits));
}

// Position and size are given separately: a left or top of 0 or more moves the window, a right or
// bottom above 0 sizes it. So 10, 20, 810, 620 puts a window of 800 by 600 at 10, 20, and a
// position alone keeps the present size.
void TImageDispForm::ApplyPlacement(int left, int top, int right, int bottom) {
  QPoint pos = this->pos();
  bool placed = false;
  if (left >= 0 || top >= 0) {
    pos = QPoint(left, top);
    placed = true;
  }
  if (right > 0 || bottom > 0) {
    // Edges that are equal or the wrong way round give a size of 1 and not zero or less.
    resize(std::max(1, right - left), std::max(1, bottom - top));
  } else if (!placed) {
    // Left to the system: a size that shows a page, on the screen it fits.
    QRect avail = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                   : QRect(0, 0, 1024, 768);
    resize(avail.width() * 3 / 4, avail.height() * 9 / 10);
    // Half of what the size leaves free, which centres the window: an area of 1920 by 1080 gives
    // 1440 by 972, set in by 240 and 54.
    pos = avail.topLeft() + QPoint(avail.width() / 8, avail.height() / 20);
    placed = true;
  }
  if (placed) move(pos);
}

// Blocks the caller in an event loop of its own until closeEvent emits closed.
void TImageDispForm::RunModal() {
  setWindowModality(Qt::ApplicationModal);
  // Closing then only hides the window, so the object still exists when the loop returns.
  setAttribute(Qt::WA_DeleteOnClose, false);
  QEventLoop loop;
  connect(this, &TImageDispForm::closed, &loop, &QEventLoop::quit);
  show();
  loop.exec();
}

void TImageDispForm::closeEvent(QCloseEvent* event) {
  event->accept();
  QMainWindow::closeEvent(event);
  Q_EMIT closed();
}

void TImageDispForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The layout is done once here, though leaving or entering full screen shows the window again.
  // Until the flag is set resizeEvent leaves the layout alone, so sizes set before the first show
  // do not lead to a layout against an unfinished viewport.
  if (!laidOut_) {
    laidOut_ = true;
    FormResize();
  }
  // The timer fires from the event loop once this handler has returned. With the window as its
  // context it is dropped if the window is destroyed first.
  if (!pendingMessages_.isEmpty()) QTimer::singleShot(0, this, [this] { ReportProblems(); });
  scrollBox_->setFocus();
}

void TImageDispForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (laidOut_) FormResize();
}

// Returning true keeps an arrow key from the scroll area, which would otherwise scroll by its own
// step as well. The scroll bars clamp the value, so the ends of the page need no check.
bool TImageDispForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scrollBox_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    QScrollBar* v = scrollBox_->verticalScrollBar();
    QScrollBar* h = scrollBox_->horizontalScrollBar();
    switch (key->key()) {
      case Qt::Key_Up: v->setValue(v->value() - 10); return true;
      case Qt::Key_Down: v->setValue(v->value() + 10); return true;
      case Qt::Key_Left: h->setValue(h->value() - 10); return true;
      case Qt::Key_Right: h->setValue(h->value() + 10); return true;
      default: break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// FormResize sizes the paper and PaintPage scales the drawing with this one value; with two
// different ones the drawing would not fit the paper. 96 stands in when the device reports nothing
// usable.
int TImageDispForm::ScreenDpi() const {
  int dpi = logicalDpiX();
  return dpi > 0 ? dpi : 96;
}

void TImageDispForm::ReportProblems() {
  pendingMessages_.append(problems_.TakeNew());
  // The list is copied and emptied before the first message is shown, so a call or a paint that
  // comes in between neither repeats these nor loses its own.
  const QStringList messages = pendingMessages_;
  pendingMessages_.clear();
  for (const QString& m : messages) ShowLibraryMessage(m, this);
}

void TImageDispForm::Refresh() {
  dispZoom_->setText(QString::fromLatin1(state_.ZoomText()));
  wherePage_->setText(QString::fromLatin1(state_.PageText()));
  zoomInButton_->setEnabled(state_.ZoomInEnabled());
  zoomOutButton_->setEnabled(state_.ZoomOutEnabled());
  prevPage_->setEnabled(state_.PrevEnabled());
  nextPage_->setEnabled(state_.NextEnabled());
  // At a zoom off the menu, such as 90 %, CheckedMenuZoom gives 0 and no item is checked. Clicking
  // the checked item clears its mark, and this line sets it again; setChecked does not emit
  // triggered, so MenuZoom is not called from here.
  for (QAction* a : zoomActions_) a->setChecked(a->data().toInt() == state_.CheckedMenuZoom());
  paintBox_->update();
}

// Computes the page geometry and places the paper, the printable area and the canvas for the
// current zoom. The view goes back to the top left each time.
void TImageDispForm::FormResize() {
  scrollBox_->horizontalScrollBar()->setValue(0);
  scrollBox_->verticalScrollBar()->setValue(0);

  // A paper size or shift the form does not give stays as the memory already held it, and
  // PaintPage reads the shift from there. The margin is not remembered; it goes only into the
  // setup made below.
  FormFileMemory& memory = FormMemory();
  std::optional<std::pair<int, int>> formMargin;
  if (form_) {
    const FormHeader header = form_->ReadHeader();
    if (header.paper) {
      memory.userPaperWidth = header.paper->first;
      memory.userPaperHeight = header.paper->second;
    }
    if (header.shift) {
      memory.shiftX = header.shift->first;
      memory.shiftY = header.shift->second;
    }
    formMargin = header.margin;
  }
  PageSetup setup = PrinterPageSetup();
  setup.formMargin = formMargin;
  setup.callerTop = job_.callerTop;
  setup.callerLeft = job_.callerLeft;
  geometry_ = ComputePageGeometry(setup);

  const double ppi = ScreenDpi();
  const double z = state_.Zoom() * 0.1;
  const int extra = geometry_.knownPaper ? 0 : 2;
  // Millimetres become pixels through 25.4 mm to the inch: paper 210 mm wide at 96 dpi and zoom 5
  // gives 96 * 210 / 25.4 * 0.5 = 396.85, so 397. Paper that is not known gets 2 pixels more.
  const int panelW = RoundHalfEven(ppi * geometry_.paperWidthMm / 25.4 * z) + extra;
  const int panelH = RoundHalfEven(ppi * geometry_.paperHeightMm / 25.4 * z) + extra;
  const int viewW = scrollBox_->viewport()->width();
  // Centred in the view but no nearer its left edge than 15: a view of 1000 and a panel of 397
  // give 294, while a panel wider than the view starts at 15 and is scrolled.
  const int panelLeft = std::max(15, RoundHalfEven((viewW - 15 - panelW) / 2.0));
  paperPanel_->setGeometry(panelLeft, 15, panelW, panelH);
  const int boxW = RoundHalfEven(ppi * setup.printableWidthMm / 25.4 * z) + 2;
  const int boxH = RoundHalfEven(ppi * setup.printableHeightMm / 25.4 * z) + 2;
  // The box is centred on the paper by its size alone; the page origin enters later, through the
  // context PaintPage builds.
  paintBox_->setGeometry(RoundHalfEven((panelW - boxW) / 2.0), RoundHalfEven((panelH - boxH) / 2.0),
                         boxW, boxH);
  // The right and bottom margins keep a border round the paper.
  canvas_->resize(panelLeft + panelW + 17, 15 + panelH + 22);
  paintBox_->update();
}

void TImageDispForm::PaintPage(QPainter& painter) {
  // Without a script the form is not drawn either, and the paper stays blank.
  if (!scriptUsable_) return;
  const QRect area(0, 0, paintBox_->width(), paintBox_->height());
  painter.fillRect(area, Qt::white);
  QPen frame(Qt::blue);
  frame.setStyle(Qt::DotLine);
  painter.setPen(frame);
  // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so without the
  // adjustment its right and bottom sides would fall outside the widget.
  painter.drawRect(area.adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);

  const int dpi = ScreenDpi();
  RenderContext ctx;
  ctx.scale = DeviceScale::FromDpi(dpi, dpi);
  ctx.originX = geometry_.originX;
  ctx.originY = geometry_.originY;
  ctx.shiftX = FormMemory().shiftX;
  ctx.shiftY = FormMemory().shiftY;
  // The script's folder serves the form's pictures as well, since both calls below share this
  // context.
  ctx.baseFolder = ToPath(job_.dataFileName).parent_path();
  const double zoom = state_.Zoom() / 10.0;
  // One state serves both calls, so a font size or fill style left by the form carries over to the
  // script. It is new for each paint, so that a repaint does not start from what the last one
  // left.
  SurfaceState surface;
  const int page = state_.CurrentPage();
  if (form_) {
    // Drawn before the script, whose records therefore lie on top. When no form page belongs to
    // this page, the script is drawn alone.
    if (auto formPage = form_->RepeatedPage(page)) {
      paintPage(form_->PageLines(*formPage), painter, zoom, ctx, surface, &problems_);
    }
  }
  // The total is made from both files, so the current page may lie past the script's end; it then
  // shows only what the form gives.
  if (page <= script_->PageCount()) {
    paintPage(script_->PageLines(page), painter, zoom, ctx, surface, &problems_);
  }
  // Problems found while painting are shown once, after the paint.
  const QStringList fresh = problems_.TakeNew();
  if (!fresh.isEmpty()) {
    // TakeNew hands a message out once, so these must be kept here until the timer runs. A repaint
    // that meets the same problem adds nothing new and brings no second message.
    pendingMessages_.append(fresh);
    QTimer::singleShot(0, this, [this] { ReportProblems(); });
  }
}

void TImageDispForm::ResetAfterPrinting() {
  // The total is passed back unchanged, so only zoom and page return to their start.
  state_.Reset(state_.PageTotal());
  Refresh();
  FormResize();
}

void TImageDispForm::ZoomInButtonClick() {
  state_.ZoomIn();
  Refresh();
  FormResize();
}

void TImageDispForm::ZoomOutButtonClick() {
  state_.ZoomOut();
  Refresh();
  FormResize();
}

void TImageDispForm::MenuZoom(int zoom) {
  state_.SetZoom(zoom);
  Refresh();
  FormResize();
}

// Changing the page needs no FormResize: the paper keeps its size, and the view stays scrolled
// where it was.
void TImageDispForm::DispPrev() {
  state_.PrevPage();
  Refresh();
}

void TImageDispForm::DispNext() {
  state_.NextPage();
  Refresh();
}

void TImageDispForm::Top_PageClick() {
  state_.FirstPage();
  Refresh();
}

void TImageDispForm::Bottom_PageClick() {
  state_.LastPage();
  Refresh();
}

void TImageDispForm::Selected_PageClick() {
  std::optional<QString> answer;
  // A pageAsker that is set answers in place of the input box, and an empty answer from it counts
  // as a cancelled box.
  if (pageAsker) {
    answer = pageAsker();
  } else {
    bool ok = false;
    QString text = QInputDialog::getText(this, u"指定ﾍﾟｰｼﾞにｼﾞｬﾝﾌﾟ"_s,
                                         u"表示したいﾍﾟｰｼﾞ番号を入力してください"_s,
                                         QLineEdit::Normal, u"1"_s, &ok);
    if (ok) answer = text;
  }
  // A cancelled box answers the "1" it was filled with.
  const QString text = answer.value_or(u"1"_s);
  // JumpTo brings the number into range: with five pages 99 leads to page 5 and 0 to page 1.
  state_.JumpTo(text.toLatin1().toStdString());
  Refresh();
}

void TImageDispForm::SpeedBar_MenuClick() {
  speedBar_->setVisible(!speedBar_->isVisible());
  // The click has already toggled the action's own mark, so it is set from the bar to keep the two
  // in step.
  speedBarAction_->setChecked(speedBar_->isVisible());
}

void TImageDispForm::FullScreen_MenuClick() {
  // A second call would overwrite savedGeometry_ with the full-screen size and lose the way back.
  if (fullScreen_) return;
  fullScreen_ = true;
  savedGeometry_ = geometry();
  // Qt hides a window whose flags change, so the showMaximized at the end is also what brings it
  // back.
  setWindowFlag(Qt::FramelessWindowHint, true);
  speedBar_->hide();
  // The jump menu stays, so the page can still be chosen in full screen.
  fileMenu_->menuAction()->setVisible(false);
  viewMenu_->menuAction()->setVisible(false);
  optionMenu_->menuAction()->setVisible(false);
  escButton_->show();
  showMaximized();
}

void TImageDispForm::ESCButtonClick() {
  if (!fullScreen_) return;
  fullScreen_ = false;
  escButton_->hide();
  setWindowFlag(Qt::FramelessWindowHint, false);
  showNormal();
  // Set after showNormal, so that the saved rectangle is the one that holds.
  setGeometry(savedGeometry_);
  // The bar returns even if it was switched off before full screen, hence the mark set with it.
  speedBar_->show();
  speedBarAction_->setChecked(true);
  fileMenu_->menuAction()->setVisible(true);
  viewMenu_->menuAction()->setVisible(true);
  optionMenu_->menuAction()->setVisible(true);
  // The arrow keys scroll only while the scroll area has the focus, which the button just hidden
  // may have held.
  scrollBox_->setFocus();
}

void TImageDispForm::PrintSetupButtonClick() {
  Dialogs().PrintSetupDialog(LibraryPrinter(), this);
  // Runs whatever the dialog's outcome, as the paper or orientation of the shared printer may have
  // changed.
  FormResize();
}

void TImageDispForm::PrintButtonClick() {
  PrintRequest request;
  request.formFileName = job_.formFileName;
  request.dataFileName = job_.dataFileName;
  request.progressText = u"只今印刷中..."_s;
  // A job without a document name is printed under the window's caption.
  request.documentName = job_.documentName.isEmpty() ? job_.caption : job_.documentName;
  request.paperCode = 0;  // the paper the printer has now
  // Read from the shared printer at the click, so the latest choice of the setup dialog counts.
  request.orientation =
      LibraryPrinter().pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
  request.callerTop = job_.callerTop;
  request.callerLeft = job_.callerLeft;
  request.printForm = job_.printForm;
  request.showDialog = job_.showDialog;
  // Any result but 0 returns the view to 100 % and page 1; on 0 zoom and page stay, and only the
  // layout is made again.
  if (RunPrintJob(request, this) != 0) {
    ResetAfterPrinting();
  } else {
    FormResize();
  }
}

}  // namespace morivo::kestro
