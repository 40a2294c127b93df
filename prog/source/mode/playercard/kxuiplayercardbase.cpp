#include "mode/playercard/kxuiplayercardbase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "mode/playercard/kxuititlename.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "savedata/kxplayercarddata.h"
#include "savedata/kxsavearcade.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuisprite.h"

namespace {

constexpr const char* kProfileCardFile = "data/ui/playerCard/playercard.tgbin";
constexpr const char* kRegionFile = "data/ui/online/online_cmn.tgbin";
constexpr const char* kCursorFile = "data/ui/customize/customize.tgbin";
constexpr const char* kDefaultName = "networkmode_900";
constexpr uint32_t kProfileWhite = 0xFFFFFFFFu;
constexpr float kProfileDepth = -15.0f;
constexpr int32_t kProfileLayer = kxUiObjectBase::kElementLayer;

enum CardPart : int32_t { kPartCard = 0, kPartRegion = 1, kPartFirstPlace = 2, kPartCount = 5 };

const kxUiPartDesc kProfileParts[kPartCount] = {
    {kProfileCardFile, "playercard00", nullptr, kxUiPartDesc::kClump, kxUiPartDesc::kNoParent, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kRegionFile, "online_region", "dmy_playercard_region", kxUiPartDesc::kAnm, 0, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kProfileCardFile, "playercard_lank_icon00", "dmy_txt_play_char_01", kxUiPartDesc::kAnm, 0, 0, 1, 1, 0},
    {kProfileCardFile, "playercard_lank_icon00", "dmy_txt_play_char_02", kxUiPartDesc::kAnm, 0, 0, 1, 1, 1},
    {kProfileCardFile, "playercard_lank_icon00", "dmy_txt_play_char_03", kxUiPartDesc::kAnm, 0, 0, 1, 1, 2},
};

// The record rows: label text and label node; the value sits on
// "<node>_number".
struct RecordRow {
  const char* textId;
  const char* node;
};
constexpr RecordRow kProfileRecordRows[kxUiPlayerCardProfile::kRecordRows] = {
    {"playercard_t001", "dmy_txt_player_lank"}, {"playercard_t003", "dmy_txt_win"}, {"playercard_t004", "dmy_txt_lose"},
    {"playercard_t005", "dmy_txt_draw"},        {"playercard_t006", "dmy_txt_cut"},
};

template <class T>
T ReadLe(const kxSaveMatchRecord& record, size_t at) {
  T value{};
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + at, sizeof value);
  return value;
}

const kxPlayerTitle* TitleAt(int32_t index) {
  const PlayerTitleParam* table = PlayerTitleParam::GetInstance();
  return table != nullptr ? table->GetByIndex(index) : nullptr;
}

kxUiFontApp* MakeProfileText(kxUiObjectList& list, bool allGlyphs) {
  kxUiFontApp* text =
      allGlyphs ? kxUiFontApp::CreateAllText(0, kProfileLayer) : kxUiFontApp::CreateText(0, kProfileLayer, -1);
  if (text != nullptr) list.Add(text);
  return text;
}

// White, anchored, the shadow on, at the card's text depth.
void StyleText(kxUiFontApp* text, int32_t anchor) {
  text->SetColorBytes(kProfileWhite);
  text->SetAnchor(anchor);
  text->SetShadow(1);
  text->SetDepth(kProfileDepth);
}

}  // namespace

// ---- names

int32_t kxPlayerTitleIndexOfId(int32_t id) {
  const PlayerTitleParam* table = PlayerTitleParam::GetInstance();
  return table != nullptr ? table->IndexOfId(id) : 0;
}

std::string kxPlayerCardBackgroundName(int32_t index) {
  const kxPlayerTitle* title = TitleAt(index);
  return title != nullptr ? "playercard_bg_" + title->bgName : std::string();
}

std::string kxPlayerCardBackgroundFile(int32_t index) {
  const kxPlayerTitle* title = TitleAt(index);
  return title != nullptr ? "data/ui/playerCard/char_plate/playercard_bg_" + title->bgName + ".tgbin" : std::string();
}

kxPlayerCardIcon kxPlayerCardIconFile(int32_t charaId) {
  std::string name = "icon_s_blank";
  if (charaId != 0) {
    const char* code = GetCharaCode(charaId);
    const kxPlayerParamRow* row = GetDuelPlayerParam(charaId);
    if (code != nullptr && code[0] != '\0' && row != nullptr && row->smallIcon > 0)
      name = std::string("icon_s_") + code;
  }
  return {name, "data/ui/playerCard/icon_s/" + name + ".tgbin"};
}

