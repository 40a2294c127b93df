// The common menu screen, its info bar and the common menu manager.

#include <algorithm>
#include <cmath>

#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxscenemanager.h"
#include "math/zokxmatrix.h"
#include "system/ui/kxuicmnbase.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/guide/kxuiguide.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuiobject.h"
#include "zokxsystem.h"

namespace {

constexpr kxUiPartDesc kCmnMenuParts[kxUiCmnMenu::kPartCount] = {
    {kxUiCmnMenu::kFile, "dmy_cmn_menu_bg00", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0, 0},
    {kxUiCmnMenu::kFile, "dmy_cmn_menu_bg00to01", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0, 0},
    {kxUiCmnMenu::kFile, "cmn_menu_bg00", "dmy_cmn_menu_bg00", kxUiPartDesc::kAnm, 1, 0, 0, 0, 0},
    {kxUiCmnMenu::kFile, "cmn_menu_bg_eff00", "dmy_cmn_menu_bg00", kxUiPartDesc::kAnm, 0, 0, 0, 0, 0},
    {kxUiCmnMenu::kFile, "cmn_menu_frame00_in", nullptr, kxUiPartDesc::kAnm, 0, 0, 1, 0, 0},
    {kxUiCmnMenu::kFile, "cmn_menu_frame00_loop", nullptr, kxUiPartDesc::kAnm, 4, 0, 0, 0, 0},
    {kxUiCmnMenu::kFile, "cmn_menu_frame00_title_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 0, 0},
};

constexpr kxUiPartDesc kCmnInfoBarParts[kxUiCmnInfoBar::kPartCount] = {
    {kxUiCmnInfoBar::kFile, "dmy_cmn_info_bar_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kxUiCmnInfoBar::kFile, "cmn_info_bar00", nullptr, kxUiPartDesc::kClump, 0, 0, 0, 1, kxUiPartDesc::kKeepTime},
};

// The background colours' element name: "cmn_menu_bg0" and the digit.
constexpr const char* kCmnMenuColorNodes[kxUiCmnMenu::kBackgroundCount] = {
    nullptr,         "cmn_menu_bg01", "cmn_menu_bg02", "cmn_menu_bg03",
    "cmn_menu_bg04", "cmn_menu_bg05", "cmn_menu_bg06", "cmn_menu_bg07",
};
constexpr const char* kCmnMenuColorNode = "dmy_cmn_menu_bg01";

// The world position of a node of an animation or clump part.
bool CmnMenuNodePosition(kxUiObject* part, const char* node, float* x, float* y) {
  if (part == nullptr) return false;
  zokxMatrix44 world;
  if (kxUiAnm* anm = IsKindOf<kxUiAnm>(part)) {
    if (anm->GetNodeWorldMatrix(&world, zokxChunkKey::Make(node)) == 0) return false;
  } else if (kxUiClump* clump = IsKindOf<kxUiClump>(part)) {
    const zokxTransformNode* found = clump->FindNode(zokxChunkKey::Make(node));
    if (found == nullptr) return false;
    world = found->GetWorldMatrix();
  } else {
    return false;
  }
  *x = world.m[0][3];
  *y = world.m[1][3];
  return true;
}

// The menu idle timeout: limit and counter, -1 while unset.
int32_t g_cmnMenuIdleLimit = -1;
int32_t g_cmnMenuIdleCounter = -1;

}  // namespace

// ---------------------------------------------------------------------------

void kxUiCmnInfoBar::ResetState() {
  state = kIdle;
  CreateParts(kCmnInfoBarParts, kPartCount, nullptr, 0, nullptr);
  if (kxUiAnm* in = IsKindOf<kxUiAnm>(GetPart(kBarIn))) in->SetTime(0);
  // The plate stands only behind a line. The bar's text is empty in this
  // game, so a bar built without a line shows no empty plate over the
  // screens that keep the common menu (the battle and its result among
  // them), where nothing hides it as the mode select's ShowInfoBar does.
  if (kxUiObject* bar = GetPart(kBar)) bar->SetVisible(text_ != nullptr && !text_->string.empty() ? 1 : 0);
  if (text_ != nullptr) return;
  text_ = kxNew<kxUiScrollFontApp>();
  if (text_ == nullptr) return;
  AddChild(text_);
  text_->CreatePreset(2);
  text_->SetScrollEnable(0);
  float left = 0.0f, right = 0.0f, y = 0.0f;
  const bool haveLeft = CmnMenuNodePosition(GetPart(kBar), "dmy_txt_l", &left, &y);
  const bool haveRight = CmnMenuNodePosition(GetPart(kBar), "dmy_txt_r", &right, &y);
  width_ = haveLeft && haveRight ? std::fabs(right - left) : 0.0f;
  LayoutText();
  text_->ResetScroll();
}

void kxUiCmnInfoBar::Ctrl() {
  kxUiObjectBase::Ctrl();
  LayoutText();
}

void kxUiCmnInfoBar::LayoutText() {
  if (text_ == nullptr) return;
  float x = 0.0f, y = 0.0f;
  if (!CmnMenuNodePosition(GetPart(kBarIn), "dmy_info_bar", &x, &y)) return;
  x -= width_ * 0.5f;
  if (kxGame::GetLanguage() != 0) y -= 4.0f;
  text_->SetPosition(x, y, -105.0f);
}

void kxUiCmnInfoBar::ShowInfoBar() {
  if (text_ != nullptr) text_->SetText(kxGetText("cmn_empty"));
  if (kxUiObject* bar = GetPart(kBar)) bar->SetVisible(0);
}

void kxUiCmnInfoBar::HideInfoBar() {
  if (kxUiAnm* in = IsKindOf<kxUiAnm>(GetPart(kBarIn))) {
    in->SetVisible(1);
    in->SetSpeed(-1.0f);
    in->Play();
  }
  if (text_ != nullptr) text_->transition.Close();
}

// ---------------------------------------------------------------------------

kxUiCmnMenu::kxUiCmnMenu() : kxUiCmnBase("kxUiCmnMenu::Ctrl", 29, 0, "kxUiCmnMenu::Draw", 115, 0) {}

kxUiCmnMenu::~kxUiCmnMenu() { ReleaseAll(); }

kxUiAnm* kxUiCmnMenu::PartAnm(int32_t index) const { return IsKindOf<kxUiAnm>(GetPart(index)); }

void kxUiCmnMenu::Ctrl() {
  if (shown != 1) {
    if (tutorialKeyHelp_ != 0 && keyHelp_ != nullptr) keyHelp_->Ctrl();
    return;
  }
  BuildGuideWhenLoaded();
  kxUiCmnBase::Ctrl();
}

void kxUiCmnMenu::BuildGuideWhenLoaded() {
  if (guide_ == nullptr || guide_->IsBuilt()) return;
  zokxTgbinDocManager& docs = zokxTgbinDocManager::Get();
  const uint32_t load = docs.GetLoadState(kxUiGuide::kFile);
  if (load == zokxTgbinLoadRecord::kNoRecord) docs.RequestLoad(kxUiGuide::kFile);
  if (load == zokxTgbinLoadRecord::kLoaded) guide_->Build();
}

void kxUiCmnMenu::Draw() {
  if (shown != 1) {
    if (tutorialKeyHelp_ != 0 && keyHelp_ != nullptr) keyHelp_->Draw();
    return;
  }
  kxUiCmnBase::Draw();
}

void kxUiCmnMenu::SetTutorialKeyHelp(int32_t on) {
  const int32_t flag = on != 0 ? 1 : 0;
  if (flag == tutorialKeyHelp_) return;
  tutorialKeyHelp_ = flag;
  if (helpLine_ != nullptr) {
    if (flag != 0) {
      helpLineHeldVisible_ = helpLine_->shown;
      helpLine_->shown = 0;
    } else {
      helpLine_->shown = helpLineHeldVisible_;
    }
  }
  if (flag != 0 && keyHelp_ != nullptr) keyHelp_->SetEnable(1);
}

void kxUiCmnMenu::ResetState() {
  if (built_ != 0) return;
  kxUiCmnBase::ResetState();
  CreateParts(kCmnMenuParts, kPartCount, nullptr, 0, nullptr);

  keyHelp_ = kxNew<kxUiKeyHelpApp>();
  if (keyHelp_ != nullptr) {
    AddChild(keyHelp_);
    keyHelp_->Setup();
    keyHelp_->AddPreset(5);
    keyHelp_->AddPreset(1);
    keyHelp_->RequestPhase(kxUiTransition::kClosed);
  }
  helpLine_ = kxNew<kxUiScrollFontApp>();
  if (helpLine_ != nullptr) {
    AddChild(helpLine_);
    helpLine_->CreatePreset(1);
    helpLine_->transition.RequestPhase(kxUiTransition::kClosed);
  }
  guide_ = kxNew<kxUiGuide>();
  if (guide_ != nullptr) {
    AddChild(guide_);
    BuildGuideWhenLoaded();
  }
  infoBar_ = kxNew<kxUiCmnInfoBar>();
  if (infoBar_ != nullptr) {
    AddChild(infoBar_);
    infoBar_->ResetState();
  }
  built_ = 1;
  shown = 1;
}

void kxUiCmnMenu::ReleaseAll() {
  DeleteChildren();
  keyHelp_ = nullptr;
  helpLine_ = nullptr;
  guide_ = nullptr;
  infoBar_ = nullptr;
  backgroundElement_ = nullptr;
  built_ = 0;
  tutorialKeyHelp_ = 0;
  helpLineHeldVisible_ = 1;
  kxUiCmnBase::ReleaseAll();
}

void kxUiCmnMenu::RequestOpenClose(int32_t kind) {
  switch (kind) {
    case kRequestOpen: SetState(kCmnOpenStart); break;
    case kRequestClose:
      if (kxUiAnm* title = PartAnm(kTitleIn)) {
        title->SetVisible(1);
        title->SetSpeed(-1.0f);
        title->Play();
      }
      SetState(kCmnClosing);
      break;
    case kRequestShow: shown = 1; break;
    case kRequestHide: shown = 0; break;
    default: kxUiCmnBase::RequestOpenClose(kind); break;
  }
}

void kxUiCmnMenu::SetInputEnabled(int32_t on) {
  kxUiCmnBase::SetInputEnabled(on);
  if (keyHelp_ == nullptr) return;
  // Opening restarts from any phase.
  if (on != 0) {
    keyHelp_->Open();
  } else {
    keyHelp_->Close();
  }
}

kxUiTransition* kxUiCmnMenu::GetKeyHelpTransition() const { return keyHelp_; }

kxUiTransition* kxUiCmnMenu::GetWindowTransition() const {
  return helpLine_ != nullptr ? &helpLine_->transition : nullptr;
}

void kxUiCmnMenu::OnOpenStart() {
  kxUiAnm* loop = PartAnm(kFrameLoop);
  if (loop != nullptr && loop->IsFinished() != 0) {
    if (kxUiAnm* in = PartAnm(kFrameIn)) {
      in->SetVisible(1);
      in->SetTime(0);
      in->Play();
    }
  }
  if (kxUiAnm* title = PartAnm(kTitleIn)) {
    title->SetVisible(1);
    title->SetSpeed(1.0f);
    title->SetTime(0);
    title->Play();
  }
  SetState(kCmnOpening);
}

void kxUiCmnMenu::OnOpening() { SetState(kCmnOpen); }

void kxUiCmnMenu::OnOpen() {
  kxUiAnm* transition = PartAnm(kBgTransition);
  if (background_ != 0 && transition != nullptr && transition->IsFinished() != 0) {
    if (kxUiObject* bg = GetPart(kBgDefault)) bg->SetVisible(0);
  }
  kxUiAnm* in = PartAnm(kFrameIn);
  if (in != nullptr && in->IsAtEnd() != 0) {
    in->SetVisible(0);
    kxUiAnm* loop = PartAnm(kFrameLoop);
    if (loop != nullptr && loop->visible == 0) {
      loop->SetVisible(1);
      loop->SetTime(0);
      loop->SetLoop(1);
      loop->Play();
    }
  }
}

void kxUiCmnMenu::OnClosed() {
  kxUiAnm* title = PartAnm(kTitleIn);
  if (title == nullptr || title->IsFinished() != 0) SetState(kCmnClosed);
}

void kxUiCmnMenu::SetBackground(int32_t index) {
  if (index < 0 || index >= kBackgroundCount || index == background_) return;
  background_ = index;
  kxUiAnm* transition = PartAnm(kBgTransition);
  kxUiAnm* base = PartAnm(kBgDefault);
  if (index == 0) {
    int32_t time = 0;
    if (backgroundElement_ != nullptr) {
      backgroundElement_->CtrlIfActive();
      time = backgroundElement_->GetTime();
    }
    if (base != nullptr) {
      base->SetTime(std::min(time, base->GetEndTime()));
      base->SetVisible(1);
      base->Play();
    }
    if (transition != nullptr) {
      transition->SetVisible(1);
      transition->SetSpeed(-1.0f);
      transition->Play();
    }
    return;
  }
  const int32_t time = base != nullptr ? base->GetTime() : 0;
  if (backgroundElement_ != nullptr) {
    elements.Remove(backgroundElement_);
    backgroundElement_ = nullptr;
  }
  backgroundElement_ =
      elements.CreateAnmAttached(kFile, kCmnMenuColorNodes[index], kCmnMenuColorNode, transition, "matrix");
  if (backgroundElement_ != nullptr) {
    backgroundElement_->SetTime(std::min(time, backgroundElement_->GetEndTime()));
    backgroundElement_->SetVisible(1);
    backgroundElement_->SetLoop(1);
    backgroundElement_->Play();
  }
  if (transition != nullptr) transition->SetTime(0);
  if (kxUiAnm* effect = PartAnm(kBgEffect)) {
    if (transition != nullptr) effect->AttachTo(transition, kCmnMenuColorNode, "matrix", 0);
    effect->SetVisible(1);
    effect->SetLoop(1);
    effect->Play();
  }
  if (transition != nullptr) {
    transition->SetVisible(1);
    transition->SetSpeed(1.0f);
    transition->Play();
  }
}

void kxUiCmnMenu::ShowInfoBar() {
  if (infoBar_ != nullptr) infoBar_->ShowInfoBar();
}

void kxUiCmnMenu::HideInfoBar() {
  if (infoBar_ != nullptr) infoBar_->HideInfoBar();
}

// ---------------------------------------------------------------------------

kxCmnMenuManager::kxCmnMenuManager() {
  static constexpr int32_t kRows[][2] = {{49, kCreateMenu}, {89, kCreateMenu}, {10, kCreateMenu},
                                         {85, kCreateMenu}, {98, kCreateMenu}, {108, kCreateMenu},
                                         {87, kCreateMenu}, {20, kDeleteMenu}, {8, kDeleteMenu}};
  // A scene listed twice keeps its first action.
  for (const auto& row : kRows) actions_.emplace(row[0], row[1]);
  if (kxEventManager* events = kxFramework::Get().eventManager) events->AddListener(this, &kxCmnMenuManager::OnEvent);
}

kxCmnMenuManager::~kxCmnMenuManager() {
  if (kxEventManager* events = kxFramework::Get().eventManager) events->RemoveListener(this);
  DeleteMenu();
}

kxCmnMenuManager* kxCmnMenuManager::Get() { return kxGame::Get().owned.cmnMenuManager; }

void kxCmnMenuManager::OnEvent(void* listener, const kxEventRecord* record) {
  if (listener == nullptr || record == nullptr) return;
  static const uint32_t kSceneEvents[] = {kxEventNameHash("ScenePush"), kxEventNameHash("ScenePop"),
                                          kxEventNameHash("ScenePopTo"), kxEventNameHash("SceneChange")};
  if (std::find(std::begin(kSceneEvents), std::end(kSceneEvents), record->nameHash) == std::end(kSceneEvents)) return;
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr) return;
  static_cast<kxCmnMenuManager*>(listener)->ApplySceneAction(scenes->GetCurrentSceneId());
}

int32_t kxCmnMenuManager::GetSceneAction(int32_t sceneId) const {
  auto it = actions_.find(sceneId);
  return it != actions_.end() ? it->second : 0;
}

void kxCmnMenuManager::ApplySceneAction(int32_t sceneId) {
  switch (GetSceneAction(sceneId)) {
    case kCreateMenu:
      if (menu_ == nullptr) {
        menu_ = ZOKX_NEW kxUiCmnMenu();
        if (menu_ != nullptr) menu_->ResetState();
      }
      break;
    case kDeleteMenu: DeleteMenu(); break;
    default: break;
  }
}

void kxCmnMenuManager::DeleteMenu() {
  zokxDestroy(menu_);
  menu_ = nullptr;
}

bool kxCmnMenuManager::SaveBeforeModeSelect(int32_t& saving, int32_t nextScene) {
  if (saving == 0 && nextScene == 0 && IsSaveDataChanged()) {
    saving = 1;
    RequestAutoSave();
    return true;
  }
  saving = 0;
  return false;
}

void kxCmnMenuManager::GoToScene(int32_t sceneId) {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr) return;
  // The presses made while one menu scene gives way to another are the next one's.
  kxUiCmnBase::HoldMenuMoves();
  if (sceneId == 0) {
    scenes->ScenePop();
  } else if (scenes->FindSceneLevel(sceneId) == -1) {
    scenes->SceneChange(sceneId);
  } else {
    scenes->ScenePopTo(sceneId);
  }
}

