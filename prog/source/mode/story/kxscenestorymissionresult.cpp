#include "mode/story/kxscenestorymissionresult.h"

#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "mode/kxbattleresultparam.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/mainmode/kxuirewardnoticewindow.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "mode/story/kxduelsettingparam.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavedata.h"
#include "std/zokxstring.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "ui/kxuitransition.h"

namespace {

constexpr int32_t kMissionResultCtrlPriority = 28, kMissionResultDrawPriority = 115;
constexpr uint32_t kMissionResultMask = 0xFFFDFFF4u;
// The fighters whose own board panels, once all cleared, get a notice.
constexpr int32_t kMissionResultTiedCharas[] = {5, 6, 13, 18, 28, 12};
// The cumulative categories' headings, by category.
constexpr const char* kMissionResultCumulativeHeadings[3] = {"main_mode_re004", "main_mode_re003", "main_mode_re005"};
constexpr uint32_t kMissionResultCompletionGiven = 0x20000u;
kxSceneStoryMissionResult::EvaluatedObserver g_evaluatedObserver = nullptr;

kxSceneStoryMissionResult* MissionResultSelf(kxStateTableScene* scene) {
  return static_cast<kxSceneStoryMissionResult*>(scene);
}

std::string MissionResultText(const char* id) {
  const char* text = kxGetText(id);
  return text != nullptr ? text : "";
}
std::string MissionResultTextByHash(uint32_t hash) {
  const char* text = kxGetTextByHash(hash);
  return text != nullptr ? text : "";
}
std::string MissionResultFormat(const char* id, int32_t value) {
  zokxString out;
  kxTextFormat(out, kxGetText(id), "%d", value);
  return out.c_str();
}
std::string MissionResultFormat(const char* id, const std::string& value) {
  zokxString out;
  kxTextFormat(out, kxGetText(id), "%s", value.c_str());
  return out.c_str();
}

int32_t* MissionResultWord() {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  return shared != nullptr ? shared->Find(kxSceneStoryMissionResult::kResultName)->Get<int32_t>() : nullptr;
}
// Nothing without the shared value: the evaluation goes on without bits.
void MissionResultSet(int32_t value) {
  if (int32_t* word = MissionResultWord()) *word = value;
}
void MissionResultOr(int32_t bits) {
  if (int32_t* word = MissionResultWord()) *word |= bits;
}

}  // namespace

kxSceneStoryMissionResult::kxSceneStoryMissionResult() {
  static const Handler table[kStateCount] = {&StartState,   &EvaluateState, &GoldState,
                                             &MessageState, nullptr,        &PoppedState};
  SetStateTable(table, kStateCount);
}

kxSceneStoryMissionResult::~kxSceneStoryMissionResult() { DeleteWindows(); }

void kxSceneStoryMissionResult::DeleteWindows() {
  PushHeap();
  kxDelete(popup_);
  popup_ = nullptr;
  kxDelete(notice_);
  notice_ = nullptr;
  PopHeap();
}

void kxSceneStoryMissionResult::Begin(const char* /*previousName*/) {
  won_ = kxMainModeSide0WonMatch() ? 1 : 0;
  ChangeState(kStart);
}

void kxSceneStoryMissionResult::OnSceneChanged(kxSceneChangeParamBase* /*param*/) {
  // The request that entered the scene has run Begin already; a later one
  // that leaves it on top starts it again.
  if (GetState() == kStart) return;
  Begin(GetPreviousName());
}

void kxSceneStoryMissionResult::End() {
  DeleteWindows();
  DeleteTasks();
  kxUiLoader::Release("kxUiStoryFrame");
}

int32_t kxSceneStoryMissionResult::AddGoldEntry(int32_t before, int32_t kind, int32_t amount) {
  if (amount != 0) {
    MainModeGoldEntry entry;
    entry.kind = kind;
    entry.before = before;
    entry.amount = amount;
    entry.max = kMaxGold;
    entry.min = 0;
    goldEntries_.push_back(entry);
    goldTotal_ += amount;
  }
  return before + amount;
}

