// Stage tests' fixture: the load system with stage containers written and
// loaded, stage information records parsed from a payload the fixture keeps,
// a character manager for gimmicks, and a probe gimmick that counts what the
// stage tells it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "stagebuilder.h"
#include "system/stage/kxstageeffect.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageinfo.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "zokxsystem.h"

namespace stagetest {

struct ProbeLog {
  int updates = 0, draws = 0, stops = 0, starts = 0, releases = 0, roundBegins = 0;
};

class ProbeGimmick : public kxStageGimmick {
 public:
  ProbeGimmick(kxGameObjectContainerInterface& container, ProbeLog* log, int32_t danger = 0, int32_t point = 0)
      : kxStageGimmick(container), log_(log), danger_(danger), point_(point) {}
  void Update() override { ++log_->updates; }
  void Draw() override { ++log_->draws; }
  void OnStageStop() override { ++log_->stops; }
  void OnStageStart() override { ++log_->starts; }
  void OnRoundBegin() override { ++log_->roundBegins; }
  void Release() override { ++log_->releases; }
  int32_t HasDanger() const override { return danger_; }
  int32_t IsInDanger(const zokxVector3& p) const override { return p.x > 0.0f ? 1 : 0; }
  int32_t HasPoint() const override { return point_; }
  int32_t GetPoint(zokxVector3* out) const override {
    out->Set(7.0f, 8.0f, 9.0f);
    return 1;
  }

 private:
  ProbeLog* log_;
  int32_t danger_, point_;
};

class StageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = zokxSystem::Create();
    system_->SetFrameRate(60);
  }
  void TearDown() override {
    stages_.Clear();
    load_.reset();
    zokxSystem::Destroy();
  }

  // Writes and loads a container.
  void LoadFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(load_->Write(path, bytes));
    zokxTgbinDocManager::Get().RequestLoad(path.c_str());
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path.c_str()), zokxTgbinLoadRecord::kLoaded);
  }
  // Parses the records; the returned records live until the next call.
  void SetRecords(const std::vector<testsupport::StageRecordDesc>& records) {
    stages_.Clear();
    payload_ = testsupport::BuildStageInfoPayload(records);
    stages_.LoadPayload(payload_.data(), static_cast<int64_t>(payload_.size()));
  }
  const kxStageInfo* Find(const std::string& key) const { return stages_.Find(kxStageKeyToId(key.c_str())); }
  kxStageGimmick* AddProbe(ProbeLog* log, int32_t danger = 0, int32_t point = 0) {
    const uint32_t id = characters_.Create<ProbeGimmick>(log, danger, point);
    return static_cast<kxStageGimmick*>(characters_.Find(id));
  }

  zokxSystem* system_ = nullptr;
  std::unique_ptr<testsupport::TgbinLoadSystem> load_ = std::make_unique<testsupport::TgbinLoadSystem>();
  kxStageInfoManager stages_;
  std::vector<uint8_t> payload_;
  kxCharacterManager characters_{kxGameObjectRegistry::Get()};
};

}  // namespace stagetest
