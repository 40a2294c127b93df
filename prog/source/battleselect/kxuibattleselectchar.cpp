// The character select screen's states, its sides' cursor moves and picks,
// and the commit of the picks into the duel setting.
#include "battleselect/kxuibattleselectchar.h"

#include <algorithm>
#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/kxplayercolourframe.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "battleselect/kxbattleselectexchange.h"
#include "battleselect/kxbattleselectrostergrid.h"
#include "battleselect/kxuibattleselectcharobject.h"
#include "battleselect/kxuichallengeinfowindow.h"
#include "battleselect/kxuicharapresetwindow.h"
#include "battleselect/kxuibattleselectcharshared.h"
#include "battleselect/kxuiplayersettingwindow.h"
#include "database/kxplayerparam.h"
#include "battleselect/kxscenebattleselect.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "kxpadinput.h"
#include "kxrandom.h"
#include "kxsharedobjectregistry.h"
#include "mode/kxcmnmenumanager.h"
#include "network/kxbuttonsetting.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetworkwrapper.h"
#include "renderbridge/zorx.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "mode/guide/kxuiguide.h"
#include "mode/support/kxsupportitem.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "mode/tutorial/kxuitutorial.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

kxBattleSelectPadMaker g_cselPadMaker = nullptr;
kxUiBattleSelectChar::CursorObserver g_cselCursorObserver = nullptr;

// A character's select call, the line "V_charasel_<code>_01" on the kit's
// voice player; an undo stops it.
void CselSelectVoice(int32_t chara) {
  kxSndSys* snd = kxSndSys::GetInstance();
  const char* code = chara > 0 ? GetCharaCode(chara) : nullptr;
  if (snd == nullptr || code == nullptr) return;
  char line[48];
  std::snprintf(line, sizeof line, "V_charasel_%s_01", code);
  snd->PlayCue(line, 0, -1);
}

kxPadInput* CselMakePad(int32_t side) {
  kxPadInput* pad = g_cselPadMaker != nullptr ? g_cselPadMaker(side) : nullptr;
  if (pad == nullptr) pad = ZOKX_NEW kxPadInput();
  return pad;
}

bool CselSideOneOnly(int32_t mode) { return mode == 2 || mode == 4 || mode == 5 || mode == 16; }

// The human players of the tournament (0 without one).
int32_t CselTournamentHumans() {
  const kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
  return versus != nullptr ? versus->GetTournament().humanCount : 0;
}

// Side 1 picks nothing: the single-side modes, and a tournament of one
// human player.
bool CselSideOneIdle(int32_t mode) { return CselSideOneOnly(mode) || (mode == 14 && CselTournamentHumans() < 2); }

int32_t CselFeaturesOf(int32_t mode) {
  switch (mode) {
    case 3:
    case 5:
    case 13:
    case 14: return 0x182;
    case 4: return 0x1C2;
    case 6:
    case 7: return 0x100;
    case 8: return 0x010;
    case 16: return 0x102;
    default: return 0x18E;
  }
}

// Direction codes 0-7 as column and row steps.
constexpr int32_t kCselDirX[8] = {-1, 1, 0, 0, -1, -1, 1, 1};
constexpr int32_t kCselDirY[8] = {0, 0, -1, 1, -1, 1, -1, 1};

int32_t CselDirectionOf(uint32_t repeat) {
  const bool up = (repeat & kxUiBattleSelectChar::kUp) != 0;
  const bool down = (repeat & kxUiBattleSelectChar::kDown) != 0;
  const bool left = (repeat & kxUiBattleSelectChar::kLeft) != 0;
  const bool right = (repeat & kxUiBattleSelectChar::kRight) != 0;
  if (up) return right ? 6 : (left ? 4 : 2);
  if (down) return right ? 7 : (left ? 5 : 3);
  if (left) return 0;
  if (right) return 1;
  return -1;
}

constexpr const char* kCselLayoutFile = "data/ui/btlsel/csel/csel.tgbin";
constexpr const char* kCselTextFile = "data/ui/btlsel/csel/LANG/csel_txt.tgbin";
// The cursors' depth: the shared cursor above the support cursor above the
// character cursor.
constexpr float kCselSharedDepth = -0.2f, kCselSupportDepth = -0.1f, kCselCharaDepth = 0.0f;

// A window stands at the x and y of a layout node and keeps its own depth:
// the node's depth is the layout's, and would put the window among the
// faces it opens over.
void CselPlaceWindow(kxUiWindowApp* window, kxUiObject* layout, const char* node) {
  if (window == nullptr || layout == nullptr) return;
  const float z = window->position.z;
  window->PlaceAtNode(layout, node);
  window->SetPosition(window->position.x, window->position.y, z);
}

void CselShow(kxUiAnm* anm, bool on) {
  if (anm == nullptr) return;
  if (on && anm->visible == 0) {
    anm->SetTime(0);
    anm->Play();
  }
  anm->SetVisible(on ? 1 : 0);
}

// A taunt or victory setting of the save data as the duel keeps it: the
// pose variant, the line and the lettering's sound effect packed in the
// value, the lettering's place and scale.
// The pairs that count as one character for the colour rule.
bool CselSameCharacterPair(int32_t a, int32_t b) {
  return (a == 43 && b == 82) || (a == 82 && b == 43) || (a == 88 && b == 102) || (a == 102 && b == 88);
}

}  // namespace

void kxBattleSelectSide::Reset() {
  cursor = 0;
  pickDecided = 0;
  randomChosen = 0;
  decisionShown = 0;
  done = 0;
  previewIndex = -1;
  fullRoster = 0;
  cursorShown = 1;
  step = 0;
  supportPhase = 0;
  member = 0;
  for (int32_t m = 0; m < kMembers; ++m) fighters[m] = supports[m] = kxBattleSelectMember{};
  charaCursor = supportCursor = kxBattleSelectCursor{};
  presetWindow = nullptr;
  presetStore = -1;
  presetShown = 0;
  deviceAssigned = 0;
  device = -1;
}

void kxUiBattleSelectChar::SetPadReaderMaker(kxBattleSelectPadMaker maker) { g_cselPadMaker = maker; }

void kxUiBattleSelectChar::SetCursorObserver(CursorObserver observer) { g_cselCursorObserver = observer; }

void kxUiBattleSelectChar::ReleaseAll() {
  if (tutorial_ != nullptr) zokxDestroy(tutorial_);
  tutorial_ = nullptr;
  PushHeap();
  available_.clear();
  grid_.clear();
  PopHeap();
  for (kxBattleSelectSide& s : sides_) {
    if (s.pad != nullptr) zokxDestroy(s.pad);
    s.pad = nullptr;
    s.Reset();
  }
  if (sharedPad_ != nullptr) zokxDestroy(sharedPad_);
  sharedPad_ = nullptr;
}

void kxUiBattleSelectChar::Reset() {
  kxUiCmnBase::ResetState();
  kxUiObjectBase::ReleaseAll();
  faceRoot_ = nullptr;
  for (auto& side : panels_)
    for (kxUiBattleSelectCharObject*& panel : side) panel = nullptr;
  teamAll_ = nullptr;
  sharedCursor_ = kxBattleSelectCursor{};
  for (int32_t k = 0; k < 2; ++k) {
    decisionMark_[k] = decisionPart_[k] = nullptr;
    decisionMarkFace_[k] = -1;
    pushStart_[k] = nullptr;
    messageLine_[k] = nullptr;
    messageTextId_[k] = nullptr;
  }
  deviceTimer_ = kxCountdownTimer{};
  closingFade_ = 1.0f;
  // The bars were children of the screen, deleted with them.
  keyHelp_ = nullptr;
  subWindow_ = nullptr;
  subWindowKind_ = kSubNone;
  subWindowState_ = 0;
  firstOpening_ = 0;
  recordView_ = nullptr;
  recordDialog_ = nullptr;
  challengeWindow_ = nullptr;
  rankFrame_ = rankText_ = dangerIcon_ = challengeIcon_ = nullptr;
  PushHeap();
  decorations_.clear();
  PopHeap();
  if (tutorial_ != nullptr) zokxDestroy(tutorial_);
  tutorial_ = nullptr;
  tutorialSide_ = -1;
  tutorialRequested_ = 0;
  guideText_ = nullptr;
  guideTextId_ = nullptr;
  keyHelpClicks_ = 0;
  keyHelpShown_ = 0xFFFFFFFFu;
  active_ = 0;
  for (auto& side : shownChara_)
    for (auto& shown : side) shown[0] = shown[1] = -2;
  kxDuelParam* param = CselDuelParam();
  // A story battle's support items are chosen afresh each time.
  if (param != nullptr && param->IsMode2()) ClearSupportItems();
  const int32_t mode = CselMode();
  if ((features_ & 0x080) != 0 && param != nullptr && param->GetPlayerParam(0) != nullptr &&
      !param->GetPlayerParam(0)->IsSupportAllowed())
    supportOn_ = 0;
  features_ = CselFeaturesOf(mode);
  localSide_ = -1;
  if (kxNetworkWrapper::IsOnlineDuel()) {
    const kxNetManager* net = kxNetManager::GetInstance();
    localSide_ = net != nullptr && net->session != nullptr && !net->session->IsHost() ? 1 : 0;
  }
  ReleaseAll();
  BuildAvailableSet();
  BuildGrid();
  finished_ = committed_ = 0;
  openingStep_ = closingStep_ = closingFrames_ = 0;
  activeSide_ = 0;
  teamSide_ = 0;
  awaitingSecond_ = 0;
  for (int32_t s = 0; s < 2; ++s) {
    kxBattleSelectSide& side = sides_[s];
    side.Reset();
    side.gridSize = static_cast<int32_t>(grid_.size());
    const kxDuelInput* input = param != nullptr ? param->GetPlayerParam(s) : nullptr;
    side.computer = input != nullptr && input->IsCpu() ? 1 : 0;
    for (int32_t m = 0; m < kxBattleSelectSide::kMembers; ++m) {
      const kxDuelInput* memberInput = param != nullptr ? param->GetMemberParam(s, m) : nullptr;
      int32_t id = memberInput != nullptr ? memberInput->GetCharaId() : 0;
      if (id == -1 || id == 0 || (param != nullptr && param->IsMode6or7())) id = kDefaultChara[s];
      if (!(s == 1 && CselSideOneOnly(mode))) side.fighters[m].charaId = id;
    }
    side.cursor = FindGridIndex(side.fighters[0].charaId, 0);
    side.charaCursor.side = side.supportCursor.side = s;
    side.charaCursor.playerNumber = side.supportCursor.playerNumber = s + 1;
    side.pad = CselMakePad(s);
    side.pad->Setup(s);
    side.pad->UseOnlySlot(s);
  }
  if (sides_[1].computer != 0) sides_[1].pad->UseOnlySlot(0);
  sharedPad_ = CselMakePad(2);
  sharedPad_->Setup(0);
  sharedPad_->ResetSlots();
  if ((features_ & 0x008) != 0) awaitingSecond_ = 1;
  if (localSide_ >= 0) {
    // Online the other machine picks for the remote side: its cursor
    // stays hidden on the random slot, and this machine's first pad plays
    // the local side.
    const int32_t remote = 1 - localSide_;
    sides_[remote].fullRoster = 1;
    sides_[remote].cursorShown = 0;
    sides_[remote].cursor = FindGridIndex(kRandomChara, 1);
    sides_[remote].pad->DisableAllSlots();
    sides_[localSide_].pad->UseOnlySlot(0);
    awaitingSecond_ = 0;
  } else if (CselSideOneOnly(mode)) {
    sides_[1].fullRoster = 1;
    sides_[1].cursorShown = 0;
    sides_[1].pad->DisableAllSlots();
  } else if (mode == 8) {
    sides_[1].fullRoster = 1;
    sides_[1].cursorShown = 0;
  } else {
    const bool human0 = sides_[0].computer == 0, human1 = sides_[1].computer == 0;
    sides_[1].cursorShown = human1 ? 1 : 0;
    if ((features_ & 0x008) != 0)
      awaitingSecond_ = human0 && human1 ? 1 : 0;
    else
      awaitingSecond_ |= human0 && human1 ? 1 : 0;
    const kxDuelInput* second = param != nullptr ? param->GetPlayerParam(1) : nullptr;
    if (human0 && human1 && second != nullptr && second->GetCharaId() > 0 && awaitingSecond_ != 0 &&
        param->GetPlayerParam(0)->GetCharaId() > 0)
      awaitingSecond_ = 0;
  }
  if (awaitingSecond_ != 0) {
    sides_[1].pad->DisableAllSlots();
    sharedPad_->DisableSlot(0);
  }
  if (sides_[1].computer != 0 && sides_[0].done == 0) sides_[1].cursorShown = 0;
  const bool cpu0 = sides_[0].computer != 0, cpu1 = sides_[1].computer != 0;
  battleStyle_ = cpu0 && cpu1 ? 2 : (!cpu0 && !cpu1 ? 1 : 0);
}

