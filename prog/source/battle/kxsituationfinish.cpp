#include "battle/kxsituationfinish.h"

#include <cstring>

#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "adventure/base/kxadvbaseanm.h"
#include "animation/zokxanm.h"
#include "animation/zokxanmbase.h"
#include "battle/camera/duel/kxcameraoperatorduelanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayeranmoffsetmanager.h"
#include "battle/player/kxplayercamera.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgamesceneeffect.h"
#include "cmn/kxgameutil.h"
#include "cmn/kxstringtable.h"
#include "database/kxdatabasestage.h"
#include "database/kxparampayload.h"
#include "kxframework.h"
#include "kxstagebaseclump.h"
#include "math/kxcollisionmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxuifade.h"

int32_t kxDuelEventDelay(int32_t delay) {
  if (delay >= 0 && kxGame::IsDrawRate60() && kxGame::IsEvenDuelFrame()) return delay + 1;
  return delay;
}

void kxPostEvent(const char* name, int32_t delay) {
  if (kxEventManager* events = kxFramework::Get().eventManager)
    events->Send(kxEventNameHash(name), kxDuelEventDelay(delay));
}

void kxPostEventArgs(const char* name, int32_t delay, uint32_t count, const kxEventArg* args) {
  if (kxEventManager* events = kxFramework::Get().eventManager)
    events->Send(kxEventNameHash(name), kxDuelEventDelay(delay), count, args);
}

void kxPostEventTo(const char* name, int32_t delay, int32_t argument) {
  const kxEventArg arg{0, static_cast<uint32_t>(argument)};
  kxPostEventArgs(name, delay, 1, &arg);
}

void kxDuelCollisionTaskController::CtrlExecutionTask() {
  if (kxCollisionManager* collision = kxFramework::Get().collision)
    collision->SetExecuteFlag(kxGame::IsOddDuelFrame() ? 1 : 0);
}

