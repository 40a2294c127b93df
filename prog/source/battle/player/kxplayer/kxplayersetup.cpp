// The fighter's set-up: SetupPlayer in its sixteen steps, the link to the
// opponent, the two sets of replaceable move actions, the skill rows of the
// fighter's parameter file, animation records and the pairwise animation
// offsets.

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerattackorder.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/damage/kxplayermultihitgenerator.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxbodymodel.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_downland.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_snailsdown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_snailsdownland.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsaxismove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsfall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsnut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsrun.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayeranmoffsetmanager.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/kxplayerdrawdirector.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/player/param/kxanimationid.h"
#include "cmn/kxgame.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

// The game mode whose pad slot comes from the side's setting record.
constexpr int32_t kPadSlotFromSettingMode = 14;
// The standing animation every fighter starts in.
constexpr int32_t kStandAnm = 41;
// The super-attack start and its decorator's work words.
constexpr int32_t kGhhaStartId = 124;
constexpr float kGhhaStartRate = 200.0f;

int32_t DuelMode() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetDuelParam().GetMode() : -1;
}

// A field's text up to its terminator or its end.
zokxString FieldText(const char* field, size_t size) { return zokxString(field, strnlen(field, size)); }

// The folder of the skill files the skill rows name.
constexpr const char* kSkillFolder = "data/skill/";

kxInputCommand MakeCommand(std::initializer_list<uint32_t> conditions, int32_t kind, int32_t window) {
  kxInputCommand command;
  for (uint32_t c : conditions) command.steps.push_back({c, 0});
  command.kind = kind;
  command.window = window;
  return command;
}

// The super-attack start's commands: down, down-forward, forward and down,
// forward with all three attack buttons; and the same without the diagonal.
std::array<kxInputCommand, 2> GhhaCommands() {
  constexpr int32_t kAllThreeAttacks = 14;
  constexpr int32_t kWindow = 10;
  return {MakeCommand({2, 4, 32}, kAllThreeAttacks, kWindow), MakeCommand({2, 32}, kAllThreeAttacks, kWindow)};
}

}  // namespace

void kxPlayer::Setup(int32_t chara, int32_t duelSide, int32_t costume, int32_t colour, kxCharaFileSet* files,
                     bool support) {
  m_charaFiles = files;
  isSupport = support ? 1 : 0;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const kxDuelInput* setting = duel != nullptr && duelSide >= 0 && duelSide < kxDuelManager::kSideCount
                                   ? duel->GetDuelParam().GetPlayerParam(duelSide)
                                   : nullptr;
  SetupPlayer(chara, duelSide, costume, colour, setting, support);
}

void kxPlayer::SetupPlayer() { SetupPlayer(GetCharaId(), m_side, m_costume, GetColour(), nullptr, isSupport != 0); }

