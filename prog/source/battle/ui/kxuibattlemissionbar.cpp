#include "battle/ui/kxuibattlemissionbar.h"

#include <algorithm>
#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/kxuibattleobject.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kxkernelmemory.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/story/kxduelsettingparam.h"
#include "model/zokxchunkclump.h"
#include "model/zokxtransformnode.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "tgbin/zokxchunk.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "zokxsystem.h"
#include "savedata/kxsaveachievement.h"

namespace {

using D = kxUiPartDesc;
constexpr const char* kFile = kxUiBattleObject::kCommonFile;
constexpr const char* kPieceNames[kxUiBattleMissionBar::kPieceCount] = {"btl_sf_bar_c", "btl_sf_bar_r", "btl_sf_bar_l"};
constexpr const char* kStars[5] = {"★☆☆☆☆", "★★☆☆☆", "★★★☆☆", "★★★★☆", "★★★★★"};

// Rows 0-3 stand from the bar's own anchor clump; the signal hangs on the
// HUD root given to Build.
const kxUiPartDesc kParts[kxUiBattleMissionBar::kPartCount] = {
    {kFile, "dmy_btl_sf_bar", nullptr, D::kClump, D::kNoParent, 0, 0, 1, D::kKeepTime},
    {kFile, "btl_sf_bar", "dmy_btl_sf_bar", D::kClump, 0, 0, 0, 1, D::kKeepTime},
    {kFile, "btl_sf_eff_loop", "dmy_btl_sf_eff_r", D::kAnm, 1, 0, 0, 1, D::kKeepTime},
    {kFile, "btl_sf_eff_loop", "dmy_btl_sf_eff_l", D::kAnm, 1, 0, 0, 1, D::kKeepTime},
    {kxUiBattleObject::kCommonTextFile, kxUiBattleMissionBar::kOkSignalNode, "dmy_practice_ok", D::kAnm,
     D::kDefaultParent, 0, 1, 0, D::kKeepTime},
};

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
}

// The frames of one opening or closing step at the running frame rate.
float TransitionFrames() {
  const int32_t frames = kxUiBattleMissionBar::kTransitionFrames30 * FrameRate() / 30;
  return static_cast<float>(frames > 0 ? frames : 1);
}

// The width of a clump of the common file (its bounds along x), 0 when it
// is missing.
float ClumpWidth(const char* name) {
  const zokxChunkKey key = zokxChunkKey::Make(name);
  const auto* clump = static_cast<const zokxChunkClump*>(kxUiObject::FindChunk(kFile, &key, &zokxChunkTypeClump));
  if (clump == nullptr || clump->bounds == nullptr) return 0.0f;
  return std::max(0.0f, clump->bounds->maximum.x - clump->bounds->minimum.x);
}

void PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

const kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

}  // namespace

kxUiBattleMissionBar::kxUiBattleMissionBar() = default;

kxUiBattleMissionBar::~kxUiBattleMissionBar() { kxUiBattleMissionBar::ReleaseAll(); }

const char* kxUiBattleMissionBar::StarsOf(int32_t difficulty) { return kStars[std::clamp(difficulty, 0, 4)]; }

void kxUiBattleMissionBar::Build(kxUiObject* anchor) {
  achieved_.clear();
  announced_.clear();
  newlyCleared_.clear();
  barState_ = kBarIdle;
  shown_ = 0;
  width_ = target_ = 0.0f;
  CreateParts(kParts, kPartCount, anchor, 0, nullptr);
  centreWidth_ = ClumpWidth(kPieceNames[kCentre]);
  endWidth_ = ClumpWidth(kPieceNames[kRight]);
  if (kxUiObject* bar = GetPart(kBar))
    for (int32_t piece = 0; piece < kPieceCount; ++piece) {
      pieces_[piece] = bar->FindNode(zokxChunkKey::Make(kPieceNames[piece]));
      if (pieces_[piece] != nullptr) initial_[piece] = pieces_[piece]->local;
    }
  if (text_ == nullptr) {
    PushHeap();
    text_ = kxNew<kxUiScrollFontApp>();
    PopHeap();
    if (text_ != nullptr) {
      text_->Create(2, -1, kElementLayer);
      text_->SetScrollEnable(0);
      if (kxUiFontApp* font = text_->GetText()) {
        font->SetColorBytes(0xFFFFFFFFu);
        font->SetRuby(0);
        font->active = 0;
      }
    }
  }
  const kxDuelManager* duel = Duel();
  if (duel != nullptr) {
    panelRow_ = duel->GetDuelParam().GetBoardRow();
    panelColumn_ = duel->GetDuelParam().GetBoardColumn();
    missionCount_ = duel->GetJudge().GetGoalCount();
  }
}