void kxUiBattleSelectChar::UpdateState() {
  // Until the screen takes input the menus' reader keeps the moves for its
  // cursors; not while the arcade's settings window or a tutorial page of
  // the opening takes them itself.
  if (state >= kCmnIdle && state < kCmnOpen && openingStep_ != 2 && tutorial_ == nullptr) HoldMenuMoves();
  kxUiCmnBase::UpdateState();
  if (state == 5 && GetResult() != 0) CommitSelection();
  if (state == 6) {
    for (int32_t s = 0; s < 2; ++s) RequestCharaFiles(sides_[s].fighters[sides_[s].member].charaId);
    SetState(kCmnClosing);
  }
  if (state == kStateNextPair) NextPairStep();
}

bool kxUiBattleSelectChar::HasNextPair() const {
  return CselMode() == 14 && GetResult() == kDecidedResult && sides_[0].member + 1 < kxBattleSelectSide::kMembers &&
         sides_[0].member * 2 + 2 < CselTournamentHumans();
}

void kxUiBattleSelectChar::NextPairStep() {
  const int32_t pair = sides_[0].member;
  const bool computer = CselTournamentHumans() < pair * 2 + 2;
  sides_[1].computer = computer ? 1 : 0;
  sides_[1].done = computer ? 1 : 0;
  kxDuelParam* param = CselDuelParam();
  for (int32_t k = 0; k < 2; ++k) {
    kxBattleSelectSide& s = sides_[k];
    if (s.supportPhase != 0) {
      EnterSupportPhase(k);
    } else {
      int32_t id = s.fighters[s.member].charaId;
      const kxDuelInput* input = param != nullptr ? param->GetMemberParam(k, s.member) : nullptr;
      if (id <= 0 && input != nullptr) id = input->GetCharaId();
      if (id <= 0) id = kDefaultChara[k];
      if (s.computer != 0) id = 0;
      s.fighters[s.member].charaId = id;
      s.cursor = FindGridIndex(id, s.fullRoster);
    }
    // The pair's players are numbered on: 3p and 4p for the second pair.
    const int32_t number = pair * 2 + k + 1;
    if (s.charaCursor.playerNumber != number) {
      auto remove = [this](kxUiAnm*& anm) {
        if (anm == nullptr) return;
        PushHeap();
        elements.Remove(anm);
        PopHeap();
        anm = nullptr;
      };
      for (kxBattleSelectCursor* cursor : {&s.charaCursor, &s.supportCursor}) {
        remove(cursor->text);
        remove(cursor->randomAnm);
        remove(cursor->anm);
        cursor->playerNumber = number;
        if (faceRoot_ == nullptr) continue;
        char look[40];
        std::snprintf(look, sizeof look, "csel_face_csr_%dp", number);
        CreateCursor(*cursor, look, true,
                     (cursor == &s.charaCursor ? kCselCharaDepth : kCselSupportDepth) + (k == 1 ? -0.5f : -0.05f));
      }
    }
    s.cursorShown = k == 0 || !computer ? 1 : 0;
  }
  RefreshCursors();
  SetState(kCmnOpenStart);
}

void kxUiBattleSelectChar::OnOpenStart() {
  closingStep_ = closingFrames_ = 0;
  closingFade_ = 1.0f;
  for (kxUiScrollFontApp* line : messageLine_)
    if (line != nullptr && line->GetText() != nullptr) line->GetText()->SetAlpha(1.0f);
  openingStep_ = 0;
  SetState(kCmnOpening);
}

void kxUiBattleSelectChar::OnOpening() {
  switch (openingStep_) {
    case 0: {
      // The arcade's first visit asks for the difficulty and the stage
      // gimmicks before the faces show.
      const kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
      const kxGameProperty* visit = shared != nullptr ? shared->Find("btlselVisit") : nullptr;
      const int32_t* value = visit != nullptr ? visit->Get<int32_t>() : nullptr;
      if (CselMode() == 4 && value != nullptr && *value == 0) {
        firstOpening_ = 1;
        CreateBars();
        OpenArcadeSettingsWindow(0);
        openingStep_ = 2;
        RebuildKeyHelp();
      } else {
        openingStep_ = 3;
      }
      break;
    }
    case 2:
      for (kxBattleSelectSide& s : sides_)
        if (s.pad != nullptr) s.pad->Update();
      ArcadeSettingsStep();
      if (finished_ != 0) return;
      if (subWindowState_ == 0) openingStep_ = 3;
      break;
    case 3:
      CreateGridElements();
      BuildFaceDecorations();
      if (CselMode() == 4) UpdateDangerIcon();
      if (challengeWindow_ != nullptr) challengeWindow_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
      for (int32_t s = 0; s < 2; ++s) {
        RequestCharaFiles(GetSideChara(s, sides_[s].fullRoster));
        if (supportOn_ == 0) sides_[s].supports[sides_[s].member].charaId = 0;
      }
      RefreshCursors();
      CselPlay(29);
      // The first entry into the selection: the pad that works the menus
      // plays side 0.
      if (kxDuelParam* param = CselDuelParam(); param != nullptr && param->GetMemberParam(0, 0) != nullptr &&
                                                param->GetMemberParam(0, 0)->GetCharaId() <= 0) {
        zokxSystem* system = zokxSystem::Get();
        kxPadInput* menuPad =
            kxFramework::Get().uiManager != nullptr ? kxFramework::Get().uiManager->padInput : nullptr;
        if (system != nullptr && !system->IsKeyboardLastUsed() && menuPad != nullptr) {
          system->SwapPlayerDevices(0, menuPad->lastPad);
          menuPad->lastPad = 0;
        }
      }
      openingStep_ = 4;
      break;
    case 4:
      // Online the exchange moves on once both machines are here (without
      // an exchange the selection runs as offline).
      if (kxNetworkWrapper::IsOnlineDuel() && kxGetCharExchangeMaker() != nullptr) return;
      tutorialRequested_ = 0;
      openingStep_ = 5;
      break;
    case 5:
      PracticeTutorialStep();
      openingStep_ = 6;
      break;
    case 6:
      if (tutorial_ != nullptr) {
        tutorial_->Ctrl();
        if (!tutorial_->IsClosed()) return;
        zokxDestroy(tutorial_);
        tutorial_ = nullptr;
        tutorialSide_ = -1;
      }
      openingStep_ = 8;
      break;
    default: {
      // Each shown cursor rests on its face as the screen opens (back from
      // a battle, on the fighter picked before, whichever face the side's
      // support cursor came to last).
      for (int32_t k = 0; k < 2 && g_cselCursorObserver != nullptr; ++k) {
        const int32_t chara = GetGridChara(sides_[k].cursor, sides_[k].fullRoster);
        if (sides_[k].cursorShown != 0 && chara > 0) g_cselCursorObserver(k, chara);
      }
      SetInputEnabled(1);
      AssignDevices(1);
      RebuildKeyHelp();
      SetActive(1);
      SetState(kCmnOpen);
      // The screen opened again for a requested tutorial says nothing new.
      const bool requested = tutorialRequested_ != 0;
      tutorialRequested_ = 0;
      if (!requested) SayGuideLine(0);
      break;
    }
  }
}

void kxUiBattleSelectChar::StartOnlineOpening() {
  if (openingStep_ == 4) openingStep_ = 8;
}

void kxUiBattleSelectChar::FreezeForOnline() {
  for (kxBattleSelectSide& s : sides_)
    if (s.pad != nullptr) s.pad->DisableAllSlots();
  if (guideText_ != nullptr) guideText_->transition.Close();
  if (keyHelp_ != nullptr) keyHelp_->SetEnable(0);
}

int32_t kxUiBattleSelectChar::BuildLocalSelection(int32_t side, kxNetSelectCharaRecord* record) {
  if (record == nullptr) return 0;
  *record = kxNetSelectCharaRecord::Zero(0);
  if (side < 0 || side > 1) return 0;
  kxBattleSelectSide& s = sides_[side];
  kxBattleSelectMember& f = s.fighters[0];
  const kxBattleSelectMember& sup = s.supports[0];
  if (f.window == nullptr || (supportOn_ != 0 && sup.charaId > 0 && sup.window == nullptr)) return 0;
  // The colour is a slot 0-3 as the side's own commit uses it; a window
  // without a value sends 0.
  const auto colourSlot = [](int32_t colour) { return static_cast<uint8_t>(colour >= 0 && colour <= 3 ? colour : 0); };
  const auto byteValue = [](int32_t value) { return static_cast<uint8_t>(value >= 0 && value <= 255 ? value : 0); };
  record->charaId = byteValue(f.charaId);
  record->appearanceB = colourSlot(f.window->GetColour());
  record->appearanceA = byteValue(f.window->GetCostume());
  record->rateIndex = static_cast<uint8_t>(f.window->GetHandicap());
  record->flag = f.window->GetEasyBeat() != 0 ? 1 : 0;
  if (s.computer != 0) record->cpuSetting = static_cast<uint8_t>(f.window->GetComputerSetting());
  const kxSaveData* save = GetSaveData();
  if (const kxSaveCharaRecord* chara = save != nullptr ? save->GetCharacterRecord(f.charaId) : nullptr) {
    const int32_t presets[3] = {f.window->GetProvokePreset1(), f.window->GetProvokePreset2(), f.window->GetWinPreset()};
    for (int32_t k = 0; k < 3; ++k)
      if (presets[k] >= 0 && presets[k] < 4)
        record->entries[k] = kxNetCustomEntryOf(k < 2 ? chara->effects[presets[k]] : chara->effects2[presets[k]]);
  }
  if (supportOn_ != 0 && sup.charaId > 0 && sup.window != nullptr) {
    record->supportId = byteValue(sup.charaId);
    record->supportB = colourSlot(sup.window->GetColour());
    record->supportA = byteValue(sup.window->GetCostume());
  }
  if (side == 0) s.fighters[s.member].colour = record->appearanceB;
  return 1;
}

void kxUiBattleSelectChar::ApplyRemoteSelection(int32_t side, const kxNetSelectCharaRecord& record) {
  if (side < 0 || side > 1) return;
  kxBattleSelectSide& s = sides_[side];
  kxBattleSelectMember& f = s.fighters[s.member];
  kxBattleSelectMember& sup = s.supports[s.member];
  f.charaId = record.charaId;
  f.costume = record.appearanceA;
  f.colour = record.appearanceB;
  sup.charaId = record.supportId;
  sup.costume = record.supportA;
  sup.colour = record.supportB;
  PutCursorOn(side, f.charaId);
  s.supportCursor.faceIndex = FindGridIndex(sup.charaId, s.fullRoster);
  RefreshMember(side);
  s.done = 1;
  remoteSelection_ = record;
}

void kxUiBattleSelectChar::PracticeTutorialStep() {
  if (CselMode() != 3) return;
  const kxSaveData* save = GetSaveData();
  const bool due = helpSwitch_ && save != nullptr && !IsTutorialShown(save->tutorial.shown, 12);
  if (!due && tutorialRequested_ == 0) return;
  if (!HasTutorialBits() || (ReadTutorialBits() & 4) != 0) return;
  WriteTutorialBits(ReadTutorialBits() | 4);
  OpenTutorial(0, "PRACTICE");
  if (kxSaveData* record = GetSaveData()) SetTutorialShown(record->tutorial.shown, 12, 1);
}

