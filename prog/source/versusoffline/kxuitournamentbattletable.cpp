#include "versusoffline/kxuitournamentbattletable.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxpadinput.h"
#include "kxrandom.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuifade.h"
#include "ui/kxuimanager.h"
#include "ui/kxuitransition.h"
#include "versusoffline/kxuiofflinebattlebg.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kTourFile = kxUiTournamentBattleTable::kFile;
constexpr const char* kTourTextFile = kxUiTournamentBattleTable::kTextFile;
// The entrants' names' size against the common font's.
constexpr float kNameSize = 1.5f;
constexpr int32_t kTourWindowCtrlPriority = 28, kTourWindowDrawPriority = 115;
constexpr uint32_t kTourWindowMask = 0xFFFDFFF4u;
constexpr int32_t kTourUnitsPerFrame = 100;  // UI time at 30 frames a second
constexpr int32_t kTourIntroSteps = 60, kTourResultSteps = 120, kTourChampionSteps = 120;
constexpr int32_t kTourSoundDecide = 1, kTourSoundRefused = 2, kTourSoundStart = 10, kTourSoundIntro = 25;
constexpr int32_t kTourSoundResult = 32, kTourSoundChampion = 92;

const kxUiPartDesc kTourTableParts[kxUiTournamentBattleTable::kPartCount] = {
    {kTourFile, "dmy_offline_tournament_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, 0},
    {kTourFile, "offline_tournament_title_bar", "dmy_title", kxUiPartDesc::kClump, 0, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kTourFile, "offline_tournament_obj00_loop", "dmy_obj00", kxUiPartDesc::kAnm, 0, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kTourFile, "offline_tournament_line", "dmy_line_l", kxUiPartDesc::kClump, 0, 1, 0, 1, kxUiPartDesc::kKeepTime},
    {kTourFile, "offline_tournament_line", "dmy_line_r", kxUiPartDesc::kClump, 0, 1, 0, 1, kxUiPartDesc::kKeepTime},
};

// The panel table before formatting: node and attach node may hold one
// "%d" or "%s".
struct TourPanelRow {
  const char* file;  // null: the icon file of the entrant
  const char* node;
  const char* attach;
  int32_t kind;
  int32_t parent;
  uint32_t hold;
  uint32_t visible;
  int32_t start;
};
constexpr int32_t kTourGiven = kxUiPartDesc::kDefaultParent;
constexpr int32_t kTourKeep = kxUiPartDesc::kKeepTime;
constexpr int32_t kTourAnm = kxUiPartDesc::kAnm, kTourClump = kxUiPartDesc::kClump;
const TourPanelRow kTourPanelRows[kxUiTournamentEntrantPanel::kPartCount] = {
    {kTourFile, "offline_tournament_winline_player%d", "dmy_winline_player%d", kTourAnm, kTourGiven, 1, 1, 0},
    {kTourFile, "dmy_tournament_bar_%s", "dmy_bar_player%d", kTourClump, kTourGiven, 0, 1, kTourKeep},
    {kTourFile, "offline_tournament_bar_vs_%s", "dmy_bar_player%d", kTourAnm, kTourGiven, 1, 1, kTourKeep},
    {kTourFile, "offline_tournament_bar_win_%s", "dmy_bar_player%d", kTourAnm, kTourGiven, 1, 1, kTourKeep},
    {kTourFile, "offline_tournament_bar_lose_%s", "dmy_bar_player%d", kTourAnm, kTourGiven, 1, 1, kTourKeep},
    {kTourFile, "offline_tournament_csr", "dmy_csr_%s", kTourClump, 2, 0, 1, kTourKeep},
    {kTourFile, "offline_tournament_csr", "dmy_csr_%s", kTourClump, 3, 0, 1, kTourKeep},
    {kTourFile, "offline_tournament_csr", "dmy_csr_%s", kTourClump, 4, 0, 1, kTourKeep},
    {kTourFile, "offline_tournament_bar00", "dmy_bar_%s", kTourAnm, 1, 0, 1, kTourKeep},
    {kTourFile, "offline_tournament_lose", "dmy_lose_%s", kTourClump, 1, 0, 0, kTourKeep},
    {kTourTextFile, "offline_tournament_txt_win00", "dmy_win_txt", kTourClump, 1, 0, 1, kTourKeep},
    {kTourFile, "offline_tournament_win_eff", "dmy_win_eff", kTourAnm, 1, 0, 1, kTourKeep},
    {nullptr, "tournament_icon_%s", "dmy_face_%s", kTourClump, 1, 0, 1, kTourKeep},
    {kTourTextFile, "offline_tournament_txt_csr", "dmy_bar_txt_%s", kTourAnm, 1, 1, 1, kTourKeep},
};

kxVersusTournamentState* TourState() {
  kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
  return versus != nullptr ? &versus->GetTournament() : nullptr;
}

const kxTournamentMatch* TourCurrentMatch() {
  const kxVersusTournamentState* t = TourState();
  if (t == nullptr || t->currentMatch < 0 || static_cast<size_t>(t->currentMatch) >= t->matches.size()) return nullptr;
  return &t->matches[static_cast<size_t>(t->currentMatch)];
}

void TourSetCurrentDecided(int32_t decided) {
  kxVersusTournamentState* t = TourState();
  if (t != nullptr && TourCurrentMatch() != nullptr) t->matches[static_cast<size_t>(t->currentMatch)].decided = decided;
}

void TourSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

kxPadInput* TourPad() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

kxUiFade* TourFade() { return kxFramework::Get().fade; }

// Attaches an animation or a clump to `target` at `node`, following its
// matrix, and marks it for a new placement.
void TourAttach(kxUiObject* child, kxUiObject* target, const char* node, int32_t followOpacity) {
  if (child == nullptr || target == nullptr) return;
  if (child->GetKind() == kxUiPartDesc::kAnm)
    static_cast<kxUiAnm*>(child)->AttachTo(target, node, "matrix", followOpacity);
  else if (child->GetKind() == kxUiPartDesc::kClump)
    static_cast<kxUiClump*>(child)->AttachTo(target, node, "matrix", followOpacity);
  child->MarkDirty();
}

kxUiAnm* TourAsAnm(kxUiObject* part) {
  return part != nullptr && part->GetKind() == kxUiPartDesc::kAnm ? static_cast<kxUiAnm*>(part) : nullptr;
}

void TourRestart(kxUiAnm* anm) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetTime(0);
  anm->Play();
}

