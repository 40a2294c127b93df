#include "battle/player/kxpart1_player/koq/kxplayer_1_koq.h"

#include <cstring>

#include "battle/character/kxcharactermanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_spm7.h"
#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_spmd_hhastart.h"
#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_spmd_quf.h"
#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_throw.h"
#include "battle/player/kxpart1_player/koq/kxplayer_1_quf01.h"
#include "battle/player/kxpart1_player/koq/kxplayer_1_quf02.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_1_KOQ, "kxPlayer_1_KOQ", kxPlayer_TeamStyle);

namespace {

constexpr int32_t kKoqAnmSpecial01 = 463;  // "PL_ANM_BAS_SPECIAL_01"
constexpr int32_t kKoqAnmSpecial02 = 466;  // "PL_ANM_BAS_SPECIAL_02"
constexpr int32_t kKoqAnmSpecial03 = 469;  // "PL_ANM_BAS_SPECIAL_03"
constexpr int32_t kKoqAnmStyleIn = 535;    // "PL_ANM_STY_S_IN"
constexpr int32_t kKoqAnmStyleOut = 536;   // "PL_ANM_STY_S_OUT"
constexpr int32_t kKoqActCatch = 13;       // "PL_ACT_CATCH"
constexpr int32_t kKoqActStyle = 112;      // "PL_ACT_STYLE"
// Bit 26 of the condition word marks this fighter's motion events.
constexpr uint32_t kKoqCondition = 0x4000000u;
// The seventh special move's second combo weight.
constexpr int32_t kKoqWeightedAction = 71;
constexpr int32_t kKoqWeightIndex = 2;
constexpr float kKoqWeight = 3.0f;
// The positioned kinds whose offset a mirrored slot event flips.
constexpr int32_t kKoqFlippedKinds[3] = {55, 56, 275};
// The member's default place beside its owner.
constexpr float kKoqMemberOffset[3] = {-100.0f, 80.0f, 0.0f};

template <class T>
T* KoqMakeMember(kxCharacterManager& manager) {
  T* member = kxNew<T>(manager);
  if (member != nullptr) manager.AddCharacter(member);
  return member;
}

}  // namespace

