// The character select's arcade windows (the settings window with the
// difficulty and the stage gimmicks, the record window of a face and its
// no-record dialog) and the decorations on the faces: the arcade rank
// icons, the challenge and danger icons and the main-mode marks.
#include <cstdio>

#include "arcade/kxarcademanager.h"
#include "arcade/kxuiarcaderesult.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battleselect/kxbattleselectrostergrid.h"
#include "battleselect/kxscenebattleselect.h"
#include "battleselect/kxuibattleselectchar.h"
#include "battleselect/kxuichallengeinfowindow.h"
#include "battleselect/kxuicharapresetwindow.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxsharedobjectregistry.h"
#include "savedata/kxsavedata.h"
#include "battleselect/kxuibattleselectcharshared.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuianm.h"

namespace {

constexpr const char* kCselWinLayoutFile = "data/ui/btlsel/csel/csel.tgbin";
constexpr const char* kCselWinArcadeFile = "data/ui/btlsel/csel/csel_arcade.tgbin";
constexpr const char* kCselWinArcadeTextFile = "data/ui/btlsel/csel/LANG/csel_arcade_txt.tgbin";
constexpr const char* kCselWinIconFile = "data/ui/arcade_icon/arcade_icon.tgbin";
constexpr const char* kCselWinIconTextFile = "data/ui/arcade_icon/LANG/arcade_icon_txt.tgbin";

int32_t CselWinDifficulty() {
  const kxArcadeManager* arcade = kxArcadeManager::GetInstance();
  return arcade != nullptr ? arcade->GetDifficulty() : kxArcadeManager::kDefaultDifficulty;
}

// The save data's arcade record of the character at the difficulty when it
// holds a run; null without one or without save data.
const kxSaveArcadeRecord* CselWinRecord(int32_t charaId, int32_t difficulty) {
  const kxSaveData* save = GetSaveData();
  const kxSaveArcadeRecord* record = save != nullptr ? save->GetArcadeRecord(charaId, difficulty) : nullptr;
  return GetArcadeRecordGrade(record) >= 0 ? record : nullptr;
}

kxUiSelectListAppItemSource CselWinItem(const char* label, const char* description,
                                        const kxUiSelectListAppValueSource* values, int32_t count) {
  kxUiSelectListAppItemSource source{};
  source.label = label;
  source.description = description;
  source.valueCount = count;
  for (int32_t v = 0; v < count; ++v) source.values[v] = values[v];
  return source;
}

}  // namespace

const char* kxUiBattleSelectChar::GetRankIconNode(int32_t difficulty, int32_t* frame) {
  static constexpr int32_t kFrames[kxArcadeManager::kDifficulties] = {3, 4, 0, 1, 2};
  if (difficulty < 0 || difficulty >= kxArcadeManager::kDifficulties) {
    if (frame != nullptr) *frame = 0;
    return "csel_arcade_rank_icon_n";
  }
  if (frame != nullptr) *frame = kFrames[difficulty];
  return difficulty == 3 ? "csel_arcade_rank_icon_h" : "csel_arcade_rank_icon_v";
}

// ---- the arcade settings window