bool TourAnmDone(kxUiObject* part) {
  const kxUiAnm* anm = TourAsAnm(part);
  return anm == nullptr || anm->IsFinished() != 0;
}

}  // namespace

// ---------------------------------------------------------------- panel

int32_t kxUiTournamentEntrantPanel::SegmentEnd(int32_t w) {
  static constexpr int32_t kEnds[4] = {0, 35, 54, 60};
  const int32_t clamped = w < 0 ? 0 : (w > 3 ? 3 : w);
  return kEnds[clamped] * kTourUnitsPerFrame;
}

int32_t kxUiTournamentEntrantPanel::LinePosition(int32_t index) { return index < 4 ? index + 1 : index - 3; }

float kxUiTournamentEntrantPanel::LineOffset(int32_t position) {
  static constexpr float kOffsets[4] = {465.12f, 308.85f, 152.89f, -3.02f};
  return position >= 1 && position <= 4 ? kOffsets[position - 1] : 0.0f;
}

kxUiAnm* kxUiTournamentEntrantPanel::Anm(int32_t part) const { return TourAsAnm(GetPart(part)); }

const kxTournamentEntrant* kxUiTournamentEntrantPanel::Entrant() const {
  const kxVersusTournamentState* t = TourState();
  if (t == nullptr || index_ < 0 || static_cast<size_t>(index_) >= t->entrants.size()) return nullptr;
  return &t->entrants[static_cast<size_t>(index_)];
}

void kxUiTournamentEntrantPanel::Build(kxUiObjectList* names, kxUiObject* parent, int32_t index) {
  index_ = index;
  const kxVersusTournamentState* t = TourState();
  const int32_t count = t != nullptr ? t->entrantCount : 8;
  leftHalf_ = index < count / 2 ? 1 : 0;
  const char* side = leftHalf_ != 0 ? "l" : "r";
  const kxTournamentEntrant* entrant = Entrant();
  const int32_t chara = entrant != nullptr ? entrant->charaId : 0;
  // An unknown character (or the empty entrant of a draw without
  // candidates) has no code: its icon is left out.
  const char* code = GetCharaCode(chara);
  const int32_t iconNumber = kxUiTournamentBattleTable::IconFileNumber(chara);
  if (iconNumber > 100)
    std::snprintf(iconFile_, sizeof iconFile_, kxUiTournamentBattleTable::kIconFileFormat, iconNumber);
  else
    std::snprintf(iconFile_, sizeof iconFile_, "%s", kxUiTournamentBattleTable::kIconFile);
  kxUiPartDesc table[kPartCount];
  for (int32_t i = 0; i < kPartCount; ++i) {
    const TourPanelRow& row = kTourPanelRows[i];
    if (i <= kPartBarLose)
      std::snprintf(attachNodes_[i], kNameLength, row.attach, index + 1);
    else if (i == kPartWinText || i == kPartWinEffect)
      std::snprintf(attachNodes_[i], kNameLength, "%s", row.attach);
    else
      std::snprintf(attachNodes_[i], kNameLength, row.attach, side);
    bool hasNode = true;
    if (i == kPartWinLine)
      std::snprintf(nodes_[i], kNameLength, row.node, LinePosition(index));
    else if (i >= kPartBar && i <= kPartBarLose)
      std::snprintf(nodes_[i], kNameLength, row.node, side);
    else if (i == kPartIcon)
      hasNode = code != nullptr && std::snprintf(nodes_[i], kNameLength, row.node, code) > 0;
    else
      std::snprintf(nodes_[i], kNameLength, "%s", row.node);
    table[i] = {row.file != nullptr ? row.file : iconFile_,
                hasNode ? nodes_[i] : nullptr,
                attachNodes_[i],
                row.kind,
                row.parent,
                1,
                row.hold,
                row.visible,
                row.start};
  }
  CreateParts(table, kPartCount, parent, 0, nullptr);
  if (kxUiObject* icon = GetPart(kPartIcon)) TourAttach(icon, GetPart(kPartBar), attachNodes_[kPartIcon], 0);
  if (kxUiAnm* line = Anm(kPartWinLine)) {
    const zokxVector3 offset(0.0f, LineOffset(LinePosition(index)), 0.0f);
    line->SetOffset(&offset);
  }
  UpdatePlayerMarks();
  name_ = kxUiFontApp::CreateText(-1, kElementLayer, -1);
  if (name_ != nullptr) {
    if (names != nullptr) names->Add(name_);
    name_->SetAnchor(leftHalf_ != 0 ? 7 : 1);
    // Read across the bracket: at the common font's size the names stood
    // some 11 units tall on their bars.
    name_->SetSizeFactor(kNameSize, kNameSize);
    if (entrant != nullptr && entrant->controller != -1) name_->SetColorValue(zokxColor(1.0f, 1.0f, 1.0f, 1.0f));
    const char* text = GetCharaShortNameTextById(chara);
    name_->SetText(text != nullptr ? text : "");
    name_->SetShadow(1);
  }
  ShowProgress(1);
  if (entrant != nullptr && entrant->lost != 0)
    ShowLose(1);
  else
    SetBarState(kBarPlain);
}

