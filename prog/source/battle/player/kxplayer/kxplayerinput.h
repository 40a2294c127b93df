#pragma once
// A fighter's command input: once per duel logic frame it reads its side's
// pad frame, keeps the eleven battle buttons and four directions of the
// side's key configuration, turns the direction into a numpad-style code and
// appends the result to a run-length history of the last 120 input changes
// (index 0 newest). The command searches of the action decision and the
// action commands read the history. The same object records up to five slots
// of pad frames for the practice dummy and plays them back, and a Stand's
// input follows its user's recording through a link.

#include <array>
#include <cstdint>

#include "battle/player/kxplayer/kxinputcommand.h"
#include "network/kxnetmanager.h"
#include "std/zokxvector.h"

// Direction codes, one bit each, numpad layout as seen on the screen.
enum : int32_t {
  kInputDownLeft = 1,
  kInputDown = 2,
  kInputDownRight = 4,
  kInputLeft = 8,
  kInputNeutral = 16,
  kInputRight = 32,
  kInputUpLeft = 64,
  kInputUp = 128,
  kInputUpRight = 256,
};

// One stick's reading and its recent past (newest first).
struct kxStickRecord {
  float magnitude = 0;
  float prevMagnitude = 0;
  int32_t angle = 0;  // 65,536 units a turn, 0 right, +16,384 up
  int32_t prevAngle = 0;
  int32_t justTilted = 0;
  int32_t tiltCounter = 0;
  float magnitudeHistory[15] = {};
  int32_t angleHistory[15] = {};
};

// One run of unchanged input.
struct kxInputHistoryEntry {
  int32_t direction = kInputNeutral;
  uint32_t pressed = 0;  // pad bits newly down when the entry began
  uint32_t held = 0;     // pad bits down before the entry and still down
  int32_t frames = -1;   // logic frames the entry lasted; -1 emptied
  int32_t used = 0;      // an action consumed the entry
};

class kxPlayerInput {
 public:
  static constexpr int32_t kHistorySize = 120;
  static constexpr int32_t kSlots = 5;
  static constexpr int32_t kStickHistory = 15;
  enum RecState : int32_t { kIdle = 0, kRecordCountdown, kRecording, kPlaybackCountdown, kPlaying, kNeutral };

  kxPlayerInput();
  virtual ~kxPlayerInput() = default;
  kxPlayerInput(const kxPlayerInput&) = delete;
  kxPlayerInput& operator=(const kxPlayerInput&) = delete;

  // Set-up: the key side's buttons, the pad slot read (none when disabled),
  // the side whose fighter's facing recordings sample (-1: the key side);
  // the recorder idle, an empty history.
  void Reset(int32_t keySide, int32_t padSlot, int32_t disabled, int32_t facingSide);
  void SetupButtons(int32_t keySide);
  void ClearHistory();

  // Per frame: BeginFrame first; Update on logic frames, UpdateInterFrame on
  // the frames between them at 60 frames per second.
  void BeginFrame();
  void Update();
  void UpdateInterFrame();
  const kxPadFrame* GetSourceFrame() const;
  void PushFrame(uint32_t word);

  // Recorder.
  void SelectSlot(int32_t slot);
  bool PickRandomSlot();
  void StartRecording(int32_t countdown);
  void StartPlayback(int32_t countdown, int32_t loop);
  void StopRecordPlay();
  void ForceNeutral();
  void CopyRecording(const kxPlayerInput& other);
  void RecordFrame(const kxPadFrame& frame);
  void UpdateRecording();
  void SetLinkedInput(kxPlayerInput* linked) { m_linkedInput = linked; }
  // The number of pad frames recorded in slot 0-4; 0 for another slot.
  int32_t GetSlotFrameCount(int32_t slot) const;

  // Pad vibration of the side's local pad.
  void StopVibration(int32_t side) const;
  void StartVibration(int32_t side, int32_t preset) const;

  // Directions.
  int32_t GetDirection() const;
  static int32_t DirectionFromWord(uint32_t word, int32_t angle, float magnitude);
  bool IsLowDirection() const;
  bool IsLowDirectionAt(int32_t i) const;
  bool IsHighDirection() const;
  bool IsSideDirection(bool left) const;
  bool IsHorizontalDirection() const;

