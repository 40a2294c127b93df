#pragma once
// The guide character: it enters at the left or right edge of a menu with
// its in animation, says a line in a speech bubble under the speaker's name,
// plays the line's voice and leaves with its out animation. Menus name an
// entry of the guide table by key; the entry gives the character, up to
// four lines (one picked at random), the side and whether the guide stays
// and keeps its bubble open after the line.
//
// States: 0 appear, 1 shown (the line is spoken on entering), 2 leave,
// 3 gone. Build once the guide file is loaded; the guide starts gone. Open
// brings it in; Talk while it is in speaks at once, SetLine prepares the
// line for the next Open. The save options' main-mode switch at 1 turns the
// guide off.

#include <cstdint>
#include <string>

#include "ui/kxuiobject.h"
#include "ui/kxuitaskbase.h"

class kxUiAnm;
class kxUiFontApp;
struct GuideCharEntry;

class kxUiGuide : public kxUiTaskBase {
 public:
  static constexpr const char* kFile = "data/ui/guide/guide.tgbin";
  static constexpr const char* kInNode = "guide_in";
  static constexpr const char* kOutNode = "guide_out";
  static constexpr const char* kBubbleNode = "guide_fukidasi_in";
  static constexpr const char* kGionNode = "guide_gion_in";
  static constexpr int32_t kLayer = 5;
  enum State : int32_t { kAppear = 0, kShown = 1, kLeave = 2, kGone = 3, kStateCount = 4 };
  enum VoicePhase : int32_t { kSilent = 0, kLineSet = 1, kVoicePlaying = 2, kTimedWait = 3 };
  // The edge a guide on side 1 stands at.
  static constexpr float kRightEdgeX = 1280.0f;
  // The wait after a line without voice, in frames at 30 a second.
  static constexpr int32_t kSilentLineFrames = 60;

  // Driven by its owner (the common menu holds it as a child).
  kxUiGuide();
  kxUiGuide(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName, int32_t drawPriority,
            uint32_t drawMask);
  ~kxUiGuide() override;

  // The state step, the speech, then the elements and the character.
  void Ctrl() override;
  // Nothing while gone; otherwise every element's draw request (none while
  // hidden).
  void Draw() override;
  virtual void ClearElements();
  virtual void UpdateSpeech();
  virtual void DrawElements();

  // Makes the frame, bubble and sound-effect animations and the two texts,
  // then goes to the gone state. Once, after the guide file has loaded.
  void Build();
  // Applies the entry and speaks its line at once; false (nothing changed)
  // for an unknown key, without the table or while the guide is off.
  bool Talk(uint32_t key, int32_t showBubble, int32_t hidden);
  // Applies the entry; its line waits for the shown state.
  bool SetLine(uint32_t key, int32_t hidden);
  // Comes in, unless the guide is off.
  void Open();
  // Leaves.
  void Hide();
  // Cuts the playing voice short.
  void StopVoice();

  // The save options' main-mode switch at 1 (no save: on).
  static bool IsSwitchedOff();

  bool IsBuilt() const { return inAnm_ != nullptr || outAnm_ != nullptr; }
  int32_t GetState() const { return state_; }
  int32_t GetRequestedState() const { return requestedState_; }
  int32_t GetVoicePhase() const { return voicePhase_; }
  int32_t GetVoiceSlot() const { return voiceSlot_; }
  int32_t GetSide() const { return side_; }
  int32_t GetStay() const { return stay_; }
  int32_t GetKeepBubble() const { return keepBubble_; }
  int32_t IsHidden() const { return hidden_; }
  int32_t GetTimer() const { return timer_; }
  // The key of the last Talk or SetLine, spoken or not.
  uint32_t GetLastKey() const { return lastKey_; }
  int32_t GetEndTime() const { return endTime_; }
  // The speech text ids on screen and set but not yet spoken.
  const std::string& GetShownTextId() const { return shownTextId_; }
  const std::string& GetPendingTextId() const { return pendingTextId_; }
  kxUiAnm* GetFrameAnm() const { return frameAnm_; }
  kxUiAnm* GetInAnm() const { return inAnm_; }
  kxUiAnm* GetOutAnm() const { return outAnm_; }
  kxUiAnm* GetCharaAnm() const { return charaAnm_; }
  kxUiAnm* GetBubbleAnm() const { return bubbleAnm_; }
  kxUiAnm* GetGionAnm() const { return gionAnm_; }
  kxUiFontApp* GetBubbleText() const { return bubbleText_; }
  kxUiFontApp* GetNameText() const { return nameText_; }
  kxUiObjectList& GetElements() { return elements_; }

 protected:
  void EnterAppear();
  void UpdateAppear();
  void EnterShown();
  void EnterLeave();
  void UpdateLeave();
  void EnterGone();

 private:
  // Picks the line, replaces the character and applies side, flags and
  // texts; false when the guide is off, without the table or for an
  // unknown key.
  bool ApplyEntry(uint32_t key, int32_t hidden);
  void SetText(const std::string& nameTextId, const std::string& speechTextId);
  void StartSpeech(int32_t showBubble);
  void RequestState(int32_t state) { requestedState_ = state; }
  void RunStates();
  void PlaceFrame(kxUiAnm* anm, float x);
  void FollowFrame(kxUiAnm* frame);
  void LineEnded();
  // Animation time in whole frames of the engine's frame rate.
  static int32_t TimeToFrames(int32_t time);

  kxUiObjectList elements_;
  kxUiFontApp* bubbleText_ = nullptr;
  kxUiFontApp* nameText_ = nullptr;
  kxUiAnm* frameAnm_ = nullptr;
  kxUiAnm* inAnm_ = nullptr;
  kxUiAnm* outAnm_ = nullptr;
  kxUiAnm* charaAnm_ = nullptr;
  kxUiAnm* bubbleAnm_ = nullptr;
  kxUiAnm* gionAnm_ = nullptr;
  std::string shownTextId_;
  std::string pendingTextId_;
  std::string charaNode_;
  int32_t side_ = 0;
  int32_t stay_ = 1;
  int32_t keepBubble_ = 0;
  int32_t voiceSlot_ = -1;
  int32_t waitCounter_ = 0;
  int32_t state_ = kGone;
  int32_t previousState_ = -1;
  int32_t requestedState_ = -1;
  int32_t timer_ = 0;
  int32_t endTime_ = 5;
  int32_t voicePhase_ = kSilent;
  int32_t hidden_ = 0;
  uint32_t lastKey_ = 0;
  // The y and z of the frame animations' layout positions.
  float frameY_[2] = {0.0f, 0.0f};
};