void kxUiTournamentEntrantPanel::AttachToBar(int32_t part, kxUiObject* bar, const char* node) {
  TourAttach(GetPart(part), bar, node, 0);
}

void kxUiTournamentEntrantPanel::SetBarState(int32_t n) {
  if (n < kBarPlain || n > kBarLost) return;
  barState_ = n;
  for (int32_t p = kPartBar; p <= kPartBarLose; ++p) {
    kxUiObject* part = GetPart(p);
    if (part == nullptr) continue;
    if (p == kPartBar)
      part->visible = p == n ? 1 : 0;
    else
      part->SetVisible(p == n ? 1 : 0);
  }
  kxUiObject* bar = GetPart(n);
  if (bar == nullptr) return;
  if (n != kBarPlain)
    if (kxUiAnm* anm = TourAsAnm(bar)) {
      anm->SetTime(0);
      anm->Play();
    }
  bar->CtrlIfActive();
  if (n == kBarPlain || n == kBarLost) AttachToBar(kPartLoseMark, bar, attachNodes_[kPartLoseMark]);
  AttachToBar(kPartBarColour, bar, attachNodes_[kPartBarColour]);
  AttachToBar(kPartIcon, bar, attachNodes_[kPartIcon]);
  if (n != kBarWon)
    for (int32_t p : {kPartWinText, kPartWinEffect})
      if (kxUiObject* part = GetPart(p)) part->SetVisible(0);
  AttachToBar(kPartWinText, bar, "dmy_win_txt");
  AttachToBar(kPartWinEffect, bar, "dmy_win_eff");
  static constexpr int32_t kCursorFor[3] = {kBarVs, kBarWon, kBarLost};
  for (int32_t c = 0; c < 3; ++c)
    if (kxUiObject* cursor = GetPart(kPartCursorVs + c)) cursor->SetVisible(n == kCursorFor[c] ? 1 : 0);
  if (name_ != nullptr) {
    name_->Setup(bar, leftHalf_ != 0 ? "dmy_txt_charname_l" : "dmy_txt_charname_r", "matrix", 0);
    name_->CtrlIfActive();
  }
  if (kxUiObject* mark = GetPart(kPartLoseMark)) mark->SetVisible(n == kBarLost ? 1 : 0);
}

void kxUiTournamentEntrantPanel::ShowVs(int32_t atEnd) {
  SetBarState(kBarVs);
  if (kxUiAnm* vs = Anm(kPartBarVs)) {
    if (atEnd != 0) {
      vs->SetTime(vs->GetEndTime());
      vs->Hold();
    } else {
      vs->SetTime(0);
      vs->Play();
    }
  }
}

void kxUiTournamentEntrantPanel::ShowLose(int32_t atEnd) {
  SetBarState(kBarLost);
  if (kxUiAnm* lose = Anm(kPartBarLose)) {
    if (atEnd != 0) {
      lose->SetTime(lose->GetEndTime());
      lose->Hold();
    } else {
      lose->SetTime(0);
      lose->Play();
    }
  }
}