bool kxUiBattleSelectChar::RequestTutorialStep() {
  if ((features_ & 0x100) == 0) return false;
  bool inProgress = false;
  for (const kxBattleSelectSide& s : sides_)
    if (s.done == 0 && (s.pickDecided != 0 || s.supportPhase != 0)) inProgress = true;
  const int32_t mode = CselMode();
  if (!inProgress && mode != 3) return false;
  if (!ArePresetWindowsClosed()) return false;
  int32_t side = -1;
  for (int32_t k = 0; k < 2 && side < 0; ++k)
    if ((Pressed(k) & kButtonTutorial) != 0) side = k;
  if (side < 0) return false;
  if (sides_[0].done != 0 && sides_[1].computer != 0) side = 1;
  const kxBattleSelectSide& s = sides_[side];
  const kxUiPlayerSettingWindowWithCustomizeWindow* window = CurrentWindow(side);
  const bool windowShown = window != nullptr && (window->kxUiTransition::GetPhase() == kxUiTransition::kOpening ||
                                                 window->kxUiTransition::GetPhase() == kxUiTransition::kOpened);
  if (s.done == 0 && s.pickDecided != 0 && !windowShown) return false;
  if (mode == 3 && !inProgress) {
    // Practice shows its own tutorial again: the opening runs from it.
    tutorialRequested_ = 1;
    if ((ReadTutorialBits() & 4) != 0) WriteTutorialBits(0);
    openingStep_ = 5;
    SetState(kCmnOpening);
    return true;
  }
  for (int32_t k = 0; k < 2; ++k)
    if (kxUiPlayerSettingWindowWithCustomizeWindow* current = CurrentWindow(k)) current->SetInputEnabled(0);
  if (tutorial_ == nullptr) {
    const bool support = s.supportPhase != 0;
    OpenTutorial(side, support ? "CSEL_SUPPORT" : "CSEL_PLAYER_SETTING");
    if (kxSaveData* record = GetSaveData()) SetTutorialShown(record->tutorial.shown, support ? 13 : 0, 1);
  }
  return true;
}

int32_t kxUiBattleSelectChar::RequiredSides() const { return CselSideOneIdle(CselMode()) ? 1 : 2; }

void kxUiBattleSelectChar::TakeKeptMoves() {
  kxUiManager* ui = kxUiManager::Get();
  if (ui == nullptr || ui->padInput == nullptr) return;
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t moves = system != nullptr ? ~(system->confirmMask | system->cancelMask) : ~0u;
  // Side 0 first: the computer's side reads the first player's pad too.
  for (kxBattleSelectSide& s : sides_)
    for (int32_t slot = 0; s.pad != nullptr && slot < kxPadInput::kSlots; ++slot)
      if (s.pad->IsSlotEnabled(slot) != 0) s.pad->TakeKeptPresses(*ui->padInput, slot, moves);
}

void kxUiBattleSelectChar::OnOpen() {
  if (!IsInputEnabled()) return;
  // The moves the menus' reader kept while the screens changed and this
  // one loaded and opened are each side's own, for its cursor.
  TakeKeptMoves();
  AssignDevices(0);
  for (int32_t s = 0; s < 2; ++s) RefreshMember(s);
  // The key help takes clicks except while the second player is awaited
  // on side 1's turn.
  keyHelpClicks_ = 0;
  if (keyHelp_ != nullptr && !(activeSide_ == 1 && awaitingSecond_ != 0 && sides_[1].computer == 0))
    keyHelpClicks_ = keyHelp_->HitTest();
  for (int32_t k = 0; k < 2; ++k) {
    kxBattleSelectSide& s = sides_[k];
    if (s.pad == nullptr) continue;
    // From a pick until its player setting window has opened (its files
    // asked for, its opening played) the side's presses wait for that
    // window, which takes them once it is open.
    const kxUiPlayerSettingWindowWithCustomizeWindow* window = CurrentWindow(k);
    const bool opening =
        s.step == 4 && window != nullptr && window->kxUiTransition::GetPhase() == kxUiTransition::kOpening;
    if (s.pickDecided != 0 && s.done == 0 && (s.step == 0 || s.step == 3 || opening)) s.pad->HoldPresses();
    s.pad->Update();
  }
  if (TutorialStep()) return;
  if ((features_ & 0x004) != 0 && BattleStyleStep()) return;
  if (ArcadeSettingsStep()) return;
  if ((features_ & 0x040) != 0 && ArcadeRecordStep()) return;
  if (subWindow_ == nullptr && RequestTutorialStep()) return;
  if (sides_[1].computer != 0) {
    const int32_t a = activeSide_;
    kxBattleSelectSide& one = sides_[1];
    if (a == 1 && (Pressed(1) & kxGetCancelButton()) != 0 && one.done == 0) {
      if (one.supportPhase != 0) {
        if (one.pickDecided != 0)
          Undo(1, 1);
        else {
          BackToCharaPhase(1);
          CselPlay(2);
        }
      } else if (one.pickDecided != 0) {
        Undo(1, 1);
      } else if (one.member > 0) {
        LeaveMember(1);
        if (supportOn_ != 0)
          EnterSupportPhase(1);
        else
          BackToCharaPhase(1);
      } else {
        Undo(1, 1);
        Undo(0, 1);
        one.cursorShown = 0;
        one.pad->DisableAllSlots();
        activeSide_ = 0;
        if (supportOn_ == 0) BackToCharaPhase(0);
      }
    } else {
      StepSide(a);
    }
  } else if (localSide_ >= 0) {
    StepSide(localSide_);
  } else {
    StepSide(1);
    StepSide(0);
  }
  if (finished_ != 0) return;
  if (awaitingSecond_ != 0 && sharedPad_ != nullptr) {
    sharedPad_->Update();
    if ((sharedPad_->GetTriggered() & kButtonJoin) != 0) {
      kxBattleSelectSide& one = sides_[1];
      one.cursorShown = 1;
      // The pad that joined becomes the second player's.
      zokxSystem* system = zokxSystem::Get();
      if (system != nullptr && sharedPad_->lastPad > 1) system->SwapPlayerDevices(1, sharedPad_->lastPad);
      one.pad->UseOnlySlot(1);
      awaitingSecond_ = 0;
      if (one.computer != 0) {
        one.computer = 0;
        battleStyle_ = 1;
      }
    }
  }
  if ((features_ & 0x080) != 0) SupportSwitch();
  for (kxBattleSelectSide& s : sides_)
    if (s.pickDecided != 0) s.decisionShown = 1;
  int32_t doneCount = 0;
  for (int32_t s = 0; s < 2 && sides_[s].done != 0; ++s) ++doneCount;
  const bool all = doneCount >= RequiredSides();
  if (all) {
    SetResult(kDecidedResult);
    CselPlay(1);
  } else {
    UpdateKeyHelp();
  }
  activeSide_ = sides_[0].done != 0 ? 1 : 0;
  RefreshCursors();
  if (all) {
    if (CselMode() != 14) SetActive(0);
    finished_ = 1;
    SetState(6);
  }
}

void kxUiBattleSelectChar::LeaveScreen() {
  finished_ = 1;
  SetResult(0);
  for (kxBattleSelectSide& s : sides_) s.charaCursor.shown = s.supportCursor.shown = 0;
  RefreshCursors();
  SetActive(0);
  SayGuideLine(1);
  SetState(kCmnClosing);
}

void kxUiBattleSelectChar::OnClosed() {
  switch (closingStep_) {
    case 0: {
      const int32_t rate = zorxGetFrameRate() > 0.0f ? static_cast<int32_t>(zorxGetFrameRate()) : 60;
      if (++closingFrames_ < rate) return;
      // A tournament with another pair of players to pick opens again for
      // them.
      if (HasNextPair()) {
        for (int32_t k = 0; k < 2; ++k) {
          kxBattleSelectSide& s = sides_[k];
          s.pickDecided = s.randomChosen = s.decisionShown = 0;
          s.supportPhase = 0;
          s.step = 0;
          s.cursor = FindGridIndex(s.fighters[s.member].charaId, s.fullRoster);
          s.charaCursor.suppressed = 0;
          s.supportCursor.suppressed = 1;
          ++s.member;
          s.cursorShown = 0;
          Undo(k, 0);
        }
        finished_ = 0;
        closingFrames_ = 0;
        SetResult(0);
        SetState(kStateNextPair);
        return;
      }
      if (challengeWindow_ != nullptr) challengeWindow_->RequestOpenClose(kxUiObjectBase::kRequestClose);
      closingStep_ = 1;
      break;
    }
    case 1:
      FadeMessageLines();
      if (!kxSceneBattleSelect::IsTitleAnimDone()) return;
      closingStep_ = 2;
      break;
    default:
      FadeMessageLines();
      SetState(kCmnClosed);
      break;
  }
}

void kxUiBattleSelectChar::FadeMessageLines() {
  closingFade_ = std::max(0.0f, closingFade_ - 0.1f);
  for (kxUiScrollFontApp* line : messageLine_)
    if (line != nullptr && line->GetText() != nullptr) line->GetText()->SetAlpha(closingFade_);
}

