#include "battleselect/kxscenebattleselect.h"

#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/kxbattlerecord.h"
#include "battle/scene/kxscenebattleroot.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "modeselect/kxscenemodeselect.h"
#include "network/kxnetmanager.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveoptions.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuifade.h"
#include "ui/kxuifont.h"
#include "ui/kxuiloader.h"
#include "ui/kxuisprite.h"

namespace {

kxSceneBattleSelect* g_battleSelect = nullptr;

constexpr const char* kBtlSelResultName = "btlSelResult";
constexpr const char* kMenuFrameFile = "data/ui/cmn/cmn_menu.tgbin";
constexpr const char* kBtlSelCommonFile = "data/ui/btlsel/btlsel_cmn.tgbin";
constexpr const char* kBtlSelTextFile = "data/ui/btlsel/LANG/btlsel_cmn_txt.tgbin";
constexpr const char* kBtlSelText150File = "data/ui/btlsel/LANG/btlsel_cmn_txt_150.tgbin";
constexpr int32_t kBtlSelElementLayer = 5;

kxDuelParam* BtlSelDuel() {
  kxDuelManager* manager = kxGame::Get().owned.duelManager;
  return manager != nullptr ? &manager->GetDuelParam() : nullptr;
}
int32_t BtlSelMode() {
  const kxDuelParam* duel = BtlSelDuel();
  return duel != nullptr ? duel->GetMode() : 0;
}
kxSceneManager* BtlSelScenes() { return kxFramework::Get().sceneManager; }
kxUiFade* BtlSelFade() { return kxFramework::Get().fade; }

void BtlSelClearNetSelection() {
  if (kxNetManager* net = kxNetManager::GetInstance()) {
    net->lobbyActivity = 0;
    net->selectionFlag = 0;
  }
}

// Binds an element of any attachable kind to a node of the parent.
void BtlSelAttach(kxUiObject* element, kxUiObject* parent, const char* node, const char* mode) {
  if (auto* anm = IsKindOf<kxUiAnm>(element)) {
    anm->AttachTo(parent, node, mode, 0);
  } else if (auto* font = IsKindOf<kxUiFont>(element)) {
    font->BindToNode(parent, node, mode, 0);
  } else if (auto* sprite = IsKindOf<kxUiSprite>(element)) {
    sprite->AttachTo(parent, node, mode, 0);
  } else if (auto* clump = IsKindOf<kxUiClump>(element)) {
    clump->AttachTo(parent, node, mode, 0);
  }
}

kxSceneBattleSelect* BtlSelSelf(kxStateTableScene* scene) { return static_cast<kxSceneBattleSelect*>(scene); }

}  // namespace

const char* const kxSceneBattleSelect::kFramePartNodes[kPartCount] = {
    "cmn_menu_cel_bg00", "cmn_menu_frame00_cel_in", "cmn_menu_frame00_cel_loop", "cmn_menu_frame00_cel_title_in"};

kxSceneBattleSelect::kxSceneBattleSelect() {
  static const Handler table[] = {
      [](kxStateTableScene* s, int32_t p) { BtlSelSelf(s)->OnStateLoad(p); },
      [](kxStateTableScene* s, int32_t p) { BtlSelSelf(s)->OnStateExit(p); },
      [](kxStateTableScene* s, int32_t p) { BtlSelSelf(s)->OnStateChar(p); },
      [](kxStateTableScene* s, int32_t p) { BtlSelSelf(s)->OnStateStage(p); },
      [](kxStateTableScene* s, int32_t p) { BtlSelSelf(s)->OnStateNext(p); },
      [](kxStateTableScene* s, int32_t p) { BtlSelSelf(s)->OnStateBattle(p); },
      [](kxStateTableScene* s, int32_t p) { BtlSelSelf(s)->OnStateFadeIn(p); },
      [](kxStateTableScene* s, int32_t p) { BtlSelSelf(s)->OnStateFadeOut(p); },
  };
  SetStateTable(table, 8);
  g_battleSelect = this;
}

kxSceneBattleSelect::~kxSceneBattleSelect() {
  DeleteFrame();
  if (g_battleSelect == this) g_battleSelect = nullptr;
}

kxSceneBattleSelect* kxSceneBattleSelect::GetInstance() { return g_battleSelect; }

kxUiAnm* kxSceneBattleSelect::GetFramePart(int32_t index) const {
  return index >= 0 && index < kPartCount ? frameParts_[index] : nullptr;
}

void kxSceneBattleSelect::Begin(const char* /*previousName*/) {
  kxSceneModeSelect::ReleaseScreen();
  stepFlags_ = 0xffffffffu;
  BeginBase();
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
    shared->Set(GetOwnerRecord(), kBtlSelResultName, &selectionResult_);
  selectionResult_ = kResultNone;
  ApplyModeSteps();
  if (kxNetManager* net = kxNetManager::GetInstance(); net != nullptr && BtlSelMode() != 16) net->selectionFlag = 1;
  ApplyModeRules();
  ChangeState(kStateLoad);
}