namespace {

// The finish id of every stage, in the stage database's order, with the
// variant the id stands for. The key is the stage's id ("STAGE_" and the
// part after "SF_"); the vampire row shares its stage with the plain one.
struct FinishIdRow {
  const char* id;
  const char* stageKey;
  int32_t variant;
};
constexpr FinishIdRow kFinishIds[] = {
    {"SF_1_YEKCASTLE", "STAGE_1_YEKCASTLE", 0},
    {"SF_2_MORVANTO", "STAGE_2_MORVANTO", 0},
    {"SF_3_YEKCASTLE", "STAGE_3_YEKCASTLE", 0},
    {"SF_3_YEKCASTLE_VAMPIRE", "STAGE_3_YEKCASTLE", 1},
    {"SF_3_ZEMBU", "STAGE_3_ZEMBU", 0},
    {"SF_4_ZEQ", "STAGE_4_ZEQ", 0},
    {"SF_4_YIJ", "STAGE_4_YIJ", 0},
    {"SF_5_TAVELORA", "STAGE_5_TAVELORA", 0},
    {"SF_5_TEBU", "STAGE_5_TEBU", 0},
    {"SF_6_QW", "STAGE_6_QW", 0},
    {"SF_6_VUX", "STAGE_6_VUX", 0},
    {"SF_7_ZUB", "STAGE_7_ZUB", 0},
    {"SF_8_QIX", "STAGE_8_QIX", 0},
    {"SF_4_PMMK", "STAGE_4_PMMK", 0},
    {"SF_7_TEMBY", "STAGE_7_TEMBY", 0},
    {"SF_5_MORVANTO", "STAGE_5_MORVANTO", 0},
    {"SF_6_WETLAND", "STAGE_6_WETLAND", 0},
    {"SF_3_ZEMBU_BRIDGE", "STAGE_3_ZEMBU_BRIDGE", 0},
};

// The characters whose presence selects the vampire variant.
constexpr int32_t kVampireCharas[] = {5, 13, 6, 18, 12, 28};

bool IsVampireChara(int32_t id) {
  for (int32_t c : kVampireCharas)
    if (c == id) return true;
  return false;
}

// The stage id of a finish id's row (0 when the id has none).
uint32_t StageOfId(const char* id) {
  for (const FinishIdRow& row : kFinishIds)
    if (std::strcmp(row.id, id) == 0) return kxStageKeyToId(row.stageKey);
  return 0;
}

bool IsStage(uint32_t stageId, const char* finishId) { return stageId != 0 && StageOfId(finishId) == stageId; }

// Characters that keep a stage's finish from playing: on either side, or on
// the loser's side only.
struct TriggerBlock {
  const char* stage;
  bool loserOnly;
  int32_t charas[2];
};
constexpr TriggerBlock kTriggerBlocks[] = {
    {"SF_6_QW", false, {43, 82}}, {"SF_5_TAVELORA", false, {93, 93}}, {"SF_3_ZEMBU_BRIDGE", true, {12, 12}},
    {"SF_6_VUX", true, {43, 82}}, {"SF_4_PMMK", true, {22, 22}},
};

// Stage parts hidden while the finish plays: an object (whole, or one model
// node of it) or a stage animation (whole, or one node of every model it
// drives); "" for none.
struct StagePart {
  const char* stage;
  const char* object;
  const char* objectNode;
  const char* anm;
  const char* anmNode;
};
constexpr StagePart kStageParts[] = {
    {"SF_3_ZEMBU", "sd03aaccessories03", "sd03aboard01_002", "", ""},
    {"SF_4_ZEQ", "sd04b", "sd04b_obj00", "sd04b_trans_anm", "sd04bflyobj00_10"},
    {"SF_5_TAVELORA", "sd05b_train02", "", "sd05bmobplane", ""},
    {"SF_6_VUX", "", "", "sd06aeff", ""},
    {"SF_7_ZUB", "sd07a_trans", "", "", ""},
};

// The small replacement animations of the YIJ finish by the finished
// fighter's character.
struct SmallSub {
  int32_t chara;
  const char* name;
};
constexpr SmallSub kYijSubs[] = {{36, "sd04a_sf00_ca01_small00"},
                                 {22, "sd04a_sf00_ca01_small01"},
                                 {31, "sd04a_sf00_ca01_small02"},
                                 {39, "sd04a_sf00_ca01_small02"}};

// The four damage effects of the vampire finish: name and coordinate.
constexpr const char* kVampireEffects[4][2] = {
    {"RDMG_CL_L", "l clavicle"}, {"RDMG_CL_R", "r clavicle"}, {"RDMG_KN_L", "l knee"}, {"RDMG_KN_L", "r knee"}};
constexpr int32_t kVampireEffectTime = 30;

const kxDatabaseStageRecord* StageRecord(uint32_t stageId) {
  const kxDatabaseStageRecord* records = kxDatabaseStage::GetRecords();
  for (int32_t i = 0; i < kxDatabaseStage::kRecordCount; ++i)
    if (records[i].id == stageId) return &records[i];
  return nullptr;
}

int32_t ReadLe32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

uint32_t FrameRate() {
  const uint32_t rate = zokxAnmFrameRate();
  return rate != 0 ? rate : 60;
}

kxStageObjectList* CurrentStage() {
  kxStageObjectManager* stages = kxStageObjectManager::Get();
  return stages != nullptr ? stages->GetObject(stages->GetCurrentSlot()) : nullptr;
}

// Shows or hides the models of a clump whose names match the pattern.
void SetModelsVisible(zokxClump* clump, const char* pattern, bool visible) {
  if (clump == nullptr) return;
  zokxVector<zokxChunkObject*> models;
  clump->CollectObjects(&zokxChunkTypeModel, pattern, &models);
  for (zokxChunkObject* object : models) {
    auto* model = static_cast<zokxModel*>(object);
    if (model == nullptr) continue;
    if (visible)
      model->flags &= ~zokxModel::kHidden;
    else
      model->flags |= zokxModel::kHidden;
  }
}

// Advances an animation by `units` (1/3000 s) and updates it.
void StepAnm(kxAdvBaseAnm* anm, int32_t units) {
  if (anm == nullptr || anm->player == nullptr) return;
  anm->player->speed = 1.0f;
  anm->player->Step(units);
  anm->player->Apply();
  anm->player->Update();
}

kxSituationFinish* Self(kxStateTableTask* task) { return static_cast<kxSituationFinish*>(task); }

}  // namespace