void kxUiTournamentEntrantPanel::ShowProgress(int32_t atEnd) {
  const kxTournamentEntrant* entrant = Entrant();
  const kxVersusTournamentState* t = TourState();
  const kxTournamentMatch* match = TourCurrentMatch();
  int32_t w = entrant != nullptr ? entrant->wins : 0;
  if (match != nullptr && match->decided != 0 && t != nullptr && t->GetWinner() == index_) --w;
  kxUiAnm* line = Anm(kPartWinLine);
  if (line == nullptr) return;
  if (w <= 0) {
    line->SetVisible(0);
    return;
  }
  SetBarState(kBarWon);
  TourRestart(Anm(kPartBarWin));
  if (atEnd == 0) {
    if (kxUiObject* text = GetPart(kPartWinText)) text->SetVisible(1);
    TourRestart(Anm(kPartWinEffect));
  }
  line->SetVisible(1);
  if (atEnd != 0) {
    line->SetTime(SegmentEnd(w));
    line->Hold();
  } else {
    line->SetTime(SegmentEnd(w - 1));
    line->Play();
    line->PlayTo(SegmentEnd(w));
  }
}

int32_t kxUiTournamentEntrantPanel::IsProgressDone() const { return TourAnmDone(GetPart(kPartWinLine)) ? 1 : 0; }

void kxUiTournamentEntrantPanel::FinishProgress() {
  kxUiAnm* line = Anm(kPartWinLine);
  const kxTournamentEntrant* entrant = Entrant();
  if (line == nullptr) return;
  line->CancelPlayTo();
  line->SetTime(SegmentEnd(entrant != nullptr ? entrant->wins : 0));
  line->Hold();
}

void kxUiTournamentEntrantPanel::UpdatePlayerMarks() {
  const kxTournamentEntrant* entrant = Entrant();
  const bool human = entrant != nullptr && (entrant->controller != -1 || entrant->initialController != -1);
  const int32_t number = entrant != nullptr ? entrant->playerNumber : 0;
  if (kxUiAnm* tag = Anm(kPartPlayerTag)) {
    tag->SetVisible(0);
    if (human) {
      tag->SetVisible(1);
      tag->MarkDirty();
      tag->SetFrame(number);
      tag->Hold();
    }
  }
  if (kxUiAnm* colour = Anm(kPartBarColour)) {
    colour->SetFrame(human ? number + 1 : 0);
    colour->Hold();
  }
}

// ---------------------------------------------------------------- screen

kxUiTournamentBattleTable::kxUiTournamentBattleTable(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                                     const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiTournamentBattleTable::~kxUiTournamentBattleTable() { ReleaseAll(); }

kxUiAnm* kxUiTournamentBattleTable::Anm(int32_t part) const { return TourAsAnm(GetPart(part)); }

int32_t kxUiTournamentBattleTable::IconFileNumber(int32_t charaId) {
  const kxPlayerParamRow* row = GetDuelPlayerParam(charaId);
  return row != nullptr ? kxParamRowInt(row, 504) : 0;
}

int32_t kxUiTournamentBattleTable::AddFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path :
       {"data/ui/versus/offline.tgbin", "data/ui/versus/LANG/offline_txt.tgbin", kFile, kTextFile, kIconFile})
    if (list->Contains(path) == 0) list->AddFile(path);
  if (const kxVersusTournamentState* t = TourState())
    for (const kxTournamentEntrant& e : t->entrants) {
      const int32_t number = IconFileNumber(e.charaId);
      if (number <= 100) continue;
      char path[128];
      std::snprintf(path, sizeof path, kIconFileFormat, number);
      if (list->Contains(path) == 0) list->AddFile(path);
    }
  return 1;
}

void kxUiTournamentBattleTable::ReleaseAll() {
  kxUiCmnBase::ReleaseAll();
  // The panels, the background and the key help were child screens.
  panels_.clear();
  keyHelp_ = nullptr;
  background_ = nullptr;
  if (windowA_ != nullptr) {
    zokxDestroy(windowA_);
    windowA_ = nullptr;
  }
  if (windowB_ != nullptr) {
    zokxDestroy(windowB_);
    windowB_ = nullptr;
  }
  elements.Clear();
  if (championFiles_ != nullptr) {
    championFiles_->ReleaseAll();
    kxDelete(championFiles_);
    championFiles_ = nullptr;
  }
  for (kxUiObject*& part : championParts_) part = nullptr;
}

