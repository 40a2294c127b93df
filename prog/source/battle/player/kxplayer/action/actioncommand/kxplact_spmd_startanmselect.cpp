#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_startanmselect.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "cmn/xml/cmnxmlelement.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_StartAnmSelect, "kxPlAct_SPMD_StartAnmSelect", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_StartAnmSelect::kxPlAct_SPMD_StartAnmSelect(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

namespace {

uint32_t StrengthBitOf(int32_t button) {
  switch (button) {
    case kxPlAct_SpecialMove::kButtonLight: return 1;
    case kxPlAct_SpecialMove::kButtonMedium: return 2;
    case kxPlAct_SpecialMove::kButtonHeavy: return 4;
    case kxPlAct_SpecialMove::kButtonFourth: return 8;
    default: return 0;
  }
}

}  // namespace

uint32_t kxPlAct_SPMD_StartAnmSelect::CurrentStrengthBit() const {
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) return StrengthBitOf(cpu->GetStrengthCode());
  return StrengthBitOf(GetButton());
}

bool kxPlAct_SPMD_StartAnmSelect::Fits(const Entry& entry) const {
  if ((entry.flags & CurrentStrengthBit()) == 0) return false;
  const bool ownerAir = owner->GetGroundState() == kxCharacterBase::kInAir;
  bool placed = (entry.flags & (ownerAir ? kOwnerAir : kOwnerGround)) != 0;
  if (!placed) {
    const kxPlayer* stand = owner->GetStand();
    const bool standAir = stand != nullptr && stand->GetGroundState() == kxCharacterBase::kInAir;
    placed = stand != nullptr && (entry.flags & (standAir ? kStandAir : kStandGround)) != 0;
  }
  if (!placed) return false;
  if ((entry.flags & kCheckGroupEx1) != 0 &&
      ((GetAttackFlags() & kCheckGroupEx1) != 0) != ((entry.flags & kGroupEx1On) != 0))
    return false;
  if ((entry.flags & kCheckBeforeAnm) != 0 && owner->GetCurrentAnmId() != entry.beforeAnmId) return false;
  return true;
}

void kxPlAct_SPMD_StartAnmSelect::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (owner != nullptr) {
    int32_t chosen = defaultAnmId;
    for (const Entry& e : entries) {
      if (!Fits(e)) continue;
      chosen = e.anmId;
      break;
    }
    SetStartAnimationId(chosen);
  }
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_SPMD_StartAnmSelect::ReadParameters(const cmnXmlElement* element) {
  defaultAnmId = GetStartAnimationId();
  entries.clear();
  for (const cmnXmlElement* c = element != nullptr ? element->FindChild("SelectAnmList") : nullptr; c != nullptr;
       c = c->FindSibling("SelectAnmList")) {
    Entry e;
    int32_t attack = 0, high = 0, checkGroup = 0, groupOn = 0, checkBefore = 0;
    kxSpmData::ReadAnimationId(c, "startAnmID", &e.anmId);
    kxSpmData::ReadInt(c, "attackFlag", &attack);
    kxSpmData::ReadInt(c, "highFlag", &high);
    kxSpmData::ReadBool(c, "checkGroupEx1", &checkGroup);
    kxSpmData::ReadBool(c, "groupEx1On", &groupOn);
    kxSpmData::ReadBool(c, "checkBeforeAnm", &checkBefore);
    kxSpmData::ReadAnimationId(c, "beforeAnmID", &e.beforeAnmId);
    e.flags = (static_cast<uint32_t>(attack) & 0xFu) | ((static_cast<uint32_t>(high) & 0xFu) << 4);
    if (checkGroup != 0) e.flags |= kCheckGroupEx1;
    if (groupOn != 0) e.flags |= kGroupEx1On;
    if (checkBefore != 0) e.flags |= kCheckBeforeAnm;
    entries.push_back(e);
  }
  return true;
}
