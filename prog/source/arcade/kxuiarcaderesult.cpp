#include "arcade/kxuiarcaderesult.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "arcade/kxarcademanager.h"
#include "mode/arcade/kxarcadeparam.h"
#include "savedata/kxsavearcade.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kArcResFile = kxUiArcadeResult::kFile;
constexpr const char* kArcResTotalFile = kxUiArcadeResult::kTotalFile;
constexpr const char* kArcResTextFile = kxUiArcadeResult::kTextFile;

constexpr const char* kArcResLineNodes[8] = {
    "dmy_arcade_record_line01", "dmy_arcade_record_line02", "dmy_arcade_record_line03", "dmy_arcade_record_line04",
    "dmy_arcade_record_line05", "dmy_arcade_record_line06", "dmy_arcade_record_line07", "dmy_arcade_record_line08"};

#define QEL_ARCRES_PART(file, node, attach, parent, visible) \
  { file, node, attach, kxUiPartDesc::kAnm, parent, 1, 1, visible, kxUiPartDesc::kKeepTime }
#define QEL_ARCRES_LINE(i) QEL_ARCRES_PART(kArcResFile, "dmy_result_arcade_record_line", kArcResLineNodes[i], 0, 1)
#define QEL_ARCRES_GRADE(i) \
  QEL_ARCRES_PART(kArcResFile, "result_arcade_record_lank01", "dmy_arcade_record_lankicon", 8 + i, 1)
const kxUiPartDesc kArcResParts[kxUiArcadeResult::kPartCount] = {
    QEL_ARCRES_PART(kArcResFile, "dmy_result_arcade_record_window_in", nullptr, kxUiPartDesc::kNoParent, 1),
    QEL_ARCRES_PART(kArcResTotalFile, "dmy_result_record_total", nullptr, kxUiPartDesc::kNoParent, 1),
    QEL_ARCRES_PART(kArcResFile, "result_arcade_record_window", "dmy_arcade_record_window", 0, 1),
    QEL_ARCRES_PART(kArcResTextFile, "result_arcade_txt_grade", "dmy_title_grade", 2, 1),
    QEL_ARCRES_PART(kArcResFile, "result_arcade_record_lank00", "dmy_arcade_record_totallank", 0, 1),
    QEL_ARCRES_PART(kArcResFile, "result_arcade_record_upicon", "dmy_arcade_record_upicon00", 2, 0),
    QEL_ARCRES_PART(kArcResFile, "result_arcade_record_upicon", "dmy_arcade_record_upicon01", 2, 0),
    QEL_ARCRES_PART(kArcResFile, "result_arcade_record_upeff", "dmy_arcade_record_totallank", 0, 0),
    QEL_ARCRES_LINE(0),
    QEL_ARCRES_LINE(1),
    QEL_ARCRES_LINE(2),
    QEL_ARCRES_LINE(3),
    QEL_ARCRES_LINE(4),
    QEL_ARCRES_LINE(5),
    QEL_ARCRES_LINE(6),
    QEL_ARCRES_LINE(7),
    QEL_ARCRES_GRADE(0),
    QEL_ARCRES_GRADE(1),
    QEL_ARCRES_GRADE(2),
    QEL_ARCRES_GRADE(3),
    QEL_ARCRES_GRADE(4),
    QEL_ARCRES_GRADE(5),
    QEL_ARCRES_GRADE(6),
    QEL_ARCRES_GRADE(7),
    QEL_ARCRES_PART(kArcResFile, "dmy_result_arcade_record_lankupwindow_in", nullptr, kxUiPartDesc::kNoParent, 0),
    QEL_ARCRES_PART(kArcResFile, "result_arcade_record_lankupwindow", "dmy_arcade_record_lankupwindow", 24, 1),
    QEL_ARCRES_PART(kArcResFile, "result_arcade_record_lank00", "dmy_arcade_record_lankup_lank00", 25, 1),
    QEL_ARCRES_PART(kArcResFile, "result_arcade_record_lank00", "dmy_arcade_record_lankup_lank01", 25, 1),
    QEL_ARCRES_PART("data/ui/cmn/cmn.tgbin", "cmn_menu_getwindow_icon00_up", "dmy_arcade_record_lankup_icon", 25, 1),
    QEL_ARCRES_PART(kArcResFile, "result_arcade_record_lankupwindow_eff", "dmy_arcade_record_lankupwindow_eff", 25, 0),
};
#undef QEL_ARCRES_GRADE
#undef QEL_ARCRES_LINE
#undef QEL_ARCRES_PART