void kxSceneBattleSelect::ApplyModeSteps() {
  switch (BtlSelMode()) {
    case 4: {
      stepFlags_ &= ~kStepStage;
      const kxSceneManager* scenes = BtlSelScenes();
      if (scenes != nullptr && scenes->FindSceneLevel(kBattleRootScene) >= 0) stepFlags_ &= ~kStepChar;
      break;
    }
    case 2: stepFlags_ &= ~(kStepChar | kStepStage); break;
    case 8: stepFlags_ &= ~kStepStage; break;
    case 5:
      if (kxVersusModeManager::GetCurrentWinCount() > 0) stepFlags_ &= ~(kStepChar | kStepStage);
      break;
    case 14:
      if (kxVersusModeManager* versus = kxVersusModeManager::GetInstance()) {
        const kxVersusTournamentState& t = versus->GetTournament();
        if (t.currentRound >= 0 || t.currentMatch >= 0) stepFlags_ &= ~(kStepChar | kStepStage);
      }
      break;
    default: break;
  }
}

void kxSceneBattleSelect::ApplyModeRules() {
  kxDuelParam* duel = BtlSelDuel();
  kxSaveData* save = GetSaveData();
  const int32_t mode = BtlSelMode();
  if (duel != nullptr) {
    kxDuelRule& rule = duel->GetRule();
    switch (mode) {
      case 2: kxMainMode::ClearBattleBlock(); break;
      case 3:
        rule.SetRoundCount(0);
        rule.SetTimeLimit(-1);
        if (save != nullptr) save->options.practice.ForgetRecordedPositions();
        duel->ReloadRule();
        break;
      case 6:
      case 7:
      case 8:
      case 4:
      case 5:
      case 14:
      case 1: break;
      case kxDuelParam::kTeamMode:
        if (kxVersusModeManager* versus = kxVersusModeManager::GetInstance()) versus->GetTeam().ClearResults();
        break;
      default:
        // Without save data the rule keeps what the mode set.
        if (save != nullptr) {
          rule.SetRoundCount(
              static_cast<int8_t>(GetOptionRoundCount(static_cast<int32_t>(save->options.roundCountOption))));
          rule.SetTimeLimit(
              static_cast<int16_t>(GetOptionTimeLimit(static_cast<int32_t>(save->options.roundTimeOption))));
        }
        break;
    }
    // The battle HUD picks its layout from the display byte.
    if (save != nullptr) rule.roundSpare = static_cast<int8_t>(save->options.battleSwitch);
  } else if (mode == 2) {
    kxMainMode::ClearBattleBlock();
  }
}

void kxSceneBattleSelect::Update() {
  kxStateTableScene::Update();
  CheckFrame();
}

void kxSceneBattleSelect::UpdateBackground() { CheckFrame(); }

void kxSceneBattleSelect::CheckFrame() {
  if (kxUiAnm* opening = frameParts_[kPartFrameIn]) {
    if (opening->IsAtEnd() == 0 || opening->visible == 0) return;
    opening->SetVisible(0);
  }
  if (kxUiAnm* loop = frameParts_[kPartFrameLoop]; loop != nullptr && loop->visible == 0) {
    loop->SetVisible(1);
    loop->Play();
  }
}

void kxSceneBattleSelect::CreateFrame() {
  if (frameCreated_ != 0) return;
  frameCreated_ = 1;
  for (int32_t i = 0; i < kPartCount; ++i) {
    kxUiAnm* part = frameElements_.CreateAnm(kMenuFrameFile, kFramePartNodes[i], kBtlSelElementLayer);
    if (part != nullptr && part->GetPlayer() == nullptr) {
      frameElements_.Remove(part);
      part = nullptr;
    }
    if (part != nullptr) part->SetVisible(0);
    frameParts_[i] = part;
  }
  AddTask("kxSceneBattleSelect::Ctrl", kCtrlPriority, kTaskMask, this, &kxSceneBattleSelect::CtrlTask);
  AddTask("kxSceneBattleSelect::Draw", kDrawPriority, kTaskMask, this, &kxSceneBattleSelect::DrawTask);
}

void kxSceneBattleSelect::DeleteFrame() {
  for (kxUiAnm*& part : frameParts_) part = nullptr;
  frameElements_.Clear();
}

void kxSceneBattleSelect::ShowFrame(bool visible) {
  for (kxUiAnm* part : frameParts_) {
    if (part == nullptr || (part->visible != 0) == visible) continue;
    if (visible) {
      part->SetVisible(1);
      if (part->IsAtEnd() != 0 || part->IsFinished() != 0) {
        part->SetTime(0);
        part->Play();
      }
    } else {
      part->SetVisible(0);
    }
  }
}

