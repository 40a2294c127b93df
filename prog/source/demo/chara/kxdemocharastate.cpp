#include "demo/chara/kxdemocharastate.h"

#include <algorithm>
#include <cmath>

#include "demo/chara/kxdemocharafighter.h"
#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"
#include "sound/kxsndsys.h"

namespace {

const char* const kDemoCharaRowNames[kxDemoCharaState::kRowCount] = {
    "INIT",          "CREATE",         "CREATE_BY_CHUNK", "MOVE",           "MOVE2",         "MOTION",
    "MOTION2",       "SET_POS",        "SET_DIRC",        "SET_DELETE",     "SET_DRAW",      "SET_MOTION_SPEED",
    "SET_FACE_DIRC", "MOVE_FACE_DIRC", "RESET_FACE_DIRC", "SET_EYE_DIRC",   "MOVE_EYE_DIRC", "RESET_EYE_DIRC",
    "SET_EYE_UV",    "MOVE_EYE_UV",    "SET_EYE_SCALE",   "MOVE_EYE_SCALE", "SET_EYE_TEX",   "RESET_EYE",
    "MOVE_DIRC",     "MOVE_MOTION2",
};

zokxVector3 DemoCharaLerp(const zokxVector3& from, const zokxVector3& to, float r) {
  return zokxVector3(from.x + (to.x - from.x) * r, from.y + (to.y - from.y) * r, from.z + (to.z - from.z) * r);
}

// The signed angle from `a` to `b` about Z: arccos of their clamped cosine,
// negated when the Z component of a × b is negative.
float DemoCharaSignedAngle(const zokxVector3& a, const zokxVector3& b) {
  const float lengths = a.Length() * b.Length();
  const float c = std::clamp(lengths > 0.0f ? zokxVector3::Dot(a, b) * (1.0f / lengths) : 1.0f, -1.0f, 1.0f);
  const float angle = std::acos(c);
  zokxVector3 cross;
  zokxVector3::Cross(a, cross, b);
  return cross.z >= 0.0f ? angle : -angle;
}

// The script side of the track: keys by the current key's field names and
// the request fields with them or with a row request.
class kxDemoCharaStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoCharaState"; }
  int32_t GetList() const override { return kDemoListChara; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoCharaState::kRowCount;
    return kDemoCharaRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"charaIndex", kxDemoKeyField::kNumber},
        {"charaName", kxDemoKeyField::kText},
        {"param1", kxDemoKeyField::kNumber},
        {"param2", kxDemoKeyField::kNumber},
        {"vector", kxDemoKeyField::kPoint},
        {"direction", kxDemoKeyField::kPoint},
        {"faceDirection", kxDemoKeyField::kPoint},
        {"eyeDirection", kxDemoKeyField::kPoint},
        {"duration", kxDemoKeyField::kNumber},
        {"curve", kxDemoKeyField::kNumber},
        {"motions", kxDemoKeyField::kRecords, kxDemoCharaState::kMotionSlots},
        {"talks", kxDemoKeyField::kRecords, kxDemoCharaState::kMotionSlots},
        {"commandTalk", kxDemoKeyField::kRecord},
        {"moveTo", kxDemoKeyField::kPoint},
        {"dirTo", kxDemoKeyField::kPoint},
        {"moveCurve", kxDemoKeyField::kNumber},
        {"moveFrames", kxDemoKeyField::kNumber},
        {"moveDelay", kxDemoKeyField::kNumber},
        {"charaSpeed", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoCharaState(); }
  void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& fields) override {
    auto* chara = static_cast<kxDemoCharaState*>(track);
    chara->ApplyRequestFields(fields);
    chara->RequestState(row);
  }
};

}  // namespace

// ---- the motion state ----

const kxStateTableTask::State kxDemoCharaMotionState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"MOTION", &EnterMotion, &UpdateMotion, nullptr, nullptr},
};

kxDemoCharaMotionState::kxDemoCharaMotionState() : kxStateTableTask(kStates, kRowCount) { chunk.Clear(); }

kxDemoCharaMotionState::~kxDemoCharaMotionState() = default;

void kxDemoCharaMotionState::EnterMotion(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaMotionState*>(self);
  const kxSndSys* sound = kxSndSys::GetInstance();
  s->voicePlaying = sound != nullptr && sound->IsBgmPlaying(0) ? 1 : 0;
}

