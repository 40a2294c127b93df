#pragma once
// The player of speaking lines: one line at a time, named by a message text
// id whose record carries the subtitle text and the voice (a cue played on
// one of the sound system's three music players: slot 0 the main player,
// slots 1 and 2 one per battle side; a fighter's line passes its side + 1).
// A line shows a subtitle and plays the voice (kind 0), plays only the voice
// (1) or shows only the subtitle (2); the update step ends it when its voice
// or its subtitle ends and then reports the player idle. The application
// creates the one instance at start-up; main thread only.

#include <cstdint>

class kxSpeakingLine;

class kxSpeakingLineManager {
 public:
  // Line kinds.
  enum Kind : int32_t { kSubtitleAndVoice = 0, kVoiceOnly = 1, kSubtitleOnly = 2 };
  static constexpr int32_t kStopped = -1;
  static constexpr int32_t kVoiceSlots = 3;

  // Creates the instance once; a second call does nothing.
  static void Create();
  static void Destroy();
  // The instance, or null.
  static kxSpeakingLineManager* Get();

  kxSpeakingLineManager() = default;
  // Deletes the line.
  virtual ~kxSpeakingLineManager();
  kxSpeakingLineManager(const kxSpeakingLineManager&) = delete;
  kxSpeakingLineManager& operator=(const kxSpeakingLineManager&) = delete;

  // The subtitle placement of the next lines (0 or 1).
  void SetSubtitlePreset(uint32_t preset) { subtitlePreset_ = preset; }
  // Starts the line of `textId` of `kind` on voice slot `slot` (0-2; another
  // slot plays no voice). A subtitle holds for `holdFrames` frames; with a
  // negative hold it lasts as long as the voice. 1 when the line started, 0
  // when no message record has the id or the line cannot be made. A running
  // line is replaced.
  int32_t Speak(const char* textId, int32_t display, int32_t slot, int32_t kind, float holdFrames, float x, float y);
  // Ends everything at once: the line, the voices of the three slots.
  void Stop();
  // Stops the music player `slot` when it plays and ends the lip sync of the
  // duel fighter of side slot - 1 when there is one; other slots do nothing.
  void StopVoice(int32_t slot);
  void StopAllVoices();
  // Frame tasks "kxSpeakingLineManager::Ctrl" and "::Draw": the update step
  // ends a line that is over; the draw step draws nothing (the subtitle
  // window has its own tasks).
  void Ctrl();
  void Draw() {}

  bool IsIdle() const { return idle_ != 0; }
  int32_t GetMode() const { return mode_; }
  bool FollowsVoice() const { return followVoice_ != 0; }
  int32_t GetVoiceSlot() const { return voiceSlot_; }
  kxSpeakingLine* GetLine() const { return line_; }

 private:
  static bool IsVoiceSlot(int32_t slot) { return slot >= 0 && slot < kVoiceSlots; }
  static bool IsVoicePlaying(int32_t slot);
  void StartVoice(int32_t slot, int32_t musicId, int32_t cue);

  kxSpeakingLine* line_ = nullptr;
  int32_t mode_ = kSubtitleAndVoice;
  uint32_t idle_ = 1;
  uint32_t followVoice_ = 1;
  uint32_t subtitlePreset_ = 0;
  int32_t voiceSlot_ = 0;
};