void kxUiBattleSelectChar::CreateGridElements() {
  if (faceRoot_ != nullptr) return;
  kxUiObject* root = nullptr;
  faceRoot_ = CreateAnmPart(&root, &elements, "data/ui/btlsel/csel/csel.tgbin", "dmy_csel_face_icon", nullptr, nullptr,
                            nullptr);
  if (faceRoot_ == nullptr) return;
  char dummy[40];
  char node[64];
  for (int32_t i = 0; i < static_cast<int32_t>(grid_.size()); ++i) {
    const int32_t e = grid_[static_cast<size_t>(i)];
    if (e == -1) continue;
    const char* code = e == kRandomChara ? "99ran01" : (e <= 0 ? "99blk00" : GetCharaCode(e));
    if (code == nullptr) continue;
    std::snprintf(dummy, sizeof dummy, "dmy_csel_face_icon%02d", GridIndexToFaceDummy(i));
    std::snprintf(node, sizeof node, "csel_face_%s", code);
    kxUiObject* face = nullptr;
    CreateAnmPart(&face, &elements, "data/ui/btlsel/char/csel_face.tgbin", node, dummy, faceRoot_, "matrix");
  }
  const int32_t mode = CselMode();
  for (int32_t s = 0; s < 2; ++s) {
    kxBattleSelectSide& side = sides_[s];
    char look[40];
    std::snprintf(look, sizeof look, "csel_face_csr_%dp", side.charaCursor.playerNumber);
    CreateCursor(side.charaCursor, look, true, kCselCharaDepth + (s == 1 ? -0.5f : -0.05f));
    std::snprintf(look, sizeof look, "csel_face_csr_%dp", side.supportCursor.playerNumber);
    CreateCursor(side.supportCursor, look, true, kCselSupportDepth + (s == 1 ? -0.5f : -0.05f));
    if (mode == 16 && side.charaCursor.text != nullptr)
      side.charaCursor.text->ReplaceFile(kCselTextFile, "csel_txt_face_csr_main");
  }
  CreateCursor(sharedCursor_, "csel_face_csr_1p2p", false, kCselSharedDepth - 0.05f);
  // Each side's "push start" plate and its message line, hidden until a
  // text is written.
  for (int32_t s = 0; s < 2; ++s) {
    char node[40];
    kxUiObject* out = nullptr;
    std::snprintf(node, sizeof node, "dmy_push_start_%dp", s + 1);
    pushStart_[s] = CreateAnmPart(&out, &elements, kCselLayoutFile, "csel_push_start", node, faceRoot_, "matrix");
    if (pushStart_[s] == nullptr) continue;
    pushStart_[s]->Stop();
    pushStart_[s]->SetVisible(0);
    PushHeap();
    kxUiScrollFontApp* line = kxNew<kxUiScrollFontApp>();
    PopHeap();
    if (line == nullptr) continue;
    line->Create(2, 1, 5);
    if (kxUiFontApp* text = line->GetText()) {
      text->SetColorBytes(0xFFFFFFFFu, 1);
      kxUiFontAppParam& param = text->GetParam();
      param.flags =
          (param.flags | kxUiFontAppParam::kOutline) & ~(kxUiFontAppParam::kRubySpace | kxUiFontAppParam::kShadow);
    }
    line->Setup(pushStart_[s], "dmy_txt_l", "dmy_txt_l", "dmy_txt_r", 1, 0);
    line->shown = 0;
    AddChild(line);
    messageLine_[s] = line;
  }
  for (int32_t s = 0; s < 2; ++s) {
    char node[40];
    kxUiObject* out = nullptr;
    std::snprintf(node, sizeof node, "csel_face_icon_decision_%dp", s + 1);
    decisionMark_[s] = CreateAnmPart(&out, &elements, kCselLayoutFile, node, nullptr, nullptr, nullptr);
    std::snprintf(node, sizeof node, "dmy_decision_%dp", s + 1);
    decisionPart_[s] =
        CreateAnmPart(&out, &elements, kCselLayoutFile, "csel_char_decision00", node, faceRoot_, "matrix");
    for (kxUiAnm* anm : {decisionMark_[s], decisionPart_[s]})
      if (anm != nullptr) anm->SetVisible(0);
  }
  // Team battle shows each member of a side on its own places of the team
  // layout; the other modes show the side's one pick on the screen's
  // layout.
  if (mode == 13) {
    kxUiObject* out = nullptr;
    teamAll_ = CreateClumpPart(&out, &elements, kCselLayoutFile, "csel_team_all", nullptr, nullptr, nullptr);
  }
  kxUiObject* panelParent = mode == 13 ? static_cast<kxUiObject*>(teamAll_) : faceRoot_;
  const int32_t displays = mode == 13 ? 3 : 1;
  for (int32_t s = 0; s < 2 && panelParent != nullptr; ++s)
    for (int32_t m = 0; m < displays; ++m) {
      PushHeap();
      kxUiBattleSelectCharObject* panel = ZOKX_NEW kxUiBattleSelectCharObject();
      PopHeap();
      if (panel == nullptr) continue;
      panel->SetLoadList(&files_);
      panel->SetSlot(s, sides_[s].computer, m);
      panel->Setup(panelParent);
      AddChild(panel);
      panels_[s][m] = panel;
    }
  // Each member's two player setting windows: the fighter's and the
  // support character's (a tournament's pairs are its members).
  const int32_t members = mode == 13 ? 3 : (mode == 14 ? kxBattleSelectSide::kMembers : 1);
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t m = 0; m < members; ++m)
      for (int32_t kind = 0; kind < 2; ++kind) {
        PushHeap();
        auto* window = kxNew<kxUiPlayerSettingWindowWithCustomizeWindow>();
        PopHeap();
        if (window == nullptr) continue;
        window->Open(kind);
        window->SetSide(s);
        AddChild(window);
        (kind == 0 ? sides_[s].fighters : sides_[s].supports)[m].window = window;
      }
  // Each side's preset window, at its place of the layout.
  for (int32_t s = 0; s < 2; ++s) {
    PushHeap();
    auto* preset = kxNew<kxUiCharaPresetWindow>();
    PopHeap();
    if (preset == nullptr) continue;
    preset->Setup(s, this);
    preset->SetInput(sides_[s].pad);
    char node[32];
    std::snprintf(node, sizeof node, "dmy_preset_window_%dp", s + 1);
    CselPlaceWindow(preset, faceRoot_, node);
    AddChild(preset);
    sides_[s].presetWindow = preset;
  }
  CreateBars();
  // The challenge window of the modes that fight a series of computer
  // opponents.
  if (mode == 2 || mode == 4 || mode == 5) {
    PushHeap();
    challengeWindow_ = kxNew<kxUiChallengeInfoWindow>();
    PopHeap();
    if (challengeWindow_ != nullptr) {
      AddChild(challengeWindow_);
      challengeWindow_->Setup();
    }
  }
}

// The key help and the guide text, 20 below their usual place, closed until
// the screen takes input: made with the faces, or before them for the
// arcade's first settings window, whose keys stand on the bar.
void kxUiBattleSelectChar::CreateBars() {
  if (keyHelp_ != nullptr || guideText_ != nullptr) return;
  PushHeap();
  keyHelp_ = kxNew<kxUiKeyHelpApp>();
  guideText_ = kxNew<kxUiScrollFontApp>();
  PopHeap();
  if (keyHelp_ != nullptr) {
    AddChild(keyHelp_);
    keyHelp_->Setup();
    keyHelp_->SetPosition(keyHelp_->position.x, keyHelp_->position.y + 20.0f);
    keyHelp_->RequestPhase(kxUiTransition::kClosed);
    keyHelp_->screenInput = kxFramework::Get().screenInput;
  }
  if (guideText_ != nullptr) {
    guideText_->CreateDefault(0, 5);
    AddChild(guideText_);
    guideText_->SetPosition(guideText_->position.x, guideText_->position.y + 20.0f, guideText_->position.z);
    guideText_->transition.RequestPhase(kxUiTransition::kClosed);
  }
}

void kxUiBattleSelectChar::CreateCursor(kxBattleSelectCursor& cursor, const char* look, bool withText, float depth) {
  char name[48];
  kxUiObject* out = nullptr;
  cursor.anm = CreateAnmPart(&out, &elements, kCselLayoutFile, look, nullptr, nullptr, nullptr);
  std::snprintf(name, sizeof name, "%s_ran", look);
  cursor.randomAnm = CreateAnmPart(&out, &elements, kCselLayoutFile, name, nullptr, nullptr, nullptr);
  const zokxVector3 offset(0.0f, 0.0f, depth);
  for (kxUiAnm* anm : {cursor.anm, cursor.randomAnm}) {
    if (anm == nullptr) continue;
    anm->SetOffset(&offset);
    anm->SetVisible(0);
  }
  cursor.faceIndex = cursor.textOnRandom = -1;
  cursor.drawn = 0;
  if (!withText || cursor.anm == nullptr) return;
  std::snprintf(name, sizeof name, "csel_txt_face_csr_%dp", cursor.playerNumber);
  cursor.text = CreateAnmPart(&out, &elements, kCselTextFile, name, nullptr, nullptr, nullptr);
  if (cursor.text != nullptr) cursor.text->SetVisible(0);
}

void kxUiBattleSelectChar::PlaceCursor(kxBattleSelectCursor& cursor, int32_t gridIndex, bool drawn, bool random,
                                       int32_t textFrame) {
  if (faceRoot_ == nullptr) return;
  if (drawn && gridIndex != cursor.faceIndex) {
    const int32_t number = GridIndexToFaceDummy(gridIndex);
    if (number > 0) {
      char dummy[40];
      std::snprintf(dummy, sizeof dummy, "dmy_csel_face_icon%02d", number);
      for (kxUiAnm* anm : {cursor.anm, cursor.randomAnm})
        if (anm != nullptr) anm->AttachTo(faceRoot_, dummy, "matrix", 0);
      cursor.faceIndex = gridIndex;
    }
  }
  drawn = drawn && cursor.faceIndex >= 0;
  cursor.random = random ? 1 : 0;
  CselShow(cursor.anm, drawn && !random);
  CselShow(cursor.randomAnm, drawn && random);
  cursor.drawn = drawn && (random ? cursor.randomAnm : cursor.anm) != nullptr ? 1 : 0;
  if (cursor.text == nullptr) return;
  kxUiAnm* look = random ? cursor.randomAnm : cursor.anm;
  if (cursor.drawn != 0 && cursor.textOnRandom != cursor.random && look != nullptr) {
    char node[24];
    std::snprintf(node, sizeof node, "dmy_%dp%s", cursor.playerNumber, random ? "_ran" : "");
    cursor.text->AttachTo(look, node, "matrix", 0);
    cursor.textOnRandom = cursor.random;
  }
  cursor.text->SetVisible(cursor.drawn);
  cursor.text->SetTime(textFrame * 100);
  cursor.text->Hold();
}

void kxUiBattleSelectChar::RefreshCursors() {
  const bool left = finished_ != 0 && GetResult() == 0;
  bool drawn[2];
  for (int32_t k = 0; k < 2; ++k) {
    const kxBattleSelectSide& s = sides_[k];
    drawn[k] = !left && s.cursorShown != 0 && s.done == 0;
  }
  // Two cursors on one face, neither showing a decided pick, are drawn as
  // the shared cursor.
  const bool shared = drawn[0] && drawn[1] && sides_[0].cursor == sides_[1].cursor &&
                      !(sides_[0].pickDecided != 0 && sides_[0].decisionShown != 0) &&
                      !(sides_[1].pickDecided != 0 && sides_[1].decisionShown != 0);
  for (int32_t k = 0; k < 2; ++k) {
    kxBattleSelectSide& s = sides_[k];
    const bool random = GetGridChara(s.cursor, s.fullRoster) == kRandomChara;
    s.charaCursor.shared = s.supportCursor.shared = shared ? 1 : 0;
    s.charaCursor.shown = drawn[k] ? 1 : 0;
    s.supportCursor.shown = drawn[k] && s.supportPhase != 0 ? 1 : 0;
    const int32_t frame = s.supportPhase != 0 ? 3 : GetPlayerColourFrame(k, 1);
    PlaceCursor(s.charaCursor, s.cursor, s.charaCursor.shown != 0 && s.charaCursor.suppressed == 0 && !shared, random,
                frame);
    PlaceCursor(s.supportCursor, s.cursor, s.supportCursor.shown != 0 && s.supportCursor.suppressed == 0 && !shared,
                random, frame);
  }
  // A decided pick's face carries the side's mark until the side is done;
  // then the decision strip shows.
  for (int32_t k = 0; k < 2; ++k) {
    const kxBattleSelectSide& s = sides_[k];
    const bool marked = !left && s.pickDecided != 0 && s.done == 0;
    if (kxUiAnm* mark = decisionMark_[k]) {
      const int32_t number = GridIndexToFaceDummy(s.cursor);
      if (marked && s.cursor != decisionMarkFace_[k] && number > 0 && faceRoot_ != nullptr) {
        char dummy[40];
        std::snprintf(dummy, sizeof dummy, "dmy_csel_face_icon%02d", number);
        mark->AttachTo(faceRoot_, dummy, "matrix", 0);
        decisionMarkFace_[k] = s.cursor;
      }
      CselShow(mark, marked && decisionMarkFace_[k] >= 0);
    }
    CselShow(decisionPart_[k], !left && s.done != 0);
  }
  sharedCursor_.shown = shared ? 1 : 0;
  PlaceCursor(sharedCursor_, sides_[0].cursor, shared,
              shared && GetGridChara(sides_[0].cursor, sides_[0].fullRoster) == kRandomChara, 0);
}

void kxUiBattleSelectChar::RefreshMember(int32_t side) {
  const kxBattleSelectSide& s = sides_[side & 1];
  kxUiBattleSelectCharObject* panel = GetPanel(side);
  if (panel == nullptr) return;
  const int32_t c = GetSideChara(side, s.fullRoster);
  RefreshMessageLine(side, c);
  const int32_t phase = s.supportPhase != 0 ? 1 : 0;
  int32_t& shown = shownChara_[side & 1][s.member][phase];
  if (shown == c) return;
  shown = c;
  const bool placeholder = c <= 0 || c == kRandomChara;
  const char* code = placeholder ? "99ran01" : GetCharaCode(c);
  if (code == nullptr) code = "99ran01";
  if (phase != 0)
    panel->SetSupport(code, code, placeholder && c != kRandomChara ? 1 : 0, c == kRandomChara ? 1 : 0, 0);
  else
    panel->SetFighter(code, code, placeholder && c != kRandomChara ? 1 : 0, c == kRandomChara ? 1 : 0, 0);
}

void kxUiBattleSelectChar::RefreshMessageLine(int32_t side, int32_t chara) {
  // Written only while the screen is open or picking, never while it
  // closes.
  if (openingStep_ != 8 || state == kCmnClosing || state == kCmnClosed) return;
  const kxBattleSelectSide& s = sides_[side & 1];
  if ((side & 1) == 1 && awaitingSecond_ != 0)
    SetMessageLine(side, s.deviceAssigned != 0 ? "char_sel_t_02" : nullptr);
  else if (chara == -1) {
    if (s.computer == 0) SetMessageLine(side, "char_sel_t_01");
  } else {
    SetMessageLine(side, nullptr);
  }
}