bool kxUiBattleMissionBar::IsListed(int32_t id) const {
  for (const auto& entry : achieved_)
    if (entry.first == id) return true;
  return false;
}

void kxUiBattleMissionBar::FindAchievements() {
  const kxMainModeParam* table = kxMainModeParam::Get();
  const MainModePanelParam* panel = table != nullptr ? table->FindPanel(panelRow_, panelColumn_) : nullptr;
  const kxSaveMissionRecord* progress = kxMainModeFlags::GetPanel(GetSaveData(), panelRow_, panelColumn_);
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (panel == nullptr || progress == nullptr || duel == nullptr) return;
  for (int32_t i = 0; i < missionCount_ && i < MainModePanelParam::kMissionSlots; ++i) {
    const int32_t id = panel->missions[i].missionId;
    if (id == -1 || IsListed(id) || duel->GetJudge().CheckGoal(i) == 0) continue;
    achieved_.push_back({id, i + 1});
    if (!kxMainModeFlags::IsMissionAchieved(progress, i)) newlyCleared_.push_back(id);
  }
}

void kxUiBattleMissionBar::FormatText(int32_t id, int32_t number, std::string& out) const {
  const kxDuelSettingParam* missions = GetMissionParam();
  const DuelSetting* mission = missions != nullptr ? missions->Find(id) : nullptr;
  const char* text = mission != nullptr ? kxGetText(mission->texts[0].c_str()) : "";
  char line[512];
  std::snprintf(line, sizeof line, "%d. %s", number, text != nullptr ? text : "");
  out = line;
}

void kxUiBattleMissionBar::Announce() {
  for (const auto& [id, number] : achieved_) {
    if (std::find(announced_.begin(), announced_.end(), id) != announced_.end()) continue;
    announced_.push_back(id);
    std::string line;
    FormatText(id, number, line);
    shown_ = 1;
    float w = 0.0f;
    if (text_ != nullptr) {
      kxUiFontApp* font = text_->GetText();
      if (font != nullptr) font->SetScale(1.0f, 1.0f, 1.0f);
      text_->SetText(line.c_str());
      w = text_->textWidth;
      const float m = GetMaxTextWidth();
      if (w > m && w > 0.0f) {
        if (font != nullptr) font->SetScale(m / w, m / w, 1.0f);
        w = m;
      }
      text_->areaWidth = w + kScrollMargin;
      text_->SetScrollEnable(1);
      text_->SetScrollSpeed(0, 1);
      text_->transition.Open();
      if (font != nullptr) {
        font->SetVisible(1);
        font->active = 0;
      }
      // The text is laid out from its area's left end: the area stands
      // centred on the bar's node.
      zokxVector3 at(0.0f, 0.0f, 0.0f);
      if (kxUiObject* bar = GetPart(kAnchor))
        if (zokxTransformNode* node = bar->FindNode(zokxChunkKey::Make("dmy_btl_sf_bar")))
          at = node->GetWorldMatrix().GetTranslation();
      text_->SetPosition(at.x - text_->areaWidth / 2.0f, at.y, kTextDepth);
    }
    target_ = w;
    width_ = 0.0f;
    frames_ = 0;
    // A bar that closed before stands at opacity 0: the next one opens
    // from full.
    SetOpacity(1.0f);
    ApplyLayout(width_);
    // The main mode's count achievements with this battle's missions
    // that the save had not cleared.
    if (IsMainMode()) ReportMainModeProgress(static_cast<int32_t>(newlyCleared_.size()));
    PlaySound(kOpenSound);
    barState_ = kBarOpening;
    return;
  }
}

void kxUiBattleMissionBar::ApplyLayout(float width) {
  const float d = (width - centreWidth_) / 2.0f;
  const float moves[kPieceCount] = {0.0f, d, -d};
  for (int32_t piece = 0; piece < kPieceCount; ++piece) {
    zokxTransformNode* node = pieces_[piece];
    if (node == nullptr) continue;
    zokxMatrix44 m = initial_[piece];
    if (piece == kCentre) {
      const float s = centreWidth_ > 0.0f ? width / centreWidth_ : 0.0f;
      for (int32_t row = 0; row < 3; ++row) m.m[row][0] *= s;
    } else {
      m.m[0][3] += moves[piece];
    }
    node->SetMatrix(m);
  }
  // The moved pieces' world places (and the end effects that follow their
  // nodes) are worked out again at the bar's next step.
  if (kxUiObject* bar = GetPart(kBar)) bar->MarkDirty();
}