void kxSceneBattleSelect::CtrlTask() {
  for (kxUiAnm* part : frameParts_)
    if (part != nullptr) part->CtrlIfActive();
}

void kxSceneBattleSelect::DrawTask() {
  for (kxUiAnm* part : frameParts_)
    if (part != nullptr) part->RequestDraw();
}

void kxSceneBattleSelect::OnStateLoad(int32_t phase) {
  if (phase == kEnter) {
    if (kxUiFade* fade = BtlSelFade()) fade->FadeOut(0);
    if (kxGame::IsPlayKind(1)) {
      commonFiles_.AddFile(kBtlSelCommonFile);
      commonFiles_.AddFile(kBtlSelTextFile);
    } else {
      commonFiles_.AddFile(kMenuFrameFile);
      commonFiles_.AddFile(kBtlSelCommonFile);
      commonFiles_.AddFile(kBtlSelTextFile);
      commonFiles_.AddFile(kBtlSelText150File);
    }
    return;
  }
  if (phase != kFrame) return;
  // The moves made while the selection loads and fades in are the
  // character select's, once it takes input.
  kxUiCmnBase::HoldMenuMoves();
  if (commonFiles_.IsLoaded() == 0) return;
  // An arcade battle retried from the end menu goes on without the frame.
  const kxBattleRecord* record = kxSceneBattleRoot::GetBattleRecord();
  const bool arcadeRetry = BtlSelMode() == 4 && record != nullptr && record->current[0].battles > 0 &&
                           record->previous[0].retries >= record->current[0].retries;
  if (!arcadeRetry) CreateFrame();
  stateAfterFade_ = kStateChar;
  ChangeState(kStateFadeIn);
}

void kxSceneBattleSelect::OnStateExit(int32_t phase) {
  // Practice leaves straight back to the mode select, which saves nothing
  // itself: what the select changed (its tutorials' seen flags) is written
  // first, and the pop follows once the auto save has returned.
  if (phase == kEnter && BtlSelMode() == 3 && IsSaveDataChanged()) RequestAutoSave();
  if (phase != kFrame) return;
  if (kxSceneManager* scenes = BtlSelScenes()) scenes->ScenePop();
}

void kxSceneBattleSelect::OnStateChar(int32_t phase) {
  if (phase == kEnter) {
    if ((stepFlags_ & kStepChar) == 0) {
      selectionResult_ = kResultDecided;
      return;
    }
    ShowFrame(true);
    if (kxUiAnm* loop = frameParts_[kPartFrameLoop]; loop != nullptr && loop->visible != 0) loop->SetVisible(0);
    selectionResult_ = kResultNone;
    if ((stepFlags_ & kStepStage) != 0) kxUiLoader::StartLoad("kxUiBattleSelectStage");
    kxSceneManager* scenes = BtlSelScenes();
    if (charSelectOpened_ == 0) {
      if (kxUiFade* fade = BtlSelFade()) fade->FadeOut(0);
      charSelectOpened_ = 1;
      if (scenes != nullptr) scenes->SceneChange(kCharSelectScene, kxSceneHelperChangeParam(1));
    } else if (scenes != nullptr) {
      scenes->SceneChange(kCharSelectScene);
    }
    return;
  }
  if (phase != kFrame) return;
  switch (selectionResult_) {
    case kResultDecided: ChangeState(kStateStage); break;
    case kResultCancelled:
      stateAfterFade_ = kStateExit;
      BtlSelClearNetSelection();
      ChangeState(kStateFadeOut);
      break;
    case kResultLeave:
      ChangeState(kStateExit);
      BtlSelClearNetSelection();
      break;
    default: break;
  }
}

void kxSceneBattleSelect::OnStateStage(int32_t phase) {
  if (phase == kEnter) {
    if ((stepFlags_ & kStepStage) != 0) {
      selectionResult_ = kResultNone;
      if (kxSceneManager* scenes = BtlSelScenes()) scenes->SceneChange(kStageSelectScene);
    } else {
      selectionResult_ = kResultDecided;
    }
    return;
  }
  if (phase == kLeave) {
    ShowFrame(false);
    return;
  }
  switch (selectionResult_) {
    case kResultDecided:
      stateAfterFade_ = BtlSelMode() == 16 ? kStateExit : kStateNext;
      ChangeState(kStateFadeOut);
      break;
    case kResultCancelled: ChangeState(kStateChar); break;
    case kResultLeave: ChangeState(kStateExit); break;
    default: break;
  }
}