const kxStateTableTask::State kxSituationFinish::kTable[] = {
    {"SLEEP", nullptr, nullptr, nullptr, nullptr},
    {"PLAYING", &EnterPlaying, &UpdatePlaying, nullptr, &DrawAnm},
    {"KO", nullptr, nullptr, nullptr, &DrawAnm},
    {"END", nullptr, nullptr, nullptr, nullptr},
};

kxSituationFinish& kxSituationFinish::Get() {
  static kxSituationFinish* instance = [] {
    zokxScopedHeapId heap(0);
    return new kxSituationFinish();
  }();
  return *instance;
}

kxSituationFinish::kxSituationFinish() : kxStateTableTask(kTable, kStateCount) {
  static_assert(sizeof(kTable) / sizeof(kTable[0]) == kStateCount);
}

kxSituationFinish::~kxSituationFinish() { Release(); }

void kxSituationFinish::EnterPlaying(kxStateTableTask* self) { Self(self)->OnEnterPlaying(); }
void kxSituationFinish::UpdatePlaying(kxStateTableTask* self) { Self(self)->OnUpdatePlaying(); }
void kxSituationFinish::DrawAnm(kxStateTableTask* self) {
  if (kxAdvBaseAnm* anm = Self(self)->mainAnm_) anm->Draw();
}

void kxSituationFinish::Ctrl() { RunStates(); }
void kxSituationFinish::Draw() { RunDraw(); }

bool kxSituationFinish::IsCameraRequested() { return Get().cameraActive != 0; }

kxPlayer* kxSituationFinish::Fighter(int32_t side) const { return kxGame::GetDuelPlayer(side); }

int32_t kxSituationFinish::CurrentStageId() const {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetDuelParam().GetStageId() : 0;
}

// ---- Records and selection.

void kxSituationFinish::LoadRecords(const uint8_t* data, size_t size) {
  records_.clear();
  selected_ = nullptr;
  if (data == nullptr || size < 40) return;
  const int32_t count = ReadLe32(data + 36);
  size_t at = 40;
  for (int32_t i = 0; i < count; ++i) {
    if (at > size || size - at < kRecordSize) break;
    const int32_t events = ReadLe32(data + at + kCountOffset);
    if (events < 0 || static_cast<size_t>(events) > (size - at - kRecordSize) / kEventSize) break;
    kxSituationFinishRecord record;
    const char* text = reinterpret_cast<const char*>(data + at + kIdOffset);
    record.id.assign(text, strnlen(text, kIdSize));
    // The file names the VUX finish by an old id.
    if (record.id == "SF_X_XXX1") record.id = "SF_6_VUX";
    record.events.resize(static_cast<size_t>(events));
    for (int32_t e = 0; e < events; ++e) {
      kxMotionEventRecord& event = record.events[static_cast<size_t>(e)];
      std::memcpy(&event, data + at + kRecordSize + kEventSize * static_cast<size_t>(e), kEventSize);
      // The file's word in the damage slot is no pointer.
      event.damage = nullptr;
    }
    records_.push_back(std::move(record));
    at += kRecordSize + kEventSize * static_cast<size_t>(events);
  }
}

void kxSituationFinish::SelectRecord(const char* id) {
  for (const kxSituationFinishRecord& record : records_) {
    if (record.id != id) continue;
    selected_ = &record;
    selectedId_ = id;
    return;
  }
}

void kxSituationFinish::SelectId() {
  const uint32_t stageId = static_cast<uint32_t>(CurrentStageId());
  int32_t v = 0;
  for (int32_t side = 0; side < 2; ++side)
    if (const kxPlayer* p = Fighter(side))
      if (IsVampireChara(p->GetCharaId())) v = 1;
  const char* chosen = "";
  for (const FinishIdRow& row : kFinishIds) {
    if (kxStageKeyToId(row.stageKey) != stageId) continue;
    if (IsStage(stageId, "SF_3_YEKCASTLE") && row.variant != v) continue;
    chosen = row.id;
    variant_ = row.variant;
    break;
  }
  setupId_ = chosen;
  if (*chosen != '\0') SelectRecord(chosen);
}

// ---- Stage animations.