void kxPlayer::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                           const kxDuelInput* sideSetting, bool support) {
  (void)support;  // the common fighter makes nothing of it
  // 1. Identity; movement, history and the per-fighter words cleared.
  SetCharaId(charaId);
  SetColour(static_cast<uint8_t>(colour));
  m_costume = costume;
  SetCostumeIndex(costume);
  m_side = side;
  kxMoveRecord& move = GetMovement();
  move.displacement = zokxVector3(0.0f, 0.0f, 0.0f);
  move.forwardSpeed = 0.0f;
  move.verticalSpeed = 0.0f;
  move.verticalImpulse = 0.0f;
  m_landingRecovery[0] = m_landingRecovery[1] = -1;
  m_timerAState = m_timerBState = 0;
  m_anmState = m_anmRestartFlag = m_partAnmPending = 0;
  m_stateFlags = 0;
  m_namedValues.clear();
  m_hitRecords.clear();
  ResetGhaDamageLevel();
  m_guardFlag = 0;

  // 2. The common action table, owned by this fighter.
  actionManager_.SetOwner(this);
  actionManager_.BuildDefaultActions();

  // 3. Motion sets and skill rows; the "<code>" motions of a fighter of its
  // own.
  LoadCommonParams();
  LoadSkillSlots();
  if (GetMaster() == nullptr) ResolveCodeMotions(0);

  // 4. Constant parameters: the common file's defaults, the fighter's own
  // over them.
  m_constParam.Load("data/spc_param/0cmn01_constParam.tgbin", "0cmn01_constParam");
  const char* code = GetCharaCode();
  if (code != nullptr && code[0] != '\0') {
    char path[96], chunk[64];
    std::snprintf(path, sizeof path, "data/spc_param/%s_constParam.tgbin", code);
    std::snprintf(chunk, sizeof chunk, "%s_constParam", code);
    m_constParam.Load(path, chunk);
  }

  // 5. The model: the costume's body clump with the motion table built
  // over the common motion names; a missing document leaves it without a
  // clump.
  if (GetModel() == nullptr) {
    const kxCharaFileTable* files = m_charaFiles != nullptr ? &m_charaFiles->fileTable : nullptr;
    if (kxCreateBodyModel(*this, charaId, GetCharaModelCode(charaId, 0), GetCharaModelCode(charaId, costume), files,
                          colour) != nullptr &&
        costume != 0)
      AttachCostumeParts(costume);
  }
  m_hasPinnedMatrix = 0;

  // 6. The command input: the side's keys; in game mode 14 the pad slot of
  // the side's setting, the key side giving the facing.
  if (DuelMode() == kPadSlotFromSettingMode && sideSetting != nullptr)
    m_input.Reset(side, sideSetting->GetSlot(), 0, -1);
  else
    m_input.Reset(side, side, 0, side);

  // 7. The invincibility counter, stopped, and the timed motion effects
  // cleared.
  CreateInvincibleTimer();
  ResetMotionOffsets();

  // 8. Guard power from the character's guard maximum; the recovery values
  // keep their defaults where the constants do not name them.
  if (const kxPlayerParamRow* row = GetCharaParam()) {
    const float guard = static_cast<float>(row->guardGaugeMax);
    m_guardPower.value = m_guardPower.max = m_guardPower.previous = guard;
  }
  m_guardPower.side = side;
  float startFraction = 0.5f, initialRate = 0.5f, targetRate = 1.0f, delay = 30.0f;
  m_constParam.Find("GrdPowRcvExtStartPer", startFraction);
  m_constParam.Find("GrdPowRcvExtInitialRate", initialRate);
  m_constParam.Find("GrdPowRcvExtTargetRate", targetRate);
  m_constParam.Find("GuardRecoverDelayCount", delay);
  m_guardPower.Setup(startFraction, initialRate, targetRate, delay);

  // 9. The other named values (absent: 0, except the guard-power damage
  // rate, which keeps 0.5).
  kxPlayerTuning& t = m_tuning;
  const kxConstParamTable& c = m_constParam;
  t.grdPowRcvDmgRate = 0.5f;
  c.Find("GrdPowRcvDmgRate", t.grdPowRcvDmgRate);
  t.grdPowRcvRate = c.GetFloat("GrdPowRcvRate");
  t.justGrdConsumption = c.GetFloat("justGrd_Consumption");
  t.stylishGrdConsumption = c.GetFloat("stylishGrd_Consumption");
  t.bufferFrameSpm = c.GetFloat("BufferFrame_SPM");
  t.bufferFrameAtk = c.GetFloat("BufferFrame_ATK");
  t.crisisAttackDmgRateInZepZep = c.GetFloat("CrisisAttackDmgRateInZepZep");
  t.crisisAttackDmgRateInKulKul = c.GetFloat("CrisisAttackDmgRateInKulKul");
  t.crisisHHGaugeRateInZepZep = c.GetFloat("CrisisHHGaugeRateInZepZep");
  t.crisisHHGaugeRateInKulKul = c.GetFloat("CrisisHHGaugeRateInKulKul");
  t.crisisGuardDmgRateInZepZep = c.GetFloat("CrisisGuardDmgRateInZepZep");
  t.hhGaugeRateAttackerEasyBeat = c.GetFloat("HHGaugeRateAttackerEasyBeat");
  t.hhGaugeRateDefenderEasyBeat = c.GetFloat("HHGaugeRateDefenderEasyBeat");
  t.gutsThreshold = c.GetFloat("GutsThreshold");
  t.gutsReactDmgRate = c.GetFloat("GutsReactDmgRate");
  t.grdHitStop[0] = c.GetFloat("GrdHitStop_L");
  t.grdHitStop[1] = c.GetFloat("GrdHitStop_M");
  t.grdHitStop[2] = c.GetFloat("GrdHitStop_H");
  // Truncated toward zero.
  t.gravityRateActionCount = static_cast<int32_t>(c.GetFloat("GravityRateActionCount"));
  t.gravityRateLActionCount = static_cast<int32_t>(c.GetFloat("GravityRateLActionCount"));
  t.gravityRateDownActionCount = static_cast<int32_t>(c.GetFloat("GravityRateDownActionCount"));
  t.gravityRateGroundActionCount = static_cast<int32_t>(c.GetFloat("GravityRateGroundActionCount"));
  t.gravityRateGroundLActionCount = static_cast<int32_t>(c.GetFloat("GravityRateGroundLActionCount"));
  t.exceptComboTotalActionCount = static_cast<int32_t>(c.GetFloat("ExceptComboTotalActionCount"));

  // 10. Effects on the model; the head and eye bones and the eye objects.
  GetEffects()->Bind(this, GetModel());
  SetLookAtCoord("head");
  SetLookAtCoords("eyebone01_l", "eyebone01_r");
  SetStareCoords("*eye*l", "*eye*r");

  // 11. Named skills from the three skill-row tables.
  ClearNamedSkills(m_skillDefs);
  for (int32_t set = 0; set < kMotionSetCount; ++set) {
    const kxSkillSlotRecord* rows = GetSkillSlots(set);
    for (int32_t i = 0; i < kxMotionSet::kSkillSlotCount; ++i) {
      const kxSkillSlotRecord& r = rows[i];
      const zokxString file = FieldText(r.fileName, sizeof r.fileName);
      const zokxString skill = FieldText(r.skillName, sizeof r.skillName);
      if (file.empty() || skill.empty() || skill == "END") continue;
      const int32_t index = FindNameIndex(FieldText(r.slotName, sizeof r.slotName).c_str());
      if (index < 0) continue;
      RegisterNamedSkill(m_skillDefs, index, (zokxString(kSkillFolder) + file).c_str(), skill.c_str());
    }
  }

  // 12. The components, in this order.
  if (m_playerDamage == nullptr) m_playerDamage = kxNew<kxPlayerDamage>(this);
  if (m_attackOrder == nullptr) m_attackOrder = kxNew<kxPlayerAttackOrder>(this);
  if (m_multiHitGenerator == nullptr) m_multiHitGenerator = kxNew<kxPlayerMultiHitGenerator>(this);
  if (m_health == nullptr) m_health = kxNew<kxHealthManager>(this);
  if (m_damageExpression == nullptr) m_damageExpression = kxNew<kxPlayerDamageExpression>(this);
  if (m_drawDirector == nullptr) m_drawDirector = kxNew<kxPlayerDrawDirector>(this);
  if (m_recoveryLife == nullptr) m_recoveryLife = kxNew<kxPlayerRecoveryLife>(this);
  if (m_combo == nullptr) m_combo = kxNew<kxPlayerCombo>(this);

  // 13. Items; the fighter hears the framework's events (its damage
  // components listen from their construction on).
  itemStock.Reset();
  RegisterEventListener();

  // 14. The standing animation from its first frame.
  kxCharacterBase::SetAnm(kStandAnm, 1.0f, 0, 0, 1, 0, 0);

  // 15. Nut is the current action.
  actionManager_.MakeRequestCurrent(kxPlayerActionRequest{1, 0, -1});

  // 16. Set up.
  m_isSetUp = 2;
}

