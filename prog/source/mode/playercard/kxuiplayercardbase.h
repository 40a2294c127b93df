#pragma once
// The player card: a small card model with texts and pictures that presents
// one player. kxUiPlayerCardBase is the root of every card kind: where its
// data comes from (the local player's own data, or a stored player record of
// the match history), the shown name and title, and whether the card is
// attached to its owner's node (it neither runs nor draws before).
//
// The profile cards show name, title plate, rank plate, region, the battle
// record, the three most used characters with place marks, percentages and
// portraits, and the title's background picture: kxUiPlayerCard reads the
// own data, kxUiPlayerCardFriend a player record. The own card's setters
// write the save record's profile at once.

#include <cstdint>
#include <string>

#include "std/zokxstring.h"
#include "system/ui/kxuiobjectbase.h"

class kxFileLoadListForUi;
class kxUiFontApp;
class kxUiRankPlate;
class kxUiSprite;
class kxUiTitleName;
struct kxPlayerCardData;
struct kxPlayerCardStatRow;
struct kxSaveMatchRecord;

// ---- title, background and portrait names

// The position of the first title with the id in the title table; 0 when
// none has it (or there is no table).
int32_t kxPlayerTitleIndexOfId(int32_t id);
// "playercard_bg_" + the background name of the title at the index, and the
// file "data/ui/playerCard/char_plate/playercard_bg_<name>.tgbin"; empty
// when the table or the title is missing. Each call gives a string of its
// own, whatever the name's length.
std::string kxPlayerCardBackgroundName(int32_t index);
std::string kxPlayerCardBackgroundFile(int32_t index);
// A character's small portrait: "icon_s_<code>" in
// "data/ui/playerCard/icon_s/icon_s_<code>.tgbin" when the id is not 0 and
// its parameter row has a portrait, else "icon_s_blank" in the same folder.
struct kxPlayerCardIcon {
  std::string name;
  std::string file;
};
kxPlayerCardIcon kxPlayerCardIconFile(int32_t charaId);

// The selected title of the save profile reported to the telemetry client
// (defined with the client; nothing while it does not run).
void kxPlayerCardReportTitle();

// ---- the fields of a stored player record (192 bytes, little-endian)

int32_t kxPlayerRecordTitleId(const kxSaveMatchRecord& record);
int32_t kxPlayerRecordCardOption(const kxSaveMatchRecord& record);
int32_t kxPlayerRecordCardIcon(const kxSaveMatchRecord& record);
int32_t kxPlayerRecordRegion(const kxSaveMatchRecord& record);
uint32_t kxPlayerRecordRankPoints(const kxSaveMatchRecord& record);
uint64_t kxPlayerRecordPlayTime(const kxSaveMatchRecord& record);
uint32_t kxPlayerRecordCollection(const kxSaveMatchRecord& record);
// Counter word i (0-2): wins, losses, draws in the low 17 bits, the usage
// of character i in tenths of a percent above them.
uint32_t kxPlayerRecordCounter(const kxSaveMatchRecord& record, int32_t i);
int32_t kxPlayerRecordCharacter(const kxSaveMatchRecord& record, int32_t i);
int32_t kxPlayerRecordDisconnections(const kxSaveMatchRecord& record);
// The record's player name as the platform knows its identity ("" when it
// knows none).
std::string kxPlayerRecordName(const kxSaveMatchRecord& record);
// The three usage rows of a record {rank, character, value, its text}.
void kxPlayerRecordUsageEntries(const kxSaveMatchRecord& record, kxPlayerCardStatRow (&rows)[3]);

// ---- the cards

class kxUiPlayerCardBase : public kxUiObjectBase {
 public:
  static constexpr int32_t kSourceOwn = 0;
  static constexpr int32_t kSourceRecord = 1;
  // The title a card shows before it is filled.
  static constexpr int32_t kDefaultTitleId = 8;