kxPlayer_1_KOQ::kxPlayer_1_KOQ(kxCharacterManager& manager) : kxPlayer_TeamStyle(manager) {
  firstMember = KoqMakeMember<kxPlayer_1_QUF01>(manager);
  styleIndex = 0;
  secondMember = KoqMakeMember<kxPlayer_1_QUF02>(manager);
  SetStandCharacter(secondMember, secondMemberId);
  SetMemberCharacter(firstMember, firstMemberId);
  // Medium, heavy, the seventh special move heavy, the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 73, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

kxPlayer_1_KOQ::~kxPlayer_1_KOQ() {
  // Removing a member deletes it; its destructor makes the style forget it.
  kxCharacterManager& manager = GetCharacterManager();
  for (kxCharacter_Member* m :
       {static_cast<kxCharacter_Member*>(firstMember), static_cast<kxCharacter_Member*>(secondMember)}) {
    if (m == nullptr) continue;
    // Its shapes live in this fighter's components: cleared first.
    m->DestroyHitShapes();
    const uint32_t id = m->GetId();
    if (manager.Find(id) == m) {
      manager.Remove(id);
    } else {
      m->owner = nullptr;
      kxDelete(m);
    }
  }
  ForgetMembers();
}

void kxPlayer_1_KOQ::ForgetMembers() {
  firstMember = nullptr;
  secondMember = nullptr;
  SetStandCharacter(nullptr, 0);
  SetMemberCharacter(nullptr, 0);
}

void kxPlayer_1_KOQ::ForgetStand(const kxCharacter_Stand* value) {
  if (value != nullptr && value == firstMember) firstMember = nullptr;
  if (value != nullptr && value == secondMember) secondMember = nullptr;
  kxPlayer_TeamStyle::ForgetStand(value);
}

// ---- The member switch ----

void kxPlayer_1_KOQ::SwitchMember(kxCharacter_Member* incoming, int32_t incomingId, kxCharacter_Member* outgoing,
                                  int32_t outgoingId, int32_t incomingStyle, int32_t forced) {
  if (incoming == nullptr || outgoing == nullptr) return;
  if (forced != 0 && styleIndex == incomingStyle) return;
  outgoing->ChangeStandState("Nut");
  if (forced != 0) {
    SetAnm(kKoqAnmSpecial01, 1.0f, -1, 0, 0, 0, 0);
    // The incoming member may still be hidden from the round's start; a
    // hidden model never plays its in animation to the end.
    incoming->Appear();
    // Both start while the style index still names the outgoing member:
    // it plays the out animation, the incoming one the in animation.
    for (kxCharacter_Member* m : {outgoing, incoming}) {
      m->ChangeAction(kKoqActStyle, 0);
      m->GetActionManager().ApplyRequest();
    }
  } else {
    incoming->ShowStand(1);
  }
  outgoing->RequestStandState("Out");
  incoming->RequestStandState("In");
  SetStandCharacter(incoming, incomingId);
  SetMemberCharacter(outgoing, outgoingId);
  styleIndex = incomingStyle;
}

void kxPlayer_1_KOQ::SwitchToFirstMember(int32_t forced) {
  SwitchMember(firstMember, firstMemberId, secondMember, secondMemberId, 1, forced);
}

void kxPlayer_1_KOQ::SwitchToSecondMember(int32_t forced) {
  SwitchMember(secondMember, secondMemberId, firstMember, firstMemberId, 0, forced);
}

void kxPlayer_1_KOQ::ReturnSecondMember(int32_t forced) {
  kxCharacter_Member* second = secondMember;
  if (second == nullptr) return;
  if (forced != 0)
    second->SetAnm(kKoqAnmStyleIn, 1.0f, -1, 0, 0, 0, 0);
  else
    second->ShowStand(1);
  second->RequestStandState("In");
  styleIndex = 0;
  second->SetFacingSide(GetFacing());
  second->SetDirectionOnDuelAxis(GetFacing(), 0, 1);
  second->UpdateFacing(0);
  SetStandCharacter(second, secondMemberId);
  SetMemberCharacter(firstMember, firstMemberId);
}

void kxPlayer_1_KOQ::ChangeMember(int32_t animated) {
  (void)animated;  // the toggle always plays the switch
  if (styleIndex == 0)
    SwitchToFirstMember(1);
  else
    SwitchToSecondMember(1);
}

kxCharacter_Stand* kxPlayer_1_KOQ::GetMember(int32_t index) const {
  if (index == 0) return secondMember;
  if (index == 1) return firstMember;
  return nullptr;
}

void kxPlayer_1_KOQ::StartCatch() {
  if (IsOnGround() == 0) return;
  if (projectileMoveRunning != 0) {
    ChangeAction(kKoqActCatch, 0);
    GetActionManager().ApplyRequest();
  } else {
    GetActionManager().RequestAction(kKoqActCatch, 0);
  }
}

// ---- Fighter operations ----

void kxPlayer_1_KOQ::GetConditionFlags(uint32_t* flags) const {
  if (flags == nullptr) return;
  *flags |= kKoqCondition;
  kxPlayer::GetConditionFlags(flags);
}

void kxPlayer_1_KOQ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_TeamStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  static const char* const kHat[1] = {kExtraModel};
  if (costume != 0) LoadExtraModels(kHat, 1);
}

void kxPlayer_1_KOQ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_TeamStyle::RegisterActions(opponent);
  AddAction<kxPlAct_1_KOQ_Throw>(kPlActThrow, "Throw", 6);
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight())
    weights->SetWeight(kKoqWeightedAction, kKoqWeightIndex, kKoqWeight);
}

void kxPlayer_1_KOQ::ResetMoveState() {
  kxPlayer_TeamStyle::ResetMoveState();
  if (secondMember != nullptr) secondMember->Disappear();
  if (firstMember != nullptr) firstMember->Disappear();
}

void kxPlayer_1_KOQ::ResetDamageState() {
  kxPlayer::ResetDamageState();
  SwitchToSecondMember(0);
  if (kxCharacter_Stand* partner = GetStandCharacter()) partner->ReturnToOwnerIfDone(1);
}

void kxPlayer_1_KOQ::Revive() {
  kxPlayer_TeamStyle::Revive();
  SwitchToSecondMember(0);
}