// ---- record fields

int32_t kxPlayerRecordTitleId(const kxSaveMatchRecord& r) { return ReadLe<int16_t>(r, 0); }
int32_t kxPlayerRecordCardOption(const kxSaveMatchRecord& r) { return ReadLe<int16_t>(r, 2); }
int32_t kxPlayerRecordCardIcon(const kxSaveMatchRecord& r) { return ReadLe<int16_t>(r, 4); }
int32_t kxPlayerRecordRegion(const kxSaveMatchRecord& r) { return ReadLe<uint8_t>(r, 6); }
uint32_t kxPlayerRecordRankPoints(const kxSaveMatchRecord& r) { return ReadLe<uint32_t>(r, 8); }
uint64_t kxPlayerRecordPlayTime(const kxSaveMatchRecord& r) { return ReadLe<uint64_t>(r, 56); }
uint32_t kxPlayerRecordCollection(const kxSaveMatchRecord& r) { return ReadLe<uint32_t>(r, 64); }

uint32_t kxPlayerRecordCounter(const kxSaveMatchRecord& r, int32_t i) {
  return i >= 0 && i < 3 ? ReadLe<uint32_t>(r, 96 + 4 * static_cast<size_t>(i)) : 0;
}

int32_t kxPlayerRecordCharacter(const kxSaveMatchRecord& r, int32_t i) {
  return i >= 0 && i < 3 ? ReadLe<uint16_t>(r, 108 + 2 * static_cast<size_t>(i)) : 0;
}

int32_t kxPlayerRecordDisconnections(const kxSaveMatchRecord& r) { return ReadLe<uint16_t>(r, 114); }

std::string kxPlayerRecordName(const kxSaveMatchRecord& r) {
  const kxNetPlatformUser& user = kxNetPlatformUser::Get();
  return user.nameOf != nullptr ? user.nameOf(r.identity) : std::string();
}

void kxPlayerRecordUsageEntries(const kxSaveMatchRecord& r, kxPlayerCardStatRow (&rows)[3]) {
  for (int32_t i = 0; i < 3; ++i)
    SetStatisticRow(&rows[i], i, kxPlayerRecordCharacter(r, i),
                    static_cast<int32_t>(kxPlayerRecordCounter(r, i) >> 17));
}

// ---- base

kxUiPlayerCardBase::kxUiPlayerCardBase() { titleIndex_ = kxPlayerTitleIndexOfId(kDefaultTitleId); }

