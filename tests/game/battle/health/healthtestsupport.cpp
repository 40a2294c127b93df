#include "healthtestsupport.h"

#include "battle/player/health/kxhealthfactory.h"
#include "kxkernelmemory.h"

namespace healthtest {

std::vector<InstanceRecord>& Instances() {
  static std::vector<InstanceRecord> instances;
  return instances;
}

RecordingCondition::RecordingCondition(kxPlayer* owner, const kxHealthRequest& request)
    : kxHealthCondition(owner, request), index_(Instances().size()) {
  Instances().push_back(InstanceRecord{request.conditionId, 0, 0});
}

void RecordingCondition::Begin() {
  ++Instances()[index_].begins;
  kxHealthCondition::Begin();
}

void RecordingCondition::End() {
  ++Instances()[index_].ends;
  kxHealthCondition::End();
}

int32_t RecordingCondition::Ctrl() {
  ++ticks_;
  const int32_t lifetime = static_cast<int32_t>(GetRequest().args[4]);
  return lifetime > 0 && ticks_ >= lifetime ? 1 : 0;
}

int32_t RecordingCondition::OnRefresh() {
  // The timed, seal and snail ids restart their clock and absorb the
  // request; the others keep the newest arguments and add an instance.
  const int32_t id = GetConditionId();
  const bool absorbs = (id >= 1 && id <= 12) || id == 28 || id == 29 || id == 31 || id == 32 || id == 51 || id == 52 ||
                       id == 75 || id == 76;
  if (absorbs) ticks_ = 0;
  return absorbs ? 1 : 0;
}

namespace {

kxHealthCondition* CreateRecording(kxPlayer* owner, const kxHealthRequest& request) {
  return kxNew<RecordingCondition>(owner, request);
}

}  // namespace

void InstallRecordingFactory() {
  Instances().clear();
  kxHealthFactory* factory = kxHealthFactory::Create();
  for (int32_t id = 1; id <= 78; ++id) {
    if (id != 35) factory->Register(id, &CreateRecording);
  }
}

void RemoveFactory() { kxHealthFactory::Destroy(); }

kxHealthRequest Request(int32_t id, float a0, float a1, float a2, float a3, float a4) {
  kxHealthRequest r;
  r.Fill(id, {a0, a1, a2, a3, a4});
  return r;
}

}  // namespace healthtest
