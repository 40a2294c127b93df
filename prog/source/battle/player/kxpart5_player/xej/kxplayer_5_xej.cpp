#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxpart5_player/xej/actioncommand/kxplact_5_xej_spmd_01.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_5_XEJ, "kxPlayer_5_XEJ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kXejActAtkL = 49;
constexpr int32_t kXejActAtkM = 50;
constexpr int32_t kXejActAtkH = 51;
constexpr int32_t kXejHalfReload = 3;

}  // namespace

kxPlayer_5_XEJ::kxPlayer_5_XEJ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_5_XEJ::kxPlayer_5_XEJ() { Construct(nullptr); }

void kxPlayer_5_XEJ::Construct(kxCharacterManager* manager) {
  standCharaId = kStandCharaId;
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_5_KIQ>(*manager), kStandCharaId);
  m_crisisKind = 2;
  // The light and the medium attack stay open during stand rush; the heavy
  // one is marked in the second table.
  standRushBlockTable[kXejActAtkL] = 0;
  standRushBlockTable[kXejActAtkM] = 0;
  standActionIds2[kXejActAtkH] = 1;
  // Medium, heavy, the first special move heavy, the first super; with the
  // Stand out the fifth special move in place of the first.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {71, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
}

kxPlayer_5_XEJ::~kxPlayer_5_XEJ() { ReleaseOwnStand(); }

void kxPlayer_5_XEJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    if (kxStand_5_KIQ* kiq = Kiq()) {
      const kxmotion::Field name(event->text);
      if (name.Is("RELOAD_ALL")) {
        kiq->Reload(kxStand_5_KIQ::kMaxCapsules);
      } else if (name.Is("RELOAD_HALF")) {
        kiq->Reload(kXejHalfReload);
      } else if (name.Is("START_DISTORTION")) {
        kiq->StartDistortion();
      }
    }
  }
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

void kxPlayer_5_XEJ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags == nullptr) return;
  if (IsStandDistorted())
    *flags |= kDistortedCondition;
  else
    *flags &= ~kDistortedCondition;
}

void kxPlayer_5_XEJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  // Both of the Stand's bodies, with their faces and mirror animation.
  for (const char* key : {"01ID", "02ID"})
    if (const char* code = ::GetCharaParamText(kStandCharaId, key))
      if (code[0] != '\0') AttachPartModel(code, code, nullptr, nullptr);
}

kxPlAct_SpecialMove* kxPlayer_5_XEJ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (key == "Ffff01") return kxNew<kxPlAct_5_XEJ_SPMD_01>(inner, this, &GetActionManager(), name, priority);
  return kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority);
}

void kxPlayer_5_XEJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName none("CUPSULE_NON"), have("CUPSULE_HAVE");
  if (const kxStand_5_KIQ* kiq = Kiq()) keys->push_back(kiq->capsuleCount > 0 ? have.hash : none.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}
