#include "battleselect/kxuibattleloading.h"

#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/ui/kxplayercolourframe.h"
#include "battle/ui/kxuinetbattleinfo.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "battleselect/kxscenebattleloading.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "arcade/kxarcademanager.h"
#include "network/kxnetworkwrapper.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kLoadVsFile = kxUiBattleLoading::kVsFile;
constexpr const char* kLoadTextFile = kxUiBattleLoading::kLoadingTextFile;
constexpr const char* kLoadCselFile = "data/ui/btlsel/csel/csel.tgbin";
constexpr const char* kLoadCselTextFile = "data/ui/btlsel/csel/LANG/csel_txt.tgbin";
constexpr const char* kLoadBtlSelFile = "data/ui/btlsel/btlsel_cmn.tgbin";
constexpr const char* kLoadBtlSelTextFile = "data/ui/btlsel/LANG/btlsel_cmn_txt.tgbin";
constexpr const char* kLoadBtlSelText150File = "data/ui/btlsel/LANG/btlsel_cmn_txt_150.tgbin";
// The battle style number in a fighter's basic parameter row.
constexpr size_t kLoadStyleOffset = offsetof(kxPlayerParamRow, battleStyle);
constexpr int32_t kLoadPulse = 3000;

using Desc = kxUiPartDesc;

// The versus screen's parts; rows 1-4 take the team nodes in a team battle.
const Desc kLoadVsParts[kxUiBattleLoading::kPartCount] = {
    {kLoadVsFile, "vs_all", nullptr, 0, -2, 0, 0, 1, -1},
    {kLoadVsFile, "vs_bg", nullptr, 0, -2, 0, 0, 1, -1},
    {kLoadVsFile, "vs_gion", nullptr, 0, -2, 0, 0, 1, -1},
    {kLoadVsFile, "vs_vs_in", nullptr, 0, -2, 0, 0, 1, -1},
    {kLoadVsFile, "vs_vs", nullptr, 0, -2, 0, 0, 0, -1},
    {kLoadTextFile, "cmn_loading_txt", nullptr, 0, -2, 0, 0, 1, -1},
    {kLoadTextFile, "cmn_loading_num", "dmy_cmn_loading01", 0, 5, 0, 1, 1, -1},
    {kLoadTextFile, "cmn_loading_num", "dmy_cmn_loading02", 0, 5, 0, 1, 1, -1},
    {kLoadTextFile, "cmn_loading_num", "dmy_cmn_loading03", 0, 5, 0, 1, 1, -1},
    {kLoadVsFile, "vs_battle_txt", nullptr, 0, 9, 0, 0, 1, -1},
    {kLoadVsFile, "vs_battle_txt", "dmy_vs_battle_01", 0, 10, 0, 1, 0, -1},
    {kLoadVsFile, "vs_battle_txt", "dmy_vs_battle_02", 0, 11, 0, 1, 0, -1},
    {kLoadVsFile, "vs_battle_txt", "dmy_vs_battle_03", 0, 12, 0, 1, 0, -1},
    {kLoadTextFile, "cmn_loading_num", "dmy_onlineplate_1p", 0, 0, 0, 1, 0, -1},
    {kLoadTextFile, "cmn_loading_num", "dmy_onlineplate_2p", 0, 0, 0, 1, 0, -1},
    {kLoadVsFile, "vs_team_all", nullptr, 1, -2, 0, 0, 1, -1},
    {kLoadCselFile, "csel_team_frame", nullptr, 1, -2, 0, 0, 1, -1},
    {kLoadCselTextFile, "csel_team_battle_num", nullptr, 1, -2, 0, 0, 1, -1},
};
const char* const kLoadTeamNodes[4] = {"vs_bg_team", "vs_gion_team", "vs_team_in", "vs_team_loop"};

