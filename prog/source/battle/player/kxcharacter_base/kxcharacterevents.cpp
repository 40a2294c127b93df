// Motion events of the character: the table from an event's kind to its
// handler, the two dispatch passes of a frame and the in-between pass at 60
// frames a second, the condition word, the attack timing list and the frame
// queries over a motion's events.
//
// An event's kind comes from the parameter file (a 16-bit word); a kind
// outside the table has no handler in either pass.

#include <cstring>
#include <initializer_list>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

namespace {

using Handler = int32_t (kxCharacterBase::*)(const kxMotionEventRecord*, const kxMotionEventRecord*);

// Events beyond this position of a motion are never dispatched.
constexpr int32_t kDispatchedEvents = 256;

struct HandlerTables {
  Handler main[kxMotionEventCommandCount] = {};
  Handler between[kxMotionEventCommandCount] = {};
};

// Built once; the language makes that safe when both control threads reach
// it at once.
const HandlerTables& Tables();

bool InSet(int32_t kind, std::initializer_list<int32_t> kinds) {
  for (int32_t k : kinds)
    if (k == kind) return true;
  return false;
}

bool IsAttackStart(int32_t kind) { return InSet(kind, {32, 34, 36, 38, 40, 48, 49, 50, 51, 97, 193}); }
bool IsAttackHitOff(int32_t kind) { return InSet(kind, {33, 35, 37, 39, 41}); }
bool IsSkillEntry(int32_t kind) { return InSet(kind, {54, 55, 56, 275}); }
bool IsSecondPass(int32_t kind) { return InSet(kind, {54, 55, 56, 72, 73, 193, 273, 275}); }

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate > 0 ? rate : 30;
}

// Whether an event of `frame` is due at time t (1/3000 s units): its time
// (in unsigned arithmetic, as the data's frames are meant) has come, or it
// is a start or end event and the dispatch asks for those.
bool IsDue(int32_t frame, int32_t t, int32_t frameFilter) {
  const uint32_t at = static_cast<uint32_t>(frame) * 3000u / 30u;
  if (at <= static_cast<uint32_t>(t)) return true;
  return (frame == kxMotionEventFrameSpecial1 && frameFilter == kxMotionEventFrameSpecial1) ||
         (frame == kxMotionEventFrameSpecial2 && frameFilter == kxMotionEventFrameSpecial2);
}

// The earliest (or latest) event of the set with a frame of 0 or more; the
// first in list order on a tie.
bool FindEventFrame(const kxMotionRow* row, bool (*inSet)(int32_t), bool latest, int32_t* frame,
                    const kxDamageSpec** damage) {
  if (row == nullptr || row->events == nullptr) return false;
  const kxMotionEventRecord* found = nullptr;
  for (int32_t i = 0; i < row->eventCount; ++i) {
    const kxMotionEventRecord& e = row->events[i];
    if (!inSet(e.kind) || e.frame < 0) continue;
    if (found == nullptr || (latest ? e.frame > found->frame : e.frame < found->frame)) found = &e;
  }
  if (found == nullptr) return false;
  if (frame != nullptr) *frame = found->frame;
  if (damage != nullptr) *damage = found->damage;
  return true;
}

}  // namespace

int32_t kxCharacterBase::OnBaseMotionEvent(int32_t kind, const kxMotionEventRecord* event,
                                           const kxMotionEventRecord* next) {
  (void)event, (void)next;
  // The guard-response box stands around a coming blow: the opponent's
  // guard stance may start while it touches the opponent's damage boxes.
  if (kind == 241) guardResponseShapes_.Enable(0);
  if (kind == 242) ResetGuardResponseShapes();
  return 1;
}

int32_t kxCharacterBase::AnswerHandled(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  return 1;
}

namespace {

const HandlerTables& Tables() {
  static const HandlerTables tables = [] {
    HandlerTables t;
#define KX_FILL_MOTION_EVENT_HANDLER(kind, name) t.main[kind] = &kxCharacterBase::On##name;
    KX_MOTION_EVENT_HANDLERS(KX_FILL_MOTION_EVENT_HANDLER)
#undef KX_FILL_MOTION_EVENT_HANDLER
    for (int32_t kind : {34, 36, 38, 40}) t.main[kind] = t.main[32];
    for (int32_t kind : {35, 37, 39, 41}) t.main[kind] = t.main[33];
    for (int32_t kind : {4, 5, 6, 11, 12, 13, 14, 15, 16, 24, 25}) t.between[kind] = t.main[kind];
    t.between[193] = &kxCharacterBase::OnBetweenME_GENERIC_TIMING;
    return t;
  }();
  return tables;
}

}  // namespace

int32_t kxCharacterBase::CallEventHandler(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr || event->kind >= kxMotionEventCommandCount) return 0;
  if (event->kind == 8 || event->kind == 9) return AnswerHandled(event, next);
  const Handler handler = Tables().main[event->kind];
  return handler != nullptr ? (this->*handler)(event, next) : 0;
}