kxUiPlayerCardBase::kxUiPlayerCardBase(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                       const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {
  titleIndex_ = kxPlayerTitleIndexOfId(kDefaultTitleId);
}

kxUiPlayerCardBase::~kxUiPlayerCardBase() { DeleteOwnData(); }

void kxUiPlayerCardBase::DeleteOwnData() {
  if (ownData_ == nullptr) return;
  PushHeap();
  kxDelete(ownData_);
  PopHeap();
  ownData_ = nullptr;
}

void kxUiPlayerCardBase::Ctrl() {
  if (attached_ != 0) kxUiObjectBase::Ctrl();
}

void kxUiPlayerCardBase::Draw() {
  if (attached_ != 0) kxUiObjectBase::Draw();
}

void kxUiPlayerCardBase::ResetState() {
  kxUiObjectBase::ResetState();
  Build();
}

void kxUiPlayerCardBase::ReleaseAll() {
  DeleteOwnData();
  kxUiObjectBase::ReleaseAll();
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopBgm(0);
}

void kxUiPlayerCardBase::SetPlayerRecord(kxSaveMatchRecord* record, int32_t, int32_t) {
  source_ = kSourceRecord;
  if (record == nullptr) return;
  record_ = record;
  playerName_.assign(kxPlayerRecordName(*record).c_str());
}

void kxUiPlayerCardBase::SetOwnData(int32_t usePlatformName) {
  if (ownData_ == nullptr) {
    PushHeap();
    ownData_ = kxNew<kxPlayerCardData>();
    PopHeap();
  }
  source_ = kSourceOwn;
  if (ownData_ == nullptr) return;
  BuildPlayerCardDataFromSave(ownData_);
  const bool platform = usePlatformName != 0 && ownData_->name[0] != '\0';
  playerName_.assign(platform ? ownData_->name : kxGetText(kDefaultName));
  titleIndex_ = kxPlayerTitleIndexOfId(static_cast<int32_t>(ownData_->selectedTitle));
}

void kxUiPlayerCardBase::Attach(const char* nodeName, kxUiObject* parent, int32_t flag) {
  if (auto* card = static_cast<kxUiClump*>(GetPart(kPartCard))) {
    card->AttachTo(parent, nodeName, "matrix", flag);
    card->CtrlIfActive();
  }
  attached_ = 1;
  Relayout();
}

// ---- profile card

kxUiPlayerCardProfile::kxUiPlayerCardProfile() {
  PushHeap();
  iconFiles_ = kxNew<kxFileLoadListForUi>();
  backgroundFiles_ = kxNew<kxFileLoadListForUi>();
  PopHeap();
}

kxUiPlayerCardProfile::kxUiPlayerCardProfile(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                             const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiPlayerCardBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {
  PushHeap();
  iconFiles_ = kxNew<kxFileLoadListForUi>();
  backgroundFiles_ = kxNew<kxFileLoadListForUi>();
  PopHeap();
}

kxUiPlayerCardProfile::~kxUiPlayerCardProfile() {
  PushHeap();
  if (iconFiles_ != nullptr) kxDelete(iconFiles_);
  if (backgroundFiles_ != nullptr) kxDelete(backgroundFiles_);
  PopHeap();
  iconFiles_ = backgroundFiles_ = nullptr;
}

kxUiFontApp* kxUiPlayerCardProfile::GetRecordValue(int32_t row) const {
  return row >= 0 && row < kRecordRows ? recordValues_[row] : nullptr;
}

kxUiFontApp* kxUiPlayerCardProfile::GetPercentText(int32_t i) const {
  return i >= 0 && i < kTopCharacters ? percentTexts_[i] : nullptr;
}

kxUiSprite* kxUiPlayerCardProfile::GetCharacterIcon(int32_t i) const {
  return i >= 0 && i < kTopCharacters ? characterIcons_[i] : nullptr;
}

int32_t kxUiPlayerCardProfile::GetRegionFrame() const {
  const auto* mark = static_cast<const kxUiAnm*>(GetPart(kPartRegion));
  return mark != nullptr ? mark->GetTime() / 100 : 0;
}

void kxUiPlayerCardProfile::Build() {
  if (GetPart(kPartCard) != nullptr) return;
  CreateParts(kProfileParts, kPartCount, nullptr, 0, nullptr);
  kxUiObject* card = GetPart(kPartCard);
  for (int32_t i = 0; i < kTopCharacters; ++i)
    if (auto* mark = static_cast<kxUiAnm*>(GetPart(kPartFirstPlace + i))) {
      char node[32];
      std::snprintf(node, sizeof node, "dmy_txt_play_char_%02d", i + 1);
      mark->AttachTo(card, node, "matrix", 0);
      mark->Hold();
      mark->SetTime(i * 3000 / 30);
    }
  if (kxUiPlayerCardCreateTitleName(this, &titlePlate_, &elements, kProfileCardFile, "playercard00_title_plate",
                                    "dmy_title_plate", card, "matrix") != nullptr) {
    titlePlate_->Setup(kxUiTitleName::kStyleCard);
    if (kxGame::GetLanguage() != 0) titlePlate_->SetNameStyleBit4(1);
  }
  BuildTextBlock();
  if (kxUiPlayerCardCreateRankPlate(this, &rankPlate_, &elements, kProfileCardFile, "dmy_playercard_lank_plate",
                                    "dmy_lank_icon", card, "matrix") != nullptr)
    rankPlate_->Setup();
}

void kxUiPlayerCardProfile::BuildTextBlock() {
  kxUiObject* card = GetPart(kPartCard);
  nameText_ = MakeProfileText(elements, true);
  if (nameText_ != nullptr) {
    nameText_->SetScale(0.7f, 0.7f, 1.0f);
    StyleText(nameText_, 4);
    nameText_->SetOutline(0);
    nameText_->SetText("");
    nameText_->SetRubySpace(0);
  }
  for (int32_t row = 0; row < kRecordRows; ++row) {
    if (kxUiFontApp* label = recordLabels_[row] = MakeProfileText(elements, false)) {
      label->Setup(card, kProfileRecordRows[row].node, "pos", 0);
      label->SetScale(1.0f, 1.0f, 1.0f);
      label->SetOffsetY(-10.0f);
      StyleText(label, 1);
      label->SetTextById(kProfileRecordRows[row].textId);
      label->SetRubySpace(1);
    }
    if (kxUiFontApp* value = recordValues_[row] = MakeProfileText(elements, false)) {
      char node[64];
      std::snprintf(node, sizeof node, "%s_number", kProfileRecordRows[row].node);
      value->Setup(card, node, "pos", 0);
      value->SetScale(1.0f, 1.0f, 1.0f);
      value->SetOffsetY(-10.0f);
      StyleText(value, 7);
      value->SetText("");
      value->SetRubySpace(1);
    }
  }
  if ((characterLabel_ = MakeProfileText(elements, false)) != nullptr) {
    characterLabel_->Setup(card, "dmy_txt_play_char", "pos", 0);
    StyleText(characterLabel_, 1);
    characterLabel_->SetScale(1.0f, 1.0f, 1.0f);
    characterLabel_->SetOffsetY(-12.0f);
    characterLabel_->SetRubySpace(1);
    characterLabel_->SetTextById("playercard_t009");
  }
  for (int32_t i = 0; i < kTopCharacters; ++i) {
    kxUiFontApp* percent = percentTexts_[i] = MakeProfileText(elements, false);
    if (percent == nullptr) continue;
    char node[64];
    std::snprintf(node, sizeof node, "dmy_play_char_%02d_percent", i + 1);
    percent->Setup(card, node, "pos", 0);
    percent->SetColorBytes(kProfileWhite);
    percent->SetAnchor(1);
    percent->SetShadow(1);
    percent->SetSize(18.0f, 20.0f);
    percent->SetTextById("cmn_percent");
    percent->SetRubySpace(1);
    percent->SetOffsetXYZ(-5.0f, -5.0f, 0.01f);
  }
}

void kxUiPlayerCardProfile::Ctrl() {
  if (attached_ == 0) return;
  if (iconsCreated_ == 0 && iconFiles_ != nullptr && iconFiles_->IsLoaded() != 0) {
    CreateCharacterIcons();
    iconsCreated_ = 1;
  }
  if (backgroundCreated_ == 0 && backgroundFiles_ != nullptr && backgroundFiles_->IsLoaded() != 0) {
    CreateBackground(titleIndex_);
    backgroundCreated_ = 1;
  }
  if (attached_ != 0) kxUiObjectBase::Ctrl();
}

void kxUiPlayerCardProfile::ReleaseAll() {
  if (iconFiles_ != nullptr) iconFiles_->ReleaseAll();
  if (backgroundFiles_ != nullptr) backgroundFiles_->ReleaseAll();
  iconsCreated_ = backgroundCreated_ = 0;
  kxUiPlayerCardBase::ReleaseAll();
  titlePlate_ = nullptr;
  rankPlate_ = nullptr;
  nameText_ = characterLabel_ = nullptr;
  for (int32_t row = 0; row < kRecordRows; ++row) recordLabels_[row] = recordValues_[row] = nullptr;
  for (int32_t i = 0; i < kTopCharacters; ++i) {
    percentTexts_[i] = nullptr;
    characterIcons_[i] = nullptr;
  }
  titleCursor_ = nullptr;
  background_ = nullptr;
}

void kxUiPlayerCardProfile::ShowName() {
  if (nameText_ == nullptr) return;
  nameText_->Setup(GetPart(kPartCard), "dmy_txt_player_name", "pos", 0);
  nameText_->SetText(playerName_.c_str());
  nameText_->SetFit(1, 355.0f);
}

void kxUiPlayerCardProfile::SetRecordValues() {
  const int64_t values[kRecordRows] = {GetRankPoints(), GetWins(), GetLosses(), GetDraws(), GetDisconnections()};
  for (int32_t row = 0; row < kRecordRows; ++row)
    if (recordValues_[row] != nullptr) recordValues_[row]->SetTextF("%d", static_cast<int32_t>(values[row]));
}

void kxUiPlayerCardProfile::ShowPercents(const kxPlayerCardStatRow* rows) {
  zokxString text;
  for (int32_t i = 0; i < kTopCharacters; ++i) {
    if (percentTexts_[i] == nullptr) continue;
    kxTextFormat(text, kxGetText("cmn_percent"), "%s", rows[i].text);
    percentTexts_[i]->SetText(text.c_str());
  }
}

void kxUiPlayerCardProfile::ShowRegion() {
  if (auto* mark = static_cast<kxUiAnm*>(GetPart(kPartRegion))) {
    mark->SetTime(std::clamp(GetRegion(), 0, kRegionFrames - 1) * 3000 / 30);
    mark->Hold();
  }
}

void kxUiPlayerCardProfile::ShowTitleOf(int32_t index) {
  if (titlePlate_ != nullptr) {
    titlePlate_->SetTitle(index, 1);
    titlePlate_->SetScrollActive(1);
  }
  ChangeBackground(index);
}

void kxUiPlayerCardProfile::SetPlayerRecord(kxSaveMatchRecord* record, int32_t playMusic, int32_t reserved) {
  kxUiPlayerCardBase::SetPlayerRecord(record, playMusic, reserved);
  if (source_ != kSourceRecord || record_ == nullptr) return;
  ShowName();
  SetRecordValues();
  titleIndex_ = GetTitleIndex();
  ShowTitleOf(titleIndex_);
  if (playMusic != 0) PlayTitleMusic();
  if (rankPlate_ != nullptr) rankPlate_->SetRank(GetRankPoints());
  LoadTopCharacterIcons();
  LoadArcadeCharacterIcons();
  kxPlayerCardStatRow usage[kTopCharacters];
  kxPlayerRecordUsageEntries(*record_, usage);
  ShowPercents(usage);
  ShowRegion();
}

void kxUiPlayerCardProfile::SetOwnData(int32_t usePlatformName) {
  kxUiPlayerCardBase::SetOwnData(usePlatformName);
  if (source_ != kSourceOwn || ownData_ == nullptr) return;
  ShowName();
  SetRecordValues();
  ShowTitleOf(GetTitleIndex());
  if (rankPlate_ != nullptr) rankPlate_->SetRank(GetRankPoints());
  LoadTopCharacterIcons();
  LoadArcadeCharacterIcons();
  kxPlayerCardStatRow usage[kTopCharacters];
  std::copy(ownData_->statsA[0], ownData_->statsA[0] + kTopCharacters, usage);
  ShowPercents(usage);
  ShowRegion();
}

void kxUiPlayerCardProfile::Relayout() {
  if (titlePlate_ != nullptr) titlePlate_->Relayout();
}

void kxUiPlayerCardProfile::SetEditable(int32_t flag) {
  editable_ = flag;
  if (flag == 0) ShowTitleCursor(-1);
}

void kxUiPlayerCardProfile::SetCardIcon(int32_t id) {
  if (IsEditable(id) == 0 || source_ != kSourceOwn || ownData_ == nullptr) return;
  ownData_->cardSetting44 = static_cast<uint32_t>(id);
  if (kxSaveData* save = GetSaveData()) save->profile.cardSettings[0] = static_cast<uint32_t>(id);
}

void kxUiPlayerCardProfile::SetCardOption(int32_t id) {
  if (IsEditable(id) == 0 || source_ != kSourceOwn || ownData_ == nullptr) return;
  ownData_->cardSetting48 = static_cast<uint32_t>(id);
  if (kxSaveData* save = GetSaveData()) save->profile.cardSettings[1] = static_cast<uint32_t>(id);
}

void kxUiPlayerCardProfile::SetTitle(int32_t index) {
  if (IsEditable(index) == 0 || source_ != kSourceOwn || ownData_ == nullptr) return;
  if (index == GetTitleIndex()) return;
  const kxPlayerTitle* title = TitleAt(index);
  if (title == nullptr) return;
  const uint32_t id = static_cast<uint32_t>(title->info.id);
  ownData_->selectedTitle = id;
  if (titlePlate_ != nullptr) {
    titlePlate_->SetTitle(index, 1);
    titlePlate_->SetScrollActive(1);
  }
  if (kxSaveData* save = GetSaveData()) save->profile.selectedTitle = id;
  kxPlayerCardReportTitle();
  ChangeBackground(index);
  titleIndex_ = index;
}

void kxUiPlayerCardProfile::ShowTitleCursor(int32_t index) {
  if (titleCursor_ != nullptr) {
    elements.Remove(titleCursor_);
    titleCursor_ = nullptr;
  }
  if (index != 0) return;
  kxUiAnm* cursor = elements.CreateAnmAttached(kCursorFile, "gallery_playercard_cursor01", "dmy_title_plate",
                                               GetPart(kPartCard), "matrix");
  if (cursor == nullptr) return;
  const zokxVector3 offset(0.0f, 0.0f, -0.1f);
  cursor->SetOffset(&offset);
  cursor->Ctrl();
  titleCursor_ = cursor;
}

bool kxUiPlayerCardProfile::IsTitleMusicPlaying() const { return kxIsPlayerTitleMusicPlaying(titleIndex_); }

void kxUiPlayerCardProfile::PlayTitleMusic() { kxPlayPlayerTitleMusic(titleIndex_); }

void kxUiPlayerCardProfile::StopTitleMusic() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopBgm(0);
}

void kxUiPlayerCardProfile::DeleteCharacterIcons() {
  for (kxUiSprite*& icon : characterIcons_) {
    if (icon != nullptr) elements.Remove(icon);
    icon = nullptr;
  }
}

void kxUiPlayerCardProfile::LoadTopCharacterIcons() {
  if (GetSaveData() == nullptr || iconFiles_ == nullptr) return;
  DeleteCharacterIcons();
  iconFiles_->ReleaseAll();
  for (int32_t i = 0; i < kTopCharacters; ++i)
    iconFiles_->AddFile(kxPlayerCardIconFile(GetTopCharacter(i)).file.c_str());
  iconsCreated_ = 0;
}

void kxUiPlayerCardProfile::LoadArcadeCharacterIcons() {
  if (GetSaveData() == nullptr || iconFiles_ == nullptr) return;
  for (int32_t i = 0; i < kTopCharacters; ++i)
    iconFiles_->AddFile(kxPlayerCardIconFile(GetArcadeRecordCharacter(i)).file.c_str());
  iconsCreated_ = 0;
}

void kxUiPlayerCardProfile::CreateCharacterIcons() {
  if (GetSaveData() == nullptr) return;
  DeleteCharacterIcons();
  kxUiObject* card = GetPart(kPartCard);
  const float ratio = kxUiFontApp::GetLineRatio();
  for (int32_t i = 0; i < kTopCharacters; ++i) {
    const kxPlayerCardIcon icon = kxPlayerCardIconFile(GetTopCharacter(i));
    kxUiSprite* sprite = elements.CreateSprite(icon.file.c_str(), icon.name.c_str(), kProfileLayer);
    if (sprite == nullptr) continue;
    char node[32];
    std::snprintf(node, sizeof node, "dmy_play_char_icon%02d", i + 1);
    sprite->AttachTo(card, node, "matrix", 0);
    sprite->size = zokxVector2(sprite->size.x * ratio, sprite->size.y * ratio);
    sprite->anchor = 4;
    characterIcons_[i] = sprite;
  }
}

void kxUiPlayerCardProfile::CreateBackground(int32_t index) {
  const std::string name = kxPlayerCardBackgroundName(index);
  const std::string file = kxPlayerCardBackgroundFile(index);
  if (name.empty() || file.empty()) return;
  kxUiSprite* sprite = elements.CreateSprite(file.c_str(), name.c_str(), kProfileLayer);
  if (sprite == nullptr) return;
  const float ratio = kxUiFontApp::GetLineRatio();
  sprite->AttachTo(GetPart(kPartCard), "dmy_bg", "matrix", 0);
  sprite->size = zokxVector2(sprite->size.x * ratio, sprite->size.y * ratio);
  const zokxVector3 offset(0.0f, 0.0f, 0.1f);
  sprite->SetOffset(&offset);
  sprite->anchor = 4;
  sprite->Ctrl();
  background_ = sprite;
}

void kxUiPlayerCardProfile::ChangeBackground(int32_t index) {
  backgroundCreated_ = 0;
  if (background_ != nullptr) {
    elements.Remove(background_);
    background_ = nullptr;
  }
  if (backgroundFiles_ == nullptr) return;
  backgroundFiles_->ReleaseAll();
  const std::string file = kxPlayerCardBackgroundFile(index);
  if (!file.empty()) backgroundFiles_->AddFile(file.c_str());
}

// ---- own card

int32_t kxUiPlayerCard::GetTitleIndex() const {
  return ownData_ != nullptr ? kxPlayerTitleIndexOfId(static_cast<int32_t>(ownData_->selectedTitle)) : 0;
}
int32_t kxUiPlayerCard::GetCardOption() const {
  return ownData_ != nullptr ? static_cast<int32_t>(ownData_->cardSetting48) : 0;
}
int32_t kxUiPlayerCard::GetRegion() const {
  return ownData_ != nullptr ? static_cast<int32_t>(ownData_->regionCode) : 0;
}
uint32_t kxUiPlayerCard::GetRankPoints() const { return ownData_ != nullptr ? ownData_->onlinePoints : 0; }
int32_t kxUiPlayerCard::GetWins() const {
  return ownData_ != nullptr ? static_cast<int32_t>(ownData_->counters[0]) : 0;
}
int32_t kxUiPlayerCard::GetLosses() const {
  return ownData_ != nullptr ? static_cast<int32_t>(ownData_->counters[1]) : 0;
}
int32_t kxUiPlayerCard::GetDraws() const {
  return ownData_ != nullptr ? static_cast<int32_t>(ownData_->counters[2]) : 0;
}
int32_t kxUiPlayerCard::GetExtraCount() const {
  return ownData_ != nullptr ? static_cast<int32_t>(ownData_->counters[3]) : 0;
}
uint32_t kxUiPlayerCard::GetCollectionCount() const { return ownData_ != nullptr ? ownData_->ownedCards : 0; }
uint64_t kxUiPlayerCard::GetPlayTime() const { return ownData_ != nullptr ? ownData_->playTimeMicroseconds : 0; }
int32_t kxUiPlayerCard::GetDisconnections() const {
  return ownData_ != nullptr ? static_cast<int32_t>(ownData_->counters[4]) : 0;
}

int32_t kxUiPlayerCard::GetTopCharacter(int32_t i) const {
  if (ownData_ == nullptr) return 0;
  return i >= 0 && i < kTopCharacters ? ownData_->statsA[0][i].charaId : -1;
}

int32_t kxUiPlayerCard::GetArcadeRecordCharacter(int32_t i) const {
  if (ownData_ == nullptr) return 0;
  kxSaveArcadeRecord record;
  int32_t character = 0;
  return GetTopArcadeRecord(i, &record, &character) ? character : 0;
}

// ---- friend card

int32_t kxUiPlayerCardFriend::GetTitleIndex() const {
  return record_ != nullptr ? kxPlayerTitleIndexOfId(kxPlayerRecordTitleId(*record_)) : 0;
}
int32_t kxUiPlayerCardFriend::GetCardOption() const {
  return record_ != nullptr ? kxPlayerRecordCardOption(*record_) : 0;
}
int32_t kxUiPlayerCardFriend::GetRegion() const { return record_ != nullptr ? kxPlayerRecordRegion(*record_) : 0; }
uint32_t kxUiPlayerCardFriend::GetRankPoints() const {
  return record_ != nullptr ? kxPlayerRecordRankPoints(*record_) : 0;
}
int32_t kxUiPlayerCardFriend::GetWins() const {
  return record_ != nullptr ? static_cast<int32_t>(kxPlayerRecordCounter(*record_, 0) & 0x1FFFFu) : 0;
}
int32_t kxUiPlayerCardFriend::GetLosses() const {
  return record_ != nullptr ? static_cast<int32_t>(kxPlayerRecordCounter(*record_, 1) & 0x1FFFFu) : 0;
}
int32_t kxUiPlayerCardFriend::GetDraws() const {
  return record_ != nullptr ? static_cast<int32_t>(kxPlayerRecordCounter(*record_, 2) & 0x1FFFFu) : 0;
}
uint32_t kxUiPlayerCardFriend::GetCollectionCount() const {
  return record_ != nullptr ? kxPlayerRecordCollection(*record_) : 0;
}
uint64_t kxUiPlayerCardFriend::GetPlayTime() const { return record_ != nullptr ? kxPlayerRecordPlayTime(*record_) : 0; }
int32_t kxUiPlayerCardFriend::GetDisconnections() const {
  return record_ != nullptr ? kxPlayerRecordDisconnections(*record_) : 0;
}
int32_t kxUiPlayerCardFriend::GetTopCharacter(int32_t i) const {
  return record_ != nullptr ? kxPlayerRecordCharacter(*record_, i) : 0;
}