// The two panel templates (file, node, attach formats and values).
struct PanelRow {
  const char* file;
  const char* node;
  const char* attach;
  int32_t kind, parent, applyMatrix, hold, visible, startFrame;
};
const PanelRow kLoadSinglePanel[kxUiBattleLoadingSide::kPartCount] = {
    {nullptr, nullptr, nullptr, 0, -2, 0, 1, 1, -1},
    {nullptr, nullptr, nullptr, 0, -2, 0, 1, 1, -1},
    {nullptr, nullptr, nullptr, 0, -2, 0, 1, 1, -1},
    {"data/ui/btlsel/char/bu_%s.tgbin", "bu_%s%s", "dmy_vs_bu_%dp", 1, -1, 0, 1, 1, -1},
    {"data/ui/btlsel/char/bu_%s.tgbin", "bu_%s%s_shadow", "dmy_vs_bu_%dp_shadow", 1, -1, 0, 1, 1, -1},
    {"data/ui/btlsel/LANG/name_l_%s.tgbin", "name_l_%s", "dmy_vs_name_%dp", 0, -1, 0, 1, 1, 0},
    {kLoadBtlSelFile, "btlsel_name_base", "dmy_vs_name_%dp_bg", 0, -1, 0, 1, 1, 1},
    {kLoadBtlSelTextFile, "txt_player_%dp", "dmy_vs_player_%dp", 0, -1, 0, 1, 1, -1},
    {kLoadBtlSelTextFile, "txt_style", "dmy_txt_style_%dp", 0, -1, 0, 1, 1, -1},
    {kLoadBtlSelText150File, "txt_style2", "dmy_txt_style_%dp", 0, -1, 0, 1, 1, -1},
    {kLoadBtlSelFile, "csel_obj_splash", "dmy_csel_obj_splash_%dp", 0, -1, 0, 1, 1, 0},
    {"data/ui/btlsel/char/csel_support_%s.tgbin", "csel_support_%s", "dmy_csel_support_%dp", 0, -1, 0, 1, 1, 0},
    {"data/ui/btlsel/LANG/name_l_%s.tgbin", "name_l_%s", "dmy_sp_name_%dp", 0, -1, 0, 1, 1, 0},
    {kLoadBtlSelFile, "btlsel_sp_name_base", "dmy_sp_name_base_%dp", 0, -1, 0, 1, 1, 0},
    {kLoadBtlSelTextFile, "txt_support", "dmy_txt_support_%dp", 0, -1, 0, 1, 1, 0},
};
const PanelRow kLoadTeamPanel[kxUiBattleLoadingSide::kPartCount] = {
    {kLoadCselFile, "dmy_csel_team_char_%dp", "dmy_char_%dp_%s", 0, -1, 1, 1, 1, -1},
    {kLoadCselFile, "dmy_csel_team_name_%dp", "dmy_name_%dp_%s", 0, -1, 1, 1, 1, -1},
    {kLoadCselFile, "dmy_csel_team_support_%dp", "dmy_sp_%dp_%s", 0, -1, 1, 1, 1, -1},
    {"data/ui/btlsel/char/bu_%s.tgbin", "bu_%s%s_team", "dmy_char_%dp", 1, 0, 0, 1, 1, -1},
    {nullptr, nullptr, nullptr, 1, -2, 0, 1, 1, -1},
    {"data/ui/btlsel/LANG/name_l_%s.tgbin", "name_l_%s", "dmy_name_txt_%dp", 0, 1, 1, 1, 1, 0},
    {kLoadBtlSelFile, "btlsel_name_base", "dmy_name_bace_%dp", 0, 1, 1, 1, 1, 0},
    {nullptr, nullptr, nullptr, 0, -2, 0, 1, 1, -1},
    {nullptr, nullptr, nullptr, 0, -2, 0, 1, 1, -1},
    {nullptr, nullptr, nullptr, 0, -2, 0, 1, 1, -1},
    {nullptr, nullptr, nullptr, 0, -2, 0, 1, 1, 0},
    {"data/ui/btlsel/char/csel_support_%s.tgbin", "csel_support_%s", "dmy_csel_support_%dp", 0, 2, 0, 1, 1, 0},
    {"data/ui/btlsel/LANG/name_l_%s.tgbin", "name_l_%s", "dmy_sp_name_%dp", 0, 2, 0, 1, 1, 0},
    {kLoadBtlSelFile, "btlsel_sp_name_base", "dmy_sp_name_bace_%dp", 0, 2, 0, 1, 1, 0},
    {kLoadBtlSelTextFile, "txt_support", "dmy_txt_support_%dp", 0, 2, 0, 1, 1, 0},
};
const char* const kLoadMemberLabels[3] = {"1st", "2nd", "3rd"};