int32_t kxSceneStoryMissionResult::AddGoldClamped(uint32_t* gold, int32_t amount) {
  if (gold == nullptr) return 0;
  const int64_t sum = static_cast<int64_t>(*gold) + amount;
  if (sum < 0) {
    *gold = 0;
    return -1;
  }
  if (amount > kMaxGold || sum >= kMaxGold) {
    *gold = kMaxGold;
    return 1;
  }
  *gold = static_cast<uint32_t>(sum);
  return 0;
}

void kxSceneStoryMissionResult::QueuePlain(const std::string& text) {
  RewardMessageBlock block;
  block.lines.push_back(text);
  blocks_.push_back(std::move(block));
}

int32_t kxSceneStoryMissionResult::GrantReward(int32_t stateBefore, int32_t kind, const char* item,
                                               const std::string& heading) {
  if (stateBefore >= 4 || kind == 0) return 1;
  kxSaveData* save = GetSaveData();
  const char* name = item != nullptr ? item : "";
  if (save == nullptr || !save->GrantReward(0x20, kind, name, 0)) return 0;
  blocks_.push_back(RewardMessageBlock{kind, {}});
  // The block stays at the back until the kinds with a further block add
  // theirs; fill it through its index.
  const size_t at = blocks_.size() - 1;
  std::vector<std::string>& lines = blocks_[at].lines;
  const std::string head = heading + "\n";
  switch (kind) {
    case 1: {
      zokxString model;
      GetCharViewerDisplayNameByName(name, model);
      lines = {head + MissionResultText("story_re007"), model.c_str()};
      break;
    }
    case 2: {
      const kxDictionaryParam* dictionary = GetDictionaryParam();
      const char* title = dictionary != nullptr ? dictionary->GetTitleTextId(name) : nullptr;
      if (title == nullptr) break;
      lines = {head + MissionResultText("story_re002"), MissionResultText(title)};
      break;
    }
    case 3:
    case 6: {
      const kxCustomCardParam* cards = kxCustomCardParam::Get();
      if (cards == nullptr || kxCustomCardFind(kxCustomCardParam::HashName(name)) == nullptr) break;
      std::string piece;
      cards->GetItemNameText(piece, name, true, true, false);
      lines = {head + MissionResultFormat("main_mode_re008",
                                          MissionResultText(kind == 3 ? "main_mode_t020" : "main_mode_t021")),
               piece};
      if (kind == 6) {
        QueuePlain(MissionResultText("story_re007"));
        break;
      }
      zokxString model;
      if (GetCharViewerDisplayNameByName(name, model) != 0)
        QueuePlain(MissionResultText("main_mode_re009") + "\n" + model.c_str());
      break;
    }
    case 4: {
      const PlayerTitleParam* titles = PlayerTitleParam::GetInstance();
      const kxPlayerTitle* title = titles != nullptr ? titles->FindByName(name) : nullptr;
      if (title == nullptr) break;
      lines = {head + MissionResultText("story_re018"), MissionResultTextByHash(title->info.nameTextHash)};
      break;
    }
    case 5: {
      const kxSoundTestParam* sound = GetSoundTestParam();
      const kxSoundTestEntry* track = sound != nullptr ? sound->FindMusicByName(name) : nullptr;
      if (track == nullptr) break;
      lines = {head + MissionResultText("story_re005"), MissionResultTextByHash(track->unlock.nameTextHash)};
      break;
    }
    case 7: {
      const kxGalleryArtEntry* art = FindGalleryArt(name);
      if (art == nullptr) break;
      lines = {head + MissionResultText("story_re004"), MissionResultTextByHash(art->unlock.nameTextHash)};
      break;
    }
    case 8: {
      const kxCustomCardItem* piece = kxCustomCardFind(kxCustomCardParam::HashName(name));
      if (piece == nullptr) break;
      const char* chara = GetCharaNameText(piece->info.code.c_str());
      lines = {head + MissionResultText("story_re018"), chara != nullptr ? chara : ""};
      break;
    }
    default: break;
  }
  return 0;
}