void kxUiTournamentBattleTable::Reset() {
  kxUiCmnBase::ResetState();
  const kxVersusTournamentState* t = TourState();
  const kxTournamentMatch* match = TourCurrentMatch();
  fresh_ = t != nullptr && t->currentRound == 0 && t->currentMatch == 0 && match != nullptr && match->decided == 0;
  closing_ = 0;
  step_ = 0;
  PushHeap();
  background_ = kxNew<kxUiOfflineBattleBg>();
  if (background_ != nullptr) {
    AddChild(background_);
    background_->ResetState();
    background_->SetLoopVisible(0);
    background_->SetTitle(4);
    background_->RequestOpenClose(kxUiOfflineBattleBg::kShowOpened);
  }
  CreatePartsMirrored(kTourTableParts, kPartCount, nullptr, nullptr);
  if (kxUiFontApp* title = kxUiFontApp::CreateText(-1, kElementLayer, -1)) {
    elements.Add(title);
    title->SetSizeFactor(1.25f, 1.25f);
    title->Setup(GetPart(kPartTitle), "dmy_txt_title", "matrix", 0);
    title->SetAnchor(4);
    title->SetColorValue(zokxColor(1.0f, 1.0f, 1.0f, 1.0f));
    title->SetText(kxGetText("versus_tournament"));
  }
  keyHelp_ = kxNew<kxUiKeyHelpApp>();
  if (keyHelp_ != nullptr) {
    AddChild(keyHelp_);
    keyHelp_->Setup();
    keyHelp_->RequestPhase(kxUiTransition::kClosed);
    keyHelp_->SetPosition(keyHelp_->position.x, keyHelp_->position.y + 20.0f);
    keyHelp_->screenInput = kxFramework::Get().screenInput;
  }
  const int32_t entrants = t != nullptr ? static_cast<int32_t>(t->entrants.size()) : 0;
  for (int32_t i = 0; i < entrants; ++i) {
    kxUiTournamentEntrantPanel* panel = kxNew<kxUiTournamentEntrantPanel>();
    if (panel == nullptr) continue;
    AddChild(panel);
    panel->Build(&elements, GetPart(kPartIn), i);
    panels_.push_back(panel);
  }
  PopHeap();
  if (fresh_ == 0 && t != nullptr) {
    int32_t left = -1, right = -1;
    t->GetCurrentMatch(&left, &right);
    for (int32_t entrant : {left, right})
      if (kxUiTournamentEntrantPanel* panel = PanelOf(entrant)) panel->ShowVs(1);
  }
  TourSetCurrentDecided(0);
  for (kxUiSelectWindowApp** window : {&windowA_, &windowB_}) {
    *window = ZOKX_NEW kxUiSelectWindowApp("kxUiSelectWindowApp::Ctrl", kTourWindowCtrlPriority, kTourWindowMask,
                                           "kxUiSelectWindowApp::Draw", kTourWindowDrawPriority, kTourWindowMask);
    if (*window == nullptr) continue;
    (*window)->CreateDefault();
    if (kxUiSelectListApp* list = (*window)->GetList()) list->flags &= ~kxUiSelectListApp::kCancel;
    (*window)->RequestPhase(kxUiTransition::kClosed);
  }
  if (windowA_ != nullptr)
    if (kxUiKeyHelpApp* help = windowA_->GetKeyHelp()) help->AddPreset(0);
  SetState(kCmnOpenStart);
}

void kxUiTournamentBattleTable::UpdateState() {
  kxUiCmnBase::UpdateState();
  switch (state) {
    case kShowBracket: OnShowBracket(); break;
    case kResult: OnResult(); break;
    case kMatchIntro: OnMatchIntro(); break;
    case kCpuDecision: OnCpuDecision(); break;
    case kPadPrompt: OnPadPrompt(); break;
    case kChampion: OnChampion(); break;
    case kQuitQuestion: OnQuitQuestion(); break;
    case kPlayAgain: OnPlayAgain(); break;
    default: break;
  }
}

uint32_t kxUiTournamentBattleTable::FrameButtons() {
  uint32_t buttons = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0;
  if (const kxPadInput* pad = TourPad()) buttons |= pad->GetTriggered();
  return buttons;
}

int32_t kxUiTournamentBattleTable::IsSkipPressed() {
  if (!IsInputEnabled()) return 0;
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t mask = system != nullptr ? system->confirmMask | system->cancelMask : 0;
  return (FrameButtons() & mask) != 0 ? 1 : 0;
}

void kxUiTournamentBattleTable::OpenKeyHelpBar() {
  if (keyHelp_ == nullptr) return;
  const int32_t phase = keyHelp_->GetPhase();
  if (phase != kxUiTransition::kOpening && phase != kxUiTransition::kOpened) keyHelp_->kxUiTransition::Open();
}

void kxUiTournamentBattleTable::CloseKeyHelpBar() {
  if (keyHelp_ != nullptr) keyHelp_->kxUiTransition::Close();
}

void kxUiTournamentBattleTable::OnOpenStart() {
  kxUiCmnBase::OnOpenStart();
  TourRestart(Anm(kPartIn));
  if (kxUiFade* fade = TourFade(); fade != nullptr && fade->IsCovered()) fade->FadeIn(1000);
  PlaySceneBgm(22, -1);
  SetState(kCmnOpening);
}

void kxUiTournamentBattleTable::OnOpening() {
  if (TourAnmDone(GetPart(kPartIn))) SetState(kShowBracket);
}

void kxUiTournamentBattleTable::OnClosed() {
  const kxUiFade* fade = TourFade();
  if ((fade == nullptr || fade->IsDone()) && TourAnmDone(GetPart(kPartIn))) SetState(kCmnClosed);
}

