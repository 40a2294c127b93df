#include "battle/player/kxplayer/kxplayerinput.h"

#include <algorithm>
#include <cstring>

#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "kxrandom.h"
#include "zokxsystem.h"

namespace {

// Pad bits held in the history: everything but the four direction bits.
constexpr uint32_t kHistoryBits = 0xFFF0F;
constexpr uint32_t kDirectionBits = 0xF0;
constexpr float kDeadZone = 0.5f;

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? rate : 30;
}

// The direction a jump between two codes skips, 0 when they are not such a
// pair.
int32_t SkippedDirection(int32_t a, int32_t b) {
  static const int32_t kPairs[8][3] = {{2, 8, 1},    {1, 4, 2},    {2, 32, 4},     {1, 64, 8},
                                       {4, 256, 32}, {8, 128, 64}, {64, 256, 128}, {32, 128, 256}};
  for (const auto& p : kPairs)
    if ((a == p[0] && b == p[1]) || (a == p[1] && b == p[0])) return p[2];
  return 0;
}

int32_t MirrorDirection(int32_t code) {
  switch (code) {
    case kInputDownLeft: return kInputDownRight;
    case kInputDownRight: return kInputDownLeft;
    case kInputLeft: return kInputRight;
    case kInputRight: return kInputLeft;
    case kInputUpLeft: return kInputUpRight;
    case kInputUpRight: return kInputUpLeft;
    default: return code;
  }
}

// The kinds' trigger words in their stored order (searched by kind and by
// word: the first match wins).
struct TriggerRow {
  int32_t kind;
  uint32_t bits;
};
constexpr TriggerRow kTriggerRows[20] = {
    {1, 128},         {2, 2},        {3, 8},         {4, 32},           {5, 0x200},    {6, 0x400},   {7, 0x800},
    {8, 0x1000},      {9, 0x2000},   {12, 0x100000}, {13, 0x8000},      {14, 0x10000}, {11, 0x8000}, {10, 0x4000},
    {15, 0x40000000}, {16, 0x40000}, {17, 0x80000},  {20, 0x80000000u}, {18, 0x20000}, {19, 0x1200},
};

// Kinds whose fresh press counts as a fresh input.
constexpr int32_t kFreshKinds[12] = {8, 7, 5, 6, 13, 14, 18, 9, 3, 4, 1, 2};

}  // namespace

kxPlayerInput::kxPlayerInput() { Reset(0, 0, 0, 0); }

void kxPlayerInput::Reset(int32_t keySide, int32_t padSlot, int32_t disabled, int32_t facingSide) {
  m_pressed = m_held = m_released = 0;
  m_interHeld = 0;
  m_interDirection = 0;
  SetupButtons(keySide);
  m_keySide = keySide;
  m_padSlot = disabled != 0 ? -1 : padSlot;
  m_facingSide = facingSide == -1 ? keySide : facingSide;
  m_recState = kIdle;
  m_recPosition = 0;
  m_recFinished = 0;
  m_recLoop = 0;
  m_recSlot = 0;
  m_recRandomSlot = 0;
  const size_t capacity = static_cast<size_t>(FrameRate()) * 30;
  for (Recording& r : m_recordings) {
    r.sticks[0].reserve(capacity);
    r.sticks[1].reserve(capacity);
    r.frames.reserve(capacity);
    r.facing.reserve(capacity);
  }
  ClearHistory();
}

