#include "battle/ui/kxuinetbattleinfo.h"

#include <algorithm>

#include "battle/duelmanager/kxduelinput.h"
#include "model/zokxtransformnode.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetworkwrapper.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "zokxsystem.h"

namespace {

// The name stands this far in from the plate's node, toward the screen's
// middle, and just in front of the plate.
constexpr float kNameInset = 30.0f;
constexpr float kNameDepth = -0.1f;

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? rate : 60;
}

}  // namespace

kxUiNetBattleInfo::kxUiNetBattleInfo(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                     const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

void kxUiNetBattleInfo::SetupBattle(int32_t side, kxUiObject* anchor, const char* node) {
  side_ = side;
  if (plate_ != nullptr) return;
  plate_ = elements.CreateAnmAttached(kFile, kLayout, node, anchor, "matrix");
  if (plate_ == nullptr) return;
  plate_->SetVisible(1);
  const kxNetManager* net = kxNetManager::GetInstance();
  if (side == (net != nullptr ? net->GetLocalSide() : 0)) {
    icon_ = elements.CreateAnmAttached(kFile, kIcon, kIconNode, plate_, "matrix");
    if (icon_ != nullptr) {
      icon_->SetVisible(1);
      icon_->Hold();
      RefreshIcon();
    }
  }
  PushHeap();
  name_ = kxUiFontApp::CreateText(-1, kElementLayer, -1);
  PopHeap();
  if (name_ == nullptr) return;
  elements.Add(name_);
  name_->SetColorBytes(0xFFFFFFFFu);
  name_->SetAnchor(side == 0 ? 7 : 1);
  name_->SetSize(20.0f, 20.0f);
  name_->Setup(plate_, kNameNode, "matrix", 0);
  name_->SetOffsetXYZ(side == 0 ? kNameInset : -kNameInset, name_->GetOffset().y, kNameDepth);
  name_->SetFit(3, 300.0f);
}

void kxUiNetBattleInfo::SetPlayerName(const kxDuelInput* settings) {
  if (name_ == nullptr) return;
  const char* name = settings != nullptr ? GetPlatformPersonaName(settings->GetPlatformUserId()) : "";
  name_->SetText(name != nullptr ? name : "");
}

void kxUiNetBattleInfo::AddDepthOffset(float z) {
  if (icon_ != nullptr) {
    zokxVector3 offset = icon_->GetOffset();
    offset.z += z;
    icon_->SetOffset(&offset);
  }
  if (name_ != nullptr) {
    const zokxVector3 at = name_->GetOffset();
    name_->SetOffsetXYZ(at.x, at.y, at.z + z);
  }
}

void kxUiNetBattleInfo::RefreshIcon() {
  if (icon_ == nullptr) return;
  const int32_t level = std::min(kxNetworkWrapper::GetConnectionLevel(), 3);
  icon_->SetTime(std::max(level, 0) * 100);
  sinceRefresh_ = 0;
}

void kxUiNetBattleInfo::Ctrl() {
  // Frames since the last refresh, against the refresh time at the
  // running frame rate.
  ++sinceRefresh_;
  if (sinceRefresh_ * 1000000 >= kRefreshMicroseconds * FrameRate()) RefreshIcon();
  if (plate_ != nullptr) {
    if (zokxTransformNode* base = icon_ == nullptr ? plate_->FindNode(zokxChunkKey::Make(kIconBase)) : nullptr)
      base->value = 0.0f;
    if (zokxTransformNode* base = plate_->FindNode(zokxChunkKey::Make(kIconBase01))) base->value = 0.0f;
  }
  kxUiObjectBase::Ctrl();
}
