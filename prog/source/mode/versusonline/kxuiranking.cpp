#include "mode/versusonline/kxuiranking.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "animation/zokxanmbase.h"
#include "kxframework.h"
#include "model/zokxclump.h"
#include "kxscreeninputmanager.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "model/zokxtransformnode.h"
#include "network/kxbuttonsetting.h"
#include "network/kxnetrecords.h"
#include "network/kxnetworkwrapper.h"
#include "network/kxsystemdialog.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace VSOnline {

namespace {

kxUiRanking::RowObserver g_rowObserver = nullptr;

constexpr int32_t kLayer = 5;
constexpr float kLineStep = -0.9f;
// The "you" mark's colour.
constexpr float kYouRed = 1.0f, kYouGreen = 0.254902f, kYouBlue = 0.549020f;
constexpr float kNameFitWidth = 330.0f;
constexpr float kRowLeft = 137.0f;

// The node names of the ten lines, made once.
struct LineNames {
  char cursor[kxUiRanking::kRows][40];
  LineNames() {
    for (int32_t i = 0; i < kxUiRanking::kRows; ++i)
      std::snprintf(cursor[i], sizeof cursor[i], "dmy_ranking_player%02d_cursor", i);
  }
};
const LineNames& Lines() {
  static const LineNames names;
  return names;
}

int32_t Language() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->GetLanguage() : 0;
}

bool WideDigits(int32_t language) { return language == 0 || language == 9 || language == 10 || language == 11; }

int32_t DuelMode() {
  const kxNetworkWrapper::DuelModeQuery query = kxNetworkWrapper::GetDuelModeQuery();
  return query != nullptr ? query() : 0;
}

void SetKeyPattern(kxUiObject* part, int32_t button) {
  kxUiAnm* anm = IsKindOf<kxUiAnm>(part);
  const kxUiManager* ui = kxFramework::Get().uiManager;
  zokxAnmCore* player = anm != nullptr ? anm->GetPlayer() : nullptr;
  if (ui == nullptr || player == nullptr) return;
  const auto pattern = static_cast<uint32_t>(ui->GetKeyIconNumber(button, 0, 1, -1, -1, 1, 0, nullptr));
  for (zokxAnmEntry& entry : player->entries)
    if (entry.clump != nullptr) entry.clump->SetModelPattern(pattern);
}

bool NodeScreenPosition(kxUiObject* element, const char* node, zokxVector3* out) {
  const zokxTransformNode* n = kxUiFindPartByName(element, node);
  if (n == nullptr) return false;
  const zokxVector3 p = n->GetWorldMatrix().GetTranslation();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  *out = p;
  return true;
}

kxUiFontApp* NewText(kxUiObjectList& list) {
  kxUiFontApp* text = kxUiFontApp::CreateText(-1, kLayer, -1);
  if (text != nullptr) list.Add(text);
  return text;
}

}  // namespace

kxUiRanking::kxUiRanking() = default;

kxUiRanking::~kxUiRanking() { ReleaseAll(); }

void kxUiRanking::SetRowObserver(RowObserver observer) { g_rowObserver = observer; }

void kxUiRanking::FormatPlace(char* out, size_t size, int32_t rankIndex, int32_t language) {
  if (out == nullptr || size == 0) return;
  const long long place = static_cast<long long>(rankIndex) + 1;
  std::snprintf(out, size, WideDigits(language) ? "%6lld" : "%lld", place);
}

kxUiScrollBarApp* kxUiRanking::GetScrollBar() const { return scrollBar_ != nullptr ? scrollBar_->Get() : nullptr; }

kxUiAnm* kxUiRanking::AnmPart(int32_t index) const { return IsKindOf<kxUiAnm>(GetPart(index)); }