void kxUiBattleSelectChar::SetMessageLine(int32_t side, const char* textId) {
  messageTextId_[side & 1] = textId;
  ShowMessageLine(side);
}

void kxUiBattleSelectChar::FormatDeviceIcon(int32_t device, int32_t padCount, char* out, uint32_t size) {
  if (size == 0) return;
  out[0] = 0;
  if (device < 0) return;
  if (device >= padCount)
    std::snprintf(out, size, "[KEYBOARD]");
  else
    std::snprintf(out, size, "[PAD %d]", device + 1);
}

void kxUiBattleSelectChar::ShowMessageLine(int32_t side) {
  kxUiScrollFontApp* line = messageLine_[side & 1];
  if (line == nullptr) return;
  const char* text = messageTextId_[side & 1] != nullptr ? kxGetText(messageTextId_[side & 1]) : nullptr;
  if (text == nullptr || text[0] == 0) {
    line->SetText(nullptr);
    line->shown = 0;
    if (pushStart_[side & 1] != nullptr) pushStart_[side & 1]->SetVisible(0);
    return;
  }
  const kxBattleSelectSide& s = sides_[side & 1];
  char icon[24] = "";
  if (s.deviceAssigned != 0) {
    const zokxSystem* system = zokxSystem::Get();
    FormatDeviceIcon(s.device, system != nullptr ? system->GetPadCount() : 0, icon, sizeof icon);
  }
  char shown[256];
  std::snprintf(shown, sizeof shown, icon[0] != 0 ? "%s  %s" : "%s%s", text, icon);
  line->SetText(shown);
  line->shown = 1;
  if (pushStart_[side & 1] != nullptr) pushStart_[side & 1]->SetVisible(1);
}

void kxUiBattleSelectChar::AssignDevices(int32_t refresh) {
  deviceTimer_.Step();
  if (refresh == 0 && !deviceTimer_.IsFinished()) return;
  const zokxSystem* system = zokxSystem::Get();
  const int32_t pads = system != nullptr ? system->GetPadCount() : 0;
  for (int32_t k = 0; k < 2; ++k) {
    if (messageLine_[k] == nullptr) continue;
    kxBattleSelectSide& s = sides_[k];
    const int32_t current = s.device >= 0 && s.device <= pads ? s.device : pads;
    int32_t taken = -1;
    for (int32_t j = 1; j <= pads + 1 && system != nullptr; ++j) {
      const int32_t c = (current + j) % (pads + 1);
      if (c == pads) {
        if (system->GetKeyboardPresent() == 0) continue;
        taken = c;
        break;
      }
      if ((k == 0 && c == 1 && awaitingSecond_ == 0) || (k == 1 && c == 0)) continue;
      const zokxInputState* input = system->GetDeviceInput(c);
      if (input == nullptr || input->connected == 0) continue;
      taken = c;
      break;
    }
    s.deviceAssigned = taken >= 0 ? 1 : 0;
    if (taken >= 0) s.device = taken;
    ShowMessageLine(k);
  }
  deviceTimer_.Set(1);
  deviceTimer_.Start();
}

// ---- sides

uint32_t kxUiBattleSelectChar::Pressed(int32_t side) const {
  const kxPadInput* pad = sides_[side & 1].pad;
  uint32_t pressed = pad != nullptr ? pad->GetTriggered() : 0;
  // The key help's clicks belong to the side whose turn it is (both, when
  // the first player picks for the computer).
  if (sides_[1].computer != 0 || (side & 1) == activeSide_) pressed |= keyHelpClicks_;
  return pressed;
}

int32_t kxUiBattleSelectChar::GetSideChara(int32_t side, int32_t fullRoster) const {
  if (side == 1 && CselSideOneIdle(CselMode())) return -1;
  return GetGridChara(sides_[side & 1].cursor, fullRoster);
}

int32_t kxUiBattleSelectChar::SetCursor(int32_t side, int32_t gridIndex) {
  kxBattleSelectSide& s = sides_[side & 1];
  const int32_t c = GetGridChara(gridIndex, s.fullRoster);
  if (c == -1) return 0;
  s.cursor = gridIndex;
  if (g_cselCursorObserver != nullptr && c > 0) g_cselCursorObserver(side & 1, c);
  (s.supportPhase != 0 ? s.supports : s.fighters)[s.member].charaId = c;
  return 1;
}

void kxUiBattleSelectChar::PutCursorOn(int32_t side, int32_t charaId) {
  kxBattleSelectSide& s = sides_[side & 1];
  s.cursor = FindGridIndex(charaId, s.fullRoster);
}

int32_t kxUiBattleSelectChar::RowOf(int32_t gridIndex, int32_t* column) const {
  const int32_t stage = kxRosterStage();
  int32_t start = 0;
  for (int32_t r = 0; r < kxRosterRowCount; ++r) {
    const int32_t len = kxRosterRowLength(stage, r);
    if (gridIndex >= start && gridIndex < start + len) {
      *column = gridIndex - start;
      return r;
    }
    start += len;
  }
  *column = 0;
  return 0;
}

void kxUiBattleSelectChar::MoveCursor(int32_t side, int32_t direction) {
  if (direction < 0 || direction > 7) return;
  const int32_t stage = kxRosterStage();
  const int32_t dx = kCselDirX[direction], dy = kCselDirY[direction];
  int32_t x = 0;
  int32_t r = RowOf(sides_[side & 1].cursor, &x);
  for (int32_t attempt = 0; attempt < 10; ++attempt) {
    const int32_t from = r;
    r = ((r + dy) % kxRosterRowCount + kxRosterRowCount) % kxRosterRowCount;
    x += dx;
    if (direction == 5 && r == 1 && from != 1) x += 1;
    if (direction == 6 && r == 0 && from != 0) x -= 1;
    const int32_t len = kxRosterRowLength(stage, r);
    if (len <= 0) continue;
    if (dx != 0) {
      if (x < 0) x += len;
      if (x >= len) x -= len;
    } else {
      x = std::clamp(x, 0, len - 1);
    }
    int32_t index = x;
    for (int32_t above = 0; above < r; ++above) index += kxRosterRowLength(stage, above);
    if (SetCursor(side, index) != 0) return;
  }
}

bool kxUiBattleSelectChar::IsValidSupport(int32_t side, int32_t supportId) const {
  const kxBattleSelectSide& s = sides_[side & 1];
  if (supportId <= 0 || IsCharaAvailable(supportId) == 0 || supportId == kRandomChara) return false;
  const int32_t fighter = s.fighters[s.member].charaId;
  if (supportId == fighter || IsExcludedSupportPair(fighter, supportId)) return false;
  if (CselMode() != 14)
    for (int32_t m = 0; m < s.member; ++m)
      if (s.supports[m].charaId == supportId) return false;
  return true;
}

bool kxUiBattleSelectChar::ChooseRandom(int32_t side) {
  kxBattleSelectSide& s = sides_[side & 1];
  zokxVector<int32_t> excluded;
  if (s.supportPhase != 0) {
    const int32_t fighter = s.fighters[s.member].charaId;
    excluded.push_back(fighter);
    for (int32_t id : available_)
      if (IsExcludedSupportPair(fighter, id)) excluded.push_back(id);
    for (int32_t m = 0; m < s.member; ++m) excluded.push_back(s.supports[m].charaId);
  } else {
    for (int32_t m = 0; m < s.member; ++m) excluded.push_back(s.fighters[m].charaId);
  }
  zokxVector<int32_t> candidates;
  for (int32_t id : available_)
    if (std::find(excluded.begin(), excluded.end(), id) == excluded.end()) candidates.push_back(id);
  // With nothing left to choose the pick is refused and the cursor stays.
  if (candidates.empty()) {
    CselPlay(5);
    return false;
  }
  const uint32_t n = kxRandomInt(static_cast<uint32_t>(candidates.size() - 1));
  const int32_t chosen = candidates[std::min<size_t>(n, candidates.size() - 1)];
  SetCursor(side, FindGridIndex(chosen, s.fullRoster));
  return true;
}

void kxUiBattleSelectChar::StepSide(int32_t side) {
  if (side < 0) {
    StepSide(1);
    StepSide(0);
    return;
  }
  kxBattleSelectSide& s = sides_[side & 1];
  if (s.done != 0) {
    if ((features_ & 0x002) != 0 && (Pressed(side) & kxGetCancelButton()) != 0) Undo(side, 1);
    return;
  }
  if (s.pickDecided != 0) {
    PerSideStep(side);
    // A member completed this frame: the cursor takes the frame's press
    // (the next member's pick starts now, not a frame later).
    if (s.pickDecided != 0 || s.done != 0) return;
  }
  PresetStep(side);
  if (s.presetWindow != nullptr && s.presetWindow->IsShowing()) return;
  if (s.pickDecided != 0 || s.done != 0) return;
  CursorInput(side);
}

void kxUiBattleSelectChar::PresetStep(int32_t side) {
  kxBattleSelectSide& s = sides_[side & 1];
  kxUiCharaPresetWindow* window = s.presetWindow;
  if (window == nullptr) return;
  const int32_t action = window->TakeDecidedAction();
  if (action == kxUiCharaPresetWindow::kLoad) LoadPreset(side, window->GetCurrent());
  // A store waits for the member to be complete.
  if (action == kxUiCharaPresetWindow::kStore) s.presetStore = window->GetCurrent();
  if (window->TakeChanged())
    for (kxBattleSelectSide& k : sides_)
      if (k.presetWindow != nullptr && k.presetWindow->IsShowing()) k.presetWindow->RefreshFaces();
  const int32_t shown = window->IsShowing() ? 1 : 0;
  if (shown == 0 && s.presetShown != 0) RebuildKeyHelp();
  s.presetShown = shown;
}

bool kxUiBattleSelectChar::BattleStyleStep() {
  if (subWindow_ != nullptr && subWindowKind_ != kSubBattleStyle) return false;
  if (subWindow_ == nullptr) {
    for (int32_t side = 0; side < 2; ++side)
      if ((Pressed(side) & kButtonStyle) != 0) {
        OpenBattleStyleWindow(side);
        return true;
      }
    return false;
  }
  if (subWindow_->kxUiTransition::GetPhase() != kxUiTransition::kClosed) return true;
  const kxUiSelectListApp* list = subWindow_->GetList();
  const int32_t result = list != nullptr ? list->decided : -1;
  PushHeap();
  children.remove(subWindow_);
  kxDelete(subWindow_);
  PopHeap();
  subWindow_ = nullptr;
  subWindowKind_ = kSubNone;
  subWindowState_ = 0;
  if (result >= 0 && result != battleStyle_) ApplyBattleStyle(result);
  if (guideText_ != nullptr && guideText_->transition.GetPhase() == kxUiTransition::kClosed)
    guideText_->transition.Open();
  SetGuideText(0);
  RebuildKeyHelp();
  return true;
}

void kxUiBattleSelectChar::OpenBattleStyleWindow(int32_t side) {
  for (int32_t k = 0; k < 2; ++k)
    if (sides_[k].done == 0 && (sides_[k].pickDecided != 0 || sides_[k].supportPhase != 0)) {
      sides_[k].randomChosen = 0;
      Undo(k, 1);
    }
  for (kxBattleSelectSide& k : sides_)
    if (k.presetWindow != nullptr && k.presetWindow->IsShowing()) k.presetWindow->kxUiTransition::Close();
  static constexpr kxUiSelectListAppRowSource kStyles[] = {
      {"btl_sel_05", nullptr, 0}, {"btl_sel_06", nullptr, 1}, {"btl_sel_07", nullptr, 2}};
  PushHeap();
  subWindow_ = kxNew<kxUiSelectWindowApp>();
  PopHeap();
  if (subWindow_ == nullptr) return;
  subWindowKind_ = kSubBattleStyle;
  subWindowState_ = 4;
  subWindow_->CreateDefault();
  subWindow_->SetTitleById("btl_sel_03");
  subWindow_->SetRows(kStyles, 3, 1, 1);
  if (kxUiSelectListApp* list = subWindow_->GetList()) list->cursor = battleStyle_;
  subWindow_->SetListInput(sides_[side & 1].pad);
  subWindow_->SetPosition(640.0f, 360.0f, -50.0f);
  AddChild(subWindow_);
  subWindow_->kxUiTransition::Open();
  SetGuideText(2);
  RebuildKeyHelp();
}

