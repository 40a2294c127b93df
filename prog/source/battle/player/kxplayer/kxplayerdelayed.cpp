// Delayed fighter operations: the 23 operations through which a fighter's
// motion events act on the opponent or on the duel's control stop. Kinds 0
// to 16 act at once through their entry points; kinds 17 to 22 are queued
// because the motion events fire while the animation advances, which may be
// on the side's control thread, and they touch the other side or shared
// state. The queue runs on the main thread at steps 23 and 38, after the
// waits for the control threads.

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxdelayedfunctionrecord.h"
#include "battle/player/param/kxmotionevent.h"

namespace {

using EnemyHandler = int32_t (kxCharacterBase::*)(const kxMotionEventRecord*, const kxMotionEventRecord*);

// The handlers an opponent's motion event runs on this fighter, by index.
constexpr EnemyHandler kEnemyMotionEvents[] = {
    &kxCharacterBase::OnME_ENTRY_SKILL_ANY,
    &kxCharacterBase::OnME_GENERIC_TIMING,
    &kxCharacterBase::OnME_DOWN_ENEMY_AT_FOOTPOS,
    &kxCharacterBase::OnME_ENEMY_MOVE_ENEMY_FOOTPOS,
    &kxCharacterBase::OnME_ENEMY_MOVE_SELF,
    &kxCharacterBase::OnME_FORCE_MOVE_TO_CENTER,
    &kxCharacterBase::OnME_FORCE_MOVE_TO_CENTER_KEEP_STAND_DIST,
    &kxCharacterBase::OnME_ENEMY_ANM_SPEED_SET,
    &kxCharacterBase::OnME_ENEMY_ANM_PARTICLE_SPEED_SET,
    &kxCharacterBase::OnME_ENEMY_MIRROR_ON,
    &kxCharacterBase::OnME_ENEMY_MIRROR_OFF,
    &kxCharacterBase::OnME_FOLLOW_ENEMY_MIRROR_ON,
    &kxCharacterBase::OnME_FOLLOW_ENEMY_MIRROR_OFF,
    &kxCharacterBase::OnME_ENEMY_MOVEDIRC_RESET,
};
constexpr int32_t kEnemyMotionEventCount =
    static_cast<int32_t>(sizeof kEnemyMotionEvents / sizeof kEnemyMotionEvents[0]);
static_assert(kEnemyMotionEventCount == 14);

}  // namespace

// ---- Performed at once ----

void kxPlayer::DelayedSetAnm(int32_t anmId, float blend, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  SetAnm(anmId, blend, a, b, c, static_cast<uint32_t>(d), e);
}

void kxPlayer::DelayedSetScaleRateA(float rate) { SetScaleRateA(rate); }
void kxPlayer::DelayedPlayCloneAnm(int32_t anmId) { PlayCloneAnm(anmId); }
void kxPlayer::DelayedSetCloneAnmValue(float value) { SetCloneAnmValue(value); }
void kxPlayer::DelayedPlayFaceAnm(const char* name, int32_t blendFrames, int32_t refresh) {
  PlayFaceAnm(name, blendFrames, refresh);
}
void kxPlayer::DelayedApplyRootPosition(int32_t value, int32_t takeDirection) {
  ApplyRootPosition(value, takeDirection);
}
void kxPlayer::DelayedSubLife(float amount) { SubLife(amount); }
void kxPlayer::DelayedAddLife(float amount) { AddLife(amount); }
void kxPlayer::DelayedChangeGauge(float amount, int32_t kind) { AddGauge(amount, kind); }
void kxPlayer::DelayedSetModelFlip(int32_t flag) { SetModelFlip(flag); }
void kxPlayer::DelayedOpposeEnemyFacing() { OpposeEnemyFacing(); }
void kxPlayer::DelayedMoveAlongMoveDirection(float distance, float b, uint32_t c, int32_t d, int32_t e, int32_t f,
                                             int32_t g) {
  MoveAlongMoveDirection(&distance, &b, &c, d, e, f, g);
}
void kxPlayer::DelayedMoveByVector(const zokxVector3& vector, float b, uint32_t c, int32_t d, int32_t f, int32_t g) {
  MoveByVector(vector, &b, &c, d, 0, f, g);
}
void kxPlayer::DelayedPlayLipAnm(const char* name, int32_t frames) { PlayLipAnm(name, frames, 1); }

void kxPlayer::ExecEnemyMotionEvent(int32_t index, const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  // Only the table's own entries: an index from outside data never reaches
  // past its end.
  if (index < 0 || index >= kEnemyMotionEventCount) return;
  const EnemyHandler handler = kEnemyMotionEvents[static_cast<size_t>(index)];
  (this->*handler)(event, next);
}

// ---- Queued ----

namespace {

// No limit and no merging: every call appends its record.
void Queue(zokxList<kxDelayedFunctionRecord*>& queue, kxDelayedFunctionRecord* record) {
  if (record != nullptr) queue.push_back(record);
}

}  // namespace

void kxPlayer::QueueDelayedRequestEnableCtrl() {
  Queue(m_delayedFunctions, kxNew<kxDelayedFunctionRecord>(kDelayedRequestEnableCtrl));
}

void kxPlayer::QueueDelayedRequestDisableCtrl() {
  Queue(m_delayedFunctions, kxNew<kxDelayedFunctionRecord>(kDelayedRequestDisableCtrl));
}

void kxPlayer::QueueDelayedCancelCtrlStop() {
  Queue(m_delayedFunctions, kxNew<kxDelayedFunctionRecord>(kDelayedCancelCtrlStop));
}