void kxUiRanking::PlaySound(int32_t id) const {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void kxUiRanking::SetScreenState(int32_t next) {
  screenState_ = next;
  step = 0;
}

// ---- set-up

void kxUiRanking::BuildParts() {
  static kxUiPartDesc table[kPartCount];
  static bool made = false;
  if (!made) {
    made = true;
    const LineNames& lines = Lines();
    auto anm = [](const char* file, const char* node, const char* attach, int32_t parent, uint32_t visible) {
      return kxUiPartDesc{file, node, attach, kxUiPartDesc::kAnm, parent, 0, 1, visible, 0};
    };
    table[kPartFrame] = anm(kFile, "ranking00_region_in", nullptr, kxUiPartDesc::kNoParent, 1);
    table[kPartBackground] = anm(kFile, "ranking_bg_online_loop", nullptr, kxUiPartDesc::kNoParent, 1);
    table[kPartBaseRegion] = anm(kFile, "ranking_base_region", nullptr, kPartFrame, 1);
    table[kPartBaseCampaign] = anm(kFile, "ranking_base_campaign", nullptr, kPartFrame, 0);
    table[kPartKeyLeft] = anm(kKeyFile, "cmn_key_#000", "dmy_ranking_button_l1", kPartFrame, 1);
    table[kPartKeyRight] = anm(kKeyFile, "cmn_key_#000", "dmy_ranking_button_r1", kPartFrame, 1);
    table[kPartTitleOnline] = anm(kFile, "ranking_txt_title_online", nullptr, kPartFrame, 1);
    table[kPartTitleFriends] = anm(kFile, "ranking_txt_title_friend", nullptr, kPartFrame, 0);
    table[kPartLobbyBar] = anm(kFile, "dmy_online_lobby_bar00_in", nullptr, kxUiPartDesc::kNoParent, 0);
    table[kPartLobbyLabel] = anm(kFile, "online_txt_lobbybar", "dmy_online_lobby_bar_txt", kPartLobbyBar, 0);
    for (int32_t j = 0; j < kRows; ++j) {
      table[kPartLine0 + j] = anm(kFile, "dmy_ranking00_layout_region", lines.cursor[j], kPartFrame, 1);
      table[kPartStar0 + j] = anm(kFile, "ranking_icon_star", "dmy_ranking_star", kPartLine0 + j, 0);
      table[kPartRegion0 + j] = anm(kCommonFile, "online_region", "dmy_ranking_region", kPartLine0 + j, 0);
    }
    table[kPartLineCursor] = anm(kFile, "ranking_player00_cursor_loop", lines.cursor[0], kPartFrame, 0);
    table[kPartCardFrame] = anm(kFile, "ranking_carddisplay_in", nullptr, kPartFrame, 0);
  }
  CreateParts(table, kPartCount, nullptr, 0, nullptr);
}

void kxUiRanking::ResetState() {
  kxUiVsOnlineBase::ResetState();
  leaving_ = 0;
  screenState_ = kMain;
  if (cache_ == nullptr) cache_ = std::make_unique<kxRankingPageCache>();
  BuildParts();
  // Header texts: rank, name and points columns, one never filled, the
  // card's title.
  for (kxUiFontApp*& header : headers_) {
    if (header != nullptr) continue;
    header = NewText(elements);
    if (header == nullptr) continue;
    header->SetAnchor(4);
    header->SetColorRGB(1.0f, 1.0f, 1.0f);
  }
  for (int32_t j = 0; j < kRows; ++j) {
    if (kxUiObject* line = GetPart(kPartLine0 + j)) {
      const zokxVector3 offset(0.0f, kLineStep * static_cast<float>(j), 0.0f);
      line->SetOffset(&offset);
    }
    SetupRow(j);
  }
  if (scrollBar_ == nullptr) scrollBar_ = std::make_unique<kxUiVsOnlineScrollBar>();
  // The bar follows both nodes for its place, length and opacity.
  if (kxUiScrollBarApp* bar = GetScrollBar())
    bar->Attach(GetPart(kPartFrame), "dmy_scrollbar_top", "dmy_scrollbar_bottom", 7, 1);
  cursor_.Reset();
  cursor_.visibleRows = -1;
  if (kxUiManager* ui = kxUiManager::Get()) cursor_.SetInput(ui->padInput);
  if (card_ == nullptr) {
    PushHeap();
    card_ = kxNew<kxUiPlayerCardFriend>("ProfileCardType::Ctrl", 28, 0xFFFFFFFFu, "ProfileCardType::Draw", 115,
                                        0xFFFFFFFFu);
    PopHeap();
    if (card_ != nullptr) {
      card_->ResetState();
      card_->Attach("dmy_ranking_carddisplay", GetPart(kPartCardFrame), 0);
      card_->SetTasksEnable(0);
    }
  }
  if (messageWindow_ == nullptr) {
    PushHeap();
    messageWindow_ = kxNew<kxUiWindowApp>("kxUiWindow::Ctrl", 28, 0xFFFFFFFFu, "kxUiWindow::Draw", 115, 0xFFFFFFFFu);
    PopHeap();
    if (messageWindow_ != nullptr) {
      messageWindow_->CreateDefault();
      messageWindow_->RequestPhase(kxUiTransition::kClosed);
    }
  }
}

void kxUiRanking::SetupRow(int32_t line) {
  RankingRow& row = rows_[line];
  kxUiObject* layout = GetPart(kPartLine0 + line);
  const int32_t language = Language();
  if (row.you == nullptr) {
    row.you = NewText(elements);
    row.position = NewText(elements);
    row.name = NewText(elements);
    row.score = NewText(elements);
    row.secondScore = NewText(elements);
    row.star = NewText(elements);
  }
  struct Text {
    kxUiFontApp* text;
    const char* node;
    int32_t anchor;
    float size;
  };
  const Text texts[] = {{row.you, "dmy_txt_ranking_you", 4, 20.0f},
                        {row.position, "dmy_txt_ranking_position", WideDigits(language) ? 7 : 1, 20.0f},
                        {row.name, "dmy_txt_ranking_id", 1, 20.0f},
                        {row.score, "dmy_txt_ranking_score", 7, 20.0f},
                        {row.secondScore, "dmy_txt_ranking_score", 0, 14.0f},
                        {row.star, "dmy_ranking_star", 4, 20.0f}};
  for (const Text& t : texts) {
    if (t.text == nullptr) continue;
    t.text->SetSize(t.size, t.size);
    t.text->SetAnchor(t.anchor);
    t.text->SetColorRGB(1.0f, 1.0f, 1.0f);
    if (layout != nullptr) t.text->Setup(layout, t.node, "pos", 1);
  }
  if (row.you != nullptr) row.you->SetColorRGB(kYouRed, kYouGreen, kYouBlue);
  if (row.position != nullptr && !WideDigits(language)) row.position->SetOffsetX(-35.0f);
  if (row.name != nullptr) row.name->SetFit(1, kNameFitWidth);
  if (row.loading == nullptr) {
    row.loading = elements.CreateAnm(kCommonFile, "online_cmn00_load00_loop", kLayer);
    if (row.loading != nullptr) {
      row.loading->AttachTo(GetPart(kPartFrame), Lines().cursor[line], "pos", 1);
      row.loading->SetLoop(1);
      row.loading->Play();
    }
  }
  row.hasEntry = 0;
  RefreshRow(line, -1, 0);
}

void kxUiRanking::ReleaseAll() {
  if (card_ != nullptr) {
    PushHeap();
    kxDelete(card_);
    PopHeap();
    card_ = nullptr;
  }
  if (messageWindow_ != nullptr) {
    PushHeap();
    kxDelete(messageWindow_);
    PopHeap();
    messageWindow_ = nullptr;
  }
  cache_.reset();
  scrollBar_.reset();
  for (RankingRow& row : rows_) row = RankingRow();
  for (kxUiFontApp*& header : headers_) header = nullptr;
  kxUiVsOnlineBase::ReleaseAll();
}

void kxUiRanking::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
    return;
  }
  kxUiVsOnlineBase::RequestOpenClose(kind);
}