void kxUiBattleSelectChar::ApplyBattleStyle(int32_t style) {
  battleStyle_ = style;
  const int32_t computer[2] = {style == 2 ? 1 : 0, style == 1 ? 0 : 1};
  kxDuelParam* param = CselDuelParam();
  for (int32_t k = 0; k < 2; ++k) {
    sides_[k].computer = computer[k];
    for (int32_t m = 0; m < kxBattleSelectSide::kMembers; ++m)
      if (kxDuelInput* input = param != nullptr ? param->GetMemberParam(k, m) : nullptr) input->SetCpuFlag(computer[k]);
  }
  awaitingSecond_ = style == 2 ? 0 : 1;
  sides_[0].pad->UseOnlySlot(0);
  sides_[1].pad->UseOnlySlot(style == 1 ? 1 : 0);
  for (int32_t k = 0; k < 2; ++k) {
    kxBattleSelectSide& side = sides_[k];
    if (side.fighters[side.member].window != nullptr) side.fighters[side.member].window->SetSide(k);
    if (side.supportPhase != 0 && side.done == 0) BackToCharaPhase(k);
    if (side.done != 0) {
      if (side.randomChosen != 0) PutCursorOn(k, kRandomChara);
      Undo(k, 1);
    }
  }
  // Two players: the second joins with the start button; against the
  // computer the first player picks for it once side 0 is done.
  const bool shown = sides_[0].done != 0 || computer[1] == 0;
  sides_[1].cursorShown = shown ? 1 : 0;
  if (!shown || (computer[1] == 0 && awaitingSecond_ != 0)) sides_[1].pad->DisableAllSlots();
}

bool kxUiBattleSelectChar::ArePresetWindowsClosed() const {
  for (const kxBattleSelectSide& s : sides_)
    if (s.presetWindow != nullptr && s.presetWindow->IsShowing()) return false;
  return true;
}

void kxUiBattleSelectChar::LoadPreset(int32_t side, int32_t index) {
  kxBattleSelectSide& s = sides_[side & 1];
  kxSaveData* save = GetSaveData();
  const kxSaveBattlePreset* preset = save != nullptr ? save->GetPreset(index) : nullptr;
  if (preset == nullptr || preset->charaId <= 0) return;
  PutCursorOn(side, preset->charaId);
  kxBattleSelectMember& fighter = s.fighters[s.member];
  fighter.charaId = preset->charaId;
  if (kxUiPlayerSettingWindowWithCustomizeWindow* window = fighter.window) {
    window->SetCharacter(preset->charaId);
    window->SetCostume(preset->costume);
    window->SetColour(preset->colour);
    window->SetProvokePreset1(preset->provoke1);
    window->SetProvokePreset2(preset->provoke2);
    window->SetWinPreset(preset->victory);
    window->SetHandicap(preset->handicap);
    window->SetEasyBeat(preset->easyBeat);
    window->ShowPreview(0);
    fighter.costume = window->GetCostume();
    fighter.colour = static_cast<uint8_t>(window->GetColour());
  } else {
    fighter.costume = preset->costume;
    fighter.colour = static_cast<uint8_t>(preset->colour);
  }
  if (supportOn_ != 0) {
    EnterSupportPhase(side);
    // Without a support character the side goes on picking one.
    if (preset->supportId <= 0) return;
    s.pickDecided = s.decisionShown = 1;
    PutCursorOn(side, preset->supportId);
    kxBattleSelectMember& support = s.supports[s.member];
    support.charaId = preset->supportId;
    if (kxUiPlayerSettingWindowWithCustomizeWindow* window = support.window) {
      window->SetCharacter(preset->supportId);
      window->SetCostume(preset->supportCostume);
      window->SetColour(preset->supportColour);
      window->ShowPreview(0);
      support.costume = window->GetCostume();
      support.colour = static_cast<uint8_t>(window->GetColour());
    }
  }
  CompleteMember(side);
}

void kxUiBattleSelectChar::StorePreset(int32_t side, int32_t index) {
  kxBattleSelectSide& s = sides_[side & 1];
  kxSaveData* save = GetSaveData();
  kxSaveBattlePreset* preset = save != nullptr ? save->GetPreset(index) : nullptr;
  if (preset == nullptr) return;
  const kxBattleSelectMember& fighter = s.fighters[s.member];
  const kxBattleSelectMember& support = s.supports[s.member];
  *preset = kxSaveBattlePreset{};
  preset->charaId = fighter.charaId;
  preset->costume = fighter.costume;
  preset->colour = fighter.colour;
  if (const kxUiPlayerSettingWindowWithCustomizeWindow* window = fighter.window) {
    preset->provoke1 = static_cast<int8_t>(window->GetProvokePreset1());
    preset->provoke2 = static_cast<int8_t>(window->GetProvokePreset2());
    preset->victory = static_cast<int8_t>(window->GetWinPreset());
    preset->handicap = static_cast<int8_t>(window->GetHandicap());
    preset->easyBeat = static_cast<int8_t>(window->GetEasyBeat());
  }
  if (supportOn_ != 0 && support.charaId > 0) {
    preset->supportId = support.charaId;
    preset->supportCostume = support.costume;
    preset->supportColour = support.colour;
  }
  for (kxBattleSelectSide& k : sides_)
    if (k.presetWindow != nullptr && k.presetWindow->IsShowing()) k.presetWindow->RefreshFaces();
}

void kxUiBattleSelectChar::CursorInput(int32_t side) {
  kxBattleSelectSide& s = sides_[side & 1];
  const uint32_t pressed = Pressed(side);
  const uint32_t repeat = s.pad != nullptr ? s.pad->GetRepeat() : 0;
  if (pressed != 0) StopGuide();
  if ((pressed & kxGetDecideButton()) != 0) {
    int32_t c = GetSideChara(side, 0);
    if (c == -1) return;
    s.randomChosen = 0;
    if (c == kRandomChara) {
      if (!ChooseRandom(side)) return;
      s.randomChosen = 1;
      c = GetSideChara(side, 0);
      RequestCharaFiles(c);
    }
    bool valid = c > 0 && IsCharaAvailable(c) != 0;
    if (valid && s.supportPhase != 0) valid = IsValidSupport(side, c);
    if (valid && s.supportPhase == 0 && CselMode() != 14)
      for (int32_t m = 0; m < s.member; ++m)
        if (s.fighters[m].charaId == c) valid = false;
    if (!valid) {
      CselPlay(5);
      return;
    }
    s.pickDecided = 1;
    CselPlay(9);
    // The picked character's select call, offline or on the local side.
    if ((CselMode() != 6 && CselMode() != 7) || (side & 1) == activeSide_) CselSelectVoice(c);
    (s.supportPhase != 0 ? s.supports : s.fighters)[s.member].charaId = c;
    return;
  }
  if ((pressed & kxGetCancelButton()) != 0 && (features_ & 0x002) != 0) {
    CselPlay(2);
    if (s.supportPhase != 0) {
      BackToCharaPhase(side);
    } else if (s.member == 0) {
      LeaveScreen();
    } else {
      LeaveMember(side);
      if (supportOn_ != 0)
        EnterSupportPhase(side);
      else
        BackToCharaPhase(side);
    }
    return;
  }
  if ((pressed & kButtonRandom) != 0) {
    SetCursor(side, FindGridIndex(kRandomChara, s.fullRoster));
    return;
  }
  if ((pressed & kButtonPreset) != 0 && CselMode() != 16 && s.presetWindow != nullptr) {
    s.presetWindow->RefreshFaces();
    s.presetWindow->Activate(s.fighters, s.supports, s.member, keyHelp_);
    if (keyHelp_ != nullptr) keyHelp_->Close();
    return;
  }
  const int32_t before = s.cursor;
  MoveCursor(side, CselDirectionOf(repeat));
  if (s.cursor != before) {
    RequestCharaFiles(GetSideChara(side, 0));
    CselPlay(8);
  }
}

kxUiPlayerSettingWindowWithCustomizeWindow* kxUiBattleSelectChar::CurrentWindow(int32_t side) const {
  const kxBattleSelectSide& s = sides_[side & 1];
  return (s.supportPhase != 0 ? s.supports : s.fighters)[s.member].window;
}

bool kxUiBattleSelectChar::RequestWindowFiles(int32_t side) {
  const int32_t c = GetSideChara(side, 0);
  const char* code = c > 0 ? GetCharaCode(c) : nullptr;
  if (code == nullptr) return true;
  char lettering[128];
  char medal[128];
  std::snprintf(lettering, sizeof lettering, "data/param/battle/gion/gion_%s.bin.tgbin", code);
  std::snprintf(medal, sizeof medal, "data/ui/customize/img_costume/medal_img_costume_%s.tgbin",
                NormalizeModelCode(code).c_str());
  PushHeap();
  for (const char* path : {lettering, medal})
    if (files_.Contains(path) == 0) files_.AddFile(path);
  PopHeap();
  return files_.IsFileLoaded(lettering) != 0 && files_.IsFileLoaded(medal) != 0;
}

void kxUiBattleSelectChar::PerSideStep(int32_t side) {
  kxBattleSelectSide& s = sides_[side & 1];
  kxUiPlayerSettingWindowWithCustomizeWindow* window = CurrentWindow(side);
  switch (s.step) {
    case 0: {
      // The player setting tutorial first, once, while the hints are on.
      const kxSaveData* save = GetSaveData();
      if (save != nullptr && helpSwitch_ && !IsTutorialShown(save->tutorial.shown, 0)) {
        tutorialRequested_ = 0;
        s.step = 1;
        return;
      }
      s.step = 3;
      RebuildKeyHelp();
      return;
    }
    case 1:
      OpenTutorial(side, "CSEL_PLAYER_SETTING");
      if (kxSaveData* record = GetSaveData()) SetTutorialShown(record->tutorial.shown, 0, 1);
      s.step = 2;
      return;
    case 2:
      if (tutorialRequested_ == 0) s.step = 3;
      return;
    case 3: {
      // Without a window the pick completes at once.
      if (window == nullptr) {
        s.step = 5;
        break;
      }
      if (!RequestWindowFiles(side)) return;
      window->SetCharacter(GetSideChara(side, 0));
      window->SetListInput(s.pad);
      window->SetInputEnabled(1);
      char node[32];
      std::snprintf(node, sizeof node, "dmy_setting_window_%dp", CselMode() == 16 ? 2 : (side & 1) + 1);
      CselPlaceWindow(window, faceRoot_, node);
      if (s.supportPhase != 0) window->SetPosition(window->position.x, window->position.y - 87.0f, window->position.z);
      window->kxUiTransition::Open();
      s.step = 4;
      return;
    }
    case 4: {
      // The window takes its own pad input; the key help's clicks of the
      // side decide or cancel it.
      const uint32_t clicks = sides_[1].computer != 0 || (side & 1) == activeSide_ ? keyHelpClicks_ : 0;
      const int32_t phase = window->kxUiTransition::GetPhase();
      if (phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened) {
        if ((clicks & kxGetDecideButton()) != 0) {
          window->kxUiTransition::Close();
          CselPlay(9);
        } else if ((clicks & kxGetCancelButton()) != 0) {
          window->kxUiTransition::Close();
          CselPlay(2);
          Undo(side, 0);
        }
        return;
      }
      if (phase != kxUiTransition::kClosed) {
        // The window leaves: the side's moves made meanwhile (this frame's
        // too) wait for the cursor that takes input once it has gone.
        if (s.pad != nullptr) {
          const zokxSystem* system = zokxSystem::Get();
          const uint32_t moves = system != nullptr ? ~(system->confirmMask | system->cancelMask) : ~0u;
          s.pad->GiveBackPresses(moves);
          s.pad->HoldPresses(moves);
        }
        return;
      }
      s.step = 5;
      return;
    }
    case 6:
    case 7: SupportTutorialStep(side); return;
    default: break;
  }
  // Step 5: the window's answer.
  if (window != nullptr) {
    const kxUiSelectListApp* list = window->GetList();
    if (list != nullptr && list->decided == kxUiSelectListApp::kCancelled) {
      Undo(side, 0);
      return;
    }
    kxBattleSelectMember& pick = (s.supportPhase != 0 ? s.supports : s.fighters)[s.member];
    pick.costume = window->GetCostume();
    pick.colour = static_cast<uint8_t>(window->GetColour());
  }
  // The member is complete after its support, or at once without supports;
  // otherwise the support is picked next, after its tutorial.
  if (s.supportPhase != 0 || supportOn_ == 0) {
    CompleteMember(side);
    return;
  }
  s.step = 6;
  SupportTutorialStep(side);
}