void kxPlayerInput::SetupButtons(int32_t keySide) {
  m_dirLeft = 128;
  m_dirUp = 16;
  m_dirRight = 32;
  m_dirDown = 64;
  m_btnAttackL = kxNetManager::GetButtonMask(keySide, 1);
  m_btnAttackM = kxNetManager::GetButtonMask(keySide, 2);
  m_btnAttackH = kxNetManager::GetButtonMask(keySide, 3);
  m_btnAxisMove = kxNetManager::GetButtonMask(keySide, 4);
  m_btnStyle = kxNetManager::GetButtonMask(keySide, 5);
  m_btnThrow = kxNetManager::GetButtonMask(keySide, 6);
  m_btnGha = kxNetManager::GetButtonMask(keySide, 7);
  m_btnGaugeCancel = kxNetManager::GetButtonMask(keySide, 8);
  m_btnProvoke = kxNetManager::GetButtonMask(keySide, 9);
  m_btnSupport = kxNetManager::GetButtonMask(keySide, 10);
  m_btnMenu = kxNetManager::GetButtonMask(keySide, 11);
  m_inputMask = m_dirLeft | m_dirUp | m_dirRight | m_dirDown;
  for (int32_t id = 1; id <= 11; ++id) m_inputMask |= GetButtonBits(id);
}

uint32_t kxPlayerInput::GetButtonBits(int32_t buttonId) const {
  switch (buttonId) {
    case 1: return m_btnAttackL;
    case 2: return m_btnAttackM;
    case 3: return m_btnAttackH;
    case 4: return m_btnAxisMove;
    case 5: return m_btnStyle;
    case 6: return m_btnThrow;
    case 7: return m_btnGha;
    case 8: return m_btnGaugeCancel;
    case 9: return m_btnProvoke;
    case 10: return m_btnSupport;
    case 11: return m_btnMenu;
    default: return 0;
  }
}

void kxPlayerInput::ClearHistory() {
  m_pressed = m_held = m_released = 0;
  m_interHeld = 0;
  m_interDirection = 0;
  for (kxStickRecord& s : m_sticks) {
    s = kxStickRecord{};
    s.justTilted = 1;
  }
  m_history.fill(kxInputHistoryEntry{});
  m_historyHead = 0;
}

void kxPlayerInput::BeginFrame() {
  if (m_padSlot != -1) return;
  m_pressed = m_held = m_released = 0;
  for (kxStickRecord& s : m_sticks) {
    s.magnitude = 0;
    s.angle = 0;
  }
}

bool kxPlayerInput::PlayingRecording() const {
  return m_recState == kPlaying && !m_recordings[m_recSlot].frames.empty();
}

const kxPadFrame* kxPlayerInput::GetSourceFrame() const {
  if (m_recState == kPlaybackCountdown || m_recState == kNeutral) return &m_neutralFrame;
  if (PlayingRecording()) {
    // A position copied from a linked input may lie past this recording:
    // it reads the neutral frame rather than past the end.
    const zokxVector<kxPadFrame>& frames = m_recordings[m_recSlot].frames;
    if (m_recPosition < 0 || static_cast<size_t>(m_recPosition) >= frames.size()) return &m_neutralFrame;
    return &frames[m_recPosition];
  }
  const kxPadFrame* frame = kxNetManager::GetPadFrame(m_padSlot);
  return frame != nullptr ? frame : &m_neutralFrame;
}

void kxPlayerInput::ReadStick(int32_t stick, float deadZone, float* magnitude, int32_t* angle) const {
  *magnitude = 0;
  *angle = 0;
  if (m_recState == kNeutral) return;
  if (PlayingRecording()) {
    const zokxVector<kxStickRecord>& sticks = m_recordings[m_recSlot].sticks[stick];
    const kxStickRecord& r = m_recPosition >= 0 && static_cast<size_t>(m_recPosition) < sticks.size()
                                 ? sticks[m_recPosition]
                                 : m_neutralStick;
    *magnitude = r.magnitude;
    *angle = r.angle;
    return;
  }
  if (stick == 0) ::ReadStick(magnitude, angle, GetSourceFrame()->analog, 0, deadZone);
}