  kxUiPlayerCardBase();
  kxUiPlayerCardBase(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                     int32_t drawPriority, uint32_t drawMask);
  // The own data goes with the card.
  ~kxUiPlayerCardBase() override;

  // Both only while attached.
  void Ctrl() override;
  void Draw() override;
  // The base reset, then the card's layout.
  void ResetState() override;
  // The own data, the elements and children, then the title music.
  void ReleaseAll() override;

  // A null record keeps the bound one; the source becomes the record.
  virtual void SetPlayerRecord(kxSaveMatchRecord* record, int32_t playMusic, int32_t reserved);
  // The own data filled from the save record (made on the first call); the
  // platform's user name or, without `usePlatformName`, the default name.
  virtual void SetOwnData(int32_t usePlatformName);
  // The card model follows the node of the parent; the card runs from then
  // on.
  virtual void Attach(const char* nodeName, kxUiObject* parent, int32_t flag);
  virtual void Relayout() {}
  virtual void Build() {}

  int32_t GetSource() const { return source_; }
  kxPlayerCardData* GetOwnData() const { return ownData_; }
  kxSaveMatchRecord* GetRecord() const { return record_; }
  int32_t IsAttached() const { return attached_; }
  void SetAttached(int32_t on) { attached_ = on; }
  const zokxString& GetPlayerName() const { return playerName_; }
  int32_t GetShownTitleIndex() const { return titleIndex_; }

 protected:
  int32_t source_ = kSourceOwn;
  kxPlayerCardData* ownData_ = nullptr;
  kxSaveMatchRecord* record_ = nullptr;
  int32_t attached_ = 0;
  zokxString playerName_;
  int32_t titleIndex_ = 0;

 private:
  void DeleteOwnData();
};

class kxUiPlayerCardProfile : public kxUiPlayerCardBase {
 public:
  static constexpr int32_t kRecordRows = 5;
  static constexpr int32_t kTopCharacters = 3;
  static constexpr int32_t kRegionFrames = 5;

  kxUiPlayerCardProfile();
  kxUiPlayerCardProfile(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                        int32_t drawPriority, uint32_t drawMask);
  ~kxUiPlayerCardProfile() override;

  // The portraits and the background once their files are loaded, then
  // the elements; nothing before Attach.
  void Ctrl() override;
  void ReleaseAll() override;
  void SetPlayerRecord(kxSaveMatchRecord* record, int32_t playMusic, int32_t reserved) override;
  void SetOwnData(int32_t usePlatformName) override;
  void Relayout() override;
  void Build() override;

  int32_t IsEditable(int32_t /*value*/) const { return editable_; }
  // 0 also removes the title cursor.
  void SetEditable(int32_t flag);

  // The own card's edits: each changes the own data and the save profile
  // at once, and only on an editable card showing the own data.
  void SetCardIcon(int32_t id);
  void SetCardOption(int32_t id);
  // Nothing for the index shown or one without a title; the change is
  // reported to the telemetry client.
  void SetTitle(int32_t index);
  // 0 puts the customisation cursor on the title plate; any other index
  // removes it.
  void ShowTitleCursor(int32_t index);
  bool IsTitleMusicPlaying() const;
  void PlayTitleMusic();
  void StopTitleMusic();

  // The data of the card; 0 while unbound.
  virtual int32_t GetTitleIndex() const = 0;
  virtual int32_t GetCardOption() const = 0;
  virtual int32_t GetRegion() const = 0;
  virtual uint32_t GetRankPoints() const = 0;
  virtual int32_t GetDraws() const = 0;
  virtual int32_t GetWins() const = 0;
  virtual int32_t GetLosses() const = 0;
  virtual int32_t GetExtraCount() const = 0;
  virtual uint32_t GetCollectionCount() const = 0;
  virtual uint64_t GetPlayTime() const = 0;
  virtual int32_t GetDisconnections() const = 0;
  virtual int32_t GetTopCharacter(int32_t i) const = 0;
  virtual int32_t GetArcadeRecordCharacter(int32_t i) const = 0;

