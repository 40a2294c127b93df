#include "battleselect/kxscenebattleendmenu.h"

#include "mode/mainmode/kxscenemainmoderoot.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/kxbattleloadingctrl.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuifade.h"

namespace {

const kxBattleEndMenuRow kEndMenuDefault[] = {{"endmenu_t007", "endmenu_h007", 0},
                                              {"endmenu_t003", "endmenu_h003", 1},
                                              {"endmenu_t009", "endmenu_h009", 10},
                                              {"endmenu_t002", "endmenu_h002", 2}};
const kxBattleEndMenuRow kEndMenuPlayKind4[] = {{"endmenu_t007", "endmenu_h007", 0},
                                                {"endmenu_t003", "endmenu_h003", 1}};
const kxBattleEndMenuRow kEndMenuMainMode[] = {{"main_mode_em000", "main_mode_em002", 3},
                                               {"endmenu_t007", "endmenu_h004", 5}};
const kxBattleEndMenuRow kEndMenuStory[] = {{"endmenu_t004", "endmenu_h004", 4},
                                            {"main_mode_t045", "story_h006", 6},
                                            {"main_mode_em000", "main_mode_em002", 3}};
const kxBattleEndMenuRow kEndMenuArcade[] = {
    {"endmenu_t007", "endmenu_h007", 0}, {"endmenu_t003", "endmenu_h003", 1}, {"endmenu_t002", "endmenu_h002", 2}};
const kxBattleEndMenuRow kEndMenuCampaign[] = {{"campaign_sys_0060", nullptr, 9}, {"campaign_sys_0061", nullptr, 8}};

template <size_t N>
const kxBattleEndMenuRow* EndMenuRows(const kxBattleEndMenuRow (&rows)[N], int32_t* count) {
  *count = static_cast<int32_t>(N);
  return rows;
}

kxDuelParam* EndMenuDuel() {
  kxDuelManager* manager = kxGame::Get().owned.duelManager;
  return manager != nullptr ? &manager->GetDuelParam() : nullptr;
}

void EndMenuSetInt(const char* name, int32_t value) {
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) shared->SetInt(name, &value);
}

kxSceneBattleEndMenu* EndMenuSelf(kxStateTableScene* scene) { return static_cast<kxSceneBattleEndMenu*>(scene); }

}  // namespace