void kxPlayer::SetEnemy(kxPlayer* other) {
  enemy = other;
  PushHeap();
  // The super-attack start, wrapped so that its three work words carry the
  // start's distance.
  kxPlAct_GHHA_Start* start = kxNew<kxPlAct_GHHA_Start>(this, &actionManager_, "GHHA", 6);
  if (start != nullptr) {
    auto* wrapped = kxNew<kxPlAct_SpecialMove_Decorator>(start, this, &actionManager_, "GHHA", 6);
    if (wrapped == nullptr) {
      kxDelete(start);
    } else {
      wrapped->SetWorkWords(kGhhaStartRate, 0, 0);
      if (!actionManager_.RegisterAction(kGhhaStartId, wrapped)) kxDelete(wrapped);
    }
  }
  for (const kxInputCommand& command : GhhaCommands()) AddSpecialMoveCommand(kGhhaStartId, command, 0);
  actionManager_.SetLinkWords(1000, 1002);
  RegisterActions(other);
  LoadSpecialMoves();
  SetModelVariant(GetCharaId(), other != nullptr ? other->GetCharaId() : 0);
  PopHeap();
}

void kxPlayer::RestoreGhhaCommand() {
  auto holds = [this] {
    for (const kxSpmCommandRecord& record : m_spmCommands)
      if (record.actionId == kGhhaStartId) return true;
    return false;
  };
  while (holds()) RemoveSpecialMoveCommand(kGhhaStartId);
  const std::array<kxInputCommand, 2> commands = GhhaCommands();
  for (auto it = commands.rbegin(); it != commands.rend(); ++it) AddSpecialMoveCommandFront(kGhhaStartId, *it, 0);
}