// ---- rows and pages

void kxUiRanking::RefreshRow(int32_t line, int32_t position, int32_t total) {
  RankingRow& row = rows_[line];
  if (row.hasEntry == 0) {
    for (kxUiFontApp* text : {row.you, row.position, row.name, row.score})
      if (text != nullptr) text->SetText("");
    if (row.loading != nullptr) row.loading->SetVisible(position >= 0 && position < total ? 1 : 0);
  } else {
    const kxNetRankingRow& e = row.entry;
    char place[24];
    FormatPlace(place, sizeof place, e.rankIndex, Language());
    zokxString text;
    kxTextReplaceString(text, kxGetText("networkmode_015"), place);
    if (row.position != nullptr) row.position->SetText(text.c_str());
    if (row.name != nullptr) row.name->SetText(e.summary.name);
    if (row.score != nullptr) row.score->SetTextF("%12u", standalone_ != 0 ? e.summary.secondScore : e.summary.points);
    kxNetUserId own;
    kxNetGetLocalUserId(&own);
    const bool isOwn = e.summary.userId.Equals(own);
    if (row.you != nullptr) row.you->SetText(isOwn ? kxGetText("ranking_014") : "");
    if (row.loading != nullptr) row.loading->SetVisible(0);
    if (g_rowObserver != nullptr) {
      char key[96];
      std::snprintf(key, sizeof key, "%d %u %.40s", position, e.summary.points, e.summary.name);
      if (row.reported != key) {
        row.reported = key;
        g_rowObserver(position, e, isOwn);
      }
    }
  }
  if (row.secondScore != nullptr) row.secondScore->SetVisible(0);
}

