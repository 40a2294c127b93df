#include "mode/option/kxuioptionsettinggraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "device/rxdisplaymodelist.h"
#include "memory/zokxmemory.h"
#include "mode/option/kxoptionsettingservices.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuitransition.h"

namespace {

struct GraphicsPageRow {
  const char* title;
  const char* help;
  int32_t count;
  kxOptionChoice choices[4];
};

// Rows 0 and 6 get their choices when the page is set up.
constexpr GraphicsPageRow kGraphicsPageRows[kxUiOptionSettingGraphics::kItemCount] = {
    {"option_t021", "option_h032", 0, {}},
    {"option_t023", "option_h034", 3, {{"option_w_full", 0}, {"option_w_win", 1}, {"option_w_bless", 2}, {}}},
    {"option_t024", "option_h035", 2, {{"cmn_off", 0}, {"cmn_on", 1}, {}, {}}},
    {"option_t029", "option_h040", 3, {{"option_q_low", 0}, {"option_q_mid", 1}, {"option_q_heigh", 2}, {}}},
    {"option_t026", "option_h037", 3, {{"option_q_low", 0}, {"option_q_mid", 1}, {"option_q_heigh", 2}, {}}},
    {"option_t025", "option_h036", 2, {{"cmn_off", 0}, {"cmn_on", 1}, {}, {}}},
    {"option_t027", "option_h038", 4, {{"option_btlkey_none", 1}, {"2x MSAA", 2}, {"4x MSAA", 4}, {"8x MSAA", 8}}},
};

// Differences of area at or above this never count as close.
constexpr double kGraphicsPageFarArea = 99999999.0;

void GraphicsPageAddEntry(zokxVector<kxUiOptionSettingGraphics::DisplayModeEntry>* out, int32_t w, int32_t h) {
  kxUiOptionSettingGraphics::DisplayModeEntry entry{};
  std::snprintf(entry.label, sizeof(entry.label), "%4d x %4d", w, h);
  entry.width = w;
  entry.height = h;
  out->push_back(entry);
}

}  // namespace

const int32_t kxUiOptionSettingGraphics::kWindowSizes[kWindowSizeCount][2] = {
    {640, 360},   {800, 450},   {960, 540},   {1120, 630},  {1280, 720},  {1440, 810},  {1440, 900},
    {1440, 1080}, {1600, 900},  {1600, 1200}, {1920, 1080}, {2048, 1152}, {2240, 1260}, {2560, 1440},
    {2880, 1620}, {3200, 1800}, {3328, 1872}, {3520, 1980}, {3840, 2160},
};

kxUiOptionSettingGraphics::kxUiOptionSettingGraphics()
    : kxUiOptionSetting("kxUiOptionSettingGraphics::Ctrl", 28, 0, "kxUiOptionSettingGraphics::Draw", 115, 0) {}

kxUiOptionSettingGraphics::~kxUiOptionSettingGraphics() {
  PushHeap();
  delete modeSnapshot_;
  modeSnapshot_ = nullptr;
  kxOptionDeleteCountdown(countdown_);
  countdown_ = nullptr;
  PopHeap();
  // The list's rows point at the entries' labels: the windows go first.
  ReleaseAll();
  PushHeap();
  displayModes_ = zokxVector<DisplayModeEntry>();
  PopHeap();
}

