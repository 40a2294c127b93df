#include "battle/ui/player/kxuibattlehitmark.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgameutil.h"
#include "cmntypeinfo.h"
#include "kxeventmanager.h"
#include "ui/kxuianm.h"

namespace {

// The marks' animations, by mark.
constexpr const char* kMarkNodes[kxUiBattleHitMark::kMarkCount] = {"btl_hitmark_h", "btl_hitmark_m", "btl_hitmark_l",
                                                                   "btl_hitmark_t", "btl_hitmark_g"};

// Hits the marks show: sent by a fighter's attack groups 0, 1 or 3, a
// skill object or a stage gimmick, and landed or guarded.
bool IsShownSource(int32_t kind) { return kind == 0 || kind == 1 || kind == 3 || kind == 4 || kind == 5; }
bool IsShownResult(int32_t result) {
  return result == 1 || result == 2 || result == 3 || result == 6 || result == 9 || result == 12;
}

}  // namespace

void kxUiBattleHitMark::OnEvent(void* owner, const kxEventRecord* event) {
  static const uint32_t kBegin = kxEventNameHash("BeginDirection");
  static const uint32_t kEnd = kxEventNameHash("EndDirection");
  auto* self = static_cast<kxUiBattleHitMark*>(static_cast<kxUiBattleObject*>(owner));
  if (event->nameHash == kBegin) self->enabled_ = 0;
  if (event->nameHash == kEnd) self->enabled_ = 1;
}

void kxUiBattleHitMark::Build(int32_t side, kxUiObject* parent) {
  side_ = side;
  using D = kxUiPartDesc;
  kxUiPartDesc table[kMarkCount];
  for (int32_t i = 0; i < kMarkCount; ++i)
    table[i] = {kCommonTextFile, kMarkNodes[i], nullptr, D::kAnm, D::kDefaultParent, 0, 0, 0, D::kKeepTime};
  CreateParts(table, kMarkCount, parent, 0, nullptr);
  AddTextElement(0, 24.0f, nullptr, nullptr, nullptr);
  UpdateAll(1);
  ListenToEvents(&OnEvent);
}

void kxUiBattleHitMark::Ctrl() {
  const kxPlayer* player = enabled_ != 0 ? GetSidePlayer(side_) : nullptr;
  const kxPlayer* enemy = player != nullptr ? player->GetEnemy() : nullptr;
  const kxPlayerDamage* damage = enemy != nullptr ? enemy->GetDamage() : nullptr;
  if (damage != nullptr) {
    const kxDamageInfo& hit = damage->GetCurrentHit();
    if (IsShownSource(hit.sourceKind) && IsShownResult(hit.hitResult)) {
      const kxDamageParamRow* row = GetDamageParam(hit.damageId);
      if (row != nullptr &&
          (kxHitShapeGroup::MatchesFlags(hit.attributes, row) || kxHitShapeGroup::IsKind19(hit.attributes, row))) {
        ShowMark(kThrow);
      } else if (hit.attributes.Has(1)) {
        ShowMark(kGuardBreak);
      } else {
        if (hit.attributes.Has(2)) ShowMark(kHigh);
        if (hit.attributes.Has(3)) ShowMark(kMiddle);
        if (hit.attributes.Has(4)) ShowMark(kLow);
      }
    }
  }
  kxUiBattleObject::Ctrl();
}

void kxUiBattleHitMark::ShowMark(int32_t mark) {
  if (ReadSaveOptionWord(kOptionOffset, 0) == 0) return;
  kxUiAnm* anm = IsKindOf<kxUiAnm>(GetPart(mark));
  if (anm == nullptr) return;
  const float w = anm->GetWidth(), h = anm->GetHeight();
  float dy = -3.0f * h, dz = 0.0f;
  if (mark == kHigh) {
    dy -= 0.5f * h;
    dz = 1.0f;
  } else if (mark == kLow) {
    dy += 0.5f * h;
    dz = -1.0f;
  }
  anm->SetVisible(1);
  anm->CancelPlayTo();
  anm->SetTime(0);
  zokxVector3 position(0.0f, 0.0f, 0.0f);
  const kxPlayer* player = GetSidePlayer(side_);
  if (const kxPlayer* enemy = player != nullptr ? player->GetEnemy() : nullptr) {
    zokxVector3 world;
    enemy->GetPosition(&world);
    WorldToUiScreen(&position, &world);
  }
  position.x += w;
  position.y += dy;
  position.z += dz;
  if (position.x > kRight - w / 2)
    position.x = kRight - w / 2;
  else if (position.x < kLeft + w / 2)
    position.x = kLeft + w / 2;
  if (position.y > kBottom - h / 2)
    position.y = kBottom - h / 2;
  else if (position.y < kTop + h / 2)
    position.y = kTop + h / 2;
  anm->SetPosition(position.x, position.y, position.z);
  anm->Play();
}

void kxUiBattleHitMark::ReleaseAll() {
  StopListening();
  kxUiBattleObject::ReleaseAll();
}