void kxSceneBattleSelect::OnStateNext(int32_t phase) {
  const int32_t mode = BtlSelMode();
  if (phase == kEnter) {
    kxSceneManager* scenes = BtlSelScenes();
    if (scenes == nullptr) return;
    if (mode == 5) scenes->SceneChangeNow(kEndlessSetupScene);
    if (mode == 14) scenes->SceneChangeNow(kTournamentTableScene);
    return;
  }
  if (phase != kFrame) return;
  if (mode == 4 && (stepFlags_ & kStepChar) != 0) {
    const int32_t zero = 0;
    if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) shared->SetInt("arcade_result_prop", &zero);
    if (kxSceneManager* scenes = BtlSelScenes()) scenes->ScenePop();
    return;
  }
  ChangeState(kStateBattle);
}

void kxSceneBattleSelect::OnStateBattle(int32_t phase) {
  kxSceneManager* scenes = BtlSelScenes();
  if (scenes == nullptr) return;
  if (phase == kEnter) scenes->SceneChange(kLoadingScene);
  if (phase == kFrame) scenes->ScenePop();
}

void kxSceneBattleSelect::OnStateFadeIn(int32_t phase) {
  kxUiFade* fade = BtlSelFade();
  if (stateAfterFade_ == kStateChar) kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    if (fade != nullptr) fade->FadeIn(kFadeTime);
  } else if (phase == kFrame && (fade == nullptr || fade->IsDone())) {
    ChangeState(stateAfterFade_);
  }
}

void kxSceneBattleSelect::OnStateFadeOut(int32_t phase) {
  kxUiFade* fade = BtlSelFade();
  if (phase == kEnter) {
    if (fade != nullptr) fade->FadeOut(kFadeTime);
  } else if (phase == kFrame && (fade == nullptr || fade->IsDone())) {
    ChangeState(stateAfterFade_);
  }
}

void kxSceneBattleSelect::End() {
  if (BtlSelMode() == 2) kxMainMode::ClearBattleBlock();
  DeleteFrame();
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
    shared->Remove(GetOwnerRecord(), kBtlSelResultName);
  EndBase();
  DeleteTasks();
  ReleaseFileLists();
  ReleaseSelectFiles();
}

void kxSceneBattleSelect::ReleaseFileLists() {
  commonFiles_.ReleaseAll();
  keptFiles_.ReleaseAll();
}

void kxSceneBattleSelect::AddKeepFile(const char* path) {
  if (g_battleSelect == nullptr || path == nullptr) return;
  if (g_battleSelect->keptFiles_.Contains(path) == 0) g_battleSelect->keptFiles_.AddFile(path);
}

void kxSceneBattleSelect::PlayTitleIn(kxUiObject* text) {
  kxUiAnm* title = g_battleSelect != nullptr ? g_battleSelect->frameParts_[kPartTitle] : nullptr;
  if (title == nullptr) return;
  if (text != nullptr) {
    BtlSelAttach(text, title, "dmy_title_txt", "matrix");
    text->SetVisible(1);
  }
  title->SetSpeed(1.0f);
  title->SetTime(0);
  title->Play();
  title->CtrlIfActive();
}

void kxSceneBattleSelect::PlayTitleOut() {
  kxUiAnm* title = g_battleSelect != nullptr ? g_battleSelect->frameParts_[kPartTitle] : nullptr;
  if (title == nullptr) return;
  title->SetSpeed(-1.0f);
  title->Play();
}

bool kxSceneBattleSelect::IsTitleAnimDone() {
  const kxUiAnm* title = g_battleSelect != nullptr ? g_battleSelect->frameParts_[kPartTitle] : nullptr;
  return title == nullptr || title->IsFinished() != 0;
}

void kxSceneBattleSelect::ReleaseSelectFiles() {
  if (g_battleSelect != nullptr) g_battleSelect->ReleaseFileLists();
  kxSceneModeSelect::ReleaseScreen();
  kxUiLoader::Release("kxUiBattleSelectChar");
  kxUiLoader::Release("kxUiBattleSelectStage");
}

bool kxSceneBattleSelect::IsMainModeChara(int32_t charaId) {
  switch (charaId) {
    case 5:
    case 13:
    case 6:
    case 18:
    case 12:
    case 28: return true;
    default: return false;
  }
}

bool kxSceneBattleSelect::IsCharaLocked(int32_t charaId) {
  switch (BtlSelMode()) {
    case 6:
    case 7:
    case 8:
    case 4:
    case 5:
    case 3:
    case 16: return false;
    default: break;
  }
  const char* code = GetCharaCode(charaId);
  return !kxMainModeFlags::AreCharacterPanelsCleared(GetSaveData(), code);
}

void kxSceneBattleSelect::EndSelection(int32_t value) {
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) shared->SetInt(kBtlSelResultName, &value);
  if (kxSceneManager* scenes = BtlSelScenes()) scenes->ScenePop();
}