  // Command recognition over the history.
  bool TestFrame(uint32_t condition, int32_t i, bool useHeld) const;
  bool TestButton(int32_t kind) const;
  bool TestButtonAt(int32_t kind, int32_t i, bool requireNotUsed) const;
  int32_t FindButton(int32_t kind, int32_t window) const;
  int32_t FindFrame(uint32_t condition, int32_t window) const;
  void MarkUsed(int32_t i);
  uint32_t GetFramePressed() const;
  uint32_t GetFrameHeld() const;
  int32_t CountFreshInputs() const;
  bool TestCommand(const kxInputCommand* command, const kxInputCommand* mirrored, bool useMirrored) const;
  bool TestCommandB(const kxInputCommand* command, const kxInputCommand* mirrored, bool useMirrored) const;
  int32_t FindCommand(const kxInputCommand* command, const kxInputCommand* mirrored, int32_t window,
                      bool useMirrored) const;
  static void CopyCommand(const kxInputCommand& source, kxInputCommand* destination);
  int32_t HeldLength(uint32_t condition, int32_t i) const;
  // The kind's trigger condition word (0 for an unknown kind); the first
  // kind whose word equals `bits` (0 when none).
  static uint32_t TriggerBits(int32_t kind);
  static int32_t KindFromBits(uint32_t bits);
  // The kind's held/pressed test mask: its button bits and direction bits.
  uint32_t GetButtonMask(int32_t kind) const;

  // History entry i (0 newest, 0-119).
  const kxInputHistoryEntry& GetEntry(int32_t i) const { return m_history[(m_historyHead + i) % kHistorySize]; }
  const kxStickRecord& GetStick(int32_t i) const { return m_sticks[i & 1]; }
  // The pad bits of battle button id 1-11 (0 for other ids).
  uint32_t GetButtonBits(int32_t buttonId) const;

  int32_t m_keySide = 0;
  int32_t m_facingSide = 0;
  int32_t m_padSlot = 0;
  uint32_t m_inputMask = 0xFFFFFFFFu;
  uint32_t m_pressed = 0;
  uint32_t m_held = 0;
  uint32_t m_released = 0;
  uint32_t m_interHeld = 0;
  int32_t m_interDirection = 0;
  kxStickRecord m_sticks[2];

 private:
  struct Recording {
    zokxVector<kxStickRecord> sticks[2];
    zokxVector<kxPadFrame> frames;
    zokxVector<uint8_t> facing;
  };

  kxInputHistoryEntry& Entry(int32_t i) { return m_history[(m_historyHead + i) % kHistorySize]; }
  void InsertFront(const kxInputHistoryEntry& entry);
  void ReadStick(int32_t stick, float deadZone, float* magnitude, int32_t* angle) const;
  int32_t CurrentFacing() const;
  bool PlayingRecording() const;
  void ResizeSlot(int32_t slot, size_t frames);
  void SetRecState(int32_t state);
  void OnRecordStateChanged(int32_t oldState, int32_t newState);
  bool MaskHolds(uint32_t mask, uint32_t bits, uint32_t directions) const;
  bool KindHolds(int32_t kind, uint32_t bits, uint32_t directions) const;
  bool ConditionHolds(uint32_t condition, int32_t direction, uint32_t buttons) const;
  bool MatchSteps(const kxInputCommand& command, int32_t start, bool useHeld) const;

 public:
  // History: a fixed ring of 120 entries; entry i sits at (head + i) mod 120.
  std::array<kxInputHistoryEntry, kHistorySize> m_history;
  int32_t m_historyHead = 0;
  uint32_t m_dirLeft = 128, m_dirUp = 16, m_dirRight = 32, m_dirDown = 64;
  // Button masks, in the order of ids 3, 2, 1, 4, 5, 9, 6, 8, 10, 7, 11.
  uint32_t m_btnAttackH = 0, m_btnAttackM = 0, m_btnAttackL = 0, m_btnAxisMove = 0, m_btnStyle = 0, m_btnProvoke = 0,
           m_btnThrow = 0, m_btnGaugeCancel = 0, m_btnSupport = 0, m_btnGha = 0, m_btnMenu = 0;
  int32_t m_recState = kIdle;
  int32_t m_recPosition = 0;
  kxPadFrame m_neutralFrame;
  kxStickRecord m_neutralStick;
  int32_t m_recFinished = 0;
  int32_t m_recLoop = 0;
  int32_t m_recSlot = 0;
  int32_t m_recRandomSlot = 0;

 private:
  Recording m_recordings[kSlots];
  kxPlayerInput* m_linkedInput = nullptr;
};