void kxDemoCharaMotionState::UpdateMotion(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaMotionState*>(self);
  if (s->voicePlaying == 0) return;
  const kxSndSys* sound = kxSndSys::GetInstance();
  if (sound != nullptr && sound->IsBgmPlaying(0)) return;
  if (s->character != nullptr) kxDemoFighterSetTalking(s->character, 0);
  s->RequestState(kInit);
}

// ---- the track ----

const kxStateTableTask::State kxDemoCharaState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, &DrawStep},
    {"CREATE", &Nothing, &UpdateCreate, nullptr, &DrawStep},
    {"CREATE_BY_CHUNK", &Nothing, &UpdateCreateByChunk, nullptr, &DrawStep},
    {"MOVE", &EnterMove, &UpdateMove, nullptr, &DrawStep},
    {"MOVE2", &EnterMove2, &UpdateMove2, nullptr, &DrawStep},
    {"MOTION", &EnterMotion, &UpdateMotion, nullptr, &DrawStep},
    {"MOTION2", &EnterMotion2, &UpdateMotion2, nullptr, &DrawStep},
    {"SET_POS", nullptr, &UpdateSetPos, nullptr, &DrawStep},
    {"SET_DIRC", nullptr, &UpdateSetDirc, nullptr, &DrawStep},
    {"SET_DELETE", nullptr, &UpdateSetDelete, nullptr, &DrawStep},
    {"SET_DRAW", nullptr, &Nothing, nullptr, &DrawStep},
    {"SET_MOTION_SPEED", nullptr, &UpdateSetMotionSpeed, nullptr, &DrawStep},
    {"SET_FACE_DIRC", nullptr, &FinishAtStart, nullptr, &DrawStep},
    {"MOVE_FACE_DIRC", &EnterWaitForStart, &FinishAfterDuration, nullptr, &DrawStep},
    {"RESET_FACE_DIRC", nullptr, &FinishAtStart, nullptr, &DrawStep},
    {"SET_EYE_DIRC", nullptr, &FinishAtStart, nullptr, &DrawStep},
    {"MOVE_EYE_DIRC", &EnterWaitForStart, &FinishAfterDuration, nullptr, &DrawStep},
    {"RESET_EYE_DIRC", nullptr, &FinishAtStart, nullptr, &DrawStep},
    {"SET_EYE_UV", nullptr, &FinishAtStart, nullptr, &DrawStep},
    {"MOVE_EYE_UV", &EnterWaitForStart, &FinishAfterDuration, nullptr, &DrawStep},
    {"SET_EYE_SCALE", nullptr, &FinishAtStart, nullptr, &DrawStep},
    {"MOVE_EYE_SCALE", &EnterWaitForStart, &FinishAfterMoveFrames, nullptr, &DrawStep},
    {"SET_EYE_TEX", nullptr, &FinishAtStart, nullptr, &DrawStep},
    {"RESET_EYE", nullptr, &FinishAtStart, nullptr, &DrawStep},
    {"MOVE_DIRC", &EnterMoveDirc, &UpdateMoveDirc, nullptr, &DrawStep},
    {"MOVE_MOTION2", &EnterMoveMotion2, &UpdateMoveMotion2, nullptr, &DrawStep},
};

kxDemoCharaState::kxDemoCharaState() : kxDemoTrackBase(kStates, kRowCount) {}

kxDemoCharaState::~kxDemoCharaState() {
  zokxDestroy(motionState);
  motionState = nullptr;
  character = nullptr;
  kxDemoReleaseOwnFighter(ownFighter);
  ownFighter = nullptr;
}

void kxDemoCharaState::EndStep() {
  // No battle steps the fighter the track made: its model follows the
  // place and facing the rows gave it.
  if (ownFighter != nullptr && character != nullptr) kxDemoStepOwnFighter(character);
}

const char* kxDemoCharaState::GetRowName(int32_t row) {
  return row >= 0 && row < kRowCount ? kDemoCharaRowNames[row] : nullptr;
}

kxDemoTrackKind& kxDemoCharaState::GetKind() {
  static kxDemoCharaStateKind kind;
  return kind;
}

void kxDemoCharaState::CreateMotionState() {
  // A second CREATE (the first one found no fighter) replaces the state
  // rather than losing it.
  zokxDestroy(motionState);
  motionState = ZOKX_NEW kxDemoCharaMotionState();
  if (motionState != nullptr) motionState->character = character;
}

