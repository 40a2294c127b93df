#pragma once
// The screen of the post-battle story demo: an empty common screen that its
// scene fills. Its own work is the prize picture of the current main-mode
// part, stretched over the whole reference screen.

#include <cstdint>
#include <string>

#include "system/ui/kxuicmnbase.h"

class kxFileLoadListForUi;
class kxUiSprite;

class kxUiStoryDemo : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiStoryDemo";
  static constexpr const char* kPrizeFile = "data/ui/story/demo/LANG/story_prize_img_%02d.tgbin";
  static constexpr const char* kPrizeNode = "story_prize_img_%02d";
  static constexpr const char* kDlcPrizeFile = "data/ui/story/demo/LANG/story_prize_img_dlc%02d.tgbin";
  static constexpr const char* kDlcPrizeNode = "story_prize_img_dlc%02d";
  // The board whose panels carry the downloadable story's prize.
  static constexpr int32_t kDlcBoard = 12;
  static constexpr float kPrizeWidth = 1280.0f, kPrizeHeight = 720.0f;

  // No frame tasks: driven by an owner.
  kxUiStoryDemo() = default;
  kxUiStoryDemo(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                int32_t drawPriority, uint32_t drawMask)
      : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

  // Empties the element list and shows the prize picture of the current
  // board's first panel; nothing more when that panel does not exist.
  void CreateDemoPrize();
  kxUiSprite* GetPrize() const { return prize_; }

  // The prize picture's file and node of the current board's first panel;
  // false when the panel does not exist.
  static bool GetPrizePicture(std::string* file, std::string* node);
  // The screen's files: the prize picture; 0 for a null list.
  static int32_t AddLoadFiles(kxFileLoadListForUi* list);

  // Set by the scene when the demo follows a battle.
  int32_t afterBattle = 0;

 private:
  kxUiSprite* prize_ = nullptr;
};