struct ArcResTextSpec {
  const char* node;
  int32_t part;
  const char* textId;
  float size;
  int32_t anchor;
  float colour[4];
};
const ArcResTextSpec kArcResTexts[kxUiArcadeResult::kTextCount] = {
    {"dmy_txt_arcade_record_title", 2, nullptr, 18, 4, {0.8078f, 0.7020f, 0.2980f, 1}},
    {"dmy_txt_arcade_record_btl01", 2, nullptr, 20, 7, {0.8157f, 0.2980f, 0.8f, 1}},
    {"dmy_txt_arcade_record_btl02", 2, nullptr, 20, 7, {0.8157f, 0.2980f, 0.8f, 1}},
    {"dmy_txt_arcade_record_btl03", 2, nullptr, 20, 7, {0.8157f, 0.2980f, 0.8f, 1}},
    {"dmy_txt_arcade_record_btl04", 2, nullptr, 20, 7, {0.8157f, 0.2980f, 0.8f, 1}},
    {"dmy_txt_arcade_record_btl05", 2, nullptr, 20, 7, {0.8157f, 0.2980f, 0.8f, 1}},
    {"dmy_txt_arcade_record_btl06", 2, nullptr, 20, 7, {0.8157f, 0.2980f, 0.8f, 1}},
    {"dmy_txt_arcade_record_btl07", 2, nullptr, 20, 7, {0.8157f, 0.2980f, 0.8f, 1}},
    {"dmy_txt_arcade_record_btl08", 2, nullptr, 20, 7, {0.8157f, 0.2980f, 0.8f, 1}},
    {"dmy_txt_gimmick", 1, "arcade_result_007", 22, 7, {1, 1, 1, 1}},
    {"dmy_txt_gimmick_onoff", 1, nullptr, 22, 7, {1, 1, 1, 1}},
    {"dmy_txt_grade_total", 1, "arcade_result_006", 30, 7, {1, 1, 0, 1}},
    {"dmy_txt_grade_point", 1, nullptr, 30, 7, {1, 1, 0, 1}},
    {"dmy_txt_next", 1, "arcade_result_015", 22, 7, {1, 1, 1, 1}},
    {"dmy_txt_next_point", 1, nullptr, 22, 7, {1, 1, 1, 1}},
    {"dmy_txt_arcade_record_lankup", 25, "arcade_result_013", 23, 4, {0, 0, 0, 1}},
};

kxUiArcadeResult* ArcRes(void* self) { return static_cast<kxUiArcadeResult*>(self); }

void ArcResSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

const char* ArcResCharaName(int32_t charaId) {
  const char* name = charaId == 93 ? GetCharaShortNameTextById(charaId) : GetCharaNameTextById(charaId);
  return name != nullptr ? name : "";
}

const char* const kArcResDifficultyIds[5] = {"arcade_difficult_005", "arcade_difficult_004", "arcade_difficult_001",
                                             "arcade_difficult_002", "arcade_difficult_003"};

}  // namespace

void kxUiCallbackStateMachine::SetTable(void* owner, const State* table, int32_t count) {
  owner_ = owner;
  table_ = table;
  count_ = count;
  state_ = 0;
  pending_ = -1;
}

void kxUiCallbackStateMachine::Step() {
  if (table_ == nullptr) return;
  if (pending_ >= 0 && pending_ < count_) {
    const int32_t next = pending_;
    pending_ = -1;
    if (table_[state_].leave != nullptr) table_[state_].leave(owner_);
    state_ = next;
    if (table_[state_].enter != nullptr) table_[state_].enter(owner_);
  }
  pending_ = pending_ >= count_ ? -1 : pending_;
  if (table_[state_].frame != nullptr) table_[state_].frame(owner_);
}