void kxPlayer::RegisterSnailsActions() {
  AddAction<kxPlAct_SnailsNut>(1, "SnailsNut", 1);
  AddAction<kxPlAct_SnailsRun>(3, "SnailsRun", 2);
  AddAction<kxPlAct_SnailsAxisMove>(7, "SnailsAxisMove", 2);
  AddAction<kxPlAct_SnailsFall>(11, "SnailsFall", 1);
  AddAction<kxPlAct_Dmg_SnailsDown>(20, "Dmg_SnailsDown", 7);
  AddAction<kxPlAct_Dmg_SnailsDownLand>(19, "Dmg_SnailsDownLand", 7);
}

void kxPlayer::RegisterDefaultMoveActions() {
  AddAction<kxPlAct_Nut>(1, "Nut", 1);
  AddAction<kxPlAct_Run>(3, "Run", 2);
  AddAction<kxPlAct_AxisMove>(7, "AxisMove", 2);
  AddAction<kxPlAct_Fall>(11, "Fall", 1);
  AddAction<kxPlAct_Dmg_Down>(20, "Dmg_Down", 7);
  AddAction<kxPlAct_Dmg_DownLand>(19, "Dmg_DownLand", 7);
}

// ---- Animation records ----

const kxMotionRow* kxPlayer::GetAnmRecord(int32_t anmId, int32_t flag) const {
  return GetAnmRecordRaw(MapAnmRow(anmId), flag);
}

const kxMotionRow* kxPlayer::GetAnmRecordRaw(int32_t anmId, int32_t flag) const {
  (void)flag;
  return GetMotionRow(anmId < 0 || anmId >= kxAnimationIdCount ? 1 : anmId);
}

// ---- Skill rows ----

int32_t kxPlayer::LoadSkillSlots() {
  const char* code = GetCharaCode();
  char path[96];
  std::snprintf(path, sizeof path, "data/spc/%sprm.bin.tgbin", code != nullptr ? code : "");
  ReadSkillSlots(kxGetLoadedDocument(path));
  return 1;
}

void kxPlayer::ReadSkillSlots(const zokxTgbinDocument* document) {
  if (document == nullptr) return;
  const char* code = GetCharaCode();
  char name[64];
  std::snprintf(name, sizeof name, "%sprm_sklslot", code != nullptr ? code : "");
  const auto* chunk = static_cast<const zokxChunkBinary*>(document->FindChunk(&zokxChunkTypeBinary, name));
  const kxParamPayload payload = kxParamPayload::Of(chunk);
  if (payload.data == nullptr) return;
  constexpr size_t kRecord = sizeof(kxSkillSlotRecord);
  const size_t whole = payload.size / kRecord;
  kxSkillSlotRecord* table = GetSkillSlots(0);
  for (size_t i = 0; i < whole && i < static_cast<size_t>(kxMotionSet::kSkillSlotCount); ++i) {
    const uint8_t* record = payload.data + i * kRecord;
    if (std::memcmp(record + offsetof(kxSkillSlotRecord, fileName), "END", 3) == 0) break;
    std::memcpy(&table[i], record, kRecord);
  }
}

// ---- Pairwise animation offsets ----

void kxPlayer::ApplyAnmOffsetsTo(kxPlayer* other) {
  if (other == nullptr) return;
  kxPlayerAnmOffsetManager* store = kxPlayerAnmOffsetManager::Get();
  if (store == nullptr) return;
  constexpr int32_t kColourCodedFighter = 36;
  const char* own = GetCharaId() == kColourCodedFighter && m_costume == 1 ? GetCharaCodeWithColour() : GetCharaCode();
  const char* theirs = other->GetCharaCode();
  if (own == nullptr || theirs == nullptr || own[0] == '\0' || theirs[0] == '\0') return;
  store->Load(own, theirs);
  const zokxString second = zokxString(theirs) + "d";
  for (const char* partner : {theirs, second.c_str()}) {
    const kxAnmOffsetRecord* records = store->GetRecords(own, partner);
    const int32_t count = store->GetRecordCount(own, partner);
    for (int32_t i = 0; records != nullptr && i < count; ++i) other->AddAnmOffsetRecord(&records[i]);
  }
}