void kxUiRanking::ShowIconFrame(int32_t part, int32_t frame) {
  kxUiAnm* icon = AnmPart(part);
  if (icon == nullptr) return;
  icon->SetVisible(frame >= 0 ? 1 : 0);
  if (frame < 0) return;
  icon->SetTime(100 * frame);
  icon->Hold();
}

void kxUiRanking::RefreshPage() {
  const int32_t top = GetTop();
  const int32_t row = cursor_.windowRow;
  if (kxUiAnm* lineCursor = AnmPart(kPartLineCursor)) {
    lineCursor->AttachTo(GetPart(kPartFrame), Lines().cursor[std::clamp(row, 0, kRows - 1)], "pos", 1);
    const zokxVector3 offset(0.0f, kLineStep * static_cast<float>(row), 0.0f);
    lineCursor->SetOffset(&offset);
  }
  for (int32_t i = 0; i < kRows; ++i) {
    const kxNetRankingRow* e = cache_ != nullptr ? cache_->Find(top + i) : nullptr;
    int32_t star = -1, region = -1;
    if (e != nullptr) {
      star = e->rankIndex >= 0 && e->rankIndex <= 2 ? e->rankIndex : -1;
      const uint8_t code = e->summary.regionCode;
      region = code >= 1 && code <= 3 ? code : 0;
    }
    ShowIconFrame(kPartStar0 + i, star);
    ShowIconFrame(kPartRegion0 + i, region);
  }
  if (kxUiScrollBarApp* bar = GetScrollBar()) bar->SetPosition(static_cast<float>(top));
}

void kxUiRanking::FillRows() {
  const int32_t top = GetTop();
  const int32_t total = cache_ != nullptr ? cache_->GetEntryCount() : 0;
  for (int32_t i = 0; i < kRows; ++i) {
    RankingRow& row = rows_[i];
    const kxNetRankingRow* e = cache_ != nullptr ? cache_->Find(top + i) : nullptr;
    row.hasEntry = e != nullptr ? 1 : 0;
    if (e != nullptr) row.entry = *e;
    RefreshRow(i, top + i, total);
  }
}

void kxUiRanking::ShowBoardTabs() {
  const int32_t kind = cache_ != nullptr ? cache_->GetBoardKind() : 0;
  if (kxUiObject* online = GetPart(kPartTitleOnline)) online->SetVisible(kind == 0 ? 1 : 0);
  if (kxUiObject* friends = GetPart(kPartTitleFriends)) friends->SetVisible(kind == 1 ? 1 : 0);
}

void kxUiRanking::PlaceCursorAt(int32_t index, int32_t top) {
  const int32_t count = cursor_.itemCount;
  int32_t first = top;
  if (first + kRows >= count) first = std::max(count - kRows, 0);
  first = std::clamp(first, 0, std::max(index, 0));
  cursor_.cursor = std::clamp(index, 0, std::max(count - 1, 0));
  cursor_.windowRow = std::clamp(cursor_.cursor - first, 0, kRows - 1);
}

