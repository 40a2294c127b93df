#include "effects/zokxlayertransparent.h"

#include <atomic>

#include "effects/zokxlayerpassops.h"
#include "effects/zokxmsaaresolve.h"

namespace {
std::atomic<int32_t> g_transparentMask{0};

// The mask plane is colour target 1; masks: 15 all channels, 5 red and
// blue, 1 red.
constexpr int32_t kMaskPlane = 1;

// All channels at the start of the sequence and after the transparent
// stage; `stage2` for the transparent stage between them.
void LimitMaskPlane(int32_t stage2) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.setTargetWriteMask(kMaskPlane, 15, zokxStageFirst);
  ops.setTargetWriteMask(kMaskPlane, stage2, zokxStageSecond);
  ops.setTargetWriteMask(kMaskPlane, 15, zokxStageThird);
}
}  // namespace

void zokxSetTransparentMaskSwitch(int32_t on) { g_transparentMask.store(on); }
int32_t zokxGetTransparentMaskSwitch() { return g_transparentMask.load(); }

zokxLayerTransparent::~zokxLayerTransparent() = default;

void zokxLayerTransparent::Draw() {
  if ((flags & kSwitchedOff) != 0 || !HasNodes()) return;
  if (sceneCopySwitch != 0) zokxCopySceneMaskToScratch();
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  // Colour: source alpha over inverse source alpha; alpha: source alpha
  // added to what is there.
  if (ops.setBlendOverride != nullptr) ops.setBlendOverride(kMaskPlane, 1, 1, 2);
  BeginPass();
  LimitMaskPlane(zokxGetTransparentMaskSwitch() != 0 ? 1 : 5);
  DrawNodes();
  EndPass();
  if (ops.setBlendOverride != nullptr) ops.setBlendOverride(kMaskPlane, 0, 0, 0);
}

zokxLayerReduction::~zokxLayerReduction() = default;

void zokxLayerReduction::Draw() {
  if ((flags & kSwitchedOff) != 0 || !HasNodes()) return;
  BeginPass();
  LimitMaskPlane(1);
  DrawNodes();
  EndPass();
}