void kxPlayerInput::Update() {
  if (m_padSlot == -1) return;
  const kxPadFrame frame = *GetSourceFrame();
  m_pressed = frame.pressed & m_inputMask;
  m_held = frame.held & m_inputMask;
  m_released = frame.released & m_inputMask;
  for (int32_t s = 0; s < 2; ++s) {
    kxStickRecord& r = m_sticks[s];
    r.prevMagnitude = r.magnitude;
    r.prevAngle = r.angle;
    std::memmove(r.magnitudeHistory + 1, r.magnitudeHistory, sizeof(float) * (kStickHistory - 1));
    std::memmove(r.angleHistory + 1, r.angleHistory, sizeof(int32_t) * (kStickHistory - 1));
    r.magnitudeHistory[0] = r.prevMagnitude;
    r.angleHistory[0] = r.prevAngle;
    ReadStick(s, kDeadZone, &r.magnitude, &r.angle);
    if (r.magnitude > 0) {
      ++r.tiltCounter;
      r.justTilted = r.tiltCounter == 1 ? 1 : 0;
    } else {
      r.tiltCounter = 0;
      r.justTilted = 0;
    }
    if (r.tiltCounter > 3) r.tiltCounter = 0;
  }
  PushFrame(m_held & kHistoryBits);
  RecordFrame(frame);
  UpdateRecording();
}

void kxPlayerInput::UpdateInterFrame() {
  m_interHeld = 0;
  m_interDirection = 0;
  if (m_padSlot == -1) return;
  const kxPadFrame frame = *GetSourceFrame();
  m_interHeld = frame.held & m_inputMask & kHistoryBits;
  float magnitude;
  int32_t angle;
  ReadStick(0, kDeadZone, &magnitude, &angle);
  m_interDirection = DirectionFromWord(frame.held & m_inputMask & kDirectionBits, angle, magnitude);
  RecordFrame(frame);
  UpdateRecording();
}

int32_t kxPlayerInput::DirectionFromWord(uint32_t word, int32_t angle, float magnitude) {
  const bool up = (word & 16) != 0, right = (word & 32) != 0, down = (word & 64) != 0, left = (word & 128) != 0;
  if (down) return left ? kInputDownLeft : right ? kInputDownRight : kInputDown;
  if (up) return left ? kInputUpLeft : right ? kInputUpRight : kInputUp;
  if (left) return kInputLeft;
  if (right) return kInputRight;
  if (magnitude >= 0.1f) {
    const float degrees = static_cast<float>(angle) * (360.0f / 65536.0f);
    if (degrees > -170 && degrees <= -107) return kInputDownLeft;
    if (degrees > -107 && degrees <= -73) return kInputDown;
    if (degrees > -73 && degrees <= -10) return kInputDownRight;
    if (degrees > -10 && degrees <= 35) return kInputRight;
    if (degrees > 35 && degrees <= 73) return kInputUpRight;
    if (degrees > 73 && degrees <= 107) return kInputUp;
    if (degrees > 107 && degrees <= 135) return kInputUpLeft;
    return kInputLeft;
  }
  return kInputNeutral;
}

int32_t kxPlayerInput::CurrentFacing() const {
  const kxPlayer* fighter = kxGame::GetDuelPlayer(m_facingSide);
  return fighter != nullptr && fighter->m_facing != 0 ? 1 : 0;
}

int32_t kxPlayerInput::GetDirection() const {
  const uint32_t digital = (m_held | m_pressed) & (m_dirLeft | m_dirUp | m_dirRight | m_dirDown);
  // The word in pad bit positions whatever the masks hold.
  uint32_t word = 0;
  if (digital & m_dirUp) word |= 16;
  if (digital & m_dirRight) word |= 32;
  if (digital & m_dirDown) word |= 64;
  if (digital & m_dirLeft) word |= 128;
  int32_t code = DirectionFromWord(word, m_sticks[0].angle, m_sticks[0].magnitude);
  if (PlayingRecording()) {
    const zokxVector<uint8_t>& facing = m_recordings[m_recSlot].facing;
    if (m_recPosition >= 0 && static_cast<size_t>(m_recPosition) < facing.size() &&
        facing[m_recPosition] != CurrentFacing())
      code = MirrorDirection(code);
  }
  return code;
}