void kxSituationFinish::ReleaseStageAnimations() {
  for (kxAdvBaseAnm** anm : {&mainAnm_, &subAnm_}) {
    if (*anm == nullptr) continue;
    zokxDestroy(*anm);
    *anm = nullptr;
  }
  if (sceneEffect_ != nullptr) {
    zokxDestroy(sceneEffect_);
    sceneEffect_ = nullptr;
  }
}

void kxSituationFinish::LoadStageAnimations() {
  ReleaseStageAnimations();
  const kxDatabaseStageRecord* stage = StageRecord(static_cast<uint32_t>(CurrentStageId()));
  if (stage == nullptr || stage->finishFile == nullptr || *stage->finishFile == '\0') return;
  const kxDatabaseStageFinishVariant& names = stage->finish[variant_ != 0 ? 1 : 0];
  auto load = [&](const char* name) -> kxAdvBaseAnm* {
    if (name == nullptr || *name == '\0') return nullptr;
    auto* anm = ZOKX_NEW kxAdvBaseAnm();
    anm->autoStart = 0;
    anm->Load(stage->finishFile, name, 0);
    if (anm->player != nullptr) return anm;
    zokxDestroy(anm);
    return nullptr;
  };
  mainAnm_ = load(names.animation);
  subAnm_ = load(names.cameraAnimation);
  if (names.animation != nullptr && *names.animation != '\0') {
    sceneEffect_ = ZOKX_NEW kxGameSceneEffect(0);
    if (!sceneEffect_->Load(stage->finishFile, names.animation, true)) {
      zokxDestroy(sceneEffect_);
      sceneEffect_ = nullptr;
    }
  }
}

// ---- Life cycle.

void kxSituationFinish::Setup() {
  actor = -1;
  int32_t bytes = 0;
  const uint8_t* payload = GetTgbinBinaryData(kParamPath, kParamChunk, &bytes);
  if (payload != nullptr && bytes >= 4 && ReadLe32(payload) != GetParamChunkVersion())
    kxReportTableVersion(kParamPath, kParamChunk, ReadLe32(payload), GetParamChunkVersion());
  LoadRecords(payload, payload != nullptr && bytes > 0 ? static_cast<size_t>(bytes) : 0);
  SelectId();
  LoadStageAnimations();
  cameraActive = 0;
  // The fighters' offsets of the finish animations.
  if (kxPlayerAnmOffsetManager* offsets = kxPlayerAnmOffsetManager::Get()) {
    for (int32_t side = 0; side < 2; ++side) {
      kxPlayer* p = Fighter(side);
      const char* code = p != nullptr ? p->GetCharaCode() : nullptr;
      if (code == nullptr || *code == '\0') continue;
      offsets->Load("Xcmnsf", code);
      const kxAnmOffsetRecord* records = offsets->GetRecords("Xcmnsf", code);
      const int32_t count = offsets->GetRecordCount("Xcmnsf", code);
      for (int32_t i = 0; records != nullptr && i < count; ++i) p->AddAnmOffsetRecord(&records[i]);
    }
  }
  catchUp_ = hold_ = resetPending_ = 0;
  subReplaced_ = 0;
  RequestState(kSleep);
}

void kxSituationFinish::Release() {
  ReleaseStageAnimations();
  cameraActive = 0;
  if (lettering_ != nullptr) {
    kxUiSoundEffectManager::Remove(lettering_);
    lettering_ = nullptr;
  }
  records_.clear();
  records_.shrink_to_fit();
  selected_ = nullptr;
}

bool kxSituationFinish::CanTrigger() const {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return false;
  const int32_t loser = duel->GetJudge().GetLoserSide(false, -1);
  if (loser != 0 && loser != 1) return false;
  const uint32_t stageId = static_cast<uint32_t>(CurrentStageId());
  for (const TriggerBlock& block : kTriggerBlocks) {
    if (!IsStage(stageId, block.stage)) continue;
    for (int32_t side = 0; side < 2; ++side) {
      if (block.loserOnly && side != loser) continue;
      const kxPlayer* fighter = duel->GetPlayer(side);
      const kxSupportChara* support = duel->GetSupport(side);
      const kxPlayer* supportFighter = support != nullptr ? kxGame::GetDuelPlayer2(side) : nullptr;
      for (const kxPlayer* p : {fighter, supportFighter})
        if (p != nullptr && (p->GetCharaId() == block.charas[0] || p->GetCharaId() == block.charas[1])) return false;
    }
  }
  return mainAnm_ != nullptr && selected_ != nullptr;
}