// ---- Rows.

const kxMotionRow* kxCharacterBase::GetMotionRow(int32_t anmId) const {
  // Negative ids read as 1 as well as those past the table.
  if (anmId < 0 || anmId >= kxAnimationIdCount) anmId = 1;
  if (privateRowOn_ != 0) return &privateRow_;
  const kxMotionSet& current = motionSets_[motionSetIndex_];
  if (current.rows == nullptr || anmId >= current.rowCount) return nullptr;
  const kxMotionSet& second = motionSets_[1];
  if (second.rows != nullptr && anmId < second.rowCount && current.rows[anmId].alternate != 0)
    return &second.rows[anmId];
  return &current.rows[anmId];
}

const kxMotionRow* kxCharacterBase::GetCurrentMotionRow() const {
  return model_ != nullptr ? GetMotionRow(model_->anmId) : nullptr;
}

// ---- Dispatch.

bool kxCharacterBase::EventPasses(int32_t i, const kxMotionEventRecord& event, int32_t kindFilter,
                                  int32_t frameFilter) const {
  if (i >= kDispatchedEvents || eventStates_[i] == 2) return false;
  if (!TestEventCondition(event.requiredFlags, event.excludedFlags)) return false;
  if (frameFilter != -1 && frameFilter != event.frame) return false;
  if (kindFilter != -1 && kindFilter != event.kind) return false;
  return true;
}

void kxCharacterBase::DispatchMotionEvents(int32_t kindFilter, int32_t frameFilter) {
  const kxMotionRow* row = GetCurrentMotionRow();
  if (row == nullptr || row->events == nullptr) return;
  const int32_t n = row->eventCount;
  // The handlers may start another animation: the row's events stay in the
  // table, so the walk goes on over the row it began with.
  const kxMotionEventRecord* events = row->events;
  int32_t t = model_->GetTime();
  // First every other kind, then the skill entries, speed changes, generic
  // timings and odd-frame skips.
  for (int32_t pass = 0; pass < 2; ++pass) {
    for (int32_t i = 0; i < n; ++i) {
      const kxMotionEventRecord& event = events[i];
      if (IsSecondPass(event.kind) != (pass == 1)) continue;
      if (!EventPasses(i, event, kindFilter, frameFilter)) continue;
      if (frameFilter == kxMotionEventFrameSpecial0) t = model_->GetEndTime();
      if (!IsDue(event.frame, t, frameFilter)) continue;
      if (CallEventHandler(&event, i + 1 < n ? &events[i + 1] : nullptr) != 0) eventStates_[i] = 2;
    }
  }
}

void kxCharacterBase::DispatchBetweenFrameEvents(int32_t kindFilter, int32_t frameFilter) {
  if (!kxGame::IsDrawRate60() || kxGame::IsOddDuelFrame()) return;
  const kxMotionRow* row = GetCurrentMotionRow();
  if (row == nullptr || row->events == nullptr) return;
  const int32_t n = row->eventCount;
  const kxMotionEventRecord* events = row->events;
  // One frame ahead of the model.
  int32_t t = static_cast<int32_t>(static_cast<float>(model_->GetTime()) +
                                   model_->GetSpeed() * static_cast<float>(3000 / FrameRate()));
  for (int32_t i = 0; i < n; ++i) {
    const kxMotionEventRecord& event = events[i];
    if (!EventPasses(i, event, kindFilter, frameFilter)) continue;
    if (frameFilter == kxMotionEventFrameSpecial0) t = model_->GetEndTime();
    if (!IsDue(event.frame, t, frameFilter)) continue;
    if (event.kind >= kxMotionEventCommandCount) continue;
    const Handler handler = Tables().between[event.kind];
    if (handler == nullptr) continue;
    if ((this->*handler)(&event, i + 1 < n ? &events[i + 1] : nullptr) != 0) eventStates_[i] = 2;
  }
}

void kxCharacterBase::RearmMotionEvent(const kxMotionEventRecord* event) {
  const kxMotionRow* row = GetCurrentMotionRow();
  if (event == nullptr || row == nullptr || row->events == nullptr) return;
  for (int32_t i = 0; i < row->eventCount && i < kDispatchedEvents; ++i)
    if (&row->events[i] == event) eventStates_[i] = 1;
}

bool kxCharacterBase::HasMotionEventDue() const {
  constexpr int32_t kAhead = 150;
  const kxMotionRow* row = GetCurrentMotionRow();
  if (row == nullptr || row->events == nullptr) return false;
  const int32_t t = model_->GetTime();
  for (int32_t i = 0; i < row->eventCount; ++i) {
    const kxMotionEventRecord& event = row->events[i];
    // The start and end events have no time of their own.
    if (event.frame < 0 || event.frame >= kxMotionEventFrameSpecial0) continue;
    if (!EventPasses(i, event, -1, -1)) continue;
    const int32_t at = event.frame * 3000 / 30;
    if (at >= t && at <= t + kAhead) return true;
  }
  return false;
}