void kxUiRanking::ShowMessage(const char* textId) {
  if (messageWindow_ == nullptr || messageWindow_->GetPhase() != kxUiTransition::kClosed) return;
  messageWindow_->SetMessageById(textId, 1);
  messageWindow_->Open();
}

void kxUiRanking::CloseMessage() {
  if (messageWindow_ == nullptr) return;
  const int32_t phase = messageWindow_->GetPhase();
  if (phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened) messageWindow_->Close();
}

// ---- steps

void kxUiRanking::Ctrl() {
  if (IsReady() != 0) {
    SetKeyPattern(GetPart(kPartKeyLeft), 5);
    SetKeyPattern(GetPart(kPartKeyRight), 4);
  }
  kxUiCmnBase::Ctrl();
}

void kxUiRanking::OnOpenStart() {
  kxUiCmnBase::OnOpenStart();
  for (int32_t part : {kPartFrame, kPartTitleOnline, kPartTitleFriends, kPartBaseRegion, kPartKeyLeft, kPartKeyRight})
    if (kxUiObject* p = GetPart(part)) p->SetVisible(1);
  if (kxUiObject* campaign = GetPart(kPartBaseCampaign)) campaign->SetVisible(0);
  if (kxUiAnm* bg = AnmPart(kPartBackground)) {
    bg->SetLoop(1);
    bg->SetTime(0);
    bg->Play();
  }
  RefreshPage();
  ShowBoardTabs();
  // One item and no input until the intro ends; up and down move, stopping
  // at either end.
  cursor_.Init(1, kRows);
  cursor_.enabled = 0;
  cursor_.direction = 1;
  cursor_.pageDirection = 0;
  cursor_.wrapMode = 3;
  if (cache_ != nullptr) cache_->SetNextRequest(kxRankingPageCache::kOnlineBoard, kxRankingPageCache::kTop);
}

void kxUiRanking::OnOpening() {
  SetState(kCmnOpen);
  SetScreenState(kIntro);
}

void kxUiRanking::ShowHeadersAndKeys() {
  struct Header {
    int32_t index;
    const char* node;
    const char* text;
  };
  const Header headers[] = {
      {0, "dmy_txt_ranking_list_position", "ranking_012"},
      {1, "dmy_txt_ranking_list_id", "ranking_008"},
      {2, "dmy_txt_ranking00_list_rank", DuelMode() == 8 ? "campaign_sys_0008" : "networkmode_406"}};
  for (const Header& h : headers) {
    kxUiFontApp* text = headers_[h.index];
    if (text == nullptr) continue;
    text->Setup(GetPart(kPartFrame), h.node, "pos", 1);
    text->SetTextById(h.text);
  }
  kxUiNetBattleManager* menu = kxUiNetBattleManager::Get();
  if (standalone_ != 0) {
    kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu();
    if (kxUiKeyHelpApp* keys = common != nullptr ? common->GetKeyHelp() : nullptr) {
      keys->Clear();
      keys->AddKey(30, kxGetText("MSG_Back"));
      keys->AddKey(3, kxGetText("ranking_001"));
      keys->AddKey(7, kxGetText("campaign_sys_0092"));
      keys->AddKey(6, kxGetText("ranking_008"));
      OpenKeyHelp(common);
    }
  } else if (menu != nullptr) {
    menu->ShowKeys({3, 11, 14, 8});
    menu->OpenKeyHelp();
    menu->OpenGuideLine();
  }
  kxUiVsOnlineShowGuideText("networkmode_021");
}