int32_t kxDemoCharaState::MoveStep() {
  const int32_t frames = GetFramesInState();
  if (moveDelay > frames) return 1;
  zokxVector3 p = moveTo;
  int32_t moving = 0;
  if (moveDelay + moveFrames > frames) {
    p = DemoCharaLerp(moveFrom, moveTo,
                      kxDemoEase(moveCurve, static_cast<float>(frames - moveDelay), static_cast<float>(moveFrames)));
    moving = 1;
  }
  if (character != nullptr) kxDemoFighterSetPosition(character, p);
  return moving;
}

int32_t kxDemoCharaState::PlayNextMotion() {
  // The queue has eight slots: a full queue plays all eight; a count past
  // the slots plays nothing.
  if (character == nullptr || motionCount > kMotionSlots) return 0;
  int32_t played = 0;
  if (motionIndex >= 0 && motionIndex < motionCount) {
    const Motion& m = motions[motionIndex];
    kxDemoFighterPlayMotion(character, m.file.c_str(), m.chunk.c_str(), m.parameter);
    const Talk& talk = talks[motionIndex];
    if (!talk.path.empty() && !talk.name.empty()) ResetTalk(talk.path, talk.name);
    ++motionIndex;
    played = 1;
  }
  if (!commandTalk.path.empty() && !commandTalk.name.empty()) ResetTalk(commandTalk.path, commandTalk.name);
  return played;
}

void kxDemoCharaState::ResetTalk(const zokxString& /*path*/, const zokxString& /*name*/) {
  if (character == nullptr) return;
  kxDemoFighterResetTalk(character);
}

void kxDemoCharaState::Draw() {
  if (character != nullptr && deleteRequested == 0) kxDemoFighterDraw(character);
}

bool kxDemoCharaState::GetCharacterPosition(zokxVector3* out) const {
  if (character == nullptr || out == nullptr) return false;
  *out = kxDemoFighterPosition(character);
  return true;
}

bool kxDemoCharaState::GetCastPoint(zokxVector3* out) const {
  if (character == nullptr) return false;
  zokxVector3 point(0.0f, 0.0f, 0.0f);
  kxDemoFighterCoordPosition(character, &point, "t0");
  if (out != nullptr) *out = point;
  return true;
}

void kxDemoCharaState::OnKeyTaken(const kxDemoScriptKey& key) {
  startFrame = key.frame;
  charaIndex = static_cast<int32_t>(key.GetNumber("charaIndex"));
  charaName.assign(key.GetText("charaName"));
  param1 = static_cast<int32_t>(key.GetNumber("param1"));
  param2 = static_cast<int32_t>(key.GetNumber("param2"));
  const zokxVector3 zero(0.0f, 0.0f, 0.0f);
  const kxDemoKeyField* f = key.Find("vector");
  vector = f != nullptr ? f->point : zero;
  f = key.Find("direction");
  direction = f != nullptr ? f->point : zero;
  f = key.Find("faceDirection");
  faceDirection = f != nullptr ? f->point : zero;
  f = key.Find("eyeDirection");
  eyeDirection = f != nullptr ? f->point : zero;
  duration = static_cast<int32_t>(key.GetNumber("duration"));
  curve = static_cast<int32_t>(key.GetNumber("curve"));
  keyDone = 0;
  ApplyRequestFields(key);
}

