#include "battle/ui/kxuiteambattlenextplayer.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/kxbattleresultrecord.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "memory/zokxmemory.h"
#include "sound/kxsndsys.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuianm.h"

namespace {

constexpr const char* kNextPanelFile = kxUiTeamBattleNextPlayer::kPanelFile;
constexpr const char* kNextPanelTextFile = kxUiTeamBattleNextPlayer::kPanelTextFile;
constexpr const char* kNextResultFile = kxUiTeamBattleNextPlayer::kResultFile;
constexpr const char* kNextResultTextFile = kxUiTeamBattleNextPlayer::kResultTextFile;
constexpr const char* kNextFaceFile = kxUiTeamBattleNextPlayer::kFaceFile;
constexpr int32_t kNextNone = kxUiPartDesc::kNoParent;
constexpr int32_t kNextKeep = kxUiPartDesc::kKeepTime;

// The grade sound of each overall grade: {play, sound id}.
constexpr int32_t kNextGradeSounds[5][2] = {{1, 91}, {1, 90}, {0, 0}, {0, 0}, {0, 0}};

const kxDuelInput* NextPlayerMember(int32_t side) {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetDuelParam().GetPlayerParam(side) : nullptr;
}

}  // namespace

kxUiTeamBattleNextPlayer::kxUiTeamBattleNextPlayer(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                                   const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiTeamBattleNextPlayer::~kxUiTeamBattleNextPlayer() {
  ReleaseAll();
  kxDelete(files_);
  files_ = nullptr;
}

void kxUiTeamBattleNextPlayer::ReleaseAll() {
  kxUiCmnBase::ReleaseAll();
  if (files_ != nullptr) files_->ReleaseAll();
}

kxUiAnm* kxUiTeamBattleNextPlayer::Anm(int32_t part) const { return static_cast<kxUiAnm*>(GetPart(part)); }

void kxUiTeamBattleNextPlayer::Open() {
  kxUiCmnBase::ResetState();
  PushHeap();
  if (files_ == nullptr) files_ = kxNew<kxFileLoadListForUi>();
  PopHeap();
  gradesShown_ = panelShown_ = 0;
  if (files_ != nullptr) {
    for (const char* path : {kNextResultFile, kNextResultTextFile, kNextPanelFile, kNextPanelTextFile, kNextFaceFile})
      if (files_->Contains(path) == 0) files_->AddFileToHeap(path, 16);
    // The faces of the fighters added later live in numbered files.
    for (int32_t id = 1; id <= 110; ++id) {
      const kxPlayerParamRow* row = GetDuelPlayerParam(id);
      if (row == nullptr || row->listIndexA < 0 || row->version <= 100) continue;
      char path[64];
      std::snprintf(path, sizeof path, "data/ui/btlsel/char/csel_face_%03d", row->version);
      if (files_->Contains(path) == 0) files_->AddFile(path);
    }
  }
  SetState(kCmnOpenStart);
}

void kxUiTeamBattleNextPlayer::Build() {
  // Rows 3 and 4 name the faces of the two members of the next bout; a
  // member without a character code (an unknown id) shows no face.
  char faceFiles[2][64];
  char faceNodes[2][48];
  kxUiPartDesc table[kPartCount] = {
      {kNextPanelFile, "team_next_battle", nullptr, kxUiPartDesc::kAnm, kNextNone, 0, 0, 0, kNextKeep},
      {kNextPanelTextFile, "team_txt_next_battle", "dmy_next_battle", kxUiPartDesc::kClump, 0, 0, 0, 0, kNextKeep},
      {kNextPanelTextFile, "team_txt_vs", "dmy_vs", kxUiPartDesc::kClump, 0, 0, 0, 0, kNextKeep},
      {kNextFaceFile, nullptr, "dmy_icon_1p", kxUiPartDesc::kClump, 0, 0, 0, 0, kNextKeep},
      {kNextFaceFile, nullptr, "dmy_icon_2p", kxUiPartDesc::kClump, 0, 0, 0, 0, kNextKeep},
      {kNextResultFile, "result_all02", nullptr, kxUiPartDesc::kAnm, kNextNone, 0, 0, 1, kNextKeep},
      {kNextResultFile, "result_bg02", nullptr, kxUiPartDesc::kAnm, kNextNone, 0, 0, 1, kNextKeep},
      {kNextResultFile, "result_base00", "dmy_result_base_grade", kxUiPartDesc::kClump, 5, 0, 0, 1, kNextKeep},
      {kNextResultTextFile, "result_txt_result01", "dmy_result_txt_grade", kxUiPartDesc::kClump, 5, 0, 0, 1, kNextKeep},
      {kNextResultFile, "result_lank_eff01", "dmy_result_lank_eff01", kxUiPartDesc::kAnm, 5, 0, 0, 0, kNextKeep},
      {kNextResultFile, "result_lank_eff02", "dmy_result_lank_eff02", kxUiPartDesc::kAnm, 5, 0, 0, 0, kNextKeep},
      {kNextResultTextFile, "result_win", "dmy_result_txt_title", kxUiPartDesc::kAnm, 6, 0, 1, 0, kNextKeep},
      {kNextResultTextFile, "result_lank_s", "dmy_result_lank_grade", kxUiPartDesc::kAnm, 5, 0, 1, 0, kNextKeep},
      {kNextResultTextFile, "result_lank_a", "dmy_result_lank_grade", kxUiPartDesc::kAnm, 5, 0, 1, 0, kNextKeep},
      {kNextResultTextFile, "result_lank_b", "dmy_result_lank_grade", kxUiPartDesc::kAnm, 5, 0, 1, 0, kNextKeep},
      {kNextResultTextFile, "result_lank_c", "dmy_result_lank_grade", kxUiPartDesc::kAnm, 5, 0, 1, 0, kNextKeep},
      {kNextResultTextFile, "result_lank_d", "dmy_result_lank_grade", kxUiPartDesc::kAnm, 5, 0, 1, 0, kNextKeep},
  };
  for (int32_t side = 0; side < 2; ++side) {
    const kxDuelInput* member = NextPlayerMember(side);
    const int32_t id = member != nullptr ? member->GetCharaId() : 0;
    const char* code = id > 0 ? GetCharaCode(id) : nullptr;
    if (code == nullptr) continue;
    kxUiPartDesc& row = table[kPartFace1p + side];
    const kxPlayerParamRow* param = GetDuelPlayerParam(id);
    if (param != nullptr && param->version > 100) {
      std::snprintf(faceFiles[side], sizeof faceFiles[side], "data/ui/btlsel/char/csel_face_%03d", param->version);
      row.file = faceFiles[side];
    }
    std::snprintf(faceNodes[side], sizeof faceNodes[side], "csel_face_%s", code);
    row.node = faceNodes[side];
  }
  CreateParts(table, kPartCount, nullptr, 0, nullptr);
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  winner_ = duel != nullptr ? duel->GetJudge().GetWinnerSide(true, -1) : -1;
  if (kxUiAnm* all = Anm(kPartResultAll)) {
    all->SetVisible(1);
    all->SetTime(0);
    // A bout without a winner holds the result, so no grade ever shows.
    if (winner_ == -1)
      all->Hold();
    else
      all->Play();
  }
  if (winner_ != -1)
    if (kxUiAnm* title = Anm(kPartWinTitle)) {
      const kxDuelInput* member = NextPlayerMember(winner_);
      const int32_t frame = (winner_ != 0 ? 1 : 0) + (member != nullptr && member->IsCpu() ? 4 : 0);
      title->SetVisible(1);
      title->SetTime(frame * 100);
      title->Hold();
    }
  if (kxBattleResultRecord* grade = kxBattleResultRecord::Get()) {
    grade->Evaluate();
    for (int32_t i = 0; i < 4; ++i) grades_[i] = grade->GetGrade(i);
  }
  gradesShown_ = panelShown_ = 0;
}

void kxUiTeamBattleNextPlayer::OpenStep() {
  if (gradesShown_ == 0) {
    const kxUiAnm* all = Anm(kPartResultAll);
    if (all != nullptr && all->GetTime() > kGradeTime) {
      const int32_t overall = grades_[3] < 0 ? 0 : (grades_[3] > 4 ? 4 : grades_[3]);
      if (kxUiAnm* letter = Anm(kPartGradeS + overall)) {
        letter->SetVisible(1);
        letter->SetTime(0);
        letter->Play();
      }
      for (int32_t effect = 0; effect < 2; ++effect)
        if (overall <= 1 - effect)
          if (kxUiAnm* anm = Anm(kPartGradeEffect1 + effect)) {
            anm->SetVisible(1);
            anm->SetTime(0);
            anm->Play();
          }
      if (kNextGradeSounds[overall][0] != 0)
        if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kNextGradeSounds[overall][1], -1);
      gradesShown_ = 1;
    }
  }
  // The speaking lines come through the hooks the game's start-up installs;
  // without them no line is known to have ended.
  const auto idle = kxGetPlayerCaptionHooks().idle;
  if (panelShown_ == 0 && idle != nullptr && idle() != 0) {
    for (int32_t part = kPartPanel; part <= kPartFace2p; ++part)
      if (kxUiObject* object = GetPart(part)) object->SetVisible(1);
    if (kxUiAnm* panel = Anm(kPartPanel)) {
      panel->SetTime(0);
      panel->Play();
    }
    panelShown_ = 1;
  }
}

void kxUiTeamBattleNextPlayer::UpdateState() {
  switch (state) {
    case kCmnOpenStart:
      // A file that failed to load leaves its parts out.
      if (files_ != nullptr && files_->IsLoadFinished() == 0) break;
      Build();
      SetState(kCmnOpen);
      break;
    case kCmnOpen: OpenStep(); break;
    default: break;
  }
}