void kxUiRanking::UpdateIntro() {
  switch (step) {
    case 0: step = 1; break;
    case 1:
      ShowHeadersAndKeys();
      if (kxUiAnm* frame = AnmPart(kPartFrame)) {
        frame->SetTime(0);
        frame->Play();
      }
      if (kxUiAnm* bar = AnmPart(kPartLobbyBar)) {
        bar->SetVisible(1);
        bar->SetTime(0);
        bar->Play();
      }
      if (kxUiAnm* label = AnmPart(kPartLobbyLabel)) {
        label->SetVisible(1);
        label->SetTime(200);
        label->Hold();
      }
      step = 2;
      break;
    case 2: {
      const kxUiAnm* frame = AnmPart(kPartFrame);
      if (frame == nullptr || frame->IsFinished() != 0) step = 3;
      break;
    }
    case 3:
      if (kxUiAnm* lineCursor = AnmPart(kPartLineCursor)) {
        lineCursor->SetVisible(1);
        lineCursor->SetLoop(1);
        lineCursor->Play();
      }
      cursor_.enabled = 1;
      SetScreenState(kMain);
      break;
    default: break;
  }
}

uint32_t kxUiRanking::ReadInput() {
  const kxUiNetBattleManager* menu = kxUiNetBattleManager::Get();
  uint32_t input = 0;
  if (menu != nullptr) {
    input = menu->GetPressedButtons();
  } else if (const kxUiManager* ui = kxFramework::Get().uiManager; ui != nullptr && ui->padInput != nullptr) {
    input = ui->padInput->GetTriggered();
  }
  if (rowPointer_.clicked >= 0) input |= kxGetDecideButton();
  if (kxScreenInputManager* pointer = kxFramework::Get().screenInput) {
    if (pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0) {
      if (pointer->IsInAreaScaled(kAreaGroup, "ButtonL", GetPart(kPartKeyLeft), 1.0f, 1.15f) >= 0) {
        input |= kBoardBack;
      } else if (pointer->IsInAreaScaled(kAreaGroup, "ButtonR", GetPart(kPartKeyRight), 1.0f, 1.15f) >= 0) {
        input |= kBoardOn;
      }
    }
  }
  return input;
}

void kxUiRanking::UpdateMain() {
  if (step == 0) {
    ShowHeadersAndKeys();
    step = 1;
    return;
  }
  if (step == 1) {
    step = 2;
    return;
  }
  rowPointer_.cursor = &cursor_;
  const int32_t pointerMoved = rowPointer_.Update();
  const uint32_t input = ReadInput();
  const int32_t count = cache_ != nullptr ? cache_->GetEntryCount() : 0;
  const bool busy = (cache_ != nullptr && cache_->GetPendingRequest() != kxRankingPageCache::kNoRequest) || count <= 0;
  const kxRankingPageCache::BoardKind kind =
      cache_ != nullptr && cache_->GetBoardKind() == kxRankingPageCache::kFriendsBoard
          ? kxRankingPageCache::kFriendsBoard
          : kxRankingPageCache::kOnlineBoard;
  const RankingRow& current = rows_[std::clamp(cursor_.windowRow, 0, kRows - 1)];
  if ((input & kxGetCancelButton()) != 0) {
    PlaySound(kSoundCancel);
    CloseMessage();
    leaving_ = 1;
    SetScreenState(kLeaving);
    return;
  }
  if ((input & kOwnPlaceKey) != 0) {
    if (busy) return;
    PlaySound(kSoundDecide);
    if (kind == kxRankingPageCache::kFriendsBoard) {
      const int32_t own = cache_->GetOwnPosition();
      if (own >= 0) {
        PlaceCursorAt(own, own);
        RefreshPage();
        FillRows();
      }
    } else {
      cache_->SetNextRequest(kind, kxRankingPageCache::kOwnPlace);
    }
    CloseMessage();
    return;
  }
  if ((input & kProfileKey) != 0) {
    if (busy) return;
    if (current.hasEntry != 0) {
      PlaySound(kSoundDecide);
      kxNetRankingQuery::ShowProfile(current.entry.summary.userId);
      CloseMessage();
    }
    return;
  }
  if ((input & (kCardKey | kxGetDecideButton())) != 0) {
    if (busy) return;
    if (current.hasEntry != 0) {
      PlaySound(kSoundDecide);
      SetScreenState(kCard);
      CloseMessage();
    }
    return;
  }
  if ((input & (kBoardBack | kBoardOn)) != 0) {
    PlaySound(kSoundCursor);
    // Two boards: one back and one on both reach the other one.
    const int32_t other =
        kind == kxRankingPageCache::kOnlineBoard ? kxRankingPageCache::kFriendsBoard : kxRankingPageCache::kOnlineBoard;
    if (cache_ != nullptr)
      cache_->SetNextRequest(
          other, other == kxRankingPageCache::kFriendsBoard ? kxRankingPageCache::kFriends : kxRankingPageCache::kTop);
    return;
  }
  if (pointerMoved != 0 && rowPointer_.clicked < 0) {
    PlaySound(kSoundCursor);
    RefreshPage();
    FillRows();
    return;
  }
  int32_t moved = 0;
  const int32_t result = cursor_.Update(moved);
  if (result == -2 || result == -1 || result == 1 || result == 2) {
    PlaySound(kSoundCursor);
    RefreshPage();
    FillRows();
    CloseMessage();
  }
}