void kxSceneStoryMissionResult::GrantCumulativeRewards(const int32_t (&oldTotals)[3], const int32_t (&newTotals)[3]) {
  const kxCumulativeRewardParam* table = kxCumulativeRewardParam::Get();
  kxSaveData* save = GetSaveData();
  if (table == nullptr) return;
  for (int32_t k = 0; k < 3; ++k) {
    int32_t titleThreshold = 0;
    // The title block of the threshold being granted: later names of the
    // same threshold join it, whatever blocks were queued in between.
    size_t titleBlock = 0;
    bool haveTitleBlock = false;
    for (int32_t j = 0; j < table->GetCount(k); ++j) {
      const CumulativeReward* entry = table->Find(k, j);
      if (entry == nullptr || entry->threshold <= oldTotals[k] || entry->threshold > newTotals[k]) continue;
      const std::string heading = MissionResultFormat(kMissionResultCumulativeHeadings[k], entry->threshold);
      if (entry->reward.kind != 4) {
        GrantReward(2, entry->reward.kind, entry->reward.item.c_str(), heading);
        continue;
      }
      if (!haveTitleBlock || entry->threshold != titleThreshold) {
        titleThreshold = entry->threshold;
        blocks_.push_back(RewardMessageBlock{4, {heading + "\n" + MissionResultText("story_re018")}});
        titleBlock = blocks_.size() - 1;
        haveTitleBlock = true;
      }
      if (save == nullptr || !save->GrantReward(0x20, 4, entry->reward.item.c_str(), 0)) continue;
      const PlayerTitleParam* titles = PlayerTitleParam::GetInstance();
      const kxPlayerTitle* title = titles != nullptr ? titles->FindByName(entry->reward.item.c_str()) : nullptr;
      const char* chara = title != nullptr ? GetCharaShortNameText(title->info.code.c_str()) : nullptr;
      blocks_[titleBlock].lines.push_back(chara != nullptr ? chara : "");
    }
  }
}

void kxSceneStoryMissionResult::SetEvaluatedObserver(EvaluatedObserver observer) { g_evaluatedObserver = observer; }

void kxSceneStoryMissionResult::Evaluate() {
  kxSaveData* save = GetSaveData();
  Evaluated evaluated;
  if (save != nullptr) evaluated.goldBefore = save->collection.gold;
  EvaluateRecord(save);
  if (save == nullptr || g_evaluatedObserver == nullptr) return;
  const int32_t* word = MissionResultWord();
  evaluated.result = word != nullptr ? *word : 0;
  evaluated.grade = kxMainModeOverallGrade();
  evaluated.goldAfter = save->collection.gold;
  g_evaluatedObserver(evaluated);
}