void kxUiBattleSelectChar::OpenArcadeSettingsWindow(int32_t side) {
  const bool first = firstOpening_ != 0;
  for (int32_t k = 0; k < 2; ++k)
    if (sides_[k].done == 0 && (sides_[k].pickDecided != 0 || sides_[k].supportPhase != 0)) {
      sides_[k].randomChosen = 0;
      Undo(k, first ? 0 : 1);
    }
  for (kxBattleSelectSide& k : sides_)
    if (k.presetWindow != nullptr && k.presetWindow->IsShowing()) k.presetWindow->kxUiTransition::Close();
  if (guideText_ != nullptr) guideText_->transition.Close();
  static constexpr kxUiSelectListAppValueSource kDifficulties[] = {{"cmn_difficult_05", 0},
                                                                   {"cmn_difficult_04", 1},
                                                                   {"cmn_difficult_03", 2},
                                                                   {"cmn_difficult_02", 3},
                                                                   {"cmn_difficult_01", 4}};
  static constexpr kxUiSelectListAppValueSource kSwitch[] = {{"cmn_off", 0}, {"cmn_on", 1}};
  const kxUiSelectListAppItemSource rows[2] = {
      CselWinItem("arcade_btlsel_005", "arcade_btlsel_007", kDifficulties, 5),
      CselWinItem("arcade_btlsel_006", "arcade_btlsel_008", kSwitch, 2),
  };
  PushHeap();
  subWindow_ = kxNew<kxUiSelectWindowApp>();
  PopHeap();
  if (subWindow_ == nullptr) return;
  subWindowKind_ = kSubArcadeSettings;
  subWindowState_ = 4;
  subWindow_->CreateDefault();
  subWindow_->SetTitleById("arcade_btlsel_001");
  subWindow_->SetRowKind(0);
  subWindow_->SetItems(rows, 2, 1, 1);
  const kxDuelParam* param = CselDuelParam();
  if (kxUiSelectListApp* list = subWindow_->GetList()) {
    list->cursor = 0;
    list->SetValueIndex(0, CselWinDifficulty());
    list->SetValueIndex(1, param != nullptr && param->stageGimmicks != 0 ? 1 : 0);
  }
  subWindow_->SetListInput(sides_[side & 1].pad);
  subWindow_->SetPosition(640.0f, 360.0f, -50.0f);
  AddChild(subWindow_);
  subWindow_->kxUiTransition::Open();
  SetGuideText(3);
  RebuildKeyHelp();
}

bool kxUiBattleSelectChar::ArcadeSettingsStep() {
  if (subWindow_ == nullptr) {
    if ((features_ & 0x020) == 0) return false;
    for (int32_t side = 0; side < 2; ++side)
      if ((Pressed(side) & kButtonArcadeSettings) != 0) {
        OpenArcadeSettingsWindow(side);
        return true;
      }
    return false;
  }
  if (subWindowKind_ != kSubArcadeSettings) return false;
  if (subWindow_->kxUiTransition::GetPhase() != kxUiTransition::kClosed) return true;
  const kxUiSelectListApp* list = subWindow_->GetList();
  const int32_t result = list != nullptr ? list->decided : -1;
  const int32_t difficulty = list != nullptr ? list->GetSelectedValueId(0) : -1;
  const int32_t gimmicks = list != nullptr ? list->GetSelectedValueId(1) : -1;
  PushHeap();
  children.remove(subWindow_);
  kxDelete(subWindow_);
  PopHeap();
  subWindow_ = nullptr;
  subWindowKind_ = kSubNone;
  subWindowState_ = 0;
  const bool first = firstOpening_ != 0;
  firstOpening_ = 0;
  if (result < 0) {
    if (first) {
      LeaveFromFirstOpening();
      return true;
    }
  } else {
    kxArcadeManager* arcade = kxArcadeManager::GetInstance();
    if (arcade != nullptr && difficulty >= 0 && (first || difficulty != arcade->GetDifficulty())) {
      arcade->SetDifficulty(difficulty);
      if (faceRoot_ != nullptr) BuildFaceDecorations();
    }
    kxDuelParam* param = CselDuelParam();
    const int32_t on = gimmicks == 1 ? 1 : 0;
    if (param != nullptr && gimmicks >= 0 && (first || on != (param->stageGimmicks != 0 ? 1 : 0))) {
      param->SetStage(0, 0, on);
      UpdateDangerIcon();
    }
  }
  if (guideText_ != nullptr && guideText_->transition.GetPhase() == kxUiTransition::kClosed)
    guideText_->transition.Open();
  SetGuideText(0);
  RebuildKeyHelp();
  return true;
}

void kxUiBattleSelectChar::LeaveFromFirstOpening() {
  PlaySceneBgm(8, -1);
  SetActive(0);
  finished_ = 1;
  SetResult(0);
  SetState(kCmnClosed);
}

// ---- the arcade record window

