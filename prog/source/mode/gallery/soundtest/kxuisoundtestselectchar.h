#pragma once
// The voice test's character choice: every selectable character with at
// least one voice in the sound test table, in the character list's order.
// A character without a listed (owned or known) voice is grey and cannot
// be chosen; one none of whose voices is owned is tinted. Decide leaves
// with 112, cancel with 0 (and closes the title with it). The cursor comes
// from the scene's remembered cursor, with the window showing a full last
// page when the cursor is within the last rows. A scroll bar shows the
// window over the list; the pointer moves the cursor to the row under it,
// and a click on a row decides it.

#include <cstdint>
#include <string>
#include <vector>

#include "mode/gallery/soundtest/kxsoundtestlist.h"
#include "mode/gallery/soundtest/kxsoundtestlistcontrols.h"
#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiFontApp;

class kxUiSoundTestSelectChar : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiSoundTestSelectChar";
  static constexpr int32_t kChosen = 112;
  static constexpr uint32_t kNoneOwnedTint = 0x505050FFu;
  enum Part : int32_t { kMenuIn = 0, kWindow = 1, kCursor = 2, kPartCount = 3 };

  struct Record {
    int32_t charaId = 0;
    int32_t hasNew = 0;
    int32_t noneOwned = 0;
  };
  struct Row {
    std::string name;
    float grey = 1.0f;
    uint32_t tint = 0xFFFFFFFFu;
    int32_t newShown = 0;
    int32_t used = 0;
    kxUiFontApp* nameText = nullptr;
    kxUiAnm* newIcon = nullptr;
  };

  // The remembered cursor the next reset starts from.
  explicit kxUiSoundTestSelectChar(int32_t* rememberedCursor);
  ~kxUiSoundTestSelectChar() override;

  static kxUiSoundTestSelectChar* GetInstance() { return instance_; }

  void Ctrl() override;
  void Draw() override;
  void ResetState() override;
  void ReleaseAll() override;
  void RequestOpenClose(int32_t kind) override;
  kxUiTransition* GetKeyHelpTransition() const override;
  kxUiTransition* GetWindowTransition() const override;
  // The title screen that closes with the choice's cancel.
  void SetTitle(kxUiCmnBase* title) { title_ = title; }

  // The code of the cursor's character, null for an empty list.
  const char* GetSelectedCode() const;
  const kxSoundTestList& GetList() const { return list_; }
  const std::vector<Record>& GetRecords() const { return records_; }
  const Row& GetRow(int32_t i) const { return rows_[i]; }
  const kxSoundTestListControls& GetControls() const { return controls_; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;
  void WhileClosed() override {}

 private:
  void BuildCharacterList();
  void RefreshRows();
  void PlaceCursor();
  void Leave(int32_t result);
  kxUiAnm* Part(int32_t index) const;

  static kxUiSoundTestSelectChar* instance_;
  int32_t* remembered_;
  std::vector<Record> records_;
  kxSoundTestList list_;
  Row rows_[kxSoundTestList::kMaxVisible];
  kxSoundTestListControls controls_;
  kxUiFontApp* heading_ = nullptr;
  kxUiCmnBase* title_ = nullptr;
};