void kxDemoCharaState::ApplyRequestFields(const kxDemoScriptKey& fields) {
  if (const kxDemoKeyField* f = fields.Find("motions")) {
    // The host takes at most the eight slots.
    motionCount = std::min(static_cast<int32_t>(f->records.size()), kMotionSlots);
    motionIndex = 0;
    for (int32_t i = 0; i < kMotionSlots; ++i) {
      motions[i] = Motion();
      if (i >= motionCount) continue;
      motions[i].file = f->records[static_cast<size_t>(i)].first;
      motions[i].chunk = f->records[static_cast<size_t>(i)].second;
      motions[i].parameter = static_cast<int32_t>(f->records[static_cast<size_t>(i)].number);
    }
  }
  if (const kxDemoKeyField* f = fields.Find("talks")) {
    for (int32_t i = 0; i < kMotionSlots; ++i) {
      talks[i] = Talk();
      if (i >= static_cast<int32_t>(f->records.size())) continue;
      talks[i].path = f->records[static_cast<size_t>(i)].first;
      talks[i].name = f->records[static_cast<size_t>(i)].second;
    }
  }
  if (const kxDemoKeyField* f = fields.Find("commandTalk")) {
    commandTalk = Talk();
    if (!f->records.empty()) {
      commandTalk.path = f->records.front().first;
      commandTalk.name = f->records.front().second;
    }
  }
  if (const kxDemoKeyField* f = fields.Find("moveTo")) moveTo = f->point;
  if (const kxDemoKeyField* f = fields.Find("dirTo")) dirTo = f->point;
  if (const kxDemoKeyField* f = fields.Find("moveCurve"); f != nullptr && f->type == kxDemoKeyField::kNumber)
    moveCurve = static_cast<int32_t>(f->number);
  if (const kxDemoKeyField* f = fields.Find("moveFrames"); f != nullptr && f->type == kxDemoKeyField::kNumber)
    moveFrames = static_cast<int32_t>(f->number);
  if (const kxDemoKeyField* f = fields.Find("moveDelay"); f != nullptr && f->type == kxDemoKeyField::kNumber)
    moveDelay = static_cast<int32_t>(f->number);
  if (const kxDemoKeyField* f = fields.Find("charaSpeed"); f != nullptr && f->type == kxDemoKeyField::kNumber)
    charaSpeed = static_cast<float>(f->number);
}

bool kxDemoCharaState::WaitsForStart() {
  if (currentFrame >= startFrame) return false;
  RequestState(GetState());
  return true;
}

zokxVector3 kxDemoCharaState::CharacterPosition() const {
  zokxVector3 p(0.0f, 0.0f, 0.0f);
  if (character != nullptr) p = kxDemoFighterPosition(character);
  return p;
}

void kxDemoCharaState::CallCtrl() {
  if (character != nullptr) kxDemoFighterCtrl(character);
}

// ---- the common steps ----

void kxDemoCharaState::Nothing(kxStateTableTask* /*self*/) {}

void kxDemoCharaState::FinishAtStart(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (s->Started()) s->keyDone = 1;
}

void kxDemoCharaState::EnterWaitForStart(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  // Entered again while the start frame is not yet passed.
  if (s->startFrame >= s->currentFrame) s->RequestState(s->GetState());
}

void kxDemoCharaState::FinishAfterDuration(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (s->Started() && s->currentFrame > s->startFrame + s->duration) s->keyDone = 1;
}

void kxDemoCharaState::FinishAfterMoveFrames(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (s->Started() && s->currentFrame >= s->startFrame + s->moveFrames) s->keyDone = 1;
}

// ---- the rows ----

void kxDemoCharaState::UpdateCreate(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (!s->Started() || s->character != nullptr || kxLoDemoDemoState::GetCurrent() == nullptr) return;
  // The cutscene's fighter is the battle's fighter of the key's character
  // index when a battle holds one; otherwise the track makes its own, which
  // takes the frames its files still need to arrive (the entry's load
  // script lists them beforehand). An id without a character, or files that
  // fail, leave the track without a fighter: the rows then run by time alone.
  s->character = kxDemoFindFighter(s->charaIndex);
  if (s->character == nullptr) {
    if (s->ownFighter == nullptr) s->ownFighter = kxDemoRequestOwnFighter(s->charaIndex);
    bool failed = false;
    s->character = kxDemoTakeOwnFighter(s->ownFighter, &failed);
    if (s->character == nullptr && !failed) return;
    if (failed) {
      kxDemoReleaseOwnFighter(s->ownFighter);
      s->ownFighter = nullptr;
    }
  }
  s->CreateMotionState();
  s->keyDone = 1;
}

void kxDemoCharaState::UpdateCreateByChunk(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (s->Started() && kxLoDemoDemoState::GetCurrent() != nullptr) s->keyDone = 1;
}

void kxDemoCharaState::EnterMove(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  s->moveDelay = 0;
  s->moveFrom = s->CharacterPosition();
}

void kxDemoCharaState::UpdateMove(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (s->MoveStep() == 0) s->RequestState(kInit);
}

void kxDemoCharaState::EnterMove2(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (s->currentFrame < s->startFrame) {
    s->RequestState(kMove2);
    return;
  }
  s->moveFrom = s->CharacterPosition();
  s->moveTo = s->vector;
}

