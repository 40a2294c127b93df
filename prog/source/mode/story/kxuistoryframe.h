#pragma once
// The story frame: the menu frame with the story part's title that stays
// on screen across the story screens. It slides in (the "in" group), then
// loops under the screens that change beneath it, and carries a key-help
// bar with the story's key entry. One exists at a time, made on demand by
// the screen that needs it and deleted by the scenes that leave the story.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiKeyHelpApp;

class kxUiStoryFrame : public kxUiCmnBase {
 public:
  static constexpr const char* kMenuFile = "data/ui/cmn/cmn_menu.tgbin";
  static constexpr const char* kTextFile = "data/ui/story/LANG/story_txt.tgbin";
  static constexpr const char* kKeyText = "story_t003";
  // The UI loader's class of the frame's files (the two files above).
  static constexpr const char* kLoaderClass = "kxUiStoryFrame";
  enum Part : int32_t { kFrameIn = 0, kFrameLoop = 1, kTitleFrameIn = 2, kTitleIn = 3, kTitle = 4, kPartCount = 5 };
  static constexpr uint32_t kTaskMask = 0xFFFDFFF4u;
  // The story key's kind on the key-help bar.
  static constexpr int32_t kStoryKey = 12;
  // The key-help preset of the key that goes on ("MSG_Next").
  static constexpr int32_t kNextPreset = 3;

  kxUiStoryFrame(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                 int32_t drawPriority, uint32_t drawMask)
      : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiStoryFrame() override;

  // Builds the parts and the key-help bar once and starts the opening.
  void Reset();
  // The key help goes, built 0, the elements go.
  void ReleaseAll() override;
  // Only while shown (and updates are on).
  void Ctrl() override;
  void Draw() override;
  // 0 hides the key-help bar, 1 shows it again.
  void SetInputEnabled(int32_t on) override;

  // Rows 0, 2 and 3 that exist have finished; in state 0 they stand at
  // their end, in state 1 at 0.
  bool AreFramePartsDone() const;
  // The "in" group forwards from 0, or backwards from its end (the loop
  // then hidden).
  void PlayFrameParts(int32_t reverse);
  // The story key entry, after "MSG_Next" when `next` is set.
  void SetNextKey(int32_t next);

  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiAnm* GetPartAnm(int32_t row) const;
  bool IsBuilt() const { return built_ != 0; }
  bool IsShown() const { return shown_ != 0; }
  void SetShown(int32_t on) { shown_ = on; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override {}
  void OnClosed() override;

 private:
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  int32_t built_ = 0;
  int32_t shown_ = 1;
  int32_t updateEnabled_ = 1;
};

// Where the frame reads the current story part (1-based; 0 for none): the
// game installs the duel parameters' part at start-up.
using kxStoryPartSource = int32_t (*)();
void kxSetStoryPartSource(kxStoryPartSource source);

// The process-wide frame. Each but CreateStoryFrame does nothing while no
// frame exists.
void CreateStoryFrame();
kxUiStoryFrame* GetStoryFrame();
// True without a frame.
bool IsStoryFrameSettled();
void DestroyStoryFrame();
void SetStoryFrameShown(int32_t on);
void SetStoryFrameActive(int32_t on);
void SetStoryFrameNextKey(int32_t on);