bool kxSituationFinish::Begin(int32_t side, int32_t sub) {
  if (GetState() > kSleep || (IsChangeRequested() && GetRequestedState() > kSleep)) return false;
  if (side != 0 && side != 1) return false;
  kxBattleDirectionManager::Reset();
  fadeStarted = 0;
  actor = side;
  useSub = subAnm_ != nullptr ? sub : 0;
  subReplaced_ = 0;
  for (int32_t s = 0; s < 2; ++s)
    if (kxPlayer* p = Fighter(s)) p->PostEnableCtrl(0);
  // The screen's post effects and colour filters start from their defaults.
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.SetPostEffectFlag(0, 0);
  env.SetGlareEnabled(0, 0);
  env.SetDofEnabled(0, 0);
  for (int32_t screen = 0; screen < 2; ++screen) {
    env.ResetBlur(screen);
    env.ResetGlare(screen);
    env.ResetSoftFocus(screen);
    env.ResetColorConvert(screen);
    env.ResetDof(screen);
  }
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr) {
    const int32_t winner = 1 - side;
    kxDuelJudge& judge = duel->GetJudge();
    if (duel->GetDuelParam().IsHumanSide(winner) && judge.HasGoals()) judge.NotifyScmForced("SCM_SITUATION_FINISH");
    if (duel->GetDuelParam().IsHumanSide(winner) && duel->GetDuelParam().IsMode6or7())
      if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get())
        missions->ReportEvent(53, "SCM_SITUATION_FINISH");
  }
  RequestState(kPlaying);
  return true;
}

void kxSituationFinish::OnEnterPlaying() {
  kxBattleDirectionManager::BeginDirection(actor, kDirectionKind);
  kxPlayer* f = Fighter(actor);
  const uint32_t stageId = static_cast<uint32_t>(CurrentStageId());
  if (f != nullptr) {
    zokxVector3 centre;
    kxGetCameraCentre(f, &centre);
    zokxVector3 from(0.0f, 0.0f, 0.0f);
    if (kxStageObjectList* stage = CurrentStage())
      if (stage->sf != nullptr) stage->sf->GetPosition(from);
    zokxVector3 facing(centre.x - from.x, centre.y - from.y, 0.0f);
    f->Warp(centre, facing);
    f->situationFinish = 1;
    f->ChangeAction(kFinishAction, 0);
    f->SetMirrorMode(0);
  }
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->GetObjectManager().Reset();

  // The YIJ finish plays a smaller sub animation for some characters.
  if (f != nullptr && IsStage(stageId, "SF_4_YIJ")) {
    for (const SmallSub& row : kYijSubs) {
      if (row.chara != f->GetCharaId()) continue;
      const kxDatabaseStageRecord* stage = StageRecord(stageId);
      if (stage == nullptr) break;
      if (subAnm_ != nullptr) zokxDestroy(subAnm_);
      subAnm_ = ZOKX_NEW kxAdvBaseAnm();
      subAnm_->autoStart = 0;
      subAnm_->Load(stage->finishFile, row.name, 0);
      useSub = 1;
      subReplaced_ = 1;
      break;
    }
  }
  // The vampire finish needs a listed character as the finished fighter;
  // otherwise the plain finish of the stage plays.
  const bool vampireAtSetup = setupId_ == kVampireId;
  if (f != nullptr && selectedId_ == kVampireId && !IsVampireChara(f->GetCharaId())) {
    variant_ = 0;
    SelectRecord("SF_3_YEKCASTLE");
    LoadStageAnimations();
    if (subAnm_ == nullptr) useSub = 0;
  }
  if (f != nullptr && vampireAtSetup)
    for (const auto& effect : kVampireEffects) f->StartDamageEffect(effect[0], effect[1], kVampireEffectTime);

  const int32_t winner = actor == 0 ? 1 : 0;
  if (kxPlayer* w = Fighter(winner)) {
    w->ResetForRound();
    w->Disappear();
    w->ChangeAction(1, 0);
  }

  const kxDatabaseStageRecord* stage = StageRecord(stageId);
  if (stage != nullptr) {
    const int32_t v = variant_ != 0 ? 1 : 0;
    const bool sub = useSub != 0 && subReplaced_ == 0;
    const int32_t letteringId = sub ? stage->letteringSecond[v] : stage->lettering[v];
    if (letteringId != 0) {
      kxUiSoundEffectParam place;
      place.position[0] = 640.0f;
      place.position[1] = 360.0f;
      place.screen = 1;
      lettering_ = kxUiSoundEffectManager::Spawn(static_cast<uint32_t>(letteringId), place);
    }
    const int32_t music = vampireAtSetup ? 1 : stage->finishMusicId;
    if (music != -1) {
      if (kxSndSys* sound = kxSndSys::GetInstance()) {
        for (int32_t s = 0; s < 2; ++s) {
          sound->StopSideSounds(s, -1);
          sound->StopSideVoices(s);
        }
        sound->PlayBgm(music, 0, 0, -1.0f);
      }
    }
  }

  if (mainAnm_ != nullptr) mainAnm_->Restart();
  if (subAnm_ != nullptr) subAnm_->Restart();
  kxAdvBaseAnm* cameraAnm = useSub != 0 && subAnm_ != nullptr ? subAnm_ : mainAnm_;
  if (cameraAnm != nullptr && cameraAnm->player != nullptr && cameraAnm->player->camera != nullptr) {
    kxCmnScreenManager* screens = GetGameScreenManager();
    kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
    auto* op = table != nullptr ? dynamic_cast<kxCameraOperatorSituationFinish*>(table->Get(4)) : nullptr;
    if (op != nullptr && op->GetAnm() == nullptr) {
      op->SetAnm(cameraAnm->player);
      op->useExitTransition = 0;
    }
  }
  cameraActive = 1;
  for (int32_t& state : eventState_) state = 1;
}

