#include "padscript.h"

#include <cmath>

#include "cmn/kxkeyconfig.h"

namespace testsupport {

std::vector<kxPadFrame> MakePadFrames(const std::vector<PadRow>& rows, int32_t tail) {
  std::vector<kxPadFrame> out;
  if (rows.empty()) return out;
  const int32_t last = rows.back().frame + tail;
  uint32_t previous = 0;
  size_t row = 0;
  for (int32_t f = 0; f <= last; ++f) {
    while (row + 1 < rows.size() && rows[row + 1].frame <= f) ++row;
    const bool started = rows[row].frame <= f;
    const uint32_t held = started ? rows[row].held : 0;
    const PadStick stick = started ? rows[row].stick : PadStick{};
    kxPadFrame p;
    p.held = held;
    p.pressed = held & ~previous;
    p.released = previous & ~held;
    p.notHeld = ~held;
    const double radians = stick.degrees * 3.14159265358979 / 180.0;
    const double v = stick.magnitude * std::sin(radians) * 32767.0, h = stick.magnitude * std::cos(radians) * 32767.0;
    const auto amount = [](double x) { return static_cast<int16_t>(std::lround(x)); };
    p.analog[0] = v > 0 ? amount(v) : 0;
    p.analog[1] = v < 0 ? amount(-v) : 0;
    p.analog[2] = h < 0 ? amount(-h) : 0;
    p.analog[3] = h > 0 ? amount(h) : 0;
    out.push_back(p);
    previous = held;
  }
  return out;
}

PadScript::PadScript() : previous_(kxNetManager::GetInstance()) { kxNetManager::SetInstance(this); }

PadScript::~PadScript() { kxNetManager::SetInstance(previous_); }

void PadScript::SetFrames(int32_t slot, std::vector<kxPadFrame> frames) { frames_[slot] = std::move(frames); }

const kxPadFrame* PadScript::GetOnlinePadFrame(int32_t slot) {
  auto it = frames_.find(slot);
  if (it == frames_.end() || frame_ < 0 || static_cast<size_t>(frame_) >= it->second.size()) return &neutral_;
  return &it->second[frame_];
}

uint32_t PadScript::GetOnlineButtonMask(int32_t side, int32_t buttonId) const {
  const kxKeyConfigProfile* layout = side == 0 || side == 1 ? layouts_[side] : nullptr;
  return KeyConfigButtonMask(layout != nullptr ? KeyConfigAssignedButton(layout, buttonId)
                                               : KeyConfigDefaultButton(buttonId));
}

void PadScript::SetButtonLayout(int32_t side, const kxKeyConfigProfile* profile) {
  if (side == 0 || side == 1) layouts_[side] = profile;
}

}  // namespace testsupport