int32_t kxPlayer_1_KOQ::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr || next == nullptr || GetModelFlip() == 0)
    return kxPlayer::ExecPositionedMotionEvent(event, next);
  bool slot = false;
  for (const char* name : kSlotNames) slot = slot || kxmotion::Field(event->text).Is(name);
  bool flipped = false;
  for (int32_t kind : kKoqFlippedKinds) flipped = flipped || next->kind == kind;
  if (!slot || !flipped) return kxPlayer::ExecPositionedMotionEvent(event, next);
  // The slots' angle is given for the model as it is; the mirrored model
  // keeps it by flipping the sign the placement mirrors.
  kxMotionEventRecord copy;
  std::memcpy(&copy, next, sizeof copy);
  copy.a0 = -copy.a0;
  return kxPlayer::ExecPositionedMotionEvent(event, &copy);
}

void kxPlayer_1_KOQ::OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) {
  (void)skill;
  if (kind == 0) StartCatch();
}

bool kxPlayer_1_KOQ::HasSnailsAnm() {
  if (kxCharacter_Stand* partner = GetStandCharacter()) {
    partner->RequestStandState("Out");
    partner->SetAnm(kKoqAnmStyleOut, 1.0f, -1, 0, 0, 0, 0);
  }
  return kxPlayer::HasSnailsAnm();
}

void kxPlayer_1_KOQ::DropItemOnKnockDown() {
  kxPlayer::DropItemOnKnockDown();
  kxCharacter_Stand* partner = GetStandCharacter();
  if (partner != nullptr && partner->GetCurrentAnmId() == kKoqAnmSpecial02)
    partner->SetAnm(kKoqAnmSpecial03, 1.0f, -1, 0, 0, 0, 0);
}

bool kxPlayer_1_KOQ::EndSnails() {
  if (!kxPlayer::HasSnailsAnm()) return false;
  ReturnSecondMember(1);
  return true;
}

void kxPlayer_1_KOQ::PostDrawBody() {
  constexpr int32_t kKoqHiddenCompanionDirection = 14;
  if (kxBattleDirectionManager::IsDirectionKind(kKoqHiddenCompanionDirection, -1)) return;
  kxPlayer_TeamStyle::PostDrawBody();
}

kxPlAct_SpecialMove* kxPlayer_1_KOQ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_TeamStyle::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "1koq_spm07") return kxNew<kxPlAct_1_KOQ_SPM7>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_1_KOQ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_TeamStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "1koq_quf") return kxNew<kxPlAct_1_KOQ_SPMD_Quf>(inner, this, &GetActionManager(), name, priority);
  if (key == "1koq_hhaStart")
    return kxNew<kxPlAct_1_KOQ_SPMD_HHAStart>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_1_KOQ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  static const kxHashedName kTattoo("STYLE_TATTOO"), kOriental("STYLE_ORIENTAL");
  keys->push_back(styleIndex == 0 ? kTattoo.hash : kOriental.hash);
  kxPlayer_TeamStyle::EvalCpuCondition(keys);
}

bool kxPlayer_1_KOQ::OnPartnerMotionEvent(int32_t kind, int32_t argument) {
  if (IsHhaId(GetActionManager().GetCurrentId())) return false;
  return kxPlayer_TeamStyle::OnPartnerMotionEvent(kind, argument);
}

// ---- Shared by the two members ----

void kxPlayer_1_KOQ::PlaceMemberDefault(kxCharacter_Member& member) {
  float scale = 1.0f;
  member.GetConstParam().Find("drawScale", scale);
  const zokxVector3 at(kKoqMemberOffset[0], kKoqMemberOffset[1], kKoqMemberOffset[2]);
  member.standOffsetDefault = kxStandOffset::Make(at, scale);
  member.noStandOffsetDefault = kxStandOffset::Make(at, scale);
  member.standOffset = member.standOffsetDefault;
  member.noStandOffset = member.noStandOffsetDefault;
}

void kxPlayer_1_KOQ::ExecMemberJumpCommand(kxCharacter_Member& member, const kxMotionEventRecord* event) {
  if (event == nullptr) return;
  const kxmotion::Field command(event->text);
  if (command.Is("SPM_JUMP_ON")) member.airDamage = 1;
  if (command.Is("SPM_JUMP_OFF")) member.airDamage = 0;
}

const kxPlayer_1_KOQ* kxPlayer_1_KOQ::OwnerOf(const kxCharacter_Member& member) {
  return IsKindOf<const kxPlayer_1_KOQ>(member.GetOwner());
}
