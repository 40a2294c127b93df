#pragma once
// The cutscene's title track: the story episode's title card (its
// background picture in the common menu frame, the part title, the episode
// number and name), the end caption, and the spoken title call. The
// elements live in the track's UI list, run every frame and are drawn when
// the demo's UI task requests them. A key acts in the first run whose
// current frame is past its time; every key already due acts in that run.

#include <cstdint>

#include "demo/system/kxdemotrack.h"
#include "std/zokxvector.h"

class kxUiObjectList;

struct kxDemoTitleKey {
  int32_t time = 0;
  int32_t part = 1;
  int32_t episode = 0;
  int32_t command = 0;
};

class kxDemoTitleState : public kxDemoTrackBase {
 public:
  enum Row : int32_t {
    kInit = 0,
    kPlayCreateTitle,
    kPlayCreateTitleLoop,
    kPlayDeleteTitle,
    kPlayCreateComplete,
    kPlayDeleteComplete,
    kPlayTitleCall,
    kRowCount,
  };
  static constexpr int32_t kLayer = 5;
  static constexpr const char* kMenuFile = "data/ui/cmn/cmn_menu.tgbin";
  static constexpr const char* kDemoTextFile = "data/ui/story/demo/LANG/story_demo_txt.tgbin";
  static constexpr const char* kStoryTextFile = "data/ui/story/LANG/story_txt.tgbin";

  kxDemoTitleState();
  ~kxDemoTitleState() override;

  void NextKey();
  void AddTitleKey(const kxDemoTitleKey& key) { keys.push_back(key); }
  // The card of the story entry (part, episode - 1); nothing without one.
  void CreateTitle(int32_t part, int32_t episode);
  void CreateComplete(int32_t number);
  void PlayTitleCall(int32_t part, int32_t episode);
  void RequestDraw();
  kxUiObjectList* GetList() const { return list_; }

  // The node of the episode number's element: "…_ex" for an extra episode
  // (scenario ids 10000-10013), else "…_%02d" of 10 for the part's last
  // regular episode and of the episode number otherwise.
  static void EpisodeNumberNode(int32_t scenarioId, int32_t lastRegular, int32_t episode, char* out, int32_t size);

  static kxDemoTrackKind& GetKind();

  int32_t keyTime = 0;
  int32_t part = 1;
  int32_t episode = 0;
  int32_t keyIndex = 0;
  zokxVector<kxDemoTitleKey> keys;
  int32_t convertedKeys = 0;

 protected:
  void EndStep() override;

 private:
  static const State kStates[kRowCount];
  bool Due() const { return currentFrame > keyTime; }
  static void UpdateCreateTitle(kxStateTableTask* self);
  static void UpdateCreateTitleLoop(kxStateTableTask* self);
  static void UpdateDelete(kxStateTableTask* self);
  static void UpdateCreateComplete(kxStateTableTask* self);
  static void UpdateTitleCall(kxStateTableTask* self);

  kxUiObjectList* list_ = nullptr;
};