bool kxUiBattleSelectChar::ArcadeRecordStep() {
  if (recordDialog_ != nullptr || recordView_ != nullptr) {
    if (recordDialog_ != nullptr) {
      if (recordDialog_->GetPhase() != kxUiTransition::kClosed) return true;
      PushHeap();
      children.remove(recordDialog_);
      kxDelete(recordDialog_);
      PopHeap();
      recordDialog_ = nullptr;
      RebuildKeyHelp();
    } else {
      if (!recordView_->IsFinished()) return true;
      PushHeap();
      children.remove(recordView_);
      kxDelete(recordView_);
      PopHeap();
      recordView_ = nullptr;
      if (keyHelp_ != nullptr) keyHelp_->Open();
    }
    subWindowState_ = 0;
    if (guideText_ != nullptr) guideText_->transition.Open();
    return true;
  }
  if (subWindow_ != nullptr) return false;
  const int32_t difficulty = CselWinDifficulty();
  for (int32_t side = 0; side < 2; ++side) {
    if ((Pressed(side) & kButtonRecord) == 0) continue;
    kxBattleSelectSide& s = sides_[side];
    if (s.presetWindow != nullptr && s.presetWindow->IsShowing()) continue;
    const int32_t c = GetSideChara(side, 0);
    const bool real = c > 0 && c != kRandomChara && IsCharaAvailable(c) != 0;
    if (!real) {
      CselPlay(5);
      continue;
    }
    if (s.step != 3 && s.step != 4 && CselWinRecord(c, difficulty) != nullptr) {
      PushHeap();
      recordView_ = kxNew<kxUiArcadeResult>();
      PopHeap();
      if (recordView_ == nullptr) return false;
      AddChild(recordView_);
      recordView_->Build();
      recordView_->StartRecordView(0, 0, c, difficulty);
      recordView_->Start();
      if (guideText_ != nullptr) guideText_->transition.Close();
      if (keyHelp_ != nullptr) keyHelp_->Close();
      subWindowState_ = 4;
      return true;
    }
    if (s.step != 0) continue;
    PushHeap();
    recordDialog_ = kxNew<kxUiDialogApp>();
    PopHeap();
    if (recordDialog_ == nullptr) return false;
    AddChild(recordDialog_);
    recordDialog_->CreateDefault();
    recordDialog_->SetOkButton();
    recordDialog_->Open("arcade_btlsel_009", 1);
    if (guideText_ != nullptr) guideText_->transition.Close();
    if (keyHelp_ != nullptr) {
      keyHelp_->Clear();
      keyHelp_->AddPreset(7);
      keyHelp_->Open();
    }
    subWindowState_ = 4;
    return true;
  }
  return false;
}

// ---- face decorations

void kxUiBattleSelectChar::RemoveDecoration(kxUiAnm*& anm) {
  if (anm == nullptr) return;
  PushHeap();
  elements.Remove(anm);
  PopHeap();
  anm = nullptr;
}