void kxUiBattleSelectChar::SupportTutorialStep(int32_t side) {
  kxBattleSelectSide& s = sides_[side & 1];
  if (s.step == 6) {
    const kxSaveData* save = GetSaveData();
    const bool shownBefore = save == nullptr || IsTutorialShown(save->tutorial.shown, 13);
    if ((helpSwitch_ && !shownBefore) || tutorialRequested_ != 0) {
      const int32_t bits = ReadTutorialBits();
      if ((bits & 8) == 0 || tutorialRequested_ != 0) {
        WriteTutorialBits(bits | 8);
        OpenTutorial(side, "CSEL_SUPPORT");
        if (kxSaveData* record = GetSaveData()) SetTutorialShown(record->tutorial.shown, 13, 1);
      }
    }
    s.step = 7;
    return;
  }
  // Step 7: the support is picked next.
  tutorialRequested_ = 0;
  EnterSupportPhase(side);
}

int32_t kxUiBattleSelectChar::ReadTutorialBits() {
  const kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  const kxGameProperty* entry = shared != nullptr ? shared->Find("btlselTutorial") : nullptr;
  if (entry == nullptr) return 0;
  if (const uint8_t* byte = entry->Get<uint8_t>()) return *byte;
  if (const int32_t* word = entry->Get<int32_t>()) return *word;
  return 0;
}

bool kxUiBattleSelectChar::HasTutorialBits() {
  const kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  const kxGameProperty* entry = shared != nullptr ? shared->Find("btlselTutorial") : nullptr;
  return entry != nullptr && (entry->Get<uint8_t>() != nullptr || entry->Get<int32_t>() != nullptr);
}

void kxUiBattleSelectChar::WriteTutorialBits(int32_t bits) {
  const kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  const kxGameProperty* entry = shared != nullptr ? shared->Find("btlselTutorial") : nullptr;
  if (entry == nullptr) return;
  if (uint8_t* byte = entry->Get<uint8_t>())
    *byte = static_cast<uint8_t>(bits);
  else if (int32_t* word = entry->Get<int32_t>())
    *word = bits;
}

void kxUiBattleSelectChar::OpenTutorial(int32_t side, const char* name) {
  if (tutorial_ == nullptr) {
    PushHeap();
    tutorial_ = ZOKX_NEW kxUiTutorial();
    PopHeap();
  }
  if (tutorial_ == nullptr) return;
  tutorial_->Reset();
  tutorial_->LoadTutorial(name);
  tutorial_->SetOffset(-30);
  tutorial_->SetDepth(-100);
  tutorialSide_ = side;
  if (keyHelp_ != nullptr) keyHelp_->Close();
  if (guideText_ != nullptr) guideText_->transition.Close();
}

bool kxUiBattleSelectChar::TutorialStep() {
  if (tutorial_ == nullptr) return false;
  tutorial_->Ctrl();
  if (!tutorial_->IsClosed()) return true;
  zokxDestroy(tutorial_);
  tutorial_ = nullptr;
  tutorialSide_ = -1;
  for (int32_t k = 0; k < 2; ++k)
    if (kxUiPlayerSettingWindowWithCustomizeWindow* window = CurrentWindow(k)) {
      const int32_t phase = window->kxUiTransition::GetPhase();
      if (phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened) window->SetInputEnabled(1);
    }
  RebuildKeyHelp();
  if (guideText_ != nullptr) {
    const int32_t phase = guideText_->transition.GetPhase();
    if (phase == kxUiTransition::kClosing || phase == kxUiTransition::kClosed) guideText_->transition.Open();
  }
  return true;
}

void kxUiBattleSelectChar::LeaveMember(int32_t side) {
  kxBattleSelectSide& s = sides_[side & 1];
  if (s.member <= 0) return;
  if (kxUiBattleSelectCharObject* panel = GetPanel(side, s.member)) panel->HideFighter();
  shownChara_[side & 1][s.member][0] = shownChara_[side & 1][s.member][1] = -2;
  --s.member;
}

void kxUiBattleSelectChar::CompleteMember(int32_t side) {
  kxBattleSelectSide& s = sides_[side & 1];
  if (s.presetStore >= 0) {
    StorePreset(side, s.presetStore);
    s.presetStore = -1;
  }
  if (s.member + 1 < (CselMode() == 13 ? 3 : 1)) {
    ++s.member;
    // The member's own display shows the fighter under the cursor afresh
    // (it may have been hidden when the member was given up before).
    if (kxUiBattleSelectCharObject* panel = GetPanel(side, s.member)) panel->ForceFighterReload();
    shownChara_[side & 1][s.member][0] = shownChara_[side & 1][s.member][1] = -2;
    s.supportPhase = 0;
    s.pickDecided = s.decisionShown = 0;
    s.step = 0;
    // The next member picks with the fighter cursor again (the support
    // phase hid it). It starts on the member's own record; a face an
    // earlier member took cannot be picked again, so the cursor goes on
    // along the grid to the first face this member can pick.
    s.charaCursor.suppressed = 0;
    s.supportCursor.suppressed = 1;
    PutCursorOn(side, s.randomChosen != 0 ? kRandomChara : s.fighters[s.member].charaId);
    if (s.randomChosen == 0) {
      const auto pickable = [&](int32_t c) {
        if (c <= 0 || IsCharaAvailable(c) == 0) return false;
        for (int32_t m = 0; m < s.member; ++m)
          if (s.fighters[m].charaId == c) return false;
        return true;
      };
      const int32_t size = static_cast<int32_t>(grid_.size());
      const int32_t step = side == 0 ? 1 : -1;
      const int32_t start = s.cursor;
      for (int32_t k = 0; k < size; ++k) {
        const int32_t index = ((start + step * k) % size + size) % size;
        if (pickable(GetGridChara(index, s.fullRoster))) {
          SetCursor(side, index);
          break;
        }
      }
    }
    return;
  }
  SetSideDone(side, 1);
}

void kxUiBattleSelectChar::EnterSupportPhase(int32_t side) {
  kxBattleSelectSide& s = sides_[side & 1];
  const bool wasRandom = s.randomChosen != 0;
  s.pickDecided = s.decisionShown = s.randomChosen = 0;
  s.done = 0;
  s.step = 0;
  s.supportPhase = 1;
  const int32_t record = s.supports[s.member].charaId;
  kxDuelParam* param = CselDuelParam();
  const kxDuelInput* input = param != nullptr ? param->GetMemberParam(side, s.member) : nullptr;
  // The support picked before starts the cursor only while it can support
  // the fighter picked now (the fighter itself cannot: the decide would be
  // refused on the face the cursor starts on).
  const int32_t before = input != nullptr ? input->GetSupportId() : 0;
  if (wasRandom) {
    PutCursorOn(side, kRandomChara);
  } else if (IsValidSupport(side, record)) {
    PutCursorOn(side, record);
  } else if (IsValidSupport(side, before)) {
    PutCursorOn(side, before);
  } else {
    PutCursorOn(side, s.fighters[s.member].charaId);
    MoveCursor(side, side == 0 ? 1 : 0);
    // On a sparse grid the one step can find no face within its tries and
    // leave the cursor on the fighter, which is no support for itself: the
    // cursor then goes on along the grid to the first valid support.
    if (!IsValidSupport(side, GetGridChara(s.cursor, s.fullRoster))) SeekSupportFace(side, side == 0 ? 1 : -1);
  }
  s.charaCursor.suppressed = 1;
  s.supportCursor.suppressed = 0;
}

void kxUiBattleSelectChar::SeekSupportFace(int32_t side, int32_t step) {
  kxBattleSelectSide& s = sides_[side & 1];
  const int32_t size = static_cast<int32_t>(grid_.size());
  for (int32_t k = 1; k < size; ++k) {
    const int32_t index = ((s.cursor + step * k) % size + size) % size;
    if (IsValidSupport(side, GetGridChara(index, s.fullRoster))) {
      SetCursor(side, index);
      return;
    }
  }
}

void kxUiBattleSelectChar::BackToCharaPhase(int32_t side) {
  kxBattleSelectSide& s = sides_[side & 1];
  s.pickDecided = s.decisionShown = s.randomChosen = 0;
  s.supportPhase = 0;
  s.step = 0;
  PutCursorOn(side, s.fighters[s.member].charaId);
  s.charaCursor.suppressed = 0;
  s.supports[s.member].charaId = -1;
}

void kxUiBattleSelectChar::SetSideDone(int32_t side, int32_t withSound) {
  kxBattleSelectSide& s = sides_[side & 1];
  s.done = 1;
  teamSide_ = side;
  // The member's colour slot is its fighter window's colour (0-3).
  kxBattleSelectMember& fighter = s.fighters[s.member];
  if (fighter.window != nullptr) {
    const int32_t colour = fighter.window->GetColour();
    fighter.colour = static_cast<uint8_t>(colour >= 0 && colour <= 3 ? colour : 0);
  }
  if (withSound != 0) CselPlay(9);
  s.charaCursor.suppressed = s.supportCursor.suppressed = 1;
  if (side == 1) {
    awaitingSecond_ = 0;
    SetMessageLine(1, nullptr);
  }
  const int32_t mode = CselMode();
  if (side == 0 && !CselSideOneOnly(mode) && mode != 8 && mode != 14 && sides_[1].computer != 0) {
    sides_[1].pad->UseOnlySlot(0);
    sides_[1].cursorShown = 1;
    // The computer's cursor, shown now, rests on its face.
    const int32_t chara = GetGridChara(sides_[1].cursor, sides_[1].fullRoster);
    if (g_cselCursorObserver != nullptr && chara > 0) g_cselCursorObserver(1, chara);
  }
}

void kxUiBattleSelectChar::Undo(int32_t side, int32_t withSound) {
  kxBattleSelectSide& s = sides_[side & 1];
  if (s.randomChosen != 0) PutCursorOn(side, kRandomChara);
  s.pickDecided = s.decisionShown = s.randomChosen = 0;
  s.done = 0;
  (s.supportPhase != 0 ? s.supports : s.fighters)[s.member].colour = 0;
  if (supportOn_ == 0 && s.supportPhase != 0) {
    s.supportPhase = 0;
    PutCursorOn(side, s.fighters[s.member].charaId);
  }
  s.charaCursor.suppressed = s.supportPhase != 0 ? 1 : 0;
  s.supportCursor.suppressed = 0;
  if (withSound != 0) CselPlay(2);
  s.step = 0;
  if (kxSndSys* snd = kxSndSys::GetInstance()) snd->StopBgm(0);
  if (kxUiPlayerSettingWindowWithCustomizeWindow* window = CurrentWindow(side)) {
    const int32_t phase = window->kxUiTransition::GetPhase();
    if (phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened) window->kxUiTransition::Close();
    window->HidePreviewThumbnail();
  }
}