void kxUiRanking::UpdateCard() {
  switch (step) {
    case 0:
      if (kxUiAnm* frame = AnmPart(kPartCardFrame)) {
        frame->SetVisible(1);
        frame->SetTime(0);
        frame->Play();
      }
      step = 1;
      break;
    case 1: {
      const kxUiAnm* frame = AnmPart(kPartCardFrame);
      if (frame != nullptr && frame->IsFinished() == 0) break;
      if (kxUiFontApp* title = headers_[4]) {
        title->Setup(GetPart(kPartCardFrame), "dmy_txt_ranking_carddisplay", "pos", 1);
        title->SetTextById("customize_t002");
        title->SetVisible(1);
      }
      const kxNetRankingRow& entry = rows_[std::clamp(cursor_.windowRow, 0, kRows - 1)].entry;
      kxNetMatchRecordFromProfile(&cardRecord_, entry.profile, entry.counters);
      if (card_ != nullptr) {
        card_->SetPlayerRecord(&cardRecord_, 0, 0);
        card_->SetTasksEnable(1);
      }
      kxUiNetBattleManager* menu = kxUiNetBattleManager::Get();
      if (standalone_ != 0) {
        kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu();
        if (kxUiKeyHelpApp* keys = common != nullptr ? common->GetKeyHelp() : nullptr) {
          keys->Clear();
          keys->AddKey(30, kxGetText("MSG_Back"));
        }
      } else if (menu != nullptr) {
        menu->ShowKeys({3});
      }
      kxUiVsOnlineShowGuideText("networkmode_1201");
      step = 2;
      break;
    }
    case 2: {
      const kxUiNetBattleManager* menu = kxUiNetBattleManager::Get();
      const kxUiManager* ui = kxFramework::Get().uiManager;
      const uint32_t input = menu != nullptr
                                 ? menu->GetPressedButtons()
                                 : (ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0u);
      if ((input & kxGetCancelButton()) == 0) break;
      PlaySound(kSoundCancel);
      step = 200;
      break;
    }
    case 200:
      if (card_ != nullptr) card_->SetTasksEnable(0);
      if (kxUiObject* frame = GetPart(kPartCardFrame)) frame->SetVisible(0);
      if (headers_[4] != nullptr) headers_[4]->SetVisible(0);
      SetScreenState(kMain);
      break;
    default: break;
  }
}