void kxSituationFinish::SetStagePartsVisible(bool visible) {
  const uint32_t stageId = static_cast<uint32_t>(CurrentStageId());
  if (IsStage(stageId, "SF_4_YIJ")) {
    if (kxStageObjectManager* stages = kxStageObjectManager::Get()) {
      if (visible)
        stages->Show();
      else
        stages->Hide(0);
    }
    return;
  }
  kxStageObjectList* list = CurrentStage();
  if (list == nullptr) return;
  for (const StagePart& part : kStageParts) {
    if (!IsStage(stageId, part.stage)) continue;
    if (*part.object != '\0') {
      if (kxStageClump* object = list->FindClump(part.object)) {
        if (*part.objectNode == '\0')
          object->SetVisible(visible ? 1 : 0);
        else if (object->clump != nullptr)
          SetModelsVisible(object->clump->clump, part.objectNode, visible);
      }
    }
    if (*part.anm != '\0') {
      kxStageAnm* anm = list->FindAnm(part.anm);
      if (anm == nullptr || anm->anm == nullptr) continue;
      if (*part.anmNode == '\0') {
        anm->SetPlayFlag(visible ? 1 : 0);
        anm->anm->drawEnabled = visible ? 1 : 0;
      } else if (anm->anm->player != nullptr) {
        zokxVector<void*> clumps;
        anm->anm->player->CollectObjects(&zokxChunkTypeClump, "*", &clumps, false);
        for (void* clump : clumps) SetModelsVisible(static_cast<zokxClump*>(clump), part.anmNode, visible);
      }
    }
  }
}