void kxCharacterBase::MarkEventsFired() {
  const kxMotionRow* row = GetCurrentMotionRow();
  if (row == nullptr || row->events == nullptr) return;
  for (int32_t i = 0; i < row->eventCount && i < kDispatchedEvents; ++i)
    if (row->events[i].frame != kxMotionEventFrameSpecial2) eventStates_[i] = 2;
}

// ---- Condition word and attack timing.

bool kxCharacterBase::TestEventCondition(uint32_t required, uint32_t excluding) const {
  return kxEventTest(eventCondition_, required, excluding);
}

void kxCharacterBase::SetEventCondition(uint32_t bits) {
  eventCondition_ = bits;
  RebuildAttackTiming();
}

void kxCharacterBase::AddEventCondition(uint32_t bits) {
  eventCondition_ |= bits;
  RebuildAttackTiming();
}

void kxCharacterBase::ClearEventCondition() {
  eventCondition_ = 0;
  RebuildAttackTiming();
}

void kxCharacterBase::RebuildAttackTiming() {
  attackTiming_.clear();
  const kxMotionRow* row = GetCurrentMotionRow();
  if (row == nullptr || row->events == nullptr) return;
  for (int32_t i = 0; i < row->eventCount; ++i) {
    const kxMotionEventRecord& e = row->events[i];
    if (!IsAttackStart(e.kind) || !TestEventCondition(e.requiredFlags, e.excludedFlags)) continue;
    attackTiming_.push_back(kxAttackTiming{e.frame, e.damage});
  }
}

void kxCharacterBase::CollectAttackTiming(zokxVector<kxAttackTiming>* out, int32_t window) const {
  if (out == nullptr) return;
  out->clear();
  if (model_ == nullptr) return;
  const int32_t f = model_->GetTime() / 100;
  for (const kxAttackTiming& timing : attackTiming_)
    if (f <= timing.frame && timing.frame < f + window) out->push_back(timing);
}

bool kxCharacterBase::HasComingAttack() const {
  zokxVector<kxAttackTiming> coming;
  CollectAttackTiming(&coming, 150);
  return !coming.empty();
}

// ---- Frame queries.

bool kxCharacterBase::GetFirstEventFrameA(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const {
  return FindEventFrame(GetMotionRow(anmId), &IsAttackStart, false, frame, damage);
}

bool kxCharacterBase::GetLastEventFrameA(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const {
  return FindEventFrame(GetMotionRow(anmId), &IsAttackStart, true, frame, damage);
}

bool kxCharacterBase::GetFirstEventFrameB(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const {
  return FindEventFrame(GetMotionRow(anmId), &IsAttackHitOff, false, frame, damage);
}

bool kxCharacterBase::GetLastEventFrameB(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const {
  return FindEventFrame(GetMotionRow(anmId), &IsAttackHitOff, true, frame, damage);
}

bool kxCharacterBase::GetFirstEventFrameC(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const {
  return FindEventFrame(GetMotionRow(anmId), &IsSkillEntry, false, frame, damage);
}

bool kxCharacterBase::GetLastEventFrameC(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const {
  return FindEventFrame(GetMotionRow(anmId), &IsSkillEntry, true, frame, damage);
}

int32_t kxCharacterBase::GetStartFrameA(int32_t anmId) const {
  int32_t frame = -1;
  const kxDamageSpec* damage = nullptr;
  return GetFirstEventFrameB(&frame, &damage, anmId) ? frame : -1;
}

int32_t kxCharacterBase::GetStartFrameB(int32_t anmId) const {
  int32_t frame = -1;
  const kxDamageSpec* damage = nullptr;
  return GetLastEventFrameB(&frame, &damage, anmId) ? frame : -1;
}

int32_t kxCharacterBase::GetCurrentLastHitOffFrame() const {
  return model_ != nullptr ? GetStartFrameB(model_->anmId) : -1;
}

bool kxCharacterBase::FindAnimationIdByName(int32_t* outId, int32_t firstId, const char* name) {
  int32_t id = firstId < 0 ? 0 : firstId;
  bool found = false;
  for (int32_t tried = 0; id < kxAnimationIdCount && tried < kxAnimationIdCount; ++id, ++tried) {
    const char* idName = GetAnimationName(id);
    if (idName == nullptr) continue;
    if (std::strcmp(idName, "DUMMY") == 0 || std::strcmp(idName, "EMPTY") == 0) break;
    if (name != nullptr && std::strcmp(idName, name) == 0) {
      found = true;
      break;
    }
  }
  if (outId != nullptr) *outId = id;
  return found;
}