void kxUiBattleSelectChar::SupportSwitch() {
  for (int32_t side = 0; side < 2; ++side) {
    if ((Pressed(side) & kButtonSupportSwitch) == 0) continue;
    if (!ArePresetWindowsClosed()) return;
    if (!IsSupportSwitchAllowed()) {
      CselPlay(5);
      return;
    }
    CselPlay(9);
    supportOn_ = supportOn_ != 0 ? 0 : 1;
    if (supportOn_ != 0) {
      for (int32_t k = 0; k < 2; ++k)
        if (sides_[k].pickDecided != 0 || sides_[k].done != 0) EnterSupportPhase(k);
    } else {
      for (kxBattleSelectSide& s : sides_) s.supports[s.member].charaId = 0;
    }
    return;
  }
}

bool kxUiBattleSelectChar::IsSupportSwitchAllowed() const {
  for (const kxBattleSelectSide& s : sides_)
    if (s.member != 0 || (s.supportPhase != 0 && s.done == 0)) return false;
  return true;
}

// ---- key help, guide text and guide character

uint32_t kxUiBattleSelectChar::KeyHelpSignature() const {
  uint32_t signature = static_cast<uint32_t>(activeSide_) | static_cast<uint32_t>(supportOn_ != 0) << 1;
  for (int32_t k = 0; k < 2; ++k) {
    const kxBattleSelectSide& s = sides_[k];
    const uint32_t bits = static_cast<uint32_t>(s.pickDecided != 0) | static_cast<uint32_t>(s.done != 0) << 1 |
                          static_cast<uint32_t>(s.supportPhase != 0) << 2 | static_cast<uint32_t>(s.step & 7) << 3 |
                          static_cast<uint32_t>(s.member & 3) << 6;
    signature |= bits << (2 + 8 * k);
  }
  return signature;
}

void kxUiBattleSelectChar::UpdateKeyHelp() {
  const uint32_t signature = KeyHelpSignature();
  if (signature == keyHelpShown_) return;
  RebuildKeyHelp();
}

void kxUiBattleSelectChar::RebuildKeyHelp() {
  keyHelpShown_ = KeyHelpSignature();
  if (keyHelp_ == nullptr) return;
  const int32_t mode = CselMode();
  const bool cancelShown = mode == 8 ? sides_[0].step != 0 : (features_ & 0x002) != 0;
  keyHelp_->Clear();
  if (subWindow_ != nullptr) {
    // A settings window's own keys; the bar opens with it (also on the
    // arcade's first visit, before the faces and their bar).
    keyHelp_->AddPreset(0);
    keyHelp_->AddPreset(1);
    const int32_t phase = keyHelp_->GetPhase();
    if (phase != kxUiTransition::kOpening && phase != kxUiTransition::kOpened) keyHelp_->Open();
    return;
  }
  if ((features_ & 0x004) != 0) keyHelp_->AddKey(19, kxGetText("btl_sel_02"));
  if ((features_ & 0x020) != 0) keyHelp_->AddKey(19, kxGetText("arcade_btlsel_001"));
  if ((features_ & 0x040) != 0 && sides_[0].step == 0) keyHelp_->AddKey(19, kxGetText("arcade_btlsel_002"));
  if ((features_ & 0x080) != 0 && IsSupportSwitchAllowed() && (mode != 14 || sides_[0].member == 0))
    keyHelp_->AddKey(5, kxGetText(supportOn_ != 0 ? "char_sel_t_05" : "char_sel_t_04"));
  const kxBattleSelectSide& owner = sides_[activeSide_ & 1];
  bool picking = false, tips = mode == 3;
  for (const kxBattleSelectSide& s : sides_) {
    if (s.supportPhase != 0 && s.pickDecided == 0 && s.done == 0) picking = true;
    if (s.done == 0 && (s.pickDecided != 0 || s.supportPhase != 0)) tips = true;
  }
  if ((features_ & 0x100) != 0 && supportOn_ != 0 && picking) keyHelp_->AddKey(4, kxGetText("char_sel_t_20"));
  if (owner.pickDecided == 0 && owner.done == 0 && ArePresetWindowsClosed()) {
    keyHelp_->AddKey(2, kxGetText("char_sel_t_08"));
    if (mode != 16) keyHelp_->AddKey(3, kxGetText("char_sel_t_10"));
  }
  keyHelp_->AddPreset(0);
  // The tutorial of what is being picked, on request.
  if (tips) keyHelp_->AddKey(18, kxGetText("tips_show"));
  if (cancelShown) keyHelp_->AddPreset(1);
  if ((features_ & 0x010) != 0) keyHelp_->AddKey(3, kxGetText("campaign_event_sys_063"));
  // The bar follows the player whose turn it is.
  const kxPadInput* pad = owner.pad;
  keyHelp_->playerOverride = pad != nullptr && pad->GetEnabledSlotPad(0) > 0 ? 1 : 0;
  // A tutorial page open has its own bar where this one stands: this one
  // opens again when the page closes (TutorialStep).
  if (tutorial_ != nullptr) return;
  const int32_t phase = keyHelp_->GetPhase();
  if (phase != kxUiTransition::kOpening && phase != kxUiTransition::kOpened) keyHelp_->Open();
}

void kxUiBattleSelectChar::SetGuideText(int32_t kind) {
  const int32_t mode = CselMode();
  const char* id = mode == 4 ? "arcade_btlsel_003" : (mode == 16 ? "stage_sel_rank_preset_08" : "char_sel_h_01");
  if (kind == 1) id = "campaign_event_sys_065";
  if (kind == 2) id = "btl_sel_04";
  if (kind != 1 && kind != 2 && kind != 3 && !kxNetworkWrapper::IsOnlineDuel() && mode != 8 && mode != 4 && mode != 16)
    for (int32_t charaId : available_)
      if (kxSceneBattleSelect::IsMainModeChara(charaId)) {
        id = "char_sel_h_00";
        break;
      }
  guideTextId_ = id;
  if (guideText_ != nullptr) guideText_->SetTextById(id);
}

void kxUiBattleSelectChar::SetActive(int32_t on) {
  active_ = on;
  if (on == 0) {
    if (keyHelp_ != nullptr) keyHelp_->Close();
    if (guideText_ != nullptr) guideText_->transition.Close();
    return;
  }
  if (guideText_ != nullptr) {
    const int32_t phase = guideText_->transition.GetPhase();
    if (phase == kxUiTransition::kClosing || phase == kxUiTransition::kClosed) guideText_->transition.Open();
  }
  SetGuideText(0);
}

void kxUiBattleSelectChar::SayGuideLine(int32_t side) {
  // Practice (offline) and arcade have lines of their own; other modes none.
  const int32_t mode = CselMode();
  uint32_t line = 0;
  if (mode == 3 && !kxNetworkWrapper::IsOnlineDuel()) line = side == 0 ? 0x5D3E3D94u : 0x412248C4u;
  if (mode == 4) line = side == 0 ? 0x72120304u : 0xCD70D399u;
  if (line == 0) return;
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) manager->GuideTalk(line);
}

void kxUiBattleSelectChar::StopGuide() {
  kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  if (menu == nullptr) return;
  if (kxUiGuide* guide = menu->GetGuide(); kxCmnMenuManager::IsGuideTalking(guide)) guide->StopVoice();
}

int32_t kxUiBattleSelectChar::ResolveColour(int32_t id, int32_t costume, int32_t colour, int32_t otherId,
                                            int32_t otherCostume, int32_t otherColour, int32_t otherSupport,
                                            int32_t otherSupportCostume, int32_t otherSupportColour) {
  auto conflicts = [&](int32_t oid, int32_t ocostume, int32_t ocolour) {
    if (id == oid) return costume == ocostume && colour == ocolour;
    if (CselSameCharacterPair(id, oid))
      return (costume == ocostume && costume != 0 && colour == ocolour) ||
             (costume == 0 && ocostume == 0 && colour == 0 && ocolour == 0);
    return false;
  };
  if (conflicts(otherId, otherCostume, otherColour) || conflicts(otherSupport, otherSupportCostume, otherSupportColour))
    return colour == 0 ? 1 : 0;
  return colour;
}

void kxUiBattleSelectChar::CommitSide(kxDuelParam& param, int32_t side, int32_t member, int32_t colour,
                                      int32_t supportColour) {
  kxDuelInput* input = param.GetMemberParam(side, member);
  if (input == nullptr) return;
  const kxBattleSelectSide& s = sides_[side & 1];
  const kxBattleSelectMember& f = s.fighters[member];
  const kxBattleSelectMember& sup = s.supports[member];
  // The two taunts and the victory the fighter window names, from the
  // save data's record of the character (the defaults without one).
  kxDuelCustomRecord custom[3] = {};
  const kxSaveData* save = GetSaveData();
  const kxSaveCharaRecord* record = save != nullptr ? save->GetCharacterRecord(f.charaId) : nullptr;
  if (record != nullptr && f.window != nullptr) {
    const int32_t presets[3] = {f.window->GetProvokePreset1(), f.window->GetProvokePreset2(), f.window->GetWinPreset()};
    for (int32_t k = 0; k < 3; ++k)
      if (presets[k] >= 0 && presets[k] < 4)
        custom[k] = kxDuelCustomRecordOf(k < 2 ? record->effects[presets[k]] : record->effects2[presets[k]]);
  } else if (f.window == nullptr && member == 0 && remoteSelection_.phase != kxNetSelectCharaRecord::kNothing) {
    // The peer's side of an online duel wears the peer's customisation.
    kxDuelCustomRecordsOf(remoteSelection_, custom);
  }
  input->SetCharacter(f.charaId, f.costume, colour, custom, input->GetKeyProfile());
  // A tournament keeps each player's look for its later matches.
  if (CselMode() == 14)
    if (kxVersusModeManager* versus = kxVersusModeManager::GetInstance())
      versus->GetTournament().SetCustomBlock(2 * side + member, f.costume, colour, custom[0], custom[1], custom[2]);
  if (supportOn_ != 0 && sup.charaId > 0)
    input->SetSupport(sup.charaId, sup.costume, supportColour);
  else
    input->SetSupport(0, 0, 0);
  input->SetSupportAllowed(supportOn_ != 0 ? 1 : 0);
}

void kxUiBattleSelectChar::CommitSelection() {
  kxDuelParam* param = CselDuelParam();
  if (param == nullptr) return;
  const int32_t mode = CselMode();
  const int32_t humans = CselTournamentHumans();
  if (CselSideOneIdle(mode) || mode == 5) {
    const kxBattleSelectSide& s = sides_[0];
    CommitSide(*param, 0, 0, s.fighters[0].colour, s.supports[0].colour);
  } else if (mode == 14 && humans > 2) {
    // Every pair's players, each into its member record.
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t m = 0; m <= sides_[side].member && side + 2 * m < humans; ++m)
        CommitSide(*param, side, m, sides_[side].fighters[m].colour, sides_[side].supports[m].colour);
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t m = 0; m < kxBattleSelectSide::kMembers; ++m)
        if (kxDuelInput* input = param->GetMemberParam(side, m)) input->SetCpuFlag(0);
  } else {
    const int32_t members = mode == 13 ? 3 : 1;
    for (int32_t m = 0; m < members; ++m) {
      // Online both machines must end with the same looks: side 1 gives
      // way on either machine, whichever side was done last.
      const int32_t yielding = kxNetworkWrapper::IsOnlineDuel() ? 1 : teamSide_;
      const int32_t t = yielding, o = 1 - yielding;
      const kxBattleSelectMember& tf = sides_[t].fighters[m];
      const kxBattleSelectMember& ts = sides_[t].supports[m];
      const kxBattleSelectMember& of = sides_[o].fighters[m];
      const kxBattleSelectMember& os = sides_[o].supports[m];
      const int32_t supportOther = supportOn_ != 0 ? os.charaId : 0;
      const int32_t fighterColour = ResolveColour(tf.charaId, tf.costume, tf.colour, of.charaId, of.costume, of.colour,
                                                  supportOther, os.costume, os.colour);
      const int32_t supportColour = ResolveColour(ts.charaId, ts.costume, ts.colour, of.charaId, of.costume, of.colour,
                                                  supportOther, os.costume, os.colour);
      CommitSide(*param, o, m, of.colour, os.colour);
      CommitSide(*param, t, m, fighterColour, supportColour);
    }
  }
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) {
    const int32_t visit = 1;
    shared->SetInt("btlselVisit", &visit);
  }
  committed_ = 1;
}
