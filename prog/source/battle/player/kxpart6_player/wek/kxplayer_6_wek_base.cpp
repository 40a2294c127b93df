#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_base.h"

#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_6_WEK_Base, "kxPlayer_6_WEK_Base", kxPlayer_StandStyle);

// Named apart from the forms' own file-local names (the files build as one
// unit).
namespace {
namespace wekbase {

constexpr int32_t kActStepFront = 5, kActRun = 3;
constexpr int32_t kAnmWalkFront = 72;

// The first four combo routes of each mode: {action, button}, without and
// with the Stand out.
struct Route {
  int32_t actionId, button;
};
constexpr Route kRoutes[3][4] = {
    {{50, 6}, {51, 7}, {68, 7}, {114, 7}}, {{50, 6}, {51, 7}, {70, 5}, {0, 0}}, {{50, 6}, {51, 7}, {68, 7}, {0, 0}}};
constexpr Route kStandOnRoutes[3][4] = {
    {{50, 6}, {51, 7}, {54, 7}, {114, 7}}, {{50, 6}, {51, 7}, {73, 7}, {0, 0}}, {{50, 6}, {51, 7}, {75, 7}, {0, 0}}};

// The parts the QEZ look shows and hides; the other look swaps them.
constexpr const char* kQezLookShown[] = {"6wek01t0 face obj 02", "6wek01t0 body"};
constexpr const char* kQezLookHidden[] = {"6wek01t0 face", "6wek01t0 obj 01", "6wek01t0 body obj 01"};

void SwitchPart(kxCharacterBase& c, const char* part, bool show) {
  const zokxString flipped = zokxString(part) + "_f";
  if (show) {
    c.ShowModelPart(part, nullptr);
    c.ShowModelPart(flipped.c_str(), nullptr);
  } else {
    c.HideModelPart(part, nullptr);
    c.HideModelPart(flipped.c_str(), nullptr);
  }
}

void SwitchClonePart(kxGameObjAttachDraw& clone, const char* part, bool show) {
  const zokxString flipped = zokxString(part) + "_f";
  if (show) {
    clone.ShowModel(part, nullptr);
    clone.ShowModel(flipped.c_str(), nullptr);
  } else {
    clone.HideModel(part, nullptr);
    clone.HideModel(flipped.c_str(), nullptr);
  }
}

}  // namespace wekbase
}  // namespace

kxPlayer_6_WEK_Base::~kxPlayer_6_WEK_Base() { SetStandCharacter(nullptr, standCharaId); }

void kxPlayer_6_WEK_Base::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

void kxPlayer_6_WEK_Base::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                      const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  itemStock.Mark(kDiscKind);
}

void kxPlayer_6_WEK_Base::ResetStatusForRound() {
  kxPlayer_StandStyle::ResetStatusForRound();
  // Without its Stand (one that could not be made) the fighter fights alone.
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  s->DestroyHitShapes();
  s->HideStand(0);
  s->CreateHitShapes(GetSide());
}

void kxPlayer_6_WEK_Base::SetModeRoutes(int32_t mode) {
  if (mode < 0 || mode > 2) return;
  for (int32_t i = 0; i < 4; ++i) {
    SetEasyBeatStep(i, wekbase::kRoutes[mode][i].actionId, wekbase::kRoutes[mode][i].button, 0);
    standOnSpmEntries[i].actionId = wekbase::kStandOnRoutes[mode][i].actionId;
    standOnSpmEntries[i].kind = wekbase::kStandOnRoutes[mode][i].button;
  }
}

void kxPlayer_6_WEK_Base::ShowQezLook(bool qezLook) {
  for (const char* part : wekbase::kQezLookShown) wekbase::SwitchPart(*this, part, qezLook);
  for (const char* part : wekbase::kQezLookHidden) wekbase::SwitchPart(*this, part, !qezLook);
}

void kxPlayer_6_WEK_Base::ShowLookPart(const char* part, bool show) { wekbase::SwitchPart(*this, part, show); }

void kxPlayer_6_WEK_Base::ShowQezCloneFace(kxGameObjAttachDraw& clone, bool qezLook) {
  wekbase::SwitchClonePart(clone, "6wek01t0 face obj 02", qezLook);
  wekbase::SwitchClonePart(clone, "6wek01t0 face", !qezLook);
  wekbase::SwitchClonePart(clone, "6wek01t0 obj 01", !qezLook);
}

void kxPlayer_6_WEK_Base::AddCommonCpuKeys(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName jumpAtk("EC_ACT_JUMP_ATK"), attack("EC_EN_ACT_ATTACK"), runFront("EC_EN_ACT_RUN_FRONT"),
      dmg("EC_EN_ACT_DMG_ON"), airDmg("EC_EN_ACT_AIRDMG_ON"), ownDmg("EC_ACT_DMG");
  const float d = GetEnemyDistance();
  if (d >= 180.0f && d <= 300.0f) keys->push_back(jumpAtk.hash);
  if (const kxPlayer* enemy = GetEnemy()) {
    const kxPlayerActionManager& em = enemy->GetActionManager();
    const int32_t id = em.GetCurrentId();
    if (IsKindOf<kxPlAct_Attack>(em.GetCurrentAction()) != nullptr) keys->push_back(attack.hash);
    const int32_t anm = enemy->GetModel() != nullptr ? enemy->GetCurrentAnmId() : 1;
    if (id == wekbase::kActStepFront || (id == wekbase::kActRun && anm == wekbase::kAnmWalkFront))
      keys->push_back(runFront.hash);
    if (id == 16 || id == 22) keys->push_back(dmg.hash);
    if (id == 17 || id == 26) keys->push_back(airDmg.hash);
  }
  if (IsKindOf<kxPlAct_Damage>(GetActionManager().GetCurrentAction()) != nullptr) keys->push_back(ownDmg.hash);
}

void kxPlayer_6_WEK_Base::TakeDiscs(int32_t conditionId, std::initializer_list<int32_t> ended) {
  itemStock.CanPlace(kDiscKind);
  if (kxPlayer* enemy = GetEnemy()) enemy->UseItems(&itemStock, conditionId);
  if (itemStock.GetCount(kDiscKind) < 1) return;
  if (kxHealthManager* health = GetHealthManager())
    for (int32_t id : ended) health->Remove(id);
  m_itemFlag = 1;
}