void kxCmnMenuManager::SetKeyHelp(int32_t flags, int32_t clear) {
  if (menu_ == nullptr) return;
  kxUiKeyHelpApp* bar = menu_->GetKeyHelp();
  if (bar == nullptr) return;
  if (clear != 0) bar->Clear();
  if ((flags & kKeyConfirm) != 0) bar->AddPreset(0);
  if ((flags & kKeyCancel) != 0) bar->AddPreset(1);
  if ((flags & kKeyBack) != 0) bar->AddPreset(6);
  if ((flags & kKeyNext) != 0) bar->AddPreset(3);
  if ((flags & kKeySkip) != 0) bar->AddKey(18, kxGetText("cmn_skip"));
}

void kxCmnMenuManager::GuideTalk(uint32_t key) {
  if (menu_ == nullptr) return;
  kxUiGuide* guide = menu_->GetGuide();
  if (guide == nullptr) return;
  // A guide that is in (or coming in) with no leave asked for speaks at
  // once; otherwise the line waits for it to come in.
  const int32_t state = guide->GetState();
  if ((state == kxUiGuide::kAppear || state == kxUiGuide::kShown) && guide->GetRequestedState() != kxUiGuide::kLeave) {
    guide->Talk(key, 1, 0);
  } else if (guide->SetLine(key, 0)) {
    // Only a line that exists brings the guide in: without one it would
    // stand over the screen as an empty box.
    guide->Open();
  }
}

bool kxCmnMenuManager::IsGuideTalking(const kxUiGuide* guide) {
  return guide != nullptr && guide->GetVoicePhase() != kxUiGuide::kSilent;
}

void kxCmnMenuManager::SetMenuIdleTimeout(int32_t seconds) {
  g_cmnMenuIdleLimit = seconds;
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 60;
  g_cmnMenuIdleCounter = seconds < 0 ? -1 : seconds * rate;
}

bool kxCmnMenuManager::IsMenuIdleTimedOut() {
  if (g_cmnMenuIdleCounter > 0) --g_cmnMenuIdleCounter;
  return g_cmnMenuIdleCounter == 0;
}