kxUiArcadeResult::kxUiArcadeResult() = default;

kxUiArcadeResult::kxUiArcadeResult(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                                   int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiArcadeResult::~kxUiArcadeResult() { ReleaseAll(); }

int32_t kxUiArcadeResult::AddFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path : {kFile, kTotalFile, kTextFile})
    if (list->Contains(path) == 0) list->AddFile(path);
  return 1;
}

kxUiAnm* kxUiArcadeResult::Anm(int32_t part) const { return static_cast<kxUiAnm*>(GetPart(part)); }

kxUiFontApp* kxUiArcadeResult::GetBattleText(int32_t battle, int32_t k) const {
  return battle >= 0 && battle < kBattles && k >= 0 && k < 3 ? battleTexts_[battle][k] : nullptr;
}

void kxUiArcadeResult::ReleaseAll() {
  for (kxUiFontApp*& text : texts_) text = nullptr;
  for (auto& line : battleTexts_)
    for (kxUiFontApp*& text : line) text = nullptr;
  kxUiCmnBase::ReleaseAll();
}

void kxUiArcadeResult::Build() {
  static const kxUiCallbackStateMachine::State kStates[kStateCount] = {
      {nullptr, nullptr, nullptr},
      {&EnterRunIntro, &FrameRunIntro, nullptr},
      {&EnterRecordIntro, &FrameRecordIntro, nullptr},
      {&EnterRankUpIn, &FrameRankUpIn, nullptr},
      {&EnterRankUpShown, &FrameRankUpShown, &LeaveKeyHelp},
      {&EnterRankUpOut, &FrameRankUpOut, nullptr},
      {&EnterWait, &FrameWait, &LeaveKeyHelp},
      {&EnterOutro, &FrameOutro, nullptr},
      {nullptr, nullptr, nullptr},
  };
  machine_.SetTable(this, kStates, kStateCount);
  kxUiCmnBase::ResetState();
  CreateParts(kArcResParts, kPartCount, nullptr, 0, nullptr);
  PushHeap();
  for (int32_t i = 0; i < kTextCount; ++i) {
    const ArcResTextSpec& spec = kArcResTexts[i];
    kxUiFontApp* text = kxUiFontApp::CreateText(-1, kElementLayer, -1);
    texts_[i] = text;
    if (text == nullptr) continue;
    elements.Add(text);
    text->Setup(GetPart(spec.part), spec.node, "matrix", 1);
    text->SetSize(spec.size, spec.size);
    text->SetAnchor(spec.anchor);
    text->SetColor(spec.colour, 1);
    if (spec.textId != nullptr) text->SetText(kxGetText(spec.textId));
  }
  static constexpr const char* kLineNodes[3] = {"dmy_txt_arcade_record_vs", "dmy_txt_arcade_record_charname_l",
                                                "dmy_txt_arcade_record_pt"};
  static constexpr int32_t kLineAnchors[3] = {7, 1, 7};
  const float white[4] = {1, 1, 1, 1};
  for (int32_t b = 0; b < kBattles; ++b)
    for (int32_t k = 0; k < 3; ++k) {
      kxUiFontApp* text = kxUiFontApp::CreateText(-1, kElementLayer, -1);
      battleTexts_[b][k] = text;
      if (text == nullptr) continue;
      elements.Add(text);
      text->Setup(GetPart(kPartFirstLine + b), kLineNodes[k], "matrix", 1);
      text->SetSize(18, 18);
      text->SetAnchor(kLineAnchors[k]);
      text->SetColor(white, 1);
      if (k == 0) text->SetText(kxGetText("arcade_result_003"));
    }
  PopHeap();
}