void kxUiOptionSettingGraphics::BuildEntries(zokxVector<DisplayModeEntry>* out, bool windowSizes, int32_t desktopWidth,
                                             int32_t desktopHeight, const rxDisplayModeList& modes) {
  out->clear();
  const uint32_t W = static_cast<uint32_t>(std::max(desktopWidth, 0));
  const uint32_t H = static_cast<uint32_t>(std::max(desktopHeight, 0));
  if (windowSizes) {
    for (const auto& size : kWindowSizes)
      if (static_cast<uint32_t>(size[0]) <= W && static_cast<uint32_t>(size[1]) <= H)
        GraphicsPageAddEntry(out, size[0], size[1]);
  } else {
    for (const gpu::DisplayMode& m : modes) {
      // The desktop's aspect ratio, on 32-bit products as the display
      // reports them.
      if (static_cast<uint32_t>(m.width * H) != static_cast<uint32_t>(m.height * W)) continue;
      if (m.refreshDenominator == 0) continue;
      const double hz = static_cast<double>(m.refreshNumerator) / static_cast<double>(m.refreshDenominator) + 0.5;
      if (static_cast<uint32_t>(hz) < 59) continue;
      if (m.width < 640) continue;
      if (!out->empty() && static_cast<uint32_t>(out->back().width) == m.width &&
          static_cast<uint32_t>(out->back().height) == m.height)
        continue;
      GraphicsPageAddEntry(out, static_cast<int32_t>(m.width), static_cast<int32_t>(m.height));
    }
  }
  // Never empty: the desktop itself (a desktop smaller than every window
  // size, or no mode that passes).
  if (out->empty()) GraphicsPageAddEntry(out, desktopWidth, desktopHeight);
  std::stable_sort(out->begin(), out->end(), [](const DisplayModeEntry& a, const DisplayModeEntry& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  // A row holds 30 choices: the largest sizes stay.
  if (out->size() > static_cast<size_t>(kMaxEntries))
    out->erase(out->begin(), out->begin() + static_cast<std::ptrdiff_t>(out->size() - kMaxEntries));
}

int32_t kxUiOptionSettingGraphics::FindClosest(const zokxVector<DisplayModeEntry>& entries, int32_t w, int32_t h) {
  int32_t best = -1;
  double bestDifference = kGraphicsPageFarArea;
  const double area = static_cast<double>(w) * static_cast<double>(h);
  for (size_t i = 0; i < entries.size(); ++i) {
    const double d = std::fabs(static_cast<double>(entries[i].width) * static_cast<double>(entries[i].height) - area);
    if (d < bestDifference) {
      bestDifference = d;
      best = static_cast<int32_t>(i);
    }
  }
  return best;
}

void kxUiOptionSettingGraphics::RebuildEntries(bool windowSizes) {
  int32_t w = 0, h = 0;
  kxOptionGetDesktopSize(&w, &h);
  PushHeap();
  BuildEntries(&displayModes_, windowSizes, w, h, rxDisplayModeList::Current());
  PopHeap();
}

void kxUiOptionSettingGraphics::SetResolutionChoices() {
  kxOptionItem& row = rows_[kResolution];
  row.valueCount = static_cast<int32_t>(std::min(displayModes_.size(), static_cast<size_t>(kMaxEntries)));
  for (int32_t v = 0; v < kxOptionItem::kMaxValues; ++v)
    row.values[v] = v < row.valueCount ? kxOptionChoice{displayModes_[static_cast<size_t>(v)].label, v}
                                       : kxOptionChoice{nullptr, 0};
}

void kxUiOptionSettingGraphics::ResetState() {
  kxUiCmnBase::ResetState();
  kxUiOptionSetting::ResetState();
  PushHeap();
  itemIds_.clear();
  for (int32_t id = 0; id < kItemCount; ++id) itemIds_.push_back(id);
  PopHeap();
  RebuildEntries(kxOptionGetScreenSetting().windowed == 1);
  if (itemWindow_ != nullptr) {
    for (int32_t id = 0; id < kItemCount; ++id) {
      const GraphicsPageRow& source = kGraphicsPageRows[id];
      kxOptionItem& row = rows_[id];
      row = kxOptionItem{};
      row.label = kxGetText(source.title);
      row.description = kxGetText(source.help);
      row.valueCount = source.count;
      for (int32_t v = 0; v < source.count; ++v) {
        // The sample counts above 1 are shown as they stand.
        const bool literal = id == kMsaa && v > 0;
        row.values[v] = {literal ? source.choices[v].text : kxGetText(source.choices[v].text), source.choices[v].id};
      }
    }
    SetResolutionChoices();
    SetUpItemWindow("option_t032", 0, rows_, kItemCount, 0);
    if (kxUiSelectListApp* list = itemWindow_->list) list->valueFit = {1, kValueFitWidth};
    itemWindow_->autoClose = 0;
  }
  LoadValues(false);
  PushHeap();
  delete modeSnapshot_;
  modeSnapshot_ = new ModeSnapshot{GetRowCursor(kResolution), GetRowCursor(kWindowMode)};
  PopHeap();
  for (int32_t id = 0; id < kItemCount; ++id) rowSnapshot_[id] = GetRowCursor(id);
}

void kxUiOptionSettingGraphics::LoadValues(bool toDefault) {
  if (toDefault) accepted_ = 1;
  if (itemWindow_ == nullptr) return;
  const kxOptionScreenValues screen = kxOptionGetScreenSetting();
  int32_t index = FindClosest(displayModes_, screen.width, screen.height);
  if (toDefault) {
    SetRowCursorByValue(kWindowMode, 2);
    RefreshResolutionRow(false);
    int32_t w = 0, h = 0;
    kxOptionGetDesktopSize(&w, &h);
    index = FindClosest(displayModes_, w, h);
  }
  if (index == -1) index = static_cast<int32_t>(displayModes_.size()) - 1;
  SetRowCursor(kResolution, index);
  const int32_t windowed = toDefault ? 2 : screen.windowed;
  SetRowCursorByValue(kWindowMode, windowed);
  listsWindowSizes_ = windowed == 1 ? 1 : 0;
  SetRowCursorByValue(kVsync, toDefault ? 0 : screen.vsync);
  SetRowCursorByValue(kTextureQuality, toDefault ? 2 : screen.textureQuality);
  SetRowCursorByValue(kShadowQuality, toDefault ? 2 : screen.shadowQuality);
  SetRowCursorByValue(kMotionBlur, toDefault ? 1 : screen.motionBlur);
  SetRowCursorByValue(kMsaa, toDefault ? 1 : screen.msaa);
}

void kxUiOptionSettingGraphics::RefreshResolutionRow(bool forced) {
  kxUiSelectListApp* list = GetItemList();
  if (list == nullptr) return;
  const bool window = GetRowCursor(kWindowMode) == 1;
  if (forced || window != (listsWindowSizes_ != 0)) {
    const int32_t cursor = GetRowCursor(kResolution);
    int32_t w = 0, h = 0;
    if (cursor >= 0 && static_cast<size_t>(cursor) < displayModes_.size()) {
      w = displayModes_[static_cast<size_t>(cursor)].width;
      h = displayModes_[static_cast<size_t>(cursor)].height;
    }
    RebuildEntries(window);
    SetResolutionChoices();
    list->SetItem(kResolution, rows_[kResolution], 0);
    int32_t& remembered = RememberedIndex(window);
    if (remembered >= 0 && static_cast<size_t>(remembered) < displayModes_.size()) {
      SetRowCursor(kResolution, remembered);
    } else {
      const int32_t closest = FindClosest(displayModes_, w, h);
      if (closest >= 0) {
        SetRowCursor(kResolution, closest);
        remembered = closest;
      }
    }
  }
  listsWindowSizes_ = window ? 1 : 0;
  if (list->cursor == kResolution) {
    const int32_t now = GetRowCursor(kResolution);
    int32_t& remembered = RememberedIndex(window);
    if (remembered != now) {
      remembered = now;
      RememberedIndex(!window) = -1;
    }
  }
}

void kxUiOptionSettingGraphics::Apply() {
  if (itemWindow_ == nullptr || displayModes_.empty()) return;
  const int32_t index = std::clamp(GetRowCursor(kResolution), 0, static_cast<int32_t>(displayModes_.size()) - 1);
  kxOptionScreenValues s;
  s.width = displayModes_[static_cast<size_t>(index)].width;
  s.height = displayModes_[static_cast<size_t>(index)].height;
  s.windowed = GetRowValue(kWindowMode);
  s.vsync = GetRowValue(kVsync);
  s.textureQuality = GetRowValue(kTextureQuality);
  s.shadowQuality = GetRowValue(kShadowQuality);
  s.motionBlur = GetRowValue(kMotionBlur);
  s.msaa = GetRowValue(kMsaa);
  // The record, the eight "screenSetting" keys in order, then applied.
  kxOptionApplyScreenSetting(s);
}

void kxUiOptionSettingGraphics::Ctrl() {
  kxUiOptionSetting::Ctrl();
  if (interactive_ == 1) {
    CheckDefaultKey();
    RefreshResolutionRow(false);
    return;
  }
  if (itemWindow_ == nullptr) return;
  const int32_t phase = itemWindow_->GetPhase();
  if (phase == kxUiTransition::kClosing || phase == kxUiTransition::kClosed) return;
  if (GetDecision() == kBack) {
    itemWindow_->Close();
    attentionState_ = kDone;
    return;
  }
  if (attentionState_ == kNoQuestion) {
    const bool modeChanged = modeSnapshot_ != nullptr && (GetRowCursor(kResolution) != modeSnapshot_->resolution ||
                                                          GetRowCursor(kWindowMode) != modeSnapshot_->windowMode);
    if (!modeChanged) {
      bool changed = accepted_ == 1;
      for (int32_t id = 0; id < kItemCount && !changed; ++id) changed = GetRowCursor(id) != rowSnapshot_[id];
      if (changed) Apply();
      itemWindow_->Close();
      attentionState_ = kDone;
    } else {
      Apply();
      AskAttention();
    }
  } else if (attentionState_ == kAsking) {
    UpdateAttention();
  }
}

void kxUiOptionSettingGraphics::AskAttention() {
  if (attentionWindow_ != nullptr) {
    attentionWindow_->SetYesNoMessage("option_grp_attention", 0, 1);
    if (kxUiKeyHelpApp* bar = attentionWindow_->GetKeyHelp()) {
      bar->SetEnable(1);
      bar->Clear();
      bar->AddPreset(kPresetConfirm);
      bar->AddPreset(kPresetBack);
    }
    const zokxVector3 at = attentionWindow_->GetPosition();
    attentionWindow_->SetPosition(at.x, at.y, kAttentionDepth);
    attentionWindow_->Open();
  }
  if (countdown_ == nullptr) {
    PushHeap();
    countdown_ = kxOptionNewCountdown();
    PopHeap();
  }
  kxOptionStartCountdown(countdown_, kAttentionSeconds);
  attentionState_ = kAsking;
  if (itemWindow_->keyHelp != nullptr) itemWindow_->keyHelp->Close();
}

void kxUiOptionSettingGraphics::UpdateAttention() {
  if (attentionWindow_ == nullptr) return;
  const bool expired = kxOptionUpdateCountdown(countdown_);
  const bool closed = attentionWindow_->GetPhase() == kxUiTransition::kClosed;
  if (!closed && !expired) return;
  int32_t answer = 1;
  if (closed) {
    answer = attentionWindow_->list != nullptr ? attentionWindow_->list->decided : 1;
  } else {
    // Unanswered in time: no.
    attentionWindow_->Close();
  }
  if (answer != 0) {
    const ModeSnapshot snapshot = modeSnapshot_ != nullptr ? *modeSnapshot_ : ModeSnapshot{-1, -1};
    SetRowCursor(kWindowMode, snapshot.windowMode);
    RememberedIndex(snapshot.windowMode == 1) = snapshot.resolution;
    RefreshResolutionRow(true);
    Apply();
    if (kxUiSelectListApp* list = GetItemList()) list->decided = kNoDecision;
    interactive_ = 1;
  } else {
    itemWindow_->Close();
  }
  if (itemWindow_->keyHelp != nullptr) itemWindow_->keyHelp->Open();
  attentionState_ = kNoQuestion;
}
