/*
 * Holds the zoom in tenths of full size and a page between 1 and the total; a step past a limit is
 * ignored and a direct setting is clamped, so both stay in range without a check by the caller.
 */
#include "printlib/preview_state.h"

#include <algorithm>

#include "printlib/script_reader.h"

namespace morivo::kestro {

void PreviewState::Reset(int pageTotal) {
  zoom_ = kFullSize;
  // At least 1, since the clamp from 1 to total_ in JumpTo needs an upper end no lower than 1.
  total_ = std::max(1, pageTotal);
  page_ = 1;
}

void PreviewState::ZoomIn() {
  if (zoom_ < kMaxZoom) ++zoom_;
}

void PreviewState::ZoomOut() {
  if (zoom_ > kMinZoom) --zoom_;
}

void PreviewState::SetZoom(int zoom) { zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom); }

std::string PreviewState::ZoomText() const {
  // A zoom of 8 gives "80%", which the blank below pads to " 80%".
  std::string text = std::to_string(zoom_) + "0%";
  return zoom_ < 10 ? " " + text : text;
}

std::vector<std::string> PreviewState::AllZoomTexts() {
  std::vector<std::string> texts;
  PreviewState s;
  for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
    s.SetZoom(zoom);
    texts.push_back(s.ZoomText());
  }
  return texts;
}

int PreviewState::CheckedMenuZoom() const {
  for (int z : kMenuZooms) {
    if (z == zoom_) return z;
  }
  return 0;
}

void PreviewState::PrevPage() {
  if (page_ > 1) --page_;
}

void PreviewState::NextPage() {
  if (page_ < total_) ++page_;
}

void PreviewState::FirstPage() { page_ = 1; }

void PreviewState::LastPage() { page_ = total_; }

void PreviewState::JumpTo(std::string_view answer) {
  std::optional<int> n = ParseScriptInt(answer);
  if (!n) return;
  page_ = std::clamp(*n, 1, total_);
}

std::string PreviewState::PageText() const {
  return std::to_string(page_) + "/" + std::to_string(total_);
}

int PreviewState::PageFieldDigits() const {
  return std::max(5, static_cast<int>(std::to_string(total_).size()));
}

}  // namespace morivo::kestro