void kxSceneStoryMissionResult::EvaluateRecord(kxSaveData* save) {
  int32_t board = 0, panel = 0;
  GetMainModeCursor(&board, &panel);
  kxSaveMissionRecord* record = kxMainModeFlags::GetPanel(save, board, panel);
  const kxMainModeParam* table = kxMainModeParam::Get();
  const MainModePanelParam* param = table != nullptr ? table->FindPanel(board, panel) : nullptr;
  // The board decides only on panels that exist; one that has gone from
  // the save or the table is not evaluated.
  MissionResultSet(kResultLost);
  goldTotal_ = 0;
  if (save == nullptr || record == nullptr || param == nullptr) return;
  const int32_t before = kxMainModeFlags::GetState(record);
  const bool firstClear = before < 4;
  const int32_t oldTotals[3] = {kxMainModeFlags::CountCleared(save), kxMainModeFlags::CountClearedKind2(save, true),
                                kxMainModeFlags::CountMissions(save, nullptr)};
  std::vector<const char*> tiedCodes;
  if (won_ != 0) {
    MissionResultSet(kResultWon);
    for (int32_t id : kMissionResultTiedCharas) {
      const char* code = GetCharaCode(id);
      if (code != nullptr && !kxMainModeFlags::AreCharacterPanelsCleared(save, code)) tiedCodes.push_back(code);
    }
  }
  if (won_ != 0 && firstClear) {
    const int32_t grade = kxMainModeOverallGrade();
    kxMainModeFlags::RecordClear(record, 4, static_cast<int32_t>(save->options.playerOption),
                                 kxMainModeLastGrade(grade), 0);
    MissionResultOr(kFirstClear);
    if (panel == 7) {
      MissionResultOr(kFirstClearOfLast);
      kxSaveItemEntry* completion = save->collection.GetPrologueEntry(0);
      if (kxMainModeFlags::CountClearedKind2(save, false) >= 13 && completion != nullptr &&
          (completion->state & ~kMissionResultCompletionGiven) == 0) {
        completion->state = (completion->state & ~0x63u) | 0x20u;
        MissionResultOr(kCompletionUnlocked);
      }
    }
    if (kxMainModeFlags::IsBoardAtThreshold(save, board)) {
      const MainModePanelParam* opened = table->FindPanelById(param->openPanelId.c_str());
      if (opened != nullptr && kxMainModeFlags::GetState(save, opened->board - 1, opened->panelIndex) == 0 &&
          kxMainModeFlags::GetPanel(save, opened->board - 1, opened->panelIndex) != nullptr) {
        kxMainModeFlags::SetState(save, opened->board - 1, opened->panelIndex, 1);
        QueuePlain(MissionResultText("main_mode_msg001"));
      }
    }
  }
  if (won_ != 0) {
    const kxBattleResultParam* results = kxBattleResultParam::Get();
    const int32_t rank = kxMainModeOverallGrade();
    AddGoldEntry(static_cast<int32_t>(save->collection.gold), kGoldBattle,
                 results != nullptr ? results->GetGp(rank) : 0);
    if (GrantReward(before, param->clearReward.kind, param->clearReward.item.c_str(),
                    MissionResultText("main_mode_re002")) == 1)
      AddGoldEntry(0, kGoldClear, param->clearReward.gold);
    if (kxMainModeFlags::ApplyPanelUnlocks(save, 0x20, board, panel)) QueuePlain(MissionResultText("story_re002"));
    std::string cleared;
    for (const char* code : tiedCodes) {
      if (!kxMainModeFlags::AreCharacterPanelsCleared(save, code)) continue;
      const char* name = GetCharaNameText(code);
      cleared += "\n  " + MissionResultFormat("story_re016", std::string(name != nullptr ? name : ""));
    }
    if (!cleared.empty()) QueuePlain(MissionResultText("story_re003") + cleared);
  } else if (before <= 2) {
    kxMainModeFlags::SetState(record, 3);
  }
  // The judge numbers the missions in the order the battle's rules took
  // them: the slots that name a mission record, skipping the others.
  const kxDuelSettingParam* missions = GetMissionParam();
  const int32_t goals = kxMainModeGoalCount();
  int32_t goal = 0;
  for (int32_t slot = 0; slot < MainModePanelParam::kMissionSlots && goal < goals; ++slot) {
    const MainModeMissionSlot& mission = param->missions[slot];
    const DuelSetting* setting =
        missions != nullptr && mission.missionId != -1 ? missions->Find(mission.missionId) : nullptr;
    if (setting == nullptr || setting->kind != 1) continue;
    if (kxMainModeGoalPending(goal++)) continue;
    const int32_t stateBefore = kxMainModeFlags::GetMissionState(record, slot);
    if (stateBefore <= 3) MissionResultOr(kNewMission);
    kxMainModeFlags::SetMissionState(record, slot, 4);
    if (GrantReward(stateBefore, mission.reward.kind, mission.reward.item.c_str(),
                    MissionResultFormat("story_re010", slot + 1)) == 1)
      AddGoldEntry(0, kGoldMission + slot, mission.reward.gold);
  }
  const int32_t newTotals[3] = {kxMainModeFlags::CountCleared(save), kxMainModeFlags::CountClearedKind2(save, true),
                                kxMainModeFlags::CountMissions(save, nullptr)};
  GrantCumulativeRewards(oldTotals, newTotals);
  if (won_ != 0 && firstClear) {
    if (param->board == 12) {
      if (kxMainModeFlags::IsBoardComplete(save, 11, true, true)) {
        save->GrantReward(0x20, 7, "ID_ART_238", 0);
        MissionResultOr(kPartCompleted);
      }
    } else if (kxMainModeFlags::IsPartComplete(save, param->part, false)) {
      if (const kxCumulativeRewardParam* rewards = kxCumulativeRewardParam::Get()) {
        for (int32_t j = 0; j < rewards->GetCount(kxCumulativeRewardParam::kPartComplete); ++j) {
          const CumulativeReward* entry = rewards->Find(kxCumulativeRewardParam::kPartComplete, j);
          if (entry == nullptr || entry->threshold != param->part) continue;
          if (entry->reward.kind == 7)
            save->GrantReward(0x20, 7, entry->reward.item.c_str(), 0);
          else
            GrantReward(2, entry->reward.kind, entry->reward.item.c_str(),
                        MissionResultFormat("main_mode_re007", param->part));
        }
      }
      MissionResultOr(kPartCompleted);
    }
  }
  if (won_ != 0) ReportMainModeGroupCleared();
  AddGoldClamped(&save->collection.gold, goldTotal_);
}