void kxUiTournamentBattleTable::OnShowBracket() {
  if (fresh_ != 0) {
    step_ = 0;
    SetState(kMatchIntro);
    return;
  }
  step_ = 0;
  SetState(kResult);
}

void kxUiTournamentBattleTable::OnResult() {
  kxVersusTournamentState* t = TourState();
  if (t == nullptr) return;
  kxUiTournamentEntrantPanel* winner = PanelOf(t->GetWinner());
  if (step_ == 0) {
    SetInputEnabled(1);
    if (winner != nullptr) winner->ShowProgress(0);
    if (kxUiTournamentEntrantPanel* loser = PanelOf(t->GetLoser())) loser->ShowLose(0);
    TourSound(kTourSoundResult);
    step_ = 1;
  } else if (step_ == 1) {
    if (winner == nullptr || winner->IsProgressDone() != 0) step_ = 2;
  } else if (step_ < kTourResultSteps) {
    ++step_;
    if (IsSkipPressed() != 0) {
      if (winner != nullptr) winner->FinishProgress();
      step_ = kTourResultSteps;
    }
  } else {
    if (winner != nullptr) winner->SetBarState(kxUiTournamentEntrantPanel::kBarPlain);
    t->RestoreControllers();
    for (kxUiTournamentEntrantPanel* panel : panels_) panel->UpdatePlayerMarks();
    step_ = 0;
    SetState(t->Advance() == 1 ? kChampion : kMatchIntro);
  }
}

void kxUiTournamentBattleTable::RebuildKeyHelp() {
  if (keyHelp_ == nullptr) return;
  keyHelp_->Clear();
  keyDecide_ = keyHelp_->AddKey(29, kxGetText("versus_tournament_008"));
  keyHelp_->AddKey(30, kxGetText("MSG_Back"));
  keyDecideCpu_ = keyWatch_ = keySkip_ = -1;
  const kxVersusTournamentState* t = TourState();
  if (t != nullptr && t->IsCpuMatch(1) != 0) {
    keyHelp_->SetEntryActive(keyDecide_, 0);
    keyDecideCpu_ = keyHelp_->AddKey(29, kxGetText("versus_tournament_009"));
    keyWatch_ = keyHelp_->AddKey(2, kxGetText("versus_tournament_020"));
    keySkip_ = keyHelp_->AddKey(3, kxGetText("versus_tournament_021"));
  }
  keyHelp_->Layout();
}

void kxUiTournamentBattleTable::OnMatchIntro() {
  const kxVersusTournamentState* t = TourState();
  if (t == nullptr) return;
  if (step_ == 0) {
    int32_t left = -1, right = -1;
    t->GetCurrentMatch(&left, &right);
    for (int32_t entrant : {left, right})
      if (kxUiTournamentEntrantPanel* panel = PanelOf(entrant)) panel->ShowVs(0);
    TourSound(kTourSoundIntro);
    step_ = 1;
  } else if (step_ < kTourIntroSteps) {
    ++step_;
  } else {
    RebuildKeyHelp();
    OpenKeyHelpBar();
    SetInputEnabled(1);
    step_ = 0;
    const kxTournamentEntrant* left = t->GetEntrant(0);
    const kxTournamentEntrant* right = t->GetEntrant(1);
    const bool sharedPad = left != nullptr && right != nullptr && left->controller != -1 && right->controller != -1 &&
                           left->padIndex == right->padIndex;
    if (sharedPad)
      SetState(kPadPrompt);
    else
      SetState(kCmnOpen);
  }
}

void kxUiTournamentBattleTable::OnCpuDecision() {
  if (kxVersusTournamentState* t = TourState()) t->RecordResult(static_cast<int32_t>(kxRandomInt(1)));
  TourSetCurrentDecided(0);
  step_ = 0;
  SetState(kResult);
}

void kxUiTournamentBattleTable::StartBattle() {
  if (kxVersusTournamentState* t = TourState()) t->SetUpMatch();
  closing_ = 1;
  SetState(kCmnClosing);
  SetInputEnabled(0);
  TourSound(kTourSoundStart);
  if (kxUiFade* fade = TourFade()) fade->FadeOut(1000);
}

void kxUiTournamentBattleTable::SkipCpuMatches() {
  kxVersusTournamentState* t = TourState();
  CloseKeyHelpBar();
  if (t == nullptr) return;
  // Every computer match from here on is decided at once; their lines grow
  // together.
  for (;;) {
    t->RecordResult(static_cast<int32_t>(kxRandomInt(1)));
    TourSetCurrentDecided(0);
    step_ = 0;
    kxUiTournamentEntrantPanel* winner = PanelOf(t->GetWinner());
    if (winner != nullptr) winner->ShowProgress(0);
    if (kxUiTournamentEntrantPanel* loser = PanelOf(t->GetLoser())) loser->ShowLose(0);
    if (winner != nullptr) winner->SetBarState(kxUiTournamentEntrantPanel::kBarPlain);
    t->RestoreControllers();
    for (kxUiTournamentEntrantPanel* panel : panels_) panel->UpdatePlayerMarks();
    if (t->Advance() == 1) {
      SetState(kChampion);
      return;
    }
    if (t->IsCpuMatch(1) == 0) break;
  }
  SetState(kMatchIntro);
}