void kxUiBattleMissionBar::ResetPieces() {
  for (int32_t piece = 0; piece < kPieceCount; ++piece)
    if (pieces_[piece] != nullptr) pieces_[piece]->SetMatrix(initial_[piece]);
  if (kxUiObject* bar = GetPart(kBar)) bar->MarkDirty();
}

void kxUiBattleMissionBar::SetOpacity(float alpha) {
  opacity_ = alpha;
  if (kxUiObject* bar = GetPart(kBar)) bar->SetAlpha(alpha);
  if (kxUiFontApp* font = text_ != nullptr ? text_->GetText() : nullptr) font->SetAlpha(alpha);
}

bool kxUiBattleMissionBar::IsTextScrolling() const {
  return text_ != nullptr && text_->speed != 0.0f && text_->textWidth >= text_->areaWidth;
}

void kxUiBattleMissionBar::Ctrl() {
  FindAchievements();
  const float steps = TransitionFrames();
  switch (barState_) {
    case kBarIdle: Announce(); break;
    case kBarOpening:
      width_ = std::clamp(width_ + target_ / steps, 0.0f, target_);
      // The last step lands on the target whatever the rounding of the
      // steps before.
      if (width_ >= target_ - target_ / steps * 1e-3f) width_ = target_;
      ApplyLayout(width_);
      if (width_ >= target_) {
        PlaySound(kShownSound);
        if (kxUiFontApp* font = text_ != nullptr ? text_->GetText() : nullptr) font->active = 1;
        if (IsMainMode())
          if (kxUiAnm* ok = IsKindOf<kxUiAnm>(GetPart(kOkSignal))) {
            ok->SetVisible(1);
            ok->CancelPlayTo();
            ok->SetTime(0);
            ok->Play();
          }
        barState_ = kBarShowing;
      }
      break;
    case kBarShowing:
      if (IsTextScrolling()) {
        if (text_->GetScrollRatio() >= 1.0f) text_->SetScrollSpeed(1, 0);
      } else if (frames_ > 2 * FrameRate()) {
        barState_ = kBarClosing;
      }
      break;
    case kBarClosing:
      SetOpacity(std::max(0.0f, opacity_ - 1.0f / steps));
      if (opacity_ <= 0.0f) {
        barState_ = kBarIdle;
        shown_ = 0;
        SetOpacity(0.0f);
        if (kxUiFontApp* font = text_ != nullptr ? text_->GetText() : nullptr) font->SetVisible(0);
        ResetPieces();
      }
      break;
    default: break;
  }
  if (shown_ != 0) {
    kxUiObjectBase::Ctrl();
    if (text_ != nullptr) text_->Ctrl();
    if (!IsTextScrolling()) ++frames_;
  }
}

void kxUiBattleMissionBar::Draw() {
  if (shown_ == 0) return;
  kxUiObjectBase::Draw();
  if (text_ != nullptr) text_->Draw();
}

void kxUiBattleMissionBar::ReleaseAll() {
  if (text_ != nullptr) {
    PushHeap();
    kxDelete(text_);
    PopHeap();
    text_ = nullptr;
  }
  for (zokxTransformNode*& piece : pieces_) piece = nullptr;
  kxUiObjectBase::ReleaseAll();
}

// ---- online

void kxUiBattleOnlineMissionBar::Build(kxUiObject* anchor) {
  kxUiBattleMissionBar::Build(anchor);
  if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get()) {
    missions->UpdateCampaign();
    missions->ResetEventCounts();
  }
}

void kxUiBattleOnlineMissionBar::FindAchievements() {
  const kxOnlineMissionManager* missions = kxOnlineMissionManager::Get();
  if (missions == nullptr) return;
  const std::vector<const kxOnlineMission*> active = missions->GetActiveMissions();
  for (size_t i = 0; i < active.size(); ++i)
    if (!IsListed(active[i]->id) && missions->IsReadyToClear(active[i]->id))
      achieved_.push_back({active[i]->id, static_cast<int32_t>(i) + 1});
}

void kxUiBattleOnlineMissionBar::FormatText(int32_t id, int32_t /*number*/, std::string& out) const {
  const kxOnlineMissionManager* missions = kxOnlineMissionManager::Get();
  const kxOnlineMission* mission = missions != nullptr ? missions->FindMission(id) : nullptr;
  zokxString text;
  kxTextFormat(text, kxGetText(kTemplate), "%s", StarsOf(mission != nullptr ? mission->slot : 0));
  out.assign(text.c_str());
}
