#include "battle/duelmanager/kxduelparam.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "cmn/kxkeyconfig.h"
#include "database/kxdatabasesupportitem.h"
#include "network/kxnetmanager.h"
#include "savedata/kxsavedata.h"

namespace {

int32_t ReadWord(const uint8_t* section, int32_t offset) {
  const uint8_t* p = section + (offset - kxSaveData::kPracticeBlockOffset);
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

float ReadFloat(const uint8_t* section, int32_t offset) {
  const int32_t bits = ReadWord(section, offset);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

bool IsOnlineMode(int32_t mode) { return mode == 6 || mode == 7; }

int32_t LocalSide() {
  const kxNetManager* net = kxNetManager::GetInstance();
  return net != nullptr ? net->GetLocalSide() : 0;
}

// The rate conditions that several items multiply together, in the order
// their merged requests are written.
constexpr int32_t kRateIds[5] = {13, 14, 19, 20, 25};
constexpr int32_t kBothRatesId = 35;
constexpr int32_t kCpuLevelId = 26;

int32_t RateIndex(int32_t id) {
  for (int32_t i = 0; i < 5; ++i)
    if (kRateIds[i] == id) return i;
  return -1;
}

}  // namespace

void kxDuelRule::InitRounds() {
  timeLimit = 99;
  roundCount = 3;
  roundSpare = 0;
  for (kxDuelJudge::ScmWait& w : firstGoals) w = kxDuelJudge::ScmWait{};
  for (kxDuelJudge::ScmWait& w : secondGoals) w = kxDuelJudge::ScmWait{};
}

void kxDuelRule::LoadFromSave(const uint8_t* s) {
  if (s == nullptr) return;
  kxDuelOptions& o = options;
  for (int32_t i = 0; i < 8; ++i) o.values[i] = ReadWord(s, 58604 + 4 * i);
  o.value9 = ReadWord(s, 58644);
  o.value10 = ReadWord(s, 58636);
  o.value11 = ReadWord(s, 58640);
  o.value12 = ReadWord(s, 58684) == 4 ? ReadWord(s, 58680) : ReadWord(s, 58676);
  o.value13 = ReadWord(s, 58684);
  // Tenths to percent, held at the int's ends for a word of a damaged save.
  for (int32_t i = 0; i < 4; ++i)
    o.percentages[i] = static_cast<int32_t>(std::clamp<int64_t>(int64_t{ReadWord(s, 58704 + 4 * i)} * 10,
                                                                std::numeric_limits<int32_t>::min(),
                                                                std::numeric_limits<int32_t>::max()));
  o.value14 = ReadWord(s, 58720);
  const int32_t vectorAt[2] = {58652, 58664};
  for (int32_t v = 0; v < 2; ++v) {
    o.vectors[v].x = ReadFloat(s, vectorAt[v]);
    o.vectors[v].y = ReadFloat(s, vectorAt[v] + 4);
    o.vectors[v].z = ReadFloat(s, vectorAt[v] + 8);
  }
  const int32_t fiveAt[5] = {58648, 58688, 58692, 58696, 58700};
  for (int32_t i = 0; i < 5; ++i) o.values5[i] = ReadWord(s, fiveAt[i]);
}

void kxDuelRule::SetGoals(const kxDuelJudge::ScmWait (&first)[kFirstGoals],
                          const kxDuelJudge::ScmWait (&second)[kSecondGoals]) {
  for (int32_t i = 0; i < kFirstGoals; ++i) firstGoals[i] = first[i];
  for (int32_t i = 0; i < kSecondGoals; ++i) secondGoals[i] = second[i];
}

kxDuelParam::kxDuelParam() { Reset(); }

void kxDuelParam::Reset() {
  mode_ = 0;
  subMode_ = 0;
  for (int32_t side = 0; side < kSides; ++side) {
    memberIndex_[side] = 0;
    for (kxDuelInput& m : members_[side]) m.Reset(side);
  }
  stageId_ = 0;
  stageGimmicks = 1;
  rule_.Init();
  std::memset(board_, 0, sizeof(board_));
  const kxNetManager* net = kxNetManager::GetInstance();
  if (net != nullptr && !net->IsOnlinePlay()) {
    rule_.InitRounds();
    onlineSettings_[0] = onlineSettings_[1] = -1;
    onlineSettings_[2] = onlineSettings_[3] = 0;
  }
  lastValue_ = 0;
}

void kxDuelParam::ReloadRule() {
  const kxSaveData* save = GetSaveData();
  rule_.LoadFromSave(save != nullptr ? reinterpret_cast<const uint8_t*>(&save->options.practice) : nullptr);
}

void kxDuelParam::Update() {
  if (!IsMode3or10()) return;
  if (pendingValue != -1) {
    currentValue = pendingValue;
    pendingValue = -1;
  }
}

kxDuelInput* kxDuelParam::GetMemberParam(int32_t side, int32_t member) {
  if (side < 0 || side >= kSides || member < 0 || member >= kMembers) return nullptr;
  return &members_[side][member];
}

const kxDuelInput* kxDuelParam::GetPlayerParam(int32_t side) const {
  if (side < 0 || side >= kSides) return nullptr;
  return &members_[side][IsTeamMode() ? memberIndex_[side] : 0];
}

kxDuelInput* kxDuelParam::GetPlayerParam(int32_t side) {
  return const_cast<kxDuelInput*>(static_cast<const kxDuelParam*>(this)->GetPlayerParam(side));
}

int32_t kxDuelParam::GetMemberIndex(int32_t side) const { return side >= 0 && side < kSides ? memberIndex_[side] : 0; }

void kxDuelParam::NextMember(int32_t side) {
  if (side < 0 || side >= kSides) return;
  if (memberIndex_[side] < kMembers - 1) ++memberIndex_[side];
  kxDuelInput& member = members_[side][memberIndex_[side]];
  if (const kxKeyConfigProfile* p = FindKeyConfigProfile(GetSaveData(), 0, side, nullptr)) member.SetKeyProfile(*p);
}

int32_t kxDuelParam::GetHumanSide() const {
  const bool cpu0 = GetPlayerParam(0)->IsCpu();
  const bool cpu1 = GetPlayerParam(1)->IsCpu();
  if (!cpu0 && cpu1) return 0;
  if (cpu0 && !cpu1) return 1;
  return IsOnlineMode(mode_) ? LocalSide() : 0;
}

int32_t kxDuelParam::CountHumanSides() const {
  return (GetPlayerParam(0)->IsCpu() ? 0 : 1) + (GetPlayerParam(1)->IsCpu() ? 0 : 1);
}

bool kxDuelParam::IsHumanSide(int32_t side) const {
  if (side < 0 || side >= kSides) return false;
  if (IsOnlineMode(mode_)) return side == LocalSide();
  return !GetPlayerParam(side)->IsCpu();
}

bool kxDuelParam::IsLocalSide(int32_t side) const { return !IsOnlineMode(mode_) || side == LocalSide(); }

bool kxDuelParam::HasSupportChara(int32_t side) const {
  const kxDuelInput* p = GetPlayerParam(side);
  return p != nullptr && p->IsSupportAllowed() && p->GetSupportId() > 0;
}

void kxDuelParam::SetStage(int32_t /*stageChoice*/, int32_t stageId, int32_t gimmicks) {
  stageId_ = stageId;
  stageGimmicks = gimmicks;
}

void kxDuelParam::DistributeRequests(const int32_t (&fighterSides)[3], const kxHealthRequest (&fighterRequests)[3],
                                     const int32_t (&supportSides)[3], const kxHealthRequest (&supportRequests)[3]) {
  kxHealthRequest fighter[kSides][3];
  kxHealthRequest support[kSides][3];
  int32_t fighterCount[kSides] = {};
  int32_t supportCount[kSides] = {};
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t fs = fighterSides[i];
    if (fs >= 0 && fs < kSides) fighter[fs][fighterCount[fs]++] = fighterRequests[i];
    const int32_t ss = supportSides[i];
    if (ss >= 0 && ss < kSides) support[ss][supportCount[ss]++] = supportRequests[i];
  }
  for (int32_t side = 0; side < kSides; ++side) {
    kxDuelInput* p = GetPlayerParam(side);
    p->SetRequests(fighter[side], fighterCount[side], support[side], supportCount[side]);
    p->ApplySupportItems();
  }
}

void kxDuelParam::BuildItemModifiers(kxDuelParam* param,
                                     const kxDuelSupportItemSlot (&items)[kxDuelInput::kItemSlots]) {
  if (param == nullptr) return;
  kxDuelInput* human = param->GetHumanPlayerParam();
  human->SetSupportItems(items);

  // Every item gives up to two requests; an effect without a condition
  // gives none.
  constexpr int32_t kMaxPerSide = kxDuelInput::kItemSlots * 2;
  kxHealthRequest lists[kSides][kMaxPerSide];
  int32_t counts[kSides] = {};
  const kxDatabaseSupportItem& db = kxDatabaseSupportItem::GetInstance();
  for (const kxDuelSupportItemSlot& slot : items) {
    if (slot.id < 0) continue;
    const kxDatabaseSupportItemRecord* record = db.Find(slot.id);
    if (record == nullptr) continue;
    kxHealthRequest produced[2];
    kxDatabaseSupportItem::GetHealthRequests(*record, &produced[0], &produced[1]);
    for (int32_t e = 0; e < 2; ++e) {
      if (produced[e].conditionId == 0) continue;
      const int32_t side = record->effects[e].target == 2 ? 1 : 0;
      lists[side][counts[side]++] = produced[e];
    }
  }

  for (int32_t side = 0; side < kSides; ++side) {
    float rates[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    bool touched[5] = {};
    kxHealthRequest out[kMaxPerSide + 5];
    int32_t n = 0;
    for (int32_t i = 0; i < counts[side]; ++i) {
      const kxHealthRequest& r = lists[side][i];
      const int32_t rate = RateIndex(r.conditionId);
      if (rate >= 0) {
        rates[rate] *= r.args[0];
        touched[rate] = true;
      } else if (r.conditionId == kBothRatesId) {
        rates[0] *= r.args[0];
        rates[1] *= r.args[1];
        touched[0] = touched[1] = true;
      } else if (r.conditionId != 0) {
        out[n++] = r;
      }
    }
    for (int32_t i = 0; i < 5; ++i) {
      if (!touched[i]) continue;
      const float args[5] = {rates[i], 0.0f, 0.0f, 0.0f, 0.0f};
      out[n].Fill(kRateIds[i], args);
      ++n;
    }
    // The setting holds 50 requests: the first 50 are kept.
    if (n > kxDuelInput::kItemRequests) n = kxDuelInput::kItemRequests;
    kxDuelInput* p = param->GetPlayerParam(side);
    p->SetItemRequests(out, n);
    for (int32_t i = 0; i < n; ++i)
      if (out[i].conditionId == kCpuLevelId) p->SetCpuLevel(static_cast<int32_t>(out[i].args[0]));
  }
}
