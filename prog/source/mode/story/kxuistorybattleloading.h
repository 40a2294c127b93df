#pragma once
// The loading screen of a story battle: the stage's picture inside the
// story background, the loading percentage, and the chapter's alternative
// prologue pages to page through while the battle loads, under the story
// frame. The battle loading scene creates it under its own task names,
// shows the frame's next key when the load is done and makes screen and
// frame inactive when the player goes on.

#include <cstdint>
#include <string>

#include "mode/story/kxuiobjectbaseforstory.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuianm.h"

class kxFileLoadListForUi;
class kxUiStoryPrologueText;

// The loading percentage: the loading text carrying its three digits.
class kxUiBattleLoadingAnm : public kxUiAnm {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kTextFile = "data/ui/cmn/LANG/cmn_txt.tgbin";
  explicit kxUiBattleLoadingAnm(int32_t layerIndex) : kxUiAnm(layerIndex) {}
  ~kxUiBattleLoadingAnm() override { story.ReleaseAll(); }
  void Ctrl() override;
  void Draw() override;
  void ReleaseChild() override;

  // Digit i (0 ones, 1 tens, 2 hundreds) of a percentage: the ones always
  // shown, the others when the percentage is 100 or their digit is not 0.
  void ShowPercent(int32_t percent);
  kxUiAnm* GetDigit(int32_t i) const { return static_cast<kxUiAnm*>(story.GetPart(i)); }

  kxUiObjectBaseForStory story;
};

// The battle loading's progress (0-100; 0 without a running battle load).
// Defined beside the battle loading scene.
int32_t kxGetStoryLoadingProgress();
// The coming battle's stage id (kxStageKeyToId of its key), 0 without a
// duel.
// Defined beside the battle code.
uint32_t kxGetStoryBattleStageId();

// The two numbers of a stage id's loading picture; 0 and 0 for a stage
// without one.
void GetStoryLoadingPicture(uint32_t stageId, int32_t* first, int32_t* second);
// Adds the loading picture of the coming battle's stage; false for a null
// list.
bool AddStoryLoadingFiles(kxFileLoadListForUi* list);

class kxUiStoryBattleLoading : public kxUiCmnBase {
 public:
  static constexpr const char* kMenuFile = "data/ui/cmn/cmn_menu.tgbin";
  enum Row : int32_t { kBack = 0, kEffect = 1, kPicture = 2, kPages = 3, kCounter = 4, kRowCount = 5 };
  static constexpr uint32_t kPageForward = 0x20u, kPageBack = 0x80u;

  // No frame tasks: driven by an owner.
  kxUiStoryBattleLoading() = default;
  kxUiStoryBattleLoading(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                         int32_t drawPriority, uint32_t drawMask)
      : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiStoryBattleLoading() override;

  // Builds the rows, the counter, the pages and the story frame (shown,
  // inactive); state 0.
  void Reset();
  // The elements go, and the story frame with its files.
  void ReleaseAll() override;
  // The state step and the elements, then the elements and children once
  // more.
  void Ctrl() override;
  void RefreshCounter();

  kxUiBattleLoadingAnm* GetCounter() const { return static_cast<kxUiBattleLoadingAnm*>(GetPart(kCounter)); }
  kxUiStoryPrologueText* GetPages() const;
  const std::string& GetPictureFile() const { return pictureFile_; }
  const std::string& GetPictureNode() const { return pictureNode_; }

 protected:
  void OnOpening() override;
  void OnOpen() override;

 private:
  kxUiPartDesc rows_[kRowCount] = {};
  std::string pictureFile_, pictureNode_;
};
