#pragma once
// The gallery screens' common frame: one full-screen backdrop,
// "gallery_bg_black00_in" of "data/ui/gallery/gallery.tgbin", that plays
// forwards when the frame opens and backwards when it closes. A close while
// the opening still runs reverses the animation from where it stands, so
// the close takes as long as the opening had run. A part that failed to
// load counts as finished. The frame takes no input. Its done flag is set
// when the opening ends and cleared when closing starts.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiAnm;

class kxUiCmnGallery : public kxUiCmnBase {
 public:
  static constexpr const char* kFile = "data/ui/gallery/gallery.tgbin";
  static constexpr const char* kElement = "gallery_bg_black00_in";

  // No frame tasks: driven by an owner.
  kxUiCmnGallery() = default;
  kxUiCmnGallery(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                 int32_t drawPriority, uint32_t drawMask)
      : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiCmnGallery() override = default;

  // The base reset, then the part (once).
  void ResetState() override;
  // 0 requests the opening, 1 starts closing; other kinds go to the base.
  void RequestOpenClose(int32_t kind) override;
  void SetInputEnabled(int32_t /*on*/) override {}
  // The backdrop plays backwards from its current time.
  void StartClose();

  kxUiAnm* GetBackdrop() const;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override {}
  void OnClosed() override;
  void WhileClosed() override {}

 private:
  bool BackdropFinished() const;

  int32_t partIndex_ = 0;
};