void kxPlayer::QueueDelayedCall20(int32_t frames, int32_t force) {
  kxDelayedFunctionRecord* record = kxNew<kxDelayedFunctionRecord>(kDelayedRequestCtrlStop);
  if (record != nullptr) {
    record->SetInt(0, frames);
    record->SetInt(1, force);
  }
  Queue(m_delayedFunctions, record);
}

void kxPlayer::QueueDelayedEnemyDynamicsCtrlOn() {
  Queue(m_delayedFunctions, kxNew<kxDelayedFunctionRecord>(kDelayedEnemyDynamicsCtrlOn));
}

void kxPlayer::QueueDelayedEnemyDynamicsCtrlOff() {
  Queue(m_delayedFunctions, kxNew<kxDelayedFunctionRecord>(kDelayedEnemyDynamicsCtrlOff));
}

void kxPlayer::EnemyDynamicsCtrlOn() {
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return;
  opponent->m_isDynamicsCtrl = 1;
  opponent->SnapModelToCoord();
}

void kxPlayer::EnemyDynamicsCtrlOff() {
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return;
  opponent->m_isDynamicsCtrl = 0;
  opponent->m_landingDrop = 1;
}

// ---- The executor ----

void kxPlayer::RunDelayedFunction(const kxDelayedFunctionRecord& r) {
  const auto motion = [&r](int32_t word) { return static_cast<const kxMotionEventRecord*>(r.GetPointer(word)); };
  const auto text = [&r](int32_t word) { return static_cast<const char*>(r.GetPointer(word)); };
  switch (r.kind) {
    case kDelayedSetAnm:
      DelayedSetAnm(r.GetInt(0), r.GetFloat(1), r.GetInt(2), r.GetInt(3), r.GetInt(4), r.GetInt(5), r.GetInt(6));
      break;
    case kDelayedSetScaleRateA: DelayedSetScaleRateA(r.GetFloat(0)); break;
    case kDelayedPlayCloneAnm: DelayedPlayCloneAnm(r.GetInt(0)); break;
    case kDelayedSetCloneAnmValue: DelayedSetCloneAnmValue(r.GetFloat(0)); break;
    case kDelayedPlayFaceAnm: DelayedPlayFaceAnm(text(0), r.GetInt(2), r.GetInt(3)); break;
    case kDelayedApplyRootPosition: DelayedApplyRootPosition(r.GetInt(0), r.GetInt(1)); break;
    case kDelayedSubLife: DelayedSubLife(r.GetFloat(0)); break;
    case kDelayedAddLife: DelayedAddLife(r.GetFloat(0)); break;
    case kDelayedChangeGauge: DelayedChangeGauge(r.GetFloat(0), r.GetInt(1)); break;
    case kDelayedSetModelFlip: DelayedSetModelFlip(r.GetInt(0)); break;
    case kDelayedOpposeEnemyFacing: DelayedOpposeEnemyFacing(); break;
    case kDelayedMoveAlongMoveDirection:
      DelayedMoveAlongMoveDirection(r.GetFloat(0), r.GetFloat(1), r.GetUint(2), r.GetInt(3), r.GetInt(4), r.GetInt(5),
                                    r.GetInt(6));
      break;
    case kDelayedMoveByVector:
      DelayedMoveByVector(zokxVector3(r.GetFloat(0), r.GetFloat(1), r.GetFloat(2)), r.GetFloat(3), r.GetUint(4),
                          r.GetInt(5), r.GetInt(7), r.GetInt(8));
      break;
    case kDelayedEnemyMotionEvent: ExecEnemyMotionEvent(r.GetInt(0), motion(2), motion(4)); break;
    case kDelayedPositionedMotionEvent: ExecPositionedMotionEvent(motion(0), motion(2)); break;
    case kDelayedMotionCommand: ExecMotionCommand(motion(0), motion(2)); break;
    case kDelayedPlayLipAnm: DelayedPlayLipAnm(text(0), r.GetInt(2)); break;
    case kDelayedRequestEnableCtrl: RequestEnableCtrl(0); break;
    case kDelayedRequestDisableCtrl: RequestDisableCtrl(0); break;
    case kDelayedCancelCtrlStop: CancelDuelFreeze(); break;
    case kDelayedRequestCtrlStop: RequestDuelFreeze(r.GetInt(0), r.GetInt(1) != 0); break;
    case kDelayedEnemyDynamicsCtrlOn: EnemyDynamicsCtrlOn(); break;
    case kDelayedEnemyDynamicsCtrlOff: EnemyDynamicsCtrlOff(); break;
    default: break;
  }
}

void kxPlayer::ExecuteDelayedFunctions() {
  ApplyDeferredFreezes();
  // The walk reads each node's successor after its record ran, so records
  // queued by a record run in the same walk.
  for (auto it = m_delayedFunctions.begin(); it != m_delayedFunctions.end(); ++it) {
    kxDelayedFunctionRecord* record = *it;
    if (record == nullptr) continue;
    RunDelayedFunction(*record);
    kxDelete(record);
    *it = nullptr;
  }
  m_delayedFunctions.clear();
}

void kxPlayer::FreeDelayedFunctions() {
  for (kxDelayedFunctionRecord*& record : m_delayedFunctions) {
    if (record != nullptr) kxDelete(record);
    record = nullptr;
  }
  m_delayedFunctions.clear();
  m_deferredFreezes.clear();
}