void kxUiBattleSelectChar::BuildFaceDecorations() {
  // The elements follow the ones made before them: the last made goes
  // first.
  for (size_t i = decorations_.size(); i > 0; --i) RemoveDecoration(decorations_[i - 1]);
  RemoveDecoration(challengeIcon_);
  PushHeap();
  decorations_.clear();
  PopHeap();
  if (faceRoot_ == nullptr) return;
  const kxDuelParam* param = CselDuelParam();
  const bool challenge = param != nullptr && param->challengeFlag == 1;
  const int32_t mode = CselMode();
  kxUiObject* out = nullptr;
  auto keep = [this](kxUiAnm* anm) {
    if (anm == nullptr) return;
    PushHeap();
    decorations_.push_back(anm);
    PopHeap();
  };
  if (mode == 5) {
    if (!challenge) return;
    if (rankFrame_ == nullptr)
      rankFrame_ =
          CreateAnmPart(&out, &elements, kCselWinLayoutFile, "dmy_csel_arcade_rank_in", nullptr, nullptr, nullptr);
    if (rankFrame_ != nullptr) {
      rankFrame_->SetTime(0);
      rankFrame_->Play();
    }
    return;
  }
  char dummy[40];
  if (mode != 4) {
    // The main mode's characters carry its mark, dark while still locked.
    for (int32_t i = 0; i < static_cast<int32_t>(grid_.size()); ++i) {
      const int32_t e = grid_[static_cast<size_t>(i)];
      if (e <= 0 || e == kRandomChara || !kxSceneBattleSelect::IsMainModeChara(e)) continue;
      std::snprintf(dummy, sizeof dummy, "dmy_csel_face_icon%02d", GridIndexToFaceDummy(i));
      kxUiAnm* model =
          CreateAnmPart(&out, &elements, kCselWinLayoutFile, "dmy_csel_face_icon_vampire", dummy, faceRoot_, "matrix");
      if (model == nullptr) continue;
      keep(model);
      kxUiAnm* mark = CreateAnmPart(&out, &elements, "data/ui/cmn/cmn.tgbin", "cmn_vampire_icon00", "dmy_vampire_icon",
                                    model, "matrix");
      if (mark == nullptr) continue;
      keep(mark);
      mark->SetTime(kxSceneBattleSelect::IsCharaLocked(e) ? 0 : 100);
      mark->Hold();
    }
    return;
  }
  // Arcade: the rank frame with the difficulty's rank, and on each
  // available face the grade of its record at that difficulty.
  const int32_t difficulty = CselWinDifficulty();
  int32_t frame = 0;
  const char* rankNode = GetRankIconNode(difficulty, &frame);
  if (rankFrame_ == nullptr) {
    rankFrame_ =
        CreateAnmPart(&out, &elements, kCselWinLayoutFile, "dmy_csel_arcade_rank_in", nullptr, nullptr, nullptr);
    if (rankFrame_ != nullptr) rankFrame_->SetTime(0);
  }
  rankText_ = nullptr;
  if (rankFrame_ != nullptr) {
    rankText_ = CreateAnmPart(&out, &elements, kCselWinArcadeTextFile, "csel_arcade_rank", "dmy_csel_arcade_rank",
                              rankFrame_, "matrix");
    if (rankText_ != nullptr) {
      keep(rankText_);
      rankText_->SetTime(frame * 100);
      rankText_->Hold();
    }
  }
  for (int32_t i = 0; i < static_cast<int32_t>(grid_.size()); ++i) {
    const int32_t e = grid_[static_cast<size_t>(i)];
    if (e <= 0 || e == kRandomChara || IsCharaAvailable(e) == 0) continue;
    std::snprintf(dummy, sizeof dummy, "dmy_csel_face_icon%02d", GridIndexToFaceDummy(i));
    kxUiAnm* model =
        CreateAnmPart(&out, &elements, kCselWinLayoutFile, "dmy_csel_face_icon_vampire", dummy, faceRoot_, "matrix");
    if (model == nullptr) continue;
    keep(model);
    kxUiAnm* holder = CreateAnmPart(&out, &elements, kCselWinArcadeFile, "dmy_csel_arcade_rank_icon_in",
                                    "dmy_vampire_icon", model, "matrix");
    if (holder == nullptr) continue;
    keep(holder);
    kxUiAnm* icon =
        CreateAnmPart(&out, &elements, kCselWinArcadeFile, rankNode, "dmy_csel_arcade_rank_icon", holder, "matrix");
    if (icon == nullptr) continue;
    keep(icon);
    // A face without a run at this difficulty shows the icon's last frame.
    const kxSaveArcadeRecord* record = CselWinRecord(e, difficulty);
    icon->SetTime(record != nullptr ? GetArcadeRecordGrade(record) * 100 : icon->GetEndTime());
    icon->Hold();
  }
  if (challenge && rankFrame_ != nullptr)
    challengeIcon_ = CreateAnmPart(&out, &elements, kCselWinIconFile, "arcade_icon02_qoj", "dmy_arcade_icon02_qoj",
                                   rankFrame_, "matrix");
}

void kxUiBattleSelectChar::UpdateDangerIcon() {
  const kxDuelParam* param = CselDuelParam();
  if (param == nullptr || param->stageGimmicks == 0) {
    RemoveDecoration(dangerIcon_);
    return;
  }
  if (dangerIcon_ != nullptr || rankFrame_ == nullptr) return;
  kxUiObject* out = nullptr;
  dangerIcon_ = CreateAnmPart(&out, &elements, kCselWinIconTextFile, "arcade_icon02_danger", "dmy_arcade_icon02_danger",
                              rankFrame_, "matrix");
}