void kxPlayerInput::InsertFront(const kxInputHistoryEntry& entry) {
  m_historyHead = (m_historyHead + kHistorySize - 1) % kHistorySize;
  m_history[m_historyHead] = entry;
}

void kxPlayerInput::PushFrame(uint32_t word) {
  if (m_interDirection != 0) word |= m_interHeld;
  const kxInputHistoryEntry newest = Entry(0);
  uint32_t newPressed = word & ~(newest.pressed | newest.held);
  uint32_t continuing = word & (newest.pressed | newest.held);
  const int32_t d = GetDirection();
  int32_t between = 0;
  if (m_interDirection != 0 && m_interDirection != d && m_interDirection != newest.direction)
    between = m_interDirection;
  else
    between = SkippedDirection(d, newest.direction);
  m_interHeld = 0;
  m_interDirection = 0;

  if (newest.pressed == newPressed && newest.held == continuing && newest.direction == (between | d)) {
    ++Entry(0).frames;
    if (Entry(1).frames == 0) Entry(1).frames = 1;
    return;
  }
  InsertFront(kxInputHistoryEntry{});
  if (between != 0) InsertFront(kxInputHistoryEntry{});
  const int32_t p = between != 0 ? 2 : 1;
  kxInputHistoryEntry& previous = Entry(p);
  // Presses on two consecutive frames count as one press.
  if (previous.frames == 0 && previous.pressed != 0 && newPressed != 0) {
    newPressed |= previous.pressed;
    continuing = word & previous.held;
  }
  ++previous.frames;
  if (p + 1 < kHistorySize && Entry(p + 1).frames == 0) Entry(p + 1).frames = 1;
  if (between != 0) Entry(1) = kxInputHistoryEntry{between, 0, continuing, 0, 0};
  Entry(0) = kxInputHistoryEntry{d, newPressed, continuing, 0, 0};
}

// ---- recorder ---------------------------------------------------------------------------

int32_t kxPlayerInput::GetSlotFrameCount(int32_t slot) const {
  if (slot < 0 || slot >= kSlots) return 0;
  return static_cast<int32_t>(m_recordings[slot].frames.size());
}

void kxPlayerInput::SelectSlot(int32_t slot) {
  if (slot == kSlots) {
    m_recRandomSlot = 1;
    PickRandomSlot();
    return;
  }
  m_recSlot = std::clamp(slot, 0, kSlots - 1);
  m_recRandomSlot = 0;
}

bool kxPlayerInput::PickRandomSlot() {
  int32_t filled[kSlots];
  int32_t count = 0;
  for (int32_t s = 0; s < kSlots; ++s)
    if (!m_recordings[s].frames.empty()) filled[count++] = s;
  if (count == 0) {
    m_recSlot = 0;
    return false;
  }
  if (m_linkedInput != nullptr)
    m_recSlot = m_linkedInput->m_recSlot;
  else
    m_recSlot = filled[kxRandomLcgInt(count - 1) % static_cast<unsigned>(count)];
  return true;
}

void kxPlayerInput::SetRecState(int32_t state) {
  const int32_t old = m_recState;
  m_recState = state;
  OnRecordStateChanged(old, state);
}

void kxPlayerInput::StartRecording(int32_t countdown) { SetRecState(countdown != 0 ? kRecordCountdown : kRecording); }

void kxPlayerInput::StartPlayback(int32_t countdown, int32_t loop) {
  m_recLoop = loop;
  if (m_recordings[m_recSlot].frames.empty()) return;
  SetRecState(countdown != 0 ? kPlaybackCountdown : kPlaying);
}

void kxPlayerInput::StopRecordPlay() {
  if (m_recState != kIdle) SetRecState(kIdle);
}