void kxUiArcadeResult::StartRun(int32_t newRecord, int32_t gradeImproved, int32_t previousGrade) {
  mode_ = 1;
  newRecord_ = newRecord;
  gradeImproved_ = gradeImproved;
  previousGrade_ = previousGrade;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const kxDuelInput* side0 = duel != nullptr ? duel->GetDuelParam().GetPlayerParam(0) : nullptr;
  charaId_ = side0 != nullptr ? side0->GetCharaId() : 0;
  const kxArcadeManager* arcade = kxArcadeManager::GetInstance();
  difficulty_ = arcade != nullptr ? arcade->GetDifficulty() : kxArcadeManager::kDefaultDifficulty;
  total_ = 0;
  for (int32_t i = 0; i < kBattles; ++i) {
    const bool inLadder = arcade != nullptr && i < arcade->GetBattleCount();
    opponent_[i] = inLadder ? arcade->GetOpponent(i) : 0;
    score_[i] = inLadder ? arcade->GetBattleScore(i) : 0;
    battleGrade_[i] = GetArcadeBattleGrade(score_[i]);
    total_ += score_[i];
  }
  totalGrade_ = GetArcadeTotalGrade(total_);
  pointsToNext_ = GetArcadePointsToNextGrade(totalGrade_, total_);
  gimmick_ = duel != nullptr ? duel->GetDuelParam().stageGimmicks : 0;
  Refresh();
}

void kxUiArcadeResult::StartRecordView(int32_t newRecord, int32_t gradeImproved, int32_t charaId, int32_t difficulty) {
  mode_ = 0;
  newRecord_ = newRecord;
  gradeImproved_ = gradeImproved;
  charaId_ = charaId;
  difficulty_ = difficulty;
  kxSaveData* save = GetSaveData();
  const kxSaveArcadeRecord* record =
      save != nullptr && charaId >= 0 && charaId < 128 && difficulty >= 0 && difficulty < kxArcadeManager::kDifficulties
          ? &save->arcade.records[charaId][difficulty]
          : nullptr;
  for (int32_t i = 0; i < kBattles; ++i) {
    opponent_[i] = record != nullptr ? static_cast<int32_t>(record->stageValues[i]) : 0;
    score_[i] = record != nullptr && opponent_[i] != 0 ? record->stageScores[i] : 0;
    battleGrade_[i] = GetArcadeBattleGrade(score_[i]);
  }
  total_ = GetBestTotal(record);
  totalGrade_ = GetArcadeRecordGrade(record);
  previousGrade_ = 4;
  pointsToNext_ = totalGrade_ >= 0 ? GetArcadePointsToNextGrade(totalGrade_, total_) : 0;
  gimmick_ = record != nullptr ? static_cast<int32_t>(record->bestValue) : 0;
  Refresh();
}

void kxUiArcadeResult::SetTextString(int32_t index, const zokxString& text) {
  if (kxUiFontApp* element = GetText(index)) element->SetText(text.c_str());
}

void kxUiArcadeResult::ShowGrade(int32_t part, int32_t grade) {
  kxUiAnm* anm = Anm(part);
  if (anm == nullptr) return;
  // A record without data has no grade: its icons are hidden.
  if (grade < 0) {
    anm->SetVisible(0);
    return;
  }
  anm->SetVisible(1);
  anm->SetTime(grade * 100);
  anm->Hold();
}

