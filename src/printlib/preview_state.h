#pragma once
// What the preview window shows, kept apart from the widgets so it can be
// checked without a window: zoom, page, which buttons are enabled and the
// texts of the zoom and page fields.
#include <string>
#include <string_view>
#include <vector>

#include "printlib/kestro32_export.h"

namespace morivo::kestro {

class KESTRO32_EXPORT PreviewState {
 public:
  static constexpr int kMinZoom = 3;   // 30 %
  static constexpr int kMaxZoom = 20;  // 200 %
  static constexpr int kFullSize = 10;
  // The zoom of the view menu's items, top to bottom.
  static constexpr int kMenuZooms[6] = {20, 15, 10, 8, 5, 3};

  // A fresh view of a job: 100 %, page 1.
  void Reset(int pageTotal);

  int Zoom() const { return zoom_; }
  int CurrentPage() const { return page_; }
  int PageTotal() const { return total_; }

  void ZoomIn();
  void ZoomOut();
  // A zoom of the menu; values outside 3 to 20 are brought into that range.
  void SetZoom(int zoom);
  bool ZoomInEnabled() const { return zoom_ < kMaxZoom; }
  bool ZoomOutEnabled() const { return zoom_ > kMinZoom; }
  // "100%", " 90%": always four characters.
  std::string ZoomText() const;
  // Every text the zoom field can show, for sizing it once.
  static std::vector<std::string> AllZoomTexts();
  // The menu zoom that is checked, or 0 when the zoom is not on the menu.
  int CheckedMenuZoom() const;

  void PrevPage();
  void NextPage();
  void FirstPage();
  void LastPage();
  // The answer of the page box: not a number keeps the page, anything below
  // 1 gives page 1 and anything past the end the last page.
  void JumpTo(std::string_view answer);
  bool PrevEnabled() const { return page_ > 1; }
  bool NextEnabled() const { return page_ < total_; }
  // "2/5".
  std::string PageText() const;
  // The digits on each side of "/" the page field keeps room for: those of
  // the page total, never fewer than five, so the field never changes width.
  int PageFieldDigits() const;

 private:
  int zoom_ = kFullSize;
  int page_ = 1;
  int total_ = 1;
};

}  // namespace morivo::kestro