void kxPlayerInput::ForceNeutral() { SetRecState(kNeutral); }

void kxPlayerInput::CopyRecording(const kxPlayerInput& other) {
  for (int32_t s = 0; s < kSlots; ++s) {
    m_recordings[s].sticks[0] = other.m_recordings[s].sticks[0];
    m_recordings[s].sticks[1] = other.m_recordings[s].sticks[1];
    m_recordings[s].frames = other.m_recordings[s].frames;
    m_recordings[s].facing = other.m_recordings[s].facing;
  }
  m_recState = other.m_recState;
  m_recPosition = other.m_recPosition;
  m_recFinished = other.m_recFinished;
  m_recLoop = other.m_recLoop;
  m_recSlot = other.m_recSlot;
}

void kxPlayerInput::ResizeSlot(int32_t slot, size_t frames) {
  Recording& r = m_recordings[slot];
  r.sticks[0].resize(frames, m_neutralStick);
  r.sticks[1].resize(frames, m_neutralStick);
  r.frames.resize(frames, m_neutralFrame);
  r.facing.resize(frames, 0);
}

void kxPlayerInput::RecordFrame(const kxPadFrame& frame) {
  if (m_recState != kRecording) return;
  if (m_linkedInput != nullptr) {
    const size_t n = m_linkedInput->m_recordings[m_linkedInput->m_recSlot].frames.size();
    if (n > 0) ResizeSlot(m_recSlot, n - 1);
  }
  Recording& r = m_recordings[m_recSlot];
  r.frames.push_back(frame);
  r.sticks[0].push_back(m_sticks[0]);
  r.sticks[1].push_back(m_sticks[1]);
  r.facing.push_back(static_cast<uint8_t>(CurrentFacing()));
  if (r.frames.size() >= static_cast<size_t>(FrameRate()) * 30) {
    SetRecState(kIdle);
    m_recFinished = 1;
  }
}

void kxPlayerInput::UpdateRecording() {
  if (m_linkedInput != nullptr) {
    m_recState = m_linkedInput->m_recState;
    m_recPosition = m_linkedInput->m_recPosition;
    m_recSlot = m_linkedInput->m_recSlot;
    return;
  }
  if (m_recState == kRecordCountdown || m_recState == kPlaybackCountdown || m_recState == kPlaying) ++m_recPosition;
  if (m_recState == kPlaying) {
    int32_t length = static_cast<int32_t>(m_recordings[m_recSlot].frames.size());
    // At 60 frames per second the duel logic takes every second frame.
    if (FrameRate() == 60) length &= ~1;
    if (m_recPosition >= length) {
      m_recPosition = 0;
      if (m_recLoop == 0)
        SetRecState(kIdle);
      else if (m_recRandomSlot != 0)
        PickRandomSlot();
    }
  }
  if (m_recState == kRecordCountdown && m_recPosition >= 0) SetRecState(kRecording);
  if (m_recState == kPlaybackCountdown && m_recPosition >= 0) SetRecState(kPlaying);
}

void kxPlayerInput::OnRecordStateChanged(int32_t oldState, int32_t newState) {
  if (newState == kRecording) {
    ResizeSlot(m_recSlot, 0);
    m_recPosition = 0;
    m_recFinished = 0;
  } else if (newState == kRecordCountdown || newState == kPlaybackCountdown) {
    m_recPosition = -2 * FrameRate();
  }
  if (oldState == kRecording && newState == kIdle && m_linkedInput != nullptr)
    ResizeSlot(m_recSlot, m_linkedInput->m_recordings[m_linkedInput->m_recSlot].frames.size());
}

// ---- vibration --------------------------------------------------------------------------

void kxPlayerInput::StopVibration(int32_t side) const {
  if (m_padSlot == -1) return;
  const int32_t pad = kxNetManager::GetLocalPadIndex(side);
  if (pad != 0 && pad != 1) return;
  StopPadVibration(pad);
}