void kxDemoCharaState::UpdateMove2(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (!s->Started()) return;
  const float r =
      kxDemoEase(s->curve, static_cast<float>(s->currentFrame - s->startFrame), static_cast<float>(s->duration));
  if (s->character != nullptr) kxDemoFighterSetPosition(s->character, DemoCharaLerp(s->moveFrom, s->moveTo, r));
  if (s->currentFrame >= s->startFrame + s->duration) s->keyDone = 1;
}

void kxDemoCharaState::EnterMotion(kxStateTableTask* self) { static_cast<kxDemoCharaState*>(self)->PlayNextMotion(); }

void kxDemoCharaState::UpdateMotion(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  // The next motion starts on the run after the current one's end; after
  // the last the row stays with its key unfinished.
  if (s->motionIndex < s->motionCount && s->character != nullptr && kxDemoFighterIsAnmEnd(s->character))
    s->RequestState(kMotion);
}

void kxDemoCharaState::EnterMotion2(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (s->currentFrame < s->startFrame) {
    s->RequestState(kMotion2);
    return;
  }
  if (s->motionIndex < s->motionCount) s->PlayNextMotion();
}

void kxDemoCharaState::UpdateMotion2(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (s->Started() && s->motionIndex >= s->motionCount) s->keyDone = 1;
}

void kxDemoCharaState::UpdateSetPos(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (!s->Started()) return;
  if (s->character != nullptr) {
    kxDemoFighterSetPosition(s->character, s->vector);
    // The player takes the new position at once.
    s->CallCtrl();
  }
  s->keyDone = 1;
}

void kxDemoCharaState::UpdateSetDirc(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (!s->Started()) return;
  if (s->character != nullptr) {
    kxDemoFighterSetDirection(s->character, s->direction);
    s->CallCtrl();
  }
  s->keyDone = 1;
}

void kxDemoCharaState::UpdateSetDelete(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (!s->Started()) return;
  s->deleteRequested = 1;
  s->keyDone = 1;
}

void kxDemoCharaState::UpdateSetMotionSpeed(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (!s->Started()) return;
  if (s->character != nullptr) kxDemoFighterSetMotionSpeed(s->character, s->charaSpeed);
  s->keyDone = 1;
}

void kxDemoCharaState::EnterMoveDirc(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  if (s->character != nullptr) s->dirFrom = kxDemoFighterDirection(s->character);
}

void kxDemoCharaState::UpdateMoveDirc(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  const int32_t frames = s->GetFramesInState();
  // Without a fighter the row still ends by time.
  if (s->character == nullptr) {
    if (frames >= s->moveFrames) s->RequestState(kInit);
    return;
  }
  const zokxVector3 d(s->dirTo.x - s->dirFrom.x, s->dirTo.y - s->dirFrom.y, s->dirTo.z - s->dirFrom.z);
  const auto outside = [](float v) { return v < -0.01f || v > 0.01f; };
  if (outside(d.x) || outside(d.y) || outside(d.z)) {
    // From "down" (0, -1, 0): the start direction's angle, then the turn
    // toward the target along the curve.
    const zokxVector3 down(0.0f, -1.0f, 0.0f);
    const float alpha = DemoCharaSignedAngle(down, s->dirFrom);
    const float beta = DemoCharaSignedAngle(s->dirFrom, s->dirTo);
    const float theta =
        kxDemoEase(s->moveCurve, static_cast<float>(frames), static_cast<float>(s->moveFrames)) * beta + alpha;
    zokxMatrix44 rotation;
    zokxMatrix44::RotationZ(rotation, theta);
    zokxVector3 turned;
    zokxMatrix44::TransformVector(rotation, turned, down);
    kxDemoFighterSetDirection(s->character, turned);
  }
  if (frames >= s->moveFrames) s->RequestState(kInit);
}

void kxDemoCharaState::EnterMoveMotion2(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  s->moveFrom = s->CharacterPosition();
  s->PlayNextMotion();
}

void kxDemoCharaState::UpdateMoveMotion2(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCharaState*>(self);
  const int32_t moving = s->MoveStep();
  if (s->character == nullptr || !kxDemoFighterIsAnmEnd(s->character)) return;
  if (s->motionIndex < s->motionCount || moving == 1)
    s->PlayNextMotion();
  else
    s->RequestState(kInit);
}

void kxDemoCharaState::DrawStep(kxStateTableTask* self) { static_cast<kxDemoCharaState*>(self)->Draw(); }