void kxUiArcadeResult::Refresh() {
  const char* difficulty = difficulty_ >= 0 && difficulty_ < 5 ? kArcResDifficultyIds[difficulty_] : "";
  const zokxString difficultyText = kxGetText(difficulty);
  const char* strings[2] = {ArcResCharaName(charaId_), difficultyText.c_str()};
  titleText_.clear();
  const zokxString templ = mode_ == 1 ? zokxString("<string 1 /> <string 2 />") : kxGetText("arcade_result_001");
  kxTextReplaceStrings(titleText_, templ.c_str(), strings, 2);
  SetTextString(kTextTitle, titleText_);
  totalText_.clear();
  kxTextFormat(totalText_, kxGetText("arcade_result_004"), "%s", FormatGroupedNumber(total_).c_str());
  SetTextString(kTextTotal, totalText_);
  ShowGrade(kPartTotalGrade, totalGrade_);
  SetTextString(kTextGimmickValue, kxGetText(gimmick_ != 0 ? "arcade_result_008" : "arcade_result_009"));
  if (pointsToNext_ > 0) {
    zokxString next;
    kxTextFormat(next, kxGetText("arcade_result_004"), "%s", FormatGroupedNumber(pointsToNext_).c_str());
    SetTextString(kTextNextPoints, next);
  } else {
    for (int32_t t : {kTextNext, kTextNextPoints})
      if (kxUiFontApp* text = GetText(t)) text->SetVisible(0);
  }
  const kxArcadeManager* arcade = kxArcadeManager::GetInstance();
  const int32_t count = arcade != nullptr ? arcade->GetBattleCount() : kBattles;
  for (int32_t i = 0; i < kBattles; ++i) {
    zokxString number;
    kxTextFormat(number, kxGetText("arcade_result_002"), "%d", i + 1);
    SetTextString(1 + i, number);
    opponentNames_[i] = opponent_[i] != 0 && IsRosterFighter(opponent_[i]) ? ArcResCharaName(opponent_[i]) : "";
    if (kxUiFontApp* name = battleTexts_[i][1]) name->SetText(opponentNames_[i].c_str());
    zokxString points;
    kxTextFormat(points, kxGetText("arcade_result_004"), "%s", FormatGroupedNumber(score_[i]).c_str());
    if (kxUiFontApp* pt = battleTexts_[i][2]) pt->SetText(points.c_str());
    ShowGrade(kPartFirstGrade + i, battleGrade_[i]);
    if (i >= count) {
      if (kxUiFontApp* text = GetText(1 + i)) text->SetVisible(0);
      for (kxUiFontApp* text : battleTexts_[i])
        if (text != nullptr) text->SetVisible(0);
      if (kxUiObject* grade = GetPart(kPartFirstGrade + i)) grade->SetVisible(0);
    }
  }
  if (previousGrade_ >= 0) ShowGrade(kPartOldGrade, previousGrade_);
  ShowGrade(kPartNewGrade, totalGrade_);
}

void kxUiArcadeResult::Start() { machine_.Request(mode_ == 1 ? kRunIntro : kRecordIntro); }

bool kxUiArcadeResult::IsFinished() const { return machine_.GetState() == kFinished && !machine_.IsChangePending(); }

void kxUiArcadeResult::Ctrl() {
  machine_.Step();
  kxUiObjectBase::Ctrl();
}

uint32_t kxUiArcadeResult::Pressed() const {
  const kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
}

void kxUiArcadeResult::EnterRunIntro(void* self) {
  kxUiArcadeResult* s = ArcRes(self);
  for (int32_t part : {kPartWindowIn, kPartTotal})
    if (kxUiAnm* anm = s->Anm(part)) {
      anm->SetTime(0);
      anm->Play();
    }
  ArcResSound(3);
}

void kxUiArcadeResult::FrameRunIntro(void* self) {
  kxUiArcadeResult* s = ArcRes(self);
  const kxUiAnm* window = s->Anm(kPartWindowIn);
  const bool done = window == nullptr || window->IsFinished() != 0;
  if (s->gradeImproved_ != 0)
    for (int32_t part : {7, 5})
      if (kxUiObject* icon = s->GetPart(part); icon != nullptr && icon->visible == 0) {
        icon->SetVisible(1);
        if (kxUiAnm* anm = s->Anm(part)) anm->Play();
      }
  if (s->newRecord_ != 0)
    if (kxUiObject* icon = s->GetPart(6); icon != nullptr && icon->visible == 0) {
      icon->SetVisible(1);
      if (kxUiAnm* anm = s->Anm(6)) anm->Play();
    }
  if (s->rankSoundPlayed_ == 0) {
    s->rankSoundPlayed_ = 1;
    ArcResSound(6);
  }
  if (!done) return;
  s->machine_.Request(s->gradeImproved_ != 0 && s->previousGrade_ >= 0 ? kRankUpIn : kWait);
}

void kxUiArcadeResult::EnterRecordIntro(void* self) {
  kxUiArcadeResult* s = ArcRes(self);
  s->opacity_ = 0.0f;
  for (int32_t part : {kPartWindowIn, kPartTotal})
    if (kxUiAnm* anm = s->Anm(part)) {
      anm->SetAlpha(0.0f);
      anm->SetTime(anm->GetEndTime());
      anm->Hold();
    }
  ArcResSound(3);
}