void kxSituationFinish::OnUpdatePlaying() {
  SetStagePartsVisible(false);
  kxPlayer* f = Fighter(actor);
  if (f != nullptr && mainAnm_ != nullptr) {
    const kxPlayerActionManager& actions = f->GetActionManager();
    const bool requested = actions.IsPendingValid() != 0 && actions.GetPending().id == kFinishAction;
    if (actions.GetCurrentId() != kFinishAction && !requested) {
      f->ChangeAction(kFinishAction, 0);
      f->SetMirrorMode(0);
      mainAnm_->Restart();
      for (int32_t& state : eventState_) state = 1;
    }
  }

  // The winner runs the record's motion events as the animation reaches
  // them, each once.
  kxPlayer* winner = Fighter(actor == 0 ? 1 : 0);
  if (selected_ != nullptr && winner != nullptr && mainAnm_ != nullptr && mainAnm_->player != nullptr) {
    const int32_t frame = mainAnm_->GetFrame();
    const int32_t count = static_cast<int32_t>(selected_->events.size());
    for (int32_t i = 0; i < count && i < kMaxEvents; ++i) {
      if (eventState_[i] != 1) continue;
      const kxMotionEventRecord& event = selected_->events[static_cast<size_t>(i)];
      if (static_cast<int64_t>(frame) < static_cast<int64_t>(event.frame) * 3000 / 30) continue;
      // Attack events would need their damage record, which this file does
      // not carry: they count as done without running.
      if (kxMotionEventHasDamage(event.kind)) {
        eventState_[i] = 2;
        continue;
      }
      const kxMotionEventRecord* next = i + 1 < count ? &selected_->events[static_cast<size_t>(i + 1)] : nullptr;
      if (winner->CallEventHandler(&event, next) != 0) eventState_[i] = 2;
    }
  }

  const uint32_t rate = FrameRate();
  const int32_t step = static_cast<int32_t>(3000 / rate);
  int32_t b = step;
  if (rate == 60) {
    if (resetPending_ != 0) {
      catchUp_ = 0;
      hold_ = 1;
      resetPending_ = 0;
    }
    if (hold_ > 0) {
      ++catchUp_;
      --hold_;
      return;
    }
    b += catchUp_ * step;
    catchUp_ = 0;
  }
  StepAnm(mainAnm_, b);
  if (sceneEffect_ != nullptr && mainAnm_ != nullptr) sceneEffect_->Apply(static_cast<uint32_t>(mainAnm_->GetFrame()));
  if (useSub != 0) StepAnm(subAnm_, b);
  if (mainAnm_ != nullptr && mainAnm_->IsEnd()) RequestState(kKo);
}

void kxSituationFinish::End() {
  kxBattleDirectionManager::EndDirection(kDirectionKind);
  SetStagePartsVisible(true);
  cameraActive = 0;
  if (lettering_ != nullptr) {
    kxUiSoundEffectManager::Remove(lettering_);
    lettering_ = nullptr;
  }
  if (kxPlayer* loser = Fighter(actor)) {
    loser->Disappear();
    zokxVector3 centre;
    kxGetCameraCentre(loser, &centre);
    loser->Warp(centre, loser->GetFacingShown());
    loser->SnapToGround(1);
    loser->situationFinish = 0;
  }
  if (kxPlayer* winner = Fighter(actor == 0 ? 1 : 0)) winner->Appear();
  kxGame::GetDrawEnv().SetPostEffectFlag(0, 1);
  RequestState(kSleep);
}

void kxSituationFinish::StartFade(const zokxColor& colour) {
  if (fadeStarted != 0) return;
  fadeStarted = 1;
  if (kxUiFade* fade = kxFramework::Get().fade) {
    fade->SetColor(colour);
    fade->FadeOut(1000);
  }
}

bool kxSituationFinish::IsFadeDone() const {
  const kxUiFade* fade = kxFramework::Get().fade;
  return fadeStarted != 0 && fade != nullptr && fade->IsCovered();
}

int32_t kxSituationFinish::GetAnmFrame() const {
  if (mainAnm_ == nullptr || mainAnm_->player == nullptr) return -1;
  return static_cast<int32_t>(static_cast<int64_t>(FrameRate()) * mainAnm_->GetFrame() / 3000);
}

bool kxSituationFinish::GetAnmMatrix(zokxMatrix44* out) const {
  if (out == nullptr || mainAnm_ == nullptr || mainAnm_->player == nullptr) return false;
  *out = mainAnm_->player->GetRootTransform();
  return true;
}

zokxTransformNode* kxSituationFinish::FindCoord(const char* name) const {
  if (name == nullptr || mainAnm_ == nullptr || mainAnm_->player == nullptr) return nullptr;
  return mainAnm_->player->GetLink()->FindCoord(zokxChunkKey(), zokxChunkKey::Make(name));
}