void kxPlayerInput::StartVibration(int32_t side, int32_t preset) const {
  if (m_padSlot == -1) return;
  const int32_t pad = kxNetManager::GetLocalPadIndex(side);
  if (pad != 0 && pad != 1) return;
  SetPadVibrationPreset(pad, preset);
}

// ---- command recognition ----------------------------------------------------------------

uint32_t kxPlayerInput::TriggerBits(int32_t kind) {
  for (const TriggerRow& row : kTriggerRows)
    if (row.kind == kind) return row.bits;
  return 0;
}

int32_t kxPlayerInput::KindFromBits(uint32_t bits) {
  for (const TriggerRow& row : kTriggerRows)
    if (row.bits == bits) return row.kind;
  return 0;
}

uint32_t kxPlayerInput::GetButtonMask(int32_t kind) const {
  switch (kind) {
    case 1: return m_dirUp;
    case 2: return m_dirDown;
    case 3: return m_dirLeft;
    case 4: return m_dirRight;
    case 5: return m_btnAttackL;
    case 6: return m_btnAttackM;
    case 7: return m_btnAttackH;
    case 8: return m_btnAxisMove;
    case 9: return m_btnStyle;
    case 10: return m_btnProvoke;
    case 11: return m_btnThrow;
    case 12: return m_btnGha;
    case 13: return m_btnThrow;
    case 14: return m_btnGaugeCancel;
    case 15: return m_btnMenu;
    case 16: return m_btnAttackL | m_btnAttackM | m_btnAttackH;
    case 17: return m_btnAttackL | m_btnAttackM | m_btnAttackH | m_btnStyle;
    case 18: return m_btnSupport;
    case 19: return m_btnAttackL | m_btnAxisMove;
    case 20: return 0xFF0F;
    default: return 0;
  }
}

bool kxPlayerInput::MaskHolds(uint32_t mask, uint32_t bits, uint32_t directions) const {
  if (mask == 0) return false;
  const uint32_t buttons = mask & ~kDirectionBits, dirs = mask & kDirectionBits;
  if (buttons != 0 && (bits & buttons) == 0) return false;
  if (dirs != 0 && (directions & dirs) == 0) return false;
  return true;
}

bool kxPlayerInput::KindHolds(int32_t kind, uint32_t bits, uint32_t directions) const {
  if (MaskHolds(GetButtonMask(kind), bits, directions)) return true;
  if (kind != 13 && kind != 14) return false;
  const int32_t attacks = ((bits & m_btnAttackL) != 0 && m_btnAttackL != 0) +
                          ((bits & m_btnAttackM) != 0 && m_btnAttackM != 0) +
                          ((bits & m_btnAttackH) != 0 && m_btnAttackH != 0);
  return kind == 13 ? attacks == 2 : attacks == 3;
}

bool kxPlayerInput::ConditionHolds(uint32_t condition, int32_t direction, uint32_t buttons) const {
  if (condition & 0x80000000u) return buttons != 0;
  const uint32_t directions = condition & 0x1FFu;
  if ((static_cast<uint32_t>(direction) & directions) != directions) return false;
  uint32_t rest = condition & 0x1FFE00u;
  if (rest == 0) return directions != 0;
  auto has = [buttons](uint32_t mask) { return mask != 0 && (buttons & mask) != 0; };
  const int32_t attacks = has(m_btnAttackL) + has(m_btnAttackM) + has(m_btnAttackH);
  // Every named button bit must hold.
  for (; rest != 0; rest &= rest - 1) {
    bool holds = false;
    switch (rest & (~rest + 1)) {
      case 0x200: holds = has(m_btnAttackL); break;
      case 0x400: holds = has(m_btnAttackM); break;
      case 0x800: holds = has(m_btnAttackH); break;
      case 0x1000: holds = has(m_btnAxisMove); break;
      case 0x2000: holds = has(m_btnStyle); break;
      case 0x4000: holds = has(m_btnProvoke); break;
      case 0x8000: holds = has(m_btnGaugeCancel) || has(m_btnThrow) || attacks >= 2; break;
      case 0x10000: holds = has(m_btnGaugeCancel) || attacks == 3; break;
      case 0x20000: holds = has(m_btnSupport); break;
      case 0x40000: holds = attacks > 0; break;
      case 0x80000: holds = attacks > 0 || has(m_btnStyle); break;
      case 0x100000: holds = has(m_btnGha); break;
      default: break;
    }
    if (!holds) return false;
  }
  return true;
}