void kxUiTournamentBattleTable::OpenQuitQuestion() {
  if (windowA_ == nullptr) return;
  windowA_->SetTitle("");
  windowA_->SetYesNoMessage("versus_tournament_012", 0, 1);
  windowA_->kxUiTransition::Open();
}

void kxUiTournamentBattleTable::OpenPlayAgainQuestion() {
  if (windowA_ == nullptr) return;
  static const kxUiSelectListAppRowSource kRows[2] = {{"versus_tournament_010", nullptr, 0},
                                                      {"versus_tournament_011", nullptr, 1}};
  windowA_->SetMessage("");
  windowA_->SetRows(kRows, 2, 1, 1);
  if (kxUiSelectListApp* list = windowA_->GetList()) list->cursor = 0;
  windowA_->kxUiTransition::Open();
}

int32_t kxUiTournamentBattleTable::WindowAAnswer() const {
  if (windowA_ == nullptr) return -1;
  if (windowA_->GetPhase() != kxUiTransition::kClosed) return -3;
  const kxUiSelectListApp* list = windowA_->GetList();
  return list != nullptr ? list->decided : -1;
}

void kxUiTournamentBattleTable::OnOpen() {
  if (!IsInputEnabled()) return;
  const kxVersusTournamentState* t = TourState();
  const bool cpuMatch = t != nullptr && t->IsCpuMatch(1) != 0;
  const uint32_t buttons = FrameButtons();
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t decide = system != nullptr ? system->confirmMask : 0;
  const uint32_t cancel = system != nullptr ? system->cancelMask : 0;
  if ((buttons & decide) != 0) {
    if (cpuMatch) {
      CloseKeyHelpBar();
      SetState(kCpuDecision);
    } else {
      StartBattle();
    }
  } else if ((buttons & kWatchButton) != 0) {
    if (cpuMatch) StartBattle();
  } else if ((buttons & kSkipButton) != 0) {
    if (cpuMatch) SkipCpuMatches();
  } else if ((buttons & cancel) != 0) {
    OpenQuitQuestion();
    CloseKeyHelpBar();
    SetState(kQuitQuestion);
  }
}

void kxUiTournamentBattleTable::SetPromptTitle(int32_t side) {
  const kxVersusTournamentState* t = TourState();
  const kxTournamentEntrant* entrant = t != nullptr ? t->GetEntrant(side) : nullptr;
  if (windowB_ == nullptr || entrant == nullptr) return;
  char title[64];
  std::snprintf(title, sizeof title, "%s %d", kxGetText("networkmode_900"), entrant->playerNumber + 1);
  windowB_->SetTitle(title);
}

void kxUiTournamentBattleTable::OnPadPrompt() {
  kxVersusTournamentState* t = TourState();
  kxPadInput* pad = TourPad();
  if (step_ == 0) {
    padsAssigned_ = 0;
    SetPromptTitle(0);
    if (windowB_ != nullptr) {
      windowB_->SetMessageById("versus_tournament_019");
      windowB_->kxUiTransition::Open();
    }
    CloseKeyHelpBar();
    if (pad != nullptr) pad->ResetSlots();
    step_ = 1;
  } else if (step_ == 1) {
    for (int32_t slot = 0; slot < 2 && step_ == 1; ++slot) {
      if (pad == nullptr || t == nullptr || (pad->GetSlotTriggered(slot) & kPadPromptButton) == 0) continue;
      const kxTournamentEntrant* left = t->GetEntrant(0);
      if (padsAssigned_ == 1 && left != nullptr && left->padIndex == slot) {
        // Both entrants on one pad: the press is refused.
        TourSound(kTourSoundRefused);
        break;
      }
      t->SetMatchPadIndex(padsAssigned_, slot);
      ++padsAssigned_;
      TourSound(kTourSoundDecide);
      if (padsAssigned_ == 2) {
        if (windowB_ != nullptr) windowB_->kxUiTransition::Close();
        step_ = 2;
      } else {
        SetPromptTitle(1);
      }
    }
  } else if (step_ < kTourIntroSteps) {
    ++step_;
  } else {
    OpenKeyHelpBar();
    if (pad != nullptr) pad->UseOnlySlot(0);
    SetState(kCmnOpen);
  }
}

void kxUiTournamentBattleTable::AttachWinParts(kxUiObject* target) {
  if (target == nullptr) return;
  TourAttach(championParts_[3], target, "dmy_txt_win", 1);
  TourAttach(championParts_[4], target, "dmy_win_eff", 1);
  TourAttach(championParts_[5], target, "dmy_win_bu", 1);
  const zokxVector3 offset(0.0f, 0.0f, -15.0f);
  target->SetOffset(&offset);
}