void kxUiRanking::ApplyDownload(int32_t result) {
  using Cache = kxRankingPageCache;
  switch (result) {
    case Cache::kRangeDone:
    case Cache::kOwnPlaceDone:
    case Cache::kJumpDone: {
      const int32_t count = cache_->GetEntryCount();
      const int32_t items = std::max(count, 1);
      if (items < cursor_.itemCount) cursor_.ResetCursor();
      cursor_.SetItemCount(items, false);
      cursor_.SetVisibleRows(kRows, false);
      if (result == Cache::kOwnPlaceDone && cache_->GetOwnPosition() >= 0) {
        const int32_t own = cache_->GetOwnPosition();
        PlaceCursorAt(own, own);
      } else if (result == Cache::kJumpDone) {
        PlaceCursorAt(cache_->GetRequestStart(), cache_->GetRequestStart());
        cursor_.windowRow = 0;
      }
      if (count > 0)
        if (kxUiScrollBarApp* bar = GetScrollBar()) bar->SetRange(static_cast<float>(count), kRows, 1);
      // The pointer's rows: centred on the ten line nodes, as wide as from
      // the screen's left margin to the scroll bar and one line high.
      rowPointer_.rowPositions.clear();
      zokxVector3 line0, line1, barTop;
      const bool placed = NodeScreenPosition(GetPart(kPartFrame), Lines().cursor[0], &line0) &&
                          NodeScreenPosition(GetPart(kPartFrame), Lines().cursor[1], &line1) &&
                          NodeScreenPosition(GetPart(kPartFrame), "dmy_scrollbar_top", &barTop);
      for (int32_t i = 0; i < kRows && placed; ++i) {
        zokxVector3 at;
        if (NodeScreenPosition(GetPart(kPartFrame), Lines().cursor[i], &at)) rowPointer_.SetRowPosition(at.x, at.y, i);
      }
      if (placed) rowPointer_.SetRowSize(std::max(barTop.x - kRowLeft, 0.0f), std::fabs(line1.y - line0.y));
      rowPointer_.ComputeBounds();
      RefreshPage();
      if (kxUiObject* lineCursor = GetPart(kPartLineCursor)) lineCursor->SetVisible(count > 0 ? 1 : 0);
      FillRows();
      ShowBoardTabs();
      if (count == 0) ShowMessage("ranking_003");
      break;
    }
    case Cache::kStarted:
      cursor_.SetItemCount(1, true);
      cursor_.ResetCursor();
      RefreshPage();
      FillRows();
      ShowBoardTabs();
      CloseMessage();
      break;
    case Cache::kJumpStarted: CloseMessage(); break;
    case Cache::kNoEntries:
    case Cache::kNoFriends:
      RefreshPage();
      ShowBoardTabs();
      cursor_.SetItemCount(1, true);
      cursor_.ResetCursor();
      FillRows();
      ShowMessage(result == Cache::kNoEntries ? "ranking_003" : "ranking_017");
      break;
    case Cache::kError: SetScreenState(kDownloadError); break;
    default: break;
  }
}

void kxUiRanking::OnOpen() {
  switch (screenState_) {
    case kIntro: UpdateIntro(); break;
    case kMain: UpdateMain(); break;
    case kCard: UpdateCard(); break;
    case kDownloadError:
      if (step == 0) {
        if (kxSystemDialog::Get()->IsIdle()) {
          CloseMessage();
          leaving_ = 1;
          step = 1;
        }
      } else {
        SetState(kCmnClosing);
        closeFrames_ = 0;
        step = 0;
      }
      break;
    case kLeaving:
      if (step == 0) {
        if (cache_ == nullptr || cache_->IsBusy() == 0) step = 1;
      } else {
        SetState(kCmnClosing);
        closeFrames_ = 0;
        step = 0;
      }
      break;
    default: break;
  }
  if (state != kCmnOpen || cache_ == nullptr) return;
  ApplyDownload(cache_->Step(cursor_.cursor, GetTop(), leaving_));
}

void kxUiRanking::OnClosed() {
  switch (step) {
    case 0: {
      for (int32_t part : {kPartFrame, kPartLobbyBar})
        if (kxUiAnm* anm = AnmPart(part)) {
          anm->SetSpeed(-1.0f);
          anm->Play();
        }
      kxUiNetBattleManager* menu = kxUiNetBattleManager::Get();
      if (standalone_ != 0) {
        if (kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu()) CloseKeyHelp(common);
      } else if (menu != nullptr) {
        menu->CloseKeyHelp();
        menu->CloseGuideLine();
      }
      closeFrames_ = 0;
      step = 1;
      break;
    }
    case 1: {
      ++closeFrames_;
      const kxUiAnm* frame = AnmPart(kPartFrame);
      if (frame == nullptr || frame->IsFinished() != 0 || closeFrames_ >= kCloseFrames) step = 2;
      break;
    }
    default: SetState(kCmnClosed); break;
  }
}

}  // namespace VSOnline