bool kxPlayerInput::TestFrame(uint32_t condition, int32_t i, bool useHeld) const {
  if (i < 0 || i >= kHistorySize) return false;
  const kxInputHistoryEntry& e = GetEntry(i);
  return ConditionHolds(condition, e.direction, useHeld ? e.held : e.pressed);
}

bool kxPlayerInput::TestButton(int32_t kind) const { return KindHolds(kind, GetEntry(0).held, m_held); }

bool kxPlayerInput::TestButtonAt(int32_t kind, int32_t i, bool requireNotUsed) const {
  if (i < 0 || i >= kHistorySize) return false;
  const kxInputHistoryEntry& e = GetEntry(i);
  if (requireNotUsed && e.used != 0) return false;
  return KindHolds(kind, e.pressed, m_pressed);
}

int32_t kxPlayerInput::FindFrame(uint32_t condition, int32_t window) const {
  for (int32_t i = 0; i < kHistorySize; ++i) {
    if (window < 0) return -1;
    const kxInputHistoryEntry& e = GetEntry(i);
    if (i > 0 && e.used != 0) return -1;
    if (ConditionHolds(condition, e.direction, e.pressed)) return i;
    window -= e.frames;
  }
  return -1;
}

int32_t kxPlayerInput::FindButton(int32_t kind, int32_t window) const {
  for (int32_t i = 0; i < kHistorySize; ++i) {
    if (window < 0) return -1;
    const kxInputHistoryEntry& e = GetEntry(i);
    if (i > 0 && e.used != 0) return -1;
    if (TestButtonAt(kind, i, true)) return i;
    window -= e.frames;
  }
  return -1;
}

void kxPlayerInput::MarkUsed(int32_t i) {
  if (i >= 0 && i < kHistorySize) Entry(i).used = 1;
}

uint32_t kxPlayerInput::GetFramePressed() const { return GetEntry(0).frames == 0 ? GetEntry(0).pressed : 0; }

uint32_t kxPlayerInput::GetFrameHeld() const { return GetEntry(0).frames == 0 ? GetEntry(0).held : 0; }

int32_t kxPlayerInput::CountFreshInputs() const {
  int32_t count = 0;
  for (int32_t kind : kFreshKinds)
    if (TestButtonAt(kind, 0, true)) ++count;
  if (m_sticks[0].prevMagnitude < 0.5f && m_sticks[0].magnitude > 0.5f) ++count;
  return count;
}

bool kxPlayerInput::IsLowDirection() const {
  const int32_t d = GetDirection();
  return d == kInputDownLeft || d == kInputDown || d == kInputDownRight;
}

bool kxPlayerInput::IsLowDirectionAt(int32_t i) const {
  if (i < 0 || i >= kHistorySize) return false;
  const int32_t d = GetEntry(i).direction;
  return d == kInputDownLeft || d == kInputDown || d == kInputDownRight;
}

bool kxPlayerInput::IsHighDirection() const {
  const int32_t d = GetDirection();
  return d == kInputUpLeft || d == kInputUp || d == kInputUpRight;
}

bool kxPlayerInput::IsSideDirection(bool left) const {
  const int32_t d = GetDirection();
  return left ? (d == kInputDownLeft || d == kInputLeft) : (d == kInputDownRight || d == kInputRight);
}