void kxUiArcadeResult::FrameRecordIntro(void* self) {
  kxUiArcadeResult* s = ArcRes(self);
  s->opacity_ = s->opacity_ + 0.2f > 1.0f ? 1.0f : s->opacity_ + 0.2f;
  for (int32_t part : {kPartWindowIn, kPartTotal})
    if (kxUiAnm* anm = s->Anm(part)) anm->SetAlpha(s->opacity_);
  if (s->opacity_ >= 1.0f) s->machine_.Request(kWait);
}

void kxUiArcadeResult::EnterRankUpIn(void* self) {
  kxUiArcadeResult* s = ArcRes(self);
  if (kxUiAnm* anm = s->Anm(kPartRankUpIn)) {
    anm->SetVisible(1);
    anm->SetTime(0);
    anm->Play();
  }
  ArcResSound(3);
}

void kxUiArcadeResult::FrameRankUpIn(void* self) {
  kxUiArcadeResult* s = ArcRes(self);
  const kxUiAnm* in = s->Anm(kPartRankUpIn);
  if (in != nullptr && in->IsFinished() == 0) return;
  if (kxUiObject* effect = s->GetPart(29); effect != nullptr && effect->visible == 0) {
    effect->SetVisible(1);
    if (kxUiAnm* anm = s->Anm(29)) anm->Play();
    ArcResSound(32);
  }
  s->machine_.Request(kRankUpShown);
}

void kxUiArcadeResult::EnterRankUpShown(void* self) {
  kxUiArcadeResult* s = ArcRes(self);
  if (kxUiAnm* anm = s->Anm(kPartRankUpIn)) anm->SetVisible(1);
  s->rankUpOpacity_ = 1.0f;
}

void kxUiArcadeResult::FrameRankUpShown(void* self) {
  kxUiArcadeResult* s = ArcRes(self);
  const zokxSystem* system = zokxSystem::Get();
  if (system != nullptr && (s->Pressed() & system->confirmMask) != 0) {
    ArcResSound(1);
    s->machine_.Request(kRankUpOut);
  }
}

void kxUiArcadeResult::LeaveKeyHelp(void* /*self*/) {}

void kxUiArcadeResult::EnterRankUpOut(void* /*self*/) { ArcResSound(4); }

void kxUiArcadeResult::FrameRankUpOut(void* self) {
  kxUiArcadeResult* s = ArcRes(self);
  s->rankUpOpacity_ = s->rankUpOpacity_ - 0.2f < 0.0f ? 0.0f : s->rankUpOpacity_ - 0.2f;
  if (kxUiAnm* anm = s->Anm(kPartRankUpIn)) anm->SetAlpha(s->rankUpOpacity_);
  if (s->rankUpOpacity_ <= 0.0f) s->machine_.Request(kWait);
}

void kxUiArcadeResult::EnterWait(void* /*self*/) {}

void kxUiArcadeResult::FrameWait(void* self) {
  kxUiArcadeResult* s = ArcRes(self);
  const zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return;
  const uint32_t pressed = s->Pressed();
  if (s->mode_ == 1 && (pressed & system->confirmMask) != 0) {
    ArcResSound(1);
    s->machine_.Request(kOutro);
  } else if (s->mode_ == 0 && (pressed & system->cancelMask) != 0) {
    ArcResSound(2);
    s->machine_.Request(kOutro);
  }
}

void kxUiArcadeResult::EnterOutro(void* self) {
  ArcResSound(4);
  ArcRes(self)->opacity_ = 1.0f;
}

void kxUiArcadeResult::FrameOutro(void* self) {
  kxUiArcadeResult* s = ArcRes(self);
  s->opacity_ = s->opacity_ - 0.2f < 0.0f ? 0.0f : s->opacity_ - 0.2f;
  for (int32_t part : {kPartWindowIn, kPartTotal})
    if (kxUiAnm* anm = s->Anm(part)) anm->SetAlpha(s->opacity_);
  if (s->opacity_ <= 0.0f) s->machine_.Request(kFinished);
}