void kxUiTournamentBattleTable::OnChampion() {
  const kxVersusTournamentState* t = TourState();
  if (step_ == 0) {
    const int32_t champion = t != nullptr ? t->GetWinner() : -1;
    const int32_t chara = t != nullptr && champion >= 0 && static_cast<size_t>(champion) < t->entrants.size()
                              ? t->entrants[static_cast<size_t>(champion)].charaId
                              : 0;
    // A champion without a character code has no portrait: its file and
    // part are left out.
    const char* code = GetCharaCode(chara);
    championPath_[0] = championCode_[0] = '\0';
    if (code != nullptr) {
      std::snprintf(championPath_, sizeof championPath_, kPortraitFormat, code);
      std::snprintf(championCode_, sizeof championCode_, "%s", code);
      PushHeap();
      if (championFiles_ == nullptr) championFiles_ = kxNew<kxFileLoadListForUi>();
      PopHeap();
      if (championFiles_ != nullptr && championFiles_->Contains(championPath_) == 0)
        championFiles_->AddFile(championPath_);
    }
    step_ = 1;
  } else if (step_ == 1) {
    if (championFiles_ != nullptr && championFiles_->IsLoaded() == 0) return;
    PlaySceneBgm(46, -1);
    PlaySceneBgm(26, -1);
    TourSound(kTourSoundChampion);
    char node[80] = {};
    if (championCode_[0] != '\0') std::snprintf(node, sizeof node, "bu_%s", championCode_);
    const kxUiPartDesc table[kChampionPartCount] = {
        {kTourFile, "offline_tournament_win_in", nullptr, kTourAnm, kxUiPartDesc::kNoParent, 1, 0, 1, kTourKeep},
        {kTourFile, "offline_tournament_win_loop", nullptr, kTourAnm, kxUiPartDesc::kNoParent, 1, 1, 0, kTourKeep},
        {kTourFile, "offline_tournament_win_out", nullptr, kTourAnm, kxUiPartDesc::kNoParent, 1, 1, 0, kTourKeep},
        {kTourTextFile, "offline_tournament_txt_win02", "dmy_txt_win", kTourClump, 0, 1, 0, 1, kTourKeep},
        {kTourFile, "offline_tournament_win_eff", "dmy_win_eff", kTourAnm, 0, 1, 0, 1, kTourKeep},
        {championPath_[0] != '\0' ? championPath_ : nullptr, node[0] != '\0' ? node : nullptr, "dmy_win_bu", kTourClump,
         0, 1, 0, 1, kTourKeep},
    };
    PushHeap();
    BuildParts(table, championParts_, nullptr, kChampionPartCount, 0, nullptr);
    PopHeap();
    AttachWinParts(championParts_[0]);
    step_ = 2;
  } else if (step_ == 2) {
    if (!TourAnmDone(championParts_[0])) return;
    if (championParts_[0] != nullptr) championParts_[0]->SetVisible(0);
    TourRestart(TourAsAnm(championParts_[1]));
    AttachWinParts(championParts_[1]);
    if (keyHelp_ != nullptr) {
      keyHelp_->Clear();
      keyHelp_->AddPreset(2);
      keyHelp_->Layout();
    }
    OpenKeyHelpBar();
    step_ = 3;
  } else if (step_ < kTourChampionSteps) {
    ++step_;
  } else {
    const kxPadInput* pad = TourPad();
    const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
    const bool pressed = (pad != nullptr && pad->GetTriggered() != 0) ||
                         (pointer != nullptr && pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0);
    if (!pressed) return;
    CloseKeyHelpBar();
    OpenPlayAgainQuestion();
    step_ = 0;
    SetState(kPlayAgain);
  }
}

void kxUiTournamentBattleTable::OnQuitQuestion() {
  if (!IsInputEnabled()) return;
  const int32_t answer = WindowAAnswer();
  if (answer == -3) return;
  closing_ = 1;
  SetState(kCmnClosing);
  SetInputEnabled(0);
  if (answer == 0) {
    SetResult(kResultLeave);
    return;
  }
  OpenKeyHelpBar();
  SetInputEnabled(1);
  SetState(kCmnOpen);
}

void kxUiTournamentBattleTable::OnPlayAgain() {
  if (!IsInputEnabled()) return;
  const int32_t answer = WindowAAnswer();
  if (answer == -3) return;
  closing_ = 1;
  SetState(kCmnClosing);
  SetInputEnabled(0);
  if (kxUiFade* fade = TourFade()) fade->FadeOut(1000);
  if (answer != 0) {
    SetResult(kResultLeave);
    return;
  }
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) {
    duel->GetDuelParam().Reset();
    duel->GetDuelParam().SetMode(14);
  }
  if (kxVersusTournamentState* t = TourState()) t->Restart();
  SetDuelReturnType(kAgainReturnType);
  SetResult(kResultAgain);
}