bool kxPlayerInput::IsHorizontalDirection() const {
  const int32_t d = GetDirection();
  return d == kInputLeft || d == kInputRight;
}

int32_t kxPlayerInput::HeldLength(uint32_t condition, int32_t i) const {
  if (i < 0 || i >= kHistorySize) return 0;
  // Only the condition's directions must last; its buttons are tested where
  // the step matches.
  const uint32_t directions = condition & 0x1FF;
  int32_t total = 0;
  for (; i < kHistorySize; ++i) {
    const kxInputHistoryEntry& e = GetEntry(i);
    if (e.frames < 0 || (static_cast<uint32_t>(e.direction) & directions) != directions) break;
    total += e.frames;
  }
  return total;
}

bool kxPlayerInput::MatchSteps(const kxInputCommand& command, int32_t start, bool useHeld) const {
  const float scale = static_cast<float>(FrameRate()) * (1.0f / 30.0f);
  int32_t w = command.window;
  int32_t i = start;
  for (auto step = command.steps.rbegin(); step != command.steps.rend(); ++step) {
    const int32_t least = static_cast<int32_t>(static_cast<float>(step->minFrames) * scale);
    const bool directionOnly = (step->condition & ~0x1FFu) == 0;
    bool matched = false;
    while (!matched) {
      if (i >= kHistorySize || w <= 0) return false;
      w -= GetEntry(i).frames;
      if ((w > 0 || directionOnly) && TestFrame(step->condition, i, useHeld) && HeldLength(step->condition, i) >= least)
        matched = true;
      ++i;
    }
  }
  return true;
}

bool kxPlayerInput::TestCommand(const kxInputCommand* command, const kxInputCommand* mirrored, bool useMirrored) const {
  const kxInputCommand* c = useMirrored ? mirrored : command;
  if (c == nullptr) return false;
  if (c->kind != 0 && c->kind != 20 && !TestFrame(TriggerBits(c->kind), 0, true)) return false;
  return c->steps.empty() || MatchSteps(*c, 0, true);
}

bool kxPlayerInput::TestCommandB(const kxInputCommand* command, const kxInputCommand* mirrored,
                                 bool useMirrored) const {
  const kxInputCommand* c = useMirrored ? mirrored : command;
  if (c == nullptr) return false;
  if (c->kind != 0 && c->kind != 20 && !TestFrame(TriggerBits(c->kind), 0, false)) return false;
  return c->steps.empty() || MatchSteps(*c, 0, false);
}

int32_t kxPlayerInput::FindCommand(const kxInputCommand* command, const kxInputCommand* mirrored, int32_t window,
                                   bool useMirrored) const {
  const kxInputCommand* c = useMirrored ? mirrored : command;
  if (c == nullptr) return -1;
  int32_t trigger = 0;
  if (c->kind != 0 && c->kind != 20) {
    trigger = FindFrame(TriggerBits(c->kind), window);
    if (trigger < 0) return -1;
  }
  if (c->steps.empty()) return trigger;
  return MatchSteps(*c, trigger, false) ? trigger : -1;
}

void kxPlayerInput::CopyCommand(const kxInputCommand& source, kxInputCommand* destination) {
  if (destination == nullptr) return;
  destination->kind = source.kind;
  destination->window = source.window;
  destination->steps.clear();
  for (const kxInputCommand::Step& s : source.steps) {
    uint32_t w = s.condition & ~(1u | 4u | 8u | 32u | 64u | 256u);
    if (s.condition & 1u) w |= 4u;
    if (s.condition & 4u) w |= 1u;
    if (s.condition & 8u) w |= 32u;
    if (s.condition & 32u) w |= 8u;
    if (s.condition & 64u) w |= 256u;
    if (s.condition & 256u) w |= 64u;
    destination->steps.push_back({w, s.minFrames});
  }
}