kxDuelParam* LoadDuel() {
  kxDuelManager* manager = kxGame::Get().owned.duelManager;
  return manager != nullptr ? &manager->GetDuelParam() : nullptr;
}

int32_t LoadFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? rate : 60;
}

// Frames the "VS" loop waits before it plays again: 40 frames at 30 a
// second.
int32_t LoadVsRepeatFrames() { return 40 * LoadFrameRate() / 30; }

// Formats a template string whose arguments are given in order by kind:
// 'd' the side number, 's' the next string argument.
void LoadFormat(char (&out)[kxUiBattleLoadingSide::kPathSize], const char* format, int32_t number, const char* s1,
                const char* s2) {
  out[0] = '\0';
  if (format == nullptr) return;
  const char* strings[2] = {s1 != nullptr ? s1 : "", s2 != nullptr ? s2 : ""};
  int32_t nextString = 0;
  size_t at = 0;
  for (const char* p = format; *p != '\0' && at + 1 < sizeof out; ++p) {
    if (p[0] == '%' && (p[1] == 's' || p[1] == 'd')) {
      char piece[24];
      const char* text = piece;
      if (p[1] == 'd') {
        std::snprintf(piece, sizeof piece, "%d", number);
      } else {
        text = nextString < 2 ? strings[nextString++] : "";
      }
      for (; *text != '\0' && at + 1 < sizeof out; ++text) out[at++] = *text;
      ++p;
      continue;
    }
    out[at++] = *p;
  }
  out[at] = '\0';
}

kxUiAnm* AnmOf(kxUiObject* element) { return element != nullptr ? IsKindOf<kxUiAnm>(element) : nullptr; }

}  // namespace

void kxShowLoadingPercent(kxUiAnm* text, kxUiAnm* const (&digits)[3], int32_t percent) {
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  float opacity = 1.0f;
  if (text != nullptr) {
    const int32_t t = text->GetTime();
    const int32_t end = text->GetEndTime();
    float e;
    if (t <= kLoadPulse) {
      e = static_cast<float>(kLoadPulse - t) / static_cast<float>(kLoadPulse);
    } else {
      e = end > kLoadPulse ? static_cast<float>(t - kLoadPulse) / static_cast<float>(end - kLoadPulse) : 1.0f;
    }
    opacity = e * 0.7f + 0.3f;
  }
  int32_t scale = 1;
  for (int32_t k = 0; k < 3; ++k, scale *= 10) {
    kxUiAnm* digit = digits[k];
    if (digit == nullptr) continue;
    const int32_t value = (percent / scale) % 10;
    digit->SetVisible(k == 0 || percent == 100 || value != 0 ? 1 : 0);
    digit->SetAlpha(opacity);
    digit->SetTime(value * 100);
    digit->Hold();
  }
}

