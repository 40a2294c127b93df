#pragma once
// The record card beside the arcade and offline versus menus. One card
// model per page stands in the same place and only the current page's model
// shows; the card lists the local player's records of that page: the most
// used characters and support characters with portraits and percentages
// (free battle, team battle), the tournament count and the levels cleared
// (tournament), the characters with the most clears (arcade) or the three
// best arcade records with score and grade (endless). The menus give it the
// own data and set the page of the item under their cursor.

#include <cstdint>

#include "mode/playercard/kxuiplayercardbase.h"

class kxUiAnm;

// One record section of the offline card; its elements live in the card's
// element list.
class kxUiPlayerCardRecordRow : public kxUiObjectBase {
 public:
  kxUiFontApp* heading = nullptr;
  kxUiSprite* portraits[3] = {};
  kxUiAnm* placeMarks[3] = {};
  kxUiAnm* grade = nullptr;
  kxUiFontApp* percents[3] = {};
};

class kxUiPlayerCardOffline : public kxUiPlayerCardBase {
 public:
  static constexpr int32_t kPageCount = 5;
  static constexpr int32_t kSections = 3;
  static constexpr int32_t kTournamentRows = 6;

  kxUiPlayerCardOffline(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                        int32_t drawPriority, uint32_t drawMask);
  ~kxUiPlayerCardOffline() override;

  // The portraits of the character pages once their files are loaded, then
  // the elements; nothing before Attach.
  void Ctrl() override;
  void ReleaseAll() override;
  void Build() override;
  // Every page's model follows the node of the parent.
  void Attach(const char* nodeName, kxUiObject* parent, int32_t flag) override;

  // Page 0-4: free battle, team battle, tournament, arcade, endless; any
  // other value changes nothing.
  void SetMode(int32_t mode);

  int32_t GetMode() const { return mode_; }
  // The title text of a page ("versus_t000" ...); null outside 0-4.
  static const char* GetTitleId(int32_t mode);
  kxUiFontApp* GetText(int32_t i) const { return i >= 0 && i < 3 ? texts_[i] : nullptr; }
  kxUiFontApp* GetTournamentLabel(int32_t i) const;
  kxUiFontApp* GetTournamentValue(int32_t i) const;
  const kxUiPlayerCardRecordRow& GetSection(int32_t i) const { return rows_[i]; }
  const kxFileLoadListForUi* GetPortraitFiles() const { return portraitFiles_; }

 private:
  void BuildSection(int32_t section, kxUiObject* parent);
  void ShowRecord(int32_t section, kxUiObject* parent, int32_t e, int32_t value, int32_t grade, const char* templateId);
  void ClearSection(int32_t section);
  void SetPercents(int32_t section, const kxPlayerCardStatRow* list);
  void ShowPortraits(int32_t section, const kxPlayerCardStatRow* list, kxUiObject* parent, int32_t set);
  void ShowPortrait(int32_t section, kxUiObject* parent, int32_t character, int32_t c);
  void RemovePortraits(int32_t section);
  kxUiSprite* MakePortrait(int32_t character, kxUiObject* parent, const char* node);
  void ShowCharacterPortraits();
  kxUiAnm* MakePlaceMark(kxUiObject* parent);
  float TextScale() const;

  kxUiFontApp* texts_[3] = {};
  kxUiFontApp* tournamentLabels_[kTournamentRows] = {};
  kxUiFontApp* tournamentValues_[kTournamentRows] = {};
  kxFileLoadListForUi* portraitFiles_ = nullptr;
  int32_t portraitsDone_ = 0;
  kxUiPlayerCardRecordRow rows_[kSections];
  uint8_t mode_ = 0;
};