kxBattleEndMenu::kxBattleEndMenu(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                                 int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxBattleEndMenu::~kxBattleEndMenu() { DeleteWindow(); }

void kxBattleEndMenu::DeleteWindow() {
  if (window_ == nullptr) return;
  zokxDestroy(window_);
  window_ = nullptr;
}

const kxBattleEndMenuRow* kxBattleEndMenu::GetRows(int32_t kind, int32_t* count) {
  switch (kind) {
    case kKindMainMode: return EndMenuRows(kEndMenuMainMode, count);
    case kKindStory: return EndMenuRows(kEndMenuStory, count);
    case kKindArcade: return EndMenuRows(kEndMenuArcade, count);
    case kKindCampaign: return EndMenuRows(kEndMenuCampaign, count);
    default: return kxGame::IsPlayKind(4) ? EndMenuRows(kEndMenuPlayKind4, count) : EndMenuRows(kEndMenuDefault, count);
  }
}

const char* kxBattleEndMenu::GetQuestion(int32_t value, bool arcade) {
  switch (value) {
    case 1: return arcade ? "endmenu_q010" : "endmenu_q003";
    case 2: return arcade ? "endmenu_q009" : "endmenu_q002";
    case 3: return "main_mode_em003";
    case 8: return "campaign_btlmenu_0000";
    case 9: return "campaign_btlmenu_0001";
    case 10: return "endmenu_q011";
    default: return nullptr;
  }
}

void kxBattleEndMenu::Setup() {
  DeleteWindow();
  window_ = ZOKX_NEW kxUiSelectWindowApp("kxUiSelectWindowApp::Ctrl", 28, kWindowTaskMask, "kxUiSelectWindowApp::Draw",
                                         115, kWindowTaskMask);
  if (window_ != nullptr) window_->CreateDefault();
  const kxDuelParam* duel = EndMenuDuel();
  severalHumans_ = duel != nullptr && duel->CountHumanSides() > 1 ? 1 : 0;
  const int32_t mode = duel != nullptr ? duel->GetMode() : 0;
  if (mode == 2) {
    // A main-mode battle that side 0 won offers the way back to the board
    // first; otherwise (and without the main mode root) the story's menu.
    kind_ = kxSceneMainModeRoot::GetMainModeMatchResult() == kxDuelJudge::kSide0Won ? kKindMainMode : kKindStory;
  } else if (mode == 8) {
    kind_ = kKindCampaign;
  } else if (mode == 4) {
    kind_ = kKindArcade;
  }
  step_ = kStepBuild;
}

void kxBattleEndMenu::BuildItems() {
  rows_ = GetRows(kind_, &rowCount_);
  if (window_ != nullptr) {
    kxUiSelectListAppRowSource sources[8];
    for (int32_t i = 0; i < rowCount_ && i < 8; ++i) sources[i] = {rows_[i].text, rows_[i].help, rows_[i].value};
    window_->SetRows(sources, rowCount_, 1, 1);
  }
  OpenWindow();
  active_ = 1;
}

void kxBattleEndMenu::OpenWindow() {
  windowSeenOpen_ = 0;
  if (window_ != nullptr) window_->Open();
}

void kxBattleEndMenu::Rebuild() {
  BuildItems();
  if (window_ != nullptr && window_->list != nullptr) window_->list->SetCursor(0, 0);
}

int32_t kxBattleEndMenu::TakeAnswer() {
  if (window_ == nullptr) return kNoAnswer;
  const int32_t phase = window_->GetPhase();
  if (phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened) {
    windowSeenOpen_ = 1;
    return kNoAnswer;
  }
  if (phase != kxUiTransition::kClosed) return kNoAnswer;
  if (windowSeenOpen_ == 0) return kNoAnswer;
  windowSeenOpen_ = 0;
  return window_->list != nullptr ? window_->list->decided : -1;
}

void kxBattleEndMenu::Ctrl() {
  // The window takes moves only while it stands open: those made while it
  // opens, closes for its question or closes on the answer wait for the
  // next list (the question's) or the screen the answer goes to.
  if (window_ != nullptr && window_->GetPhase() != kxUiTransition::kOpened) HoldMenuMoves();
  kxUiCmnBase::Ctrl();
  switch (step_) {
    case kStepBuild:
      if (active_ != 0 || window_ == nullptr) {
        if (window_ == nullptr) {
          result_ = -1;
          active_ = 1;
          step_ = kStepFinish;
        }
        break;
      }
      result_ = -1;
      active_ = 1;
      step_ = kStepChoose;
      BuildItems();
      if (window_->list != nullptr) window_->list->SetCursor(0, 0);
      break;
    case kStepChoose: {
      if (window_ == nullptr) {
        // Without a window there is nothing to choose from.
        result_ = -1;
        step_ = kStepFinish;
        break;
      }
      const int32_t answer = TakeAnswer();
      if (answer == kNoAnswer) break;
      const int32_t v = answer >= 0 && answer < rowCount_ ? rows_[answer].value : -1;
      const char* question = GetQuestion(v, kind_ == kKindArcade);
      if (question != nullptr) {
        if (window_ == nullptr) {
          result_ = v;
          step_ = kStepFinish;
          break;
        }
        if (window_->list != nullptr) {
          savedCursor_ = window_->list->cursor;
          savedWindowRow_ = window_->list->windowRow;
        }
        result_ = v;
        asked_ = question;
        window_->SetYesNoMessage(question, 0, 1);
        OpenWindow();
        step_ = v == 1 ? 4 : v == 2 ? 5 : v == 3 ? 7 : v == 10 ? 11 : 9;
      } else {
        result_ = v == 0 || v == 4 || v == 5 || v == 6 ? v : -1;
        step_ = kStepFinish;
      }
      break;
    }
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 11: {
      const int32_t answer = TakeAnswer();
      if (answer == kNoAnswer) break;
      if (answer == 0) {
        step_ = kStepFinish;
        break;
      }
      step_ = kStepChoose;
      result_ = -1;
      BuildItems();
      if (window_ != nullptr && window_->list != nullptr) window_->list->SetCursor(savedCursor_, savedWindowRow_);
      break;
    }
    case kStepFinish:
      if (active_ != 0) {
        active_ = 0;
        done_ = 1;
        if (window_ != nullptr && window_->GetPhase() != kxUiTransition::kClosed &&
            window_->GetPhase() != kxUiTransition::kClosing)
          window_->Close();
      }
      step_ = kStepIdle;
      break;
    default: break;
  }
}

kxSceneBattleEndMenu::kxSceneBattleEndMenu() {
  static const Handler table[] = {&StateLoad, &StateWait, &StateMenu, &StateLeave};
  SetStateTable(table, 4);
}

kxSceneBattleEndMenu::~kxSceneBattleEndMenu() { End(); }

void kxSceneBattleEndMenu::Begin(const char* /*previousName*/) { ChangeState(0); }

void kxSceneBattleEndMenu::End() {
  if (menu_ != nullptr) {
    zokxDestroy(menu_);
    menu_ = nullptr;
  }
  DeleteTasks();
  files_.ReleaseAll();
}

void kxSceneBattleEndMenu::OnSceneChanged(kxSceneChangeParamBase* param) {
  if (IsKindOf<kxSceneHelperChangeParam>(param) == nullptr) return;
  if (menu_ != nullptr) menu_->Rebuild();
  ChangeState(2);
}

int32_t kxSceneBattleEndMenu::ApplyResult(int32_t result) {
  switch (result) {
    case 0:
    case 4: SetDuelReturnType(2); return 8;
    case 1: SetDuelReturnType(5); return 16;
    case 2: SetDuelReturnType(6); return 49;
    case 3: EndMenuSetInt("StoryReturnType", 0); return 82;
    case 5: EndMenuSetInt("StoryReturnType", 4); return 82;
    case 6:
      EndMenuSetInt("MainmodeReturnBattleResult", 256);
      SetDuelReturnType(2);
      return 8;
    case 7: EndMenuSetInt("StoryReturnType", 2); return 82;
    case 10: SetDuelReturnType(18); return 16;
    default: SetDuelReturnType(6); return 16;
  }
}

void kxSceneBattleEndMenu::StateLoad(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleEndMenu* self = EndMenuSelf(scene);
  if (phase != kFrame || self->files_.IsLoaded() == 0) return;
  if (self->menu_ == nullptr)
    self->menu_ = ZOKX_NEW kxBattleEndMenu("kxBattleEndMenu::Ctrl", 28, 0, "kxBattleEndMenu::Draw", 115, 0);
  if (self->menu_ != nullptr) self->menu_->Setup();
  self->ChangeState(1);
}

void kxSceneBattleEndMenu::StateWait(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(2);
}

void kxSceneBattleEndMenu::StateMenu(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleEndMenu* self = EndMenuSelf(scene);
  if (phase == kEnter) {
    if (self->menu_ != nullptr) self->menu_->RequestOpenClose(kxUiCmnBase::kRequestOpen);
    return;
  }
  if (phase == kFrame && (self->menu_ == nullptr || self->menu_->IsClosed())) self->ChangeState(3);
}

void kxSceneBattleEndMenu::StateLeave(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleEndMenu* self = EndMenuSelf(scene);
  kxUiFade* fade = kxFramework::Get().fade;
  // The moves made while the menu fades out are for the screen the choice
  // goes to (the character select, the mode select, the offline menu).
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    if (fade != nullptr) fade->FadeOut(kFadeTime);
    return;
  }
  if (phase != kFrame || (fade != nullptr && !fade->IsDone())) return;
  if (self->menu_ != nullptr && !self->menu_->IsClosed()) return;
  PlaySceneBgm(kMusicSituation, -1);
  const int32_t target = ApplyResult(self->menu_ != nullptr ? self->menu_->GetMenuResult() : -1);
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePopTo(target);
}