void kxUiBattleLoadingSide::Build(int32_t side, int32_t member, bool team, kxUiObject* parent) {
  side_ = side;
  kxDuelParam* duel = LoadDuel();
  const kxDuelInput* input = duel != nullptr ? duel->GetMemberParam(side, member) : nullptr;
  const char* code = input != nullptr ? GetCharaCode(input->GetCharaId()) : nullptr;
  const bool hasSupport = duel != nullptr && duel->HasSupportChara(side);
  const char* supportCode = hasSupport && input != nullptr ? GetCharaCode(input->GetSupportId()) : nullptr;
  const PanelRow* rows = team ? kLoadTeamPanel : kLoadSinglePanel;
  const char* suffix = side == 1 ? "_2p" : "";
  const int32_t number = side + 1;
  const char* label = kLoadMemberLabels[member >= 0 && member < 3 ? member : 0];
  Desc table[kPartCount];
  for (int32_t i = 0; i < kPartCount; ++i) {
    const PanelRow& row = rows[i];
    table[i] = {nullptr,
                nullptr,
                nullptr,
                row.kind,
                row.parent,
                static_cast<uint32_t>(row.applyMatrix),
                static_cast<uint32_t>(row.hold),
                static_cast<uint32_t>(row.visible),
                row.startFrame};
    files_[i][0] = nodes_[i][0] = attach_[i][0] = '\0';
    if (row.file == nullptr) continue;
    // Which code the row's "%s" names: the fighter's, the support's, none.
    const bool supportRow = i >= 11 && i <= 14;
    const bool fighterRow = i == 3 || i == 4 || i == 5;
    if (!team && i <= 2) continue;
    if (team && i == 2 && !hasSupport) continue;
    if (supportRow && !hasSupport) continue;
    const char* rowCode = supportRow ? supportCode : (fighterRow ? code : nullptr);
    if ((i == 3 || i == 4 || i == 5 || i == 11 || i == 12) && rowCode == nullptr) continue;
    LoadFormat(files_[i], row.file, number, rowCode, nullptr);
    if (i == 3 || i == 4) {
      LoadFormat(nodes_[i], row.node, number, rowCode, suffix);
    } else if (i == 5 || i == 11 || i == 12) {
      LoadFormat(nodes_[i], row.node, number, rowCode, nullptr);
    } else {
      LoadFormat(nodes_[i], row.node, number, nullptr, nullptr);
    }
    LoadFormat(attach_[i], row.attach, number, team && i <= 2 ? label : nullptr, nullptr);
    table[i].file = files_[i];
    table[i].node = nodes_[i];
    table[i].attachNode = attach_[i][0] != '\0' ? attach_[i] : nullptr;
  }
  // The rows whose start frame follows the side.
  table[5].startFrame = team ? 1 - side : side;
  table[6].startFrame = team ? side : 1 - side;
  for (int32_t i = 11; i <= 14; ++i) table[i].startFrame = side;
  // The player label of a human side: its player pair and marker colour.
  if (!team && input != nullptr && table[kPlayer].file != nullptr) {
    if (!input->IsCpu()) {
      const int32_t p = input->GetPlayerNumber();
      LoadFormat(nodes_[kPlayer], "txt_player_%dp", 2 * (p / 2) + side + 1, nullptr, nullptr);
      table[kPlayer].startFrame = GetPlayerColourFrame(side, 1);
    }
    if (kxNetworkWrapper::IsOnlineDuel()) table[kPlayer].visible = 0;
  }
  CreateParts(table, kPartCount, parent, 0, nullptr);
  PushHeap();
  // The text element (the game's font in the current language); none
  // where no font maker is installed.
  if (kxUiFontApp* text = kxUiFontApp::CreateText(-1, kElementLayer, -1)) elements.Add(text);
  PopHeap();
  // The style label from the fighter's row; none without a row.
  kxUiAnm* style = AnmOf(GetPart(kStyle));
  kxUiAnm* style2 = AnmOf(GetPart(kStyle2));
  if (style != nullptr) style->SetVisible(0);
  if (style2 != nullptr) style2->SetVisible(0);
  if (const kxPlayerParamRow* row = input != nullptr ? GetDuelPlayerParam(input->GetCharaId()) : nullptr) {
    const int32_t v = kxParamRowInt(row, kLoadStyleOffset);
    kxUiAnm* shown = v < 9 ? style : style2;
    if (shown != nullptr) {
      shown->SetVisible(1);
      shown->SetTime((v < 9 ? v : v - 9) * 100);
      shown->Hold();
    }
  }
  for (int32_t i = 0; i < (team ? 3 : 2); ++i) {
    if (kxUiAnm* anm = AnmOf(GetPart(i))) {
      anm->SetVisible(1);
      anm->SetTime(0);
      anm->Play();
    }
  }
}

