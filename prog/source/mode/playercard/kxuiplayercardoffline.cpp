#include "mode/playercard/kxuiplayercardoffline.h"

#include <cstdio>
#include <string>

#include "kxkernelmemory.h"
#include "savedata/kxplayercarddata.h"
#include "savedata/kxsavearcade.h"
#include "savedata/kxsavedata.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuisprite.h"

namespace {

constexpr const char* kOfflineCardFile = "data/ui/playerCard/playercard.tgbin";
constexpr const char* kGradeFile = "data/ui/playerCard/LANG/playercard_txt.tgbin";
constexpr const char* kPlaceMark = "playercard_lank_icon00";
constexpr const char* kPlaceMarkFirstNode = "dmy_txt_play_char_006";
constexpr uint32_t kOfflineWhite = 0xFFFFFFFFu;
constexpr uint32_t kYellow = 0xFFFF00FFu;
constexpr int32_t kOfflineLayer = kxUiObjectBase::kElementLayer;
constexpr int32_t kOfflineFrame = 3000 / 30;

enum Page : int32_t { kFree = 0, kTeam = 1, kTournament = 2, kArcade = 3, kEndless = 4 };

const kxUiPartDesc kOfflineParts[kxUiPlayerCardOffline::kPageCount] = {
    {kOfflineCardFile, "playercard00_offline", nullptr, kxUiPartDesc::kClump, kxUiPartDesc::kNoParent, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kOfflineCardFile, "playercard00_offline", nullptr, kxUiPartDesc::kClump, kxUiPartDesc::kNoParent, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kOfflineCardFile, "playercard00_offline_tournament", nullptr, kxUiPartDesc::kClump, kxUiPartDesc::kNoParent, 0, 0,
     1, kxUiPartDesc::kKeepTime},
    {kOfflineCardFile, "playercard00_arcade_challenge", nullptr, kxUiPartDesc::kClump, kxUiPartDesc::kNoParent, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kOfflineCardFile, "playercard00_arcade_challenge", nullptr, kxUiPartDesc::kClump, kxUiPartDesc::kNoParent, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
};

constexpr const char* kPageTitles[kxUiPlayerCardOffline::kPageCount] = {"versus_t000", "versus_t001", "versus_t003",
                                                                        "versus_t002", "versus_t004"};

struct TournamentRow {
  const char* textId;
  const char* node;
  const char* valueNode;
};
constexpr TournamentRow kTournamentRowTable[kxUiPlayerCardOffline::kTournamentRows] = {
    {"versus_data_000", "dmy_txt_tournament00", "dmy_txt_tournament_num"},
    {"versus_level_very_easy", "dmy_txt_very_easy", "dmy_txt_very_easy_num"},
    {"versus_level_easy", "dmy_txt_easy", "dmy_txt_easy_num"},
    {"versus_level_normal", "dmy_txt_normal", "dmy_txt_normal_num"},
    {"versus_level_hard", "dmy_txt_hard", "dmy_txt_hard_num"},
    {"versus_level_very_hard", "dmy_txt_very_hard", "dmy_txt_very_hard_num"},
};

// The character sections of the usage pages: heading node and text, the
// format of the percentage nodes and the place-mark nodes. The third
// section has none.
struct SectionNodes {
  const char* heading;
  const char* headingText;
  const char* percentFormat;
  const char* places[3];
};
constexpr SectionNodes kSectionNodes[kxUiPlayerCardOffline::kSections] = {
    {"dmy_txt_play_char",
     "versus_data_002",
     "dmy_play_char_%02d_percent",
     {"dmy_txt_play_char_01", "dmy_txt_play_char_02", "dmy_txt_play_char_03"}},
    {"dmy_txt_play_supportchar",
     "versus_data_003",
     "dmy_play_char_%02d_percent001",
     {"dmy_txt_play_char_006", "dmy_txt_play_char_005", "dmy_txt_play_char_004"}},
    {nullptr, nullptr, nullptr, {nullptr, nullptr, nullptr}},
};

// The portrait nodes of the two usage sets and of the record pages.
constexpr const char* kPortraitSets[2][3] = {
    {"dmy_play_char_icon01", "dmy_play_char_icon02", "dmy_play_char_icon03"},
    {"dmy_play_char_icon006", "dmy_play_char_icon005", "dmy_play_char_icon004"},
};
constexpr const char* kRecordPortraits[3] = {"dmy_play_char_icon01", "dmy_play_char_icon002", "dmy_play_char_icon003"};

kxUiFontApp* MakeOfflineText(kxUiObjectList& list) {
  kxUiFontApp* text = kxUiFontApp::CreateText(0, kOfflineLayer, -1);
  if (text != nullptr) list.Add(text);
  return text;
}

// The best arcade record of a place: its character (0 for an empty place),
// score and grade (-1 while nothing is recorded). False without save data.
bool BestArcadeRecord(int32_t place, int32_t* character, int32_t* score, int32_t* grade) {
  kxSaveArcadeRecord record;
  int32_t chara = -1;
  if (!GetTopArcadeRecord(place, &record, &chara)) return false;
  *score = GetBestTotal(&record);
  *grade = GetRecordRank(&record);
  *character = chara > 0 && *score > 0 ? chara : 0;
  return true;
}

}  // namespace

kxUiPlayerCardOffline::kxUiPlayerCardOffline(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                             const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiPlayerCardBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {
  PushHeap();
  portraitFiles_ = kxNew<kxFileLoadListForUi>();
  PopHeap();
}

kxUiPlayerCardOffline::~kxUiPlayerCardOffline() {
  if (portraitFiles_ == nullptr) return;
  PushHeap();
  kxDelete(portraitFiles_);
  PopHeap();
  portraitFiles_ = nullptr;
}

const char* kxUiPlayerCardOffline::GetTitleId(int32_t mode) {
  return mode >= 0 && mode < kPageCount ? kPageTitles[mode] : nullptr;
}

kxUiFontApp* kxUiPlayerCardOffline::GetTournamentLabel(int32_t i) const {
  return i >= 0 && i < kTournamentRows ? tournamentLabels_[i] : nullptr;
}

kxUiFontApp* kxUiPlayerCardOffline::GetTournamentValue(int32_t i) const {
  return i >= 0 && i < kTournamentRows ? tournamentValues_[i] : nullptr;
}

float kxUiPlayerCardOffline::TextScale() const { return kxIsSpaceSeparatedLanguage(-1) ? 0.8f : 1.0f; }

void kxUiPlayerCardOffline::Build() {
  if (GetPart(0) != nullptr) return;
  CreateParts(kOfflineParts, kPageCount, nullptr, 0, nullptr);
  const float s = TextScale();
  struct TextRow {
    const char* textId;
    int32_t part;
    const char* node;
    int32_t anchor;
  };
  const TextRow textRows[3] = {{"versus_t000", kFree, "dmy_txt_title", 4},
                               {"versus_data_006", kTournament, "dmy_txt_tournament01", 1},
                               {"versus_data_007", kEndless, "dmy_txt", 1}};
  for (int32_t i = 0; i < 3; ++i) {
    kxUiFontApp* text = texts_[i] = MakeOfflineText(elements);
    if (text == nullptr) continue;
    text->Setup(GetPart(textRows[i].part), textRows[i].node, "pos", 0);
    text->SetAnchor(textRows[i].anchor);
    text->SetColorBytes(kOfflineWhite);
    text->SetShadow(1);
    text->SetOutline(0);
    text->SetRubySpace(0);
    text->SetTextById(textRows[i].textId);
  }
  for (int32_t i = 0; i < kTournamentRows; ++i) {
    const TournamentRow& row = kTournamentRowTable[i];
    for (int32_t value = 0; value < 2; ++value) {
      kxUiFontApp* text = MakeOfflineText(elements);
      (value != 0 ? tournamentValues_ : tournamentLabels_)[i] = text;
      if (text == nullptr) continue;
      text->SetRubySpace(1);
      text->Setup(GetPart(kTournament), value != 0 ? row.valueNode : row.node, "pos", 0);
      text->SetColorBytes(kOfflineWhite);
      text->SetScale(s, s, 1.0f);
      text->SetOffsetY(-3.0f);
      text->SetAnchor(value != 0 ? 7 : 1);
      text->SetShadow(1);
      if (value == 0)
        text->SetTextById(row.textId);
      else
        text->SetText("");
    }
  }
  const kxSaveData* save = GetSaveData();
  if (save != nullptr && portraitFiles_ != nullptr) {
    if (ownData_ != nullptr)
      for (int32_t list = 1; list <= 3; ++list)
        for (const kxPlayerCardStatRow* rows : {ownData_->statsA[list], ownData_->statsB[list]})
          for (int32_t i = 0; i < 3; ++i) portraitFiles_->AddFile(kxPlayerCardIconFile(rows[i].charaId).file.c_str());
    for (int32_t place = 0; place < 3; ++place) {
      int32_t character = 0, score = 0, grade = -1;
      if (BestArcadeRecord(place, &character, &score, &grade))
        portraitFiles_->AddFile(kxPlayerCardIconFile(character).file.c_str());
    }
  }
  portraitsDone_ = 0;
  for (int32_t section = 0; section < kSections; ++section) BuildSection(section, GetPart(kFree));
  if (ownData_ != nullptr) {
    SetPercents(0, ownData_->statsA[1]);
    SetPercents(1, ownData_->statsB[1]);
  }
  if (save != nullptr) {
    if (tournamentValues_[0] != nullptr) tournamentValues_[0]->SetTextF("%d", save->GetTournamentWinCount());
    for (int32_t level = 0; level < 5; ++level)
      if (kxUiFontApp* value = tournamentValues_[level + 1])
        value->SetTextById(save->battleModes.tournamentFlags[level] != 0 ? "versus_cleared" : "versus_uncleared");
  }
}

kxUiAnm* kxUiPlayerCardOffline::MakePlaceMark(kxUiObject* parent) {
  return elements.CreateAnmAttached(kOfflineCardFile, kPlaceMark, kPlaceMarkFirstNode, parent, "pos");
}

void kxUiPlayerCardOffline::BuildSection(int32_t section, kxUiObject* parent) {
  kxUiPlayerCardRecordRow& row = rows_[section];
  const SectionNodes& nodes = kSectionNodes[section];
  if (nodes.heading == nullptr) return;
  const float s = TextScale();
  if (row.heading == nullptr && (row.heading = MakeOfflineText(elements)) != nullptr) row.heading->SetRubySpace(1);
  if (kxUiFontApp* heading = row.heading) {
    heading->Setup(parent, nodes.heading, "pos", 0);
    heading->SetColorBytes(kOfflineWhite);
    heading->SetAnchor(1);
    heading->SetShadow(1);
    heading->SetScale(s, s, 1.0f);
    heading->SetOffsetY(-6.0f);
    heading->SetDepth(-15.0f);
    heading->SetFit(1, 400.0f);
    heading->SetTextById(nodes.headingText);
  }
  for (int32_t j = 0; j < 3; ++j) {
    if (row.percents[j] == nullptr) row.percents[j] = MakeOfflineText(elements);
    if (kxUiFontApp* percent = row.percents[j]) {
      char node[64];
      std::snprintf(node, sizeof node, nodes.percentFormat, j + 1);
      percent->Setup(parent, node, "pos", 0);
      percent->SetColorBytes(kOfflineWhite);
      percent->SetAnchor(1);
      percent->SetShadow(1);
      percent->SetSize(16.0f, 21.0f);
      percent->SetTextById("cmn_percent");
      percent->SetRubySpace(0);
      percent->SetOffsetX(-5.5f);
      percent->SetOffsetZ(0.01f);
    }
    if (row.placeMarks[j] == nullptr) row.placeMarks[j] = MakePlaceMark(parent);
    if (kxUiAnm* mark = row.placeMarks[j]) {
      mark->SetVisible(1);
      mark->AttachTo(parent, nodes.places[j], "pos", 0);
      mark->Hold();
      mark->SetTime(j * kOfflineFrame);
    }
  }
}

void kxUiPlayerCardOffline::ShowRecord(int32_t section, kxUiObject* parent, int32_t e, int32_t value, int32_t grade,
                                       const char* templateId) {
  kxUiPlayerCardRecordRow& row = rows_[section];
  char node[32];
  if (row.heading == nullptr && (row.heading = MakeOfflineText(elements)) != nullptr) row.heading->SetRubySpace(1);
  if (kxUiFontApp* heading = row.heading) {
    std::snprintf(node, sizeof node, "dmy_txt_score%02d", e + 1);
    heading->Setup(parent, node, "pos", 0);
    heading->SetColorBytes(e == 0 ? kYellow : kOfflineWhite);
    heading->SetAnchor(8);
    heading->SetShadow(1);
    heading->SetScale(1.0f, 1.0f, 1.0f);
    heading->SetOffsetY(2.0f);
    heading->SetDepth(-15.0f);
    heading->SetFit(1, 400.0f);
    zokxString number = FormatGroupedNumber(value);
    if (number.empty()) number = "0";
    zokxString text;
    kxTextFormat(text, kxGetText(templateId), "%s", number.c_str());
    heading->SetText(text.c_str());
  }
  std::snprintf(node, sizeof node, "dmy_txt_grade%02d", e + 1);
  if (row.grade == nullptr)
    row.grade = elements.CreateAnmAttached(kGradeFile, "playercard_grade_txt", node, parent, "matrix");
  if (kxUiAnm* mark = row.grade) {
    mark->AttachTo(parent, node, "matrix", 0);
    if (grade == -1) {
      mark->SetVisible(0);
    } else {
      mark->SetVisible(1);
      mark->Hold();
      mark->SetTime(grade * kOfflineFrame);
    }
  }
  if (row.placeMarks[0] == nullptr) row.placeMarks[0] = MakePlaceMark(parent);
  if (kxUiAnm* mark = row.placeMarks[0]) {
    std::snprintf(node, sizeof node, "dmy_lank%02d", e + 1);
    mark->SetVisible(1);
    mark->AttachTo(parent, node, "pos", 0);
    mark->Hold();
    mark->SetTime(e * kOfflineFrame);
  }
}

void kxUiPlayerCardOffline::RemovePortraits(int32_t section) {
  for (kxUiSprite*& portrait : rows_[section].portraits) {
    if (portrait != nullptr) elements.Remove(portrait);
    portrait = nullptr;
  }
}

void kxUiPlayerCardOffline::ClearSection(int32_t section) {
  kxUiPlayerCardRecordRow& row = rows_[section];
  RemovePortraits(section);
  if (row.heading != nullptr) row.heading->SetText("");
  for (kxUiFontApp* percent : row.percents)
    if (percent != nullptr) percent->SetText("");
  for (kxUiAnm* mark : row.placeMarks)
    if (mark != nullptr) mark->SetVisible(0);
}

void kxUiPlayerCardOffline::SetPercents(int32_t section, const kxPlayerCardStatRow* list) {
  zokxString text;
  for (int32_t i = 0; i < 3; ++i)
    if (kxUiFontApp* percent = rows_[section].percents[i]) {
      kxTextFormat(text, kxGetText("cmn_percent"), "%s", list[i].text);
      percent->SetText(text.c_str());
    }
}

kxUiSprite* kxUiPlayerCardOffline::MakePortrait(int32_t character, kxUiObject* parent, const char* node) {
  const kxPlayerCardIcon icon = kxPlayerCardIconFile(character);
  kxUiSprite* sprite = elements.CreateSprite(icon.file.c_str(), icon.name.c_str(), kOfflineLayer);
  if (sprite == nullptr) return nullptr;
  const float ratio = kxUiFontApp::GetLineRatio();
  sprite->AttachTo(parent, node, "pos", 0);
  sprite->size = zokxVector2(sprite->size.x * ratio, sprite->size.y * ratio);
  sprite->anchor = 4;
  return sprite;
}

void kxUiPlayerCardOffline::ShowPortraits(int32_t section, const kxPlayerCardStatRow* list, kxUiObject* parent,
                                          int32_t set) {
  RemovePortraits(section);
  for (int32_t i = 0; i < 3; ++i)
    rows_[section].portraits[i] = MakePortrait(list[i].charaId, parent, kPortraitSets[set][i]);
}

void kxUiPlayerCardOffline::ShowPortrait(int32_t section, kxUiObject* parent, int32_t character, int32_t c) {
  RemovePortraits(section);
  rows_[section].portraits[c] = MakePortrait(character, parent, kRecordPortraits[c]);
}

void kxUiPlayerCardOffline::ShowCharacterPortraits() {
  if (ownData_ == nullptr || mode_ > kTeam) return;
  const int32_t u = mode_ + 1;
  ShowPortraits(0, ownData_->statsA[u], GetPart(mode_), 0);
  ShowPortraits(1, ownData_->statsB[u], GetPart(mode_), 1);
}

void kxUiPlayerCardOffline::SetMode(int32_t mode) {
  if (mode < 0 || mode >= kPageCount) return;
  mode_ = static_cast<uint8_t>(mode);
  for (int32_t i = 0; i < kPageCount; ++i)
    if (kxUiObject* part = GetPart(i)) part->SetVisible(i == mode ? 1 : 0);
  if (kxUiFontApp* title = texts_[0]) {
    title->SetTextById(kPageTitles[mode]);
    title->SetFit(1, 205.0f);
    if (kxIsSpaceSeparatedLanguage(-1)) title->SetScale(0.9f, 0.9f, 1.0f);
  }
  if (texts_[1] != nullptr) texts_[1]->SetText(mode == kTournament ? kxGetText("versus_data_006") : "");
  if (texts_[2] != nullptr) texts_[2]->SetText(mode == kArcade || mode == kEndless ? kxGetText("versus_data_007") : "");
  for (int32_t i = 0; i < kTournamentRows; ++i)
    for (kxUiFontApp* text : {tournamentLabels_[i], tournamentValues_[i]})
      if (text != nullptr) text->SetVisible(mode == kTournament ? 1 : 0);
  const kxSaveData* save = GetSaveData();
  const bool portraitsReady = save != nullptr && portraitFiles_ != nullptr && portraitFiles_->IsLoaded() != 0;
  if (mode == kTournament) {
    if (tournamentLabels_[0] != nullptr) tournamentLabels_[0]->SetTextById("versus_data_005");
    if (tournamentValues_[0] != nullptr && save != nullptr)
      tournamentValues_[0]->SetTextF("%d", save->GetTournamentWinCount());
    for (int32_t section = 0; section < kSections; ++section) ClearSection(section);
    return;
  }
  if (mode == kArcade || mode == kEndless) {
    for (int32_t section = 0; section < kSections; ++section) ClearSection(section);
    kxUiObject* parent = GetPart(mode);
    for (int32_t i = 0; i < kSections; ++i) {
      int32_t character = 0;
      if (mode == kArcade) {
        if (ownData_ == nullptr) continue;
        const kxPlayerCardStatRow& entry = ownData_->statsA[3][i];
        character = entry.charaId;
        ShowRecord(i, parent, i, entry.share, -1, "arcade_result_004_2");
      } else {
        int32_t score = 0, grade = -1;
        if (!BestArcadeRecord(i, &character, &score, &grade)) continue;
        ShowRecord(i, parent, i, score, grade, "btlresult_026");
      }
      if (portraitsReady) ShowPortrait(i, parent, character, i);
    }
    return;
  }
  for (int32_t section = 0; section < kSections; ++section) {
    BuildSection(section, GetPart(mode));
    if (rows_[section].grade != nullptr) rows_[section].grade->SetVisible(0);
  }
  if (ownData_ != nullptr) {
    SetPercents(0, ownData_->statsA[mode + 1]);
    SetPercents(1, ownData_->statsB[mode + 1]);
  }
  if (portraitsReady) ShowCharacterPortraits();
  ClearSection(2);
}

void kxUiPlayerCardOffline::Attach(const char* nodeName, kxUiObject* parent, int32_t flag) {
  for (int32_t i = 0; i < kPageCount; ++i)
    if (auto* part = static_cast<kxUiClump*>(GetPart(i))) {
      part->AttachTo(parent, nodeName, "matrix", flag);
      part->CtrlIfActive();
    }
  attached_ = 1;
}

void kxUiPlayerCardOffline::Ctrl() {
  if (attached_ == 0) return;
  if (portraitsDone_ == 0 && GetSaveData() != nullptr && portraitFiles_ != nullptr && portraitFiles_->IsLoaded() != 0) {
    ShowCharacterPortraits();
    portraitsDone_ = 1;
  }
  kxUiObjectBase::Ctrl();
}

void kxUiPlayerCardOffline::ReleaseAll() {
  if (portraitFiles_ != nullptr) portraitFiles_->ReleaseAll();
  portraitsDone_ = 0;
  kxUiPlayerCardBase::ReleaseAll();
  for (kxUiFontApp*& text : texts_) text = nullptr;
  for (int32_t i = 0; i < kTournamentRows; ++i) tournamentLabels_[i] = tournamentValues_[i] = nullptr;
  for (kxUiPlayerCardRecordRow& row : rows_) {
    row.heading = nullptr;
    row.grade = nullptr;
    for (int32_t i = 0; i < 3; ++i) {
      row.portraits[i] = nullptr;
      row.placeMarks[i] = nullptr;
      row.percents[i] = nullptr;
    }
  }
}
