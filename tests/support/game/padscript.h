// Pad scripts for battle-input tests: rows {logic frame, held bits, stick}
// turned into the pad frames a fighter reads. Installed as the network
// manager, the script answers every pad-frame request of its slots with the
// current frame of that slot and gives the default key assignment.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "network/kxnetmanager.h"

namespace testsupport {

// A stick held at a magnitude (0-1 of full deflection) and an angle in
// degrees (0 right, 90 up).
struct PadStick {
  float magnitude = 0;
  float degrees = 0;
};

// From `frame` on (until the next row) the pad holds `held` with the stick.
struct PadRow {
  int32_t frame;
  uint32_t held;
  PadStick stick;
};

// The pad frames of a script, one per logic frame from 0 to the last row's
// frame + `tail`: pressed and released from the change of held bits, the
// stick as the four analog amounts.
std::vector<kxPadFrame> MakePadFrames(const std::vector<PadRow>& rows, int32_t tail = 0);

class PadScript : public kxNetManager {
 public:
  // Installs itself as the network manager; the previous one comes back on
  // destruction.
  PadScript();
  ~PadScript() override;
  PadScript(const PadScript&) = delete;
  PadScript& operator=(const PadScript&) = delete;

  void SetFrames(int32_t slot, std::vector<kxPadFrame> frames);
  // The frame index every slot answers; beyond a slot's script, a neutral
  // frame.
  void SetFrame(int32_t frame) { frame_ = frame; }
  int32_t GetFrame() const { return frame_; }

  bool IsOnlinePlay() const override { return true; }
  const kxPadFrame* GetOnlinePadFrame(int32_t slot) override;
  uint32_t GetOnlineButtonMask(int32_t side, int32_t buttonId) const override;
  int32_t GetOnlineLocalPadIndex(int32_t side) const override { return side; }
  // The side's buttons follow `profile`'s assignment (kept by the caller)
  // in place of the default one; null restores the default.
  void SetButtonLayout(int32_t side, const kxKeyConfigProfile* profile);

 private:
  const kxKeyConfigProfile* layouts_[2] = {nullptr, nullptr};
  kxNetManager* previous_;
  std::map<int32_t, std::vector<kxPadFrame>> frames_;
  kxPadFrame neutral_;
  int32_t frame_ = 0;
};

}  // namespace testsupport