kxUiBattleLoading::kxUiBattleLoading(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                     const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiBattleLoading::~kxUiBattleLoading() { kxUiNetBattleInfo::DeleteBothSides(plates_); }

kxUiAnm* kxUiBattleLoading::GetPartAnm(int32_t index) const { return AnmOf(GetPart(index)); }

void kxUiBattleLoading::Build() {
  ResetState();
  kxUiNetBattleInfo::DeleteBothSides(plates_);
  ReleaseAll();
  panelCount_ = 0;
  for (kxUiAnm*& d : winDigits_) d = nullptr;
  arcadeText_ = nullptr;
  winDigitNode_ = "";
  const kxDuelParam* duel = LoadDuel();
  const bool team = duel != nullptr && duel->IsTeamMode();
  Desc table[kPartCount];
  for (int32_t i = 0; i < kPartCount; ++i) table[i] = kLoadVsParts[i];
  if (team)
    for (int32_t i = 1; i <= 4; ++i) table[i].node = kLoadTeamNodes[i - 1];
  // The team frame and its battle number come from the character select's
  // files, which the scene loads for a team battle only: outside one they
  // are not made.
  if (!team)
    for (Desc& row : table)
      if (row.file == kLoadCselFile || row.file == kLoadCselTextFile) row.file = nullptr;
  CreateParts(table, kPartCount, nullptr, 0, nullptr);
  for (int32_t k = 0; k < 3; ++k) digits_[k] = GetPartAnm(kDigit1 + k);
  PushHeap();
  // The text element (the game's font in the current language); none
  // where no font maker is installed.
  if (kxUiFontApp* text = kxUiFontApp::CreateText(-1, kElementLayer, -1)) elements.Add(text);
  PopHeap();
  // The panels, per member a panel for each side.
  kxUiObject* panelParent = GetPart(team ? kTeamAll : kAll);
  const int32_t members = team ? 3 : 1;
  for (int32_t m = 0; m < members; ++m) {
    for (int32_t side = 0; side < 2; ++side) {
      PushHeap();
      auto* panel = new (__FILE__, __LINE__) kxUiBattleLoadingSide();
      PopHeap();
      if (panel == nullptr) continue;
      panel->Build(side, m, team, panelParent);
      AddChild(panel);
      panels_[panelCount_++] = panel;
    }
  }
  // The loading text against the lower right corner.
  if (kxUiAnm* text = GetPartAnm(kLoadingText)) {
    const float a = text->GetWidth();
    const float b = text->GetHeight();
    text->SetPosition(1216.0f - (a - 80.0f), 684.0f - (b - 30.0f), -100.0f);
  }
  const int32_t mode = duel != nullptr ? duel->GetMode() : 0;
  if (mode == 4) BuildArcadeCounter();
  if (mode == 5 && kxVersusModeManager::GetCurrentWinCount() > 0)
    BuildEndlessWins(kxVersusModeManager::GetCurrentWinCount());
  if (kxNetworkWrapper::IsOnlineDuel()) {
    kxUiObject* parents[2] = {GetPart(kAll), GetPart(kAll)};
    const char* nodes[2] = {"dmy_onlineplate_1p", "dmy_onlineplate_2p"};
    kxUiNetBattleInfo::CreateForBothSides(plates_, parents, nodes);
  }
  vsRepeat_ = LoadVsRepeatFrames();
  ShowPercent(0);
}

void kxUiBattleLoading::BuildArcadeCounter() {
  const kxArcadeManager* arcade = kxArcadeManager::GetInstance();
  kxUiObject* all = GetPart(kAll);
  if (arcade == nullptr || all == nullptr || arcade->GetBattleIndex() < 0) return;
  const int32_t n = arcade->GetBattleIndex();
  const int32_t count = arcade->GetBattleCount();
  kxUiAnm* bg = elements.CreateAnmAttached(kArcadeFile, "vs_arcade_bg", "dmy_battle_txt", all, "matrix");
  if (bg == nullptr) return;
  bg->SetVisible(1);
  arcadeText_ = elements.CreateAnmAttached(kArcadeTextFile, "vs_arcade_txt", "dmy_vs_arcade_txt", bg, "matrix");
  if (arcadeText_ == nullptr) return;
  arcadeText_->SetVisible(1);
  arcadeText_->SetTime(n + 1 < count ? n * 100 : arcadeText_->GetEndTime());
  arcadeText_->Hold();
}

void kxUiBattleLoading::BuildEndlessWins(int32_t wins) {
  kxUiAnm* base = elements.CreateAnm(kVsFile, "vs_wins", kElementLayer);
  if (base == nullptr) return;
  const zokxVector3 offset{0.0f, 0.0f, 140.0f};
  base->SetOffset(&offset);
  base->SetVisible(1);
  if (kxUiAnm* plate = elements.CreateAnmAttached(kVsFile, "vs_wins_base", "dmy_vs_wins_base", base, "matrix"))
    plate->SetVisible(1);
  if (kxUiAnm* label = elements.CreateAnmAttached(kVsTextFile, "vs_txt_wins", "dmy_vs_txt_wins", base, "matrix"))
    label->SetVisible(1);
  winDigitNode_ = wins >= 1000  ? "vs_wins_num04"
                  : wins >= 100 ? "vs_wins_num03"
                  : wins >= 10  ? "vs_wins_num02"
                                : "vs_wins_num";
  struct DigitRow {
    const char* node;
    int32_t divisor;
    int32_t above;
  } const rows[4] = {{"dmy_vs_wins_num_1000", 1000, 999},
                     {"dmy_vs_wins_num_100", 100, 99},
                     {"dmy_vs_wins_num_10", 10, 9},
                     {"dmy_vs_wins_num_1", 1, -1}};
  for (int32_t i = 0; i < 4; ++i) {
    if (wins <= rows[i].above) continue;
    kxUiAnm* digit = elements.CreateAnmAttached(kVsTextFile, winDigitNode_, rows[i].node, base, "matrix");
    if (digit == nullptr) continue;
    digit->SetVisible(1);
    digit->SetTime((wins / rows[i].divisor) % 10 * 100);
    digit->Hold();
    winDigits_[i] = digit;
  }
  base->SetTime(0);
  base->Play();
}

void kxUiBattleLoading::Ctrl() {
  kxUiCmnBase::Ctrl();
  kxUiAnm* in = GetPartAnm(kVsIn);
  kxUiAnm* loop = GetPartAnm(kVsLoop);
  if (in != nullptr && in->visible != 0 && in->IsAtEnd() != 0) {
    in->SetVisible(0);
    if (loop != nullptr) {
      loop->SetVisible(1);
      loop->Play();
    }
  }
  if (state != kCmnOpen) return;
  if (loop != nullptr && loop->IsFinished() != 0 && --vsRepeat_ < 0) {
    loop->SetTime(500);
    loop->Play();
    vsRepeat_ = LoadVsRepeatFrames();
  }
  ShowPercent(kxSceneBattleLoading::GetProgress());
}

void kxUiBattleLoading::ShowPercent(int32_t percent) {
  kxShowLoadingPercent(GetPartAnm(kLoadingText), digits_, percent);
}

namespace {

const Desc kLoadProgressParts[4] = {
    {kLoadTextFile, "cmn_loading_txt", nullptr, 0, -2, 0, 0, 1, -1},
    {kLoadTextFile, "cmn_loading_num", "dmy_cmn_loading01", 0, 0, 0, 1, 1, -1},
    {kLoadTextFile, "cmn_loading_num", "dmy_cmn_loading02", 0, 0, 0, 1, 1, -1},
    {kLoadTextFile, "cmn_loading_num", "dmy_cmn_loading03", 0, 0, 0, 1, 1, -1},
};

}  // namespace

void kxUiBattleLoadingProgress::SetLoadingCtrl(kxBattleLoadingCtrl* loading) {
  loading_ = loading;
  Build();
}

void kxUiBattleLoadingProgress::Build() {
  ResetState();
  ReleaseAll();
  CreateParts(kLoadProgressParts, 4, nullptr, 0, nullptr);
  if (kxUiAnm* text = GetText()) {
    const float a = text->GetWidth();
    const float b = text->GetHeight();
    text->SetPosition(1216.0f - (a - 80.0f), 684.0f - (b - 30.0f), textDepth_);
  }
  ShowPercent(0);
}

kxUiAnm* kxUiBattleLoadingProgress::GetText() const { return AnmOf(GetPart(0)); }

kxUiAnm* kxUiBattleLoadingProgress::GetDigit(int32_t index) const {
  return index >= 0 && index < 3 ? AnmOf(GetPart(index + 1)) : nullptr;
}

void kxUiBattleLoadingProgress::ShowPercent(int32_t percent) {
  kxUiAnm* const digits[3] = {GetDigit(0), GetDigit(1), GetDigit(2)};
  kxShowLoadingPercent(GetText(), digits, percent);
}

void kxUiBattleLoadingProgress::Ctrl() {
  kxUiCmnBase::Ctrl();
  if (state != kCmnOpen) return;
  ShowPercent(loading_ != nullptr ? loading_->GetProgressPercent() : kxSceneBattleLoading::GetProgress());
}