  kxUiTitleName* GetTitlePlate() const { return titlePlate_; }
  kxUiRankPlate* GetRankPlate() const { return rankPlate_; }
  kxUiFontApp* GetNameText() const { return nameText_; }
  kxUiFontApp* GetRecordValue(int32_t row) const;
  kxUiFontApp* GetPercentText(int32_t i) const;
  kxUiSprite* GetCharacterIcon(int32_t i) const;
  kxUiSprite* GetBackground() const { return background_; }
  kxUiObject* GetTitleCursor() const { return titleCursor_; }
  const kxFileLoadListForUi* GetIconFiles() const { return iconFiles_; }
  const kxFileLoadListForUi* GetBackgroundFiles() const { return backgroundFiles_; }
  // The frame the region mark is held at.
  int32_t GetRegionFrame() const;

 private:
  void BuildTextBlock();
  void ShowName();
  void SetRecordValues();
  void ShowPercents(const kxPlayerCardStatRow* rows);
  void ShowRegion();
  void ShowTitleOf(int32_t index);
  void LoadTopCharacterIcons();
  void LoadArcadeCharacterIcons();
  void CreateCharacterIcons();
  void DeleteCharacterIcons();
  void CreateBackground(int32_t index);
  void ChangeBackground(int32_t index);

  int32_t editable_ = 0;
  kxUiTitleName* titlePlate_ = nullptr;
  kxUiFontApp* nameText_ = nullptr;
  kxUiFontApp* recordLabels_[kRecordRows] = {};
  kxUiFontApp* recordValues_[kRecordRows] = {};
  kxUiFontApp* characterLabel_ = nullptr;
  kxUiFontApp* percentTexts_[kTopCharacters] = {};
  kxUiSprite* characterIcons_[kTopCharacters] = {};
  kxFileLoadListForUi* iconFiles_ = nullptr;
  int32_t iconsCreated_ = 0;
  kxFileLoadListForUi* backgroundFiles_ = nullptr;
  int32_t backgroundCreated_ = 0;
  kxUiObject* titleCursor_ = nullptr;
  kxUiRankPlate* rankPlate_ = nullptr;
  kxUiSprite* background_ = nullptr;
};

// The local player's card over the own data.
class kxUiPlayerCard : public kxUiPlayerCardProfile {
 public:
  using kxUiPlayerCardProfile::kxUiPlayerCardProfile;

  int32_t GetTitleIndex() const override;
  int32_t GetCardOption() const override;
  int32_t GetRegion() const override;
  uint32_t GetRankPoints() const override;
  int32_t GetDraws() const override;
  int32_t GetWins() const override;
  int32_t GetLosses() const override;
  int32_t GetExtraCount() const override;
  uint32_t GetCollectionCount() const override;
  uint64_t GetPlayTime() const override;
  int32_t GetDisconnections() const override;
  // -1 past the third.
  int32_t GetTopCharacter(int32_t i) const override;
  // The character of the i-th best arcade record.
  int32_t GetArcadeRecordCharacter(int32_t i) const override;
};

// Another player's card over a stored player record.
class kxUiPlayerCardFriend : public kxUiPlayerCardProfile {
 public:
  using kxUiPlayerCardProfile::kxUiPlayerCardProfile;

  int32_t GetTitleIndex() const override;
  int32_t GetCardOption() const override;
  int32_t GetRegion() const override;
  uint32_t GetRankPoints() const override;
  int32_t GetDraws() const override;
  int32_t GetWins() const override;
  int32_t GetLosses() const override;
  int32_t GetExtraCount() const override { return 0; }
  uint32_t GetCollectionCount() const override;
  uint64_t GetPlayTime() const override;
  int32_t GetDisconnections() const override;
  int32_t GetTopCharacter(int32_t i) const override;
  int32_t GetArcadeRecordCharacter(int32_t /*i*/) const override { return 0; }
};