int32_t kxSceneStoryMissionResult::ShowGoldPopup() {
  if (goldEntries_.empty()) return 0;
  PushHeap();
  kxDelete(popup_);
  popup_ =
      kxNew<kxUiMainModePointReward>("kxUiMainModePointReward::Ctrl", kMissionResultCtrlPriority, kMissionResultMask,
                                     "kxUiMainModePointReward::Draw", kMissionResultDrawPriority, kMissionResultMask);
  PopHeap();
  if (popup_ == nullptr) return 0;
  popup_->Start();
  popup_->CreateKeyHelp();
  popup_->SetEntries(goldEntries_);
  goldEntries_.clear();
  return 1;
}

std::string kxSceneStoryMissionResult::GetNoticeItemText(const RewardMessageBlock& block) {
  std::string item;
  if (block.kind == 4 || block.kind == 2) {
    for (size_t i = 1; i < block.lines.size(); ++i) {
      if (!item.empty() && item.find(block.lines[i]) != std::string::npos) continue;
      if (!item.empty()) item += " / ";
      item += block.lines[i];
    }
  } else if (block.lines.size() > 1) {
    item = block.lines[1];
  }
  return item;
}

int32_t kxSceneStoryMissionResult::ShowNextMessage() {
  if (blocks_.empty()) return 0;
  if (notice_ == nullptr) {
    PushHeap();
    notice_ = kxNew<kxUiRewardNoticeWindow>("kxUiDialogApp::Ctrl", kMissionResultCtrlPriority, kMissionResultMask,
                                            "kxUiDialogApp::Draw", kMissionResultDrawPriority, kMissionResultMask);
    PopHeap();
    if (notice_ == nullptr) return 0;
    notice_->CreateDefault();
  }
  const RewardMessageBlock& block = blocks_.front();
  const std::string item = GetNoticeItemText(block);
  notice_->SetMessageText(block.lines.empty() ? "" : block.lines[0].c_str(), 1);
  notice_->SetIcon(block.kind);
  notice_->SetRewardText(item.c_str());
  notice_->OpenNotice();
  blocks_.pop_front();
  return 1;
}

void kxSceneStoryMissionResult::StartState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(kEvaluate);
}

void kxSceneStoryMissionResult::EvaluateState(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  const kxUiFade* fade = kxFramework::Get().fade;
  if (fade != nullptr && !fade->IsDone()) return;
  MissionResultSelf(scene)->Evaluate();
  kxMainModeTelemetryProgress();
  scene->ChangeState(kGold);
}

void kxSceneStoryMissionResult::GoldState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryMissionResult* self = MissionResultSelf(scene);
  if (phase == kEnter) {
    self->ShowGoldPopup();
  } else if (phase == kFrame) {
    if (self->popup_ == nullptr || self->popup_->IsFinished()) scene->ChangeState(kMessages);
  }
}

void kxSceneStoryMissionResult::MessageState(kxStateTableScene* scene, int32_t phase) {
  kxSceneStoryMissionResult* self = MissionResultSelf(scene);
  if (phase == kEnter) {
    self->ShowNextMessage();
    return;
  }
  if (phase != kFrame) return;
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (self->notice_ == nullptr) {
    if (scenes != nullptr) scenes->ScenePop();
    scene->ChangeState(kPopped);
    return;
  }
  if (self->notice_->GetPhase() != kxUiTransition::kClosed) return;
  if (self->ShowNextMessage() == 0) {
    if (scenes != nullptr) scenes->ScenePop();
    scene->ChangeState(kPopped);
  }
}

void kxSceneStoryMissionResult::PoppedState(kxStateTableScene* /*scene*/, int32_t /*phase*/) {}
