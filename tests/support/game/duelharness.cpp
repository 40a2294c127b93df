#include "duelharness.h"

#include "cpudatabuilder.h"

#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxtaskmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "zokxsystem.h"

namespace testsupport {

DuelKernel::DuelKernel(uint32_t frameRate) {
  system_ = zokxSystem::Create();
  system_->SetFrameRate(frameRate);
  InstallKernelManagers();
}

DuelKernel::~DuelKernel() {
  RemoveKernelManagers();
  zokxSystem::Destroy();
}

DuelBattleSteps::DuelBattleSteps(kxDuelManager& duel) : duel_(duel) {
  AddTask("kxDuelTimerManager::Update", 51, kxDuelManager::kTaskMask, this, &DuelBattleSteps::UpdateTimers);
  AddTask("kxDuelManager::Update", kxDuelManager::kUpdatePriority, kxDuelManager::kTaskMask, this,
          &DuelBattleSteps::UpdateDuel);
}

void DuelBattleSteps::UpdateTimers() { duel_.GetTimerManager().Update(); }
void DuelBattleSteps::UpdateDuel() { duel_.Update(); }

DuelHarness::DuelHarness(uint32_t frameRate) : kernel_(frameRate), characters_(load_), frameRate_(frameRate) {
  CharacterSpec fighter;
  fighter.id = kCharaId;
  fighter.code = "7str";
  fighter.row.modelCodes = {"7str00"};
  characters_.Add(fighter).Install();
  stage_.Floor(0.0f, 2000.0f).Install();
}

DuelHarness::~DuelHarness() {
  if (steps_ != nullptr) kxDelete(steps_);
  setup_.Duel().Clear();
}

void DuelHarness::Start(uint32_t seed, bool threaded, uint32_t cpuSides) {
  if (steps_ != nullptr) kxDelete(steps_);
  steps_ = nullptr;
  if (kxEventManager* events = kxFramework::Get().eventManager) events->ClearPendingEvents();
  if (cpuSides != 0 && !cpuFilesInstalled_) {
    std::vector<CpuDataFile> files = BuildSyntheticCpuFiles("7str");
    files.push_back(BuildCpuCommonFile());
    for (const CpuDataFile& file : files) {
      load_.Write(file.path, file.bytes);
      zokxTgbinDocManager::Get().RequestLoad(file.path.c_str());
      TgbinLoadSystem::WaitDone(file.path.c_str());
    }
    cpuFilesInstalled_ = true;
  }
  if (cpuSides != 0) {
    if (!cpuFactory_) cpuFactory_.emplace();
  } else {
    cpuFactory_.reset();
  }
  setup_.Start(seed, {kCharaId, 0, 0, (cpuSides & 1u) != 0}, {kCharaId, 0, 1, (cpuSides & 2u) != 0});
  kxDuelManager& duel = setup_.Duel();
  if (cpuSides != 0) {
    duel.GetDuelParam().SetMode(1);
    for (int32_t side = 0; side < kxDuelManager::kSideCount; ++side) {
      if ((cpuSides >> side & 1u) != 0) duel.GetDuelParam().GetPlayerParam(side)->SetCpuLevel(kCpuLevel);
    }
    duel.SetupCpu();
  }
  for (int32_t side = 0; side < kxDuelManager::kSideCount; ++side) {
    kxPlayer* p = duel.GetPlayer(side);
    if (p == nullptr) continue;
    p->SetGroundState(kxCharacterBase::kStanding);
    if (threaded)
      duel.StartPlayerCtrlThreads(side);
    else
      p->RegisterTasks();
  }
  steps_ = kxNew<DuelBattleSteps>(duel);
  frame_ = 0;
  pads_.SetFrame(0);
}

void DuelHarness::Step() {
  kxFramework& fw = kxFramework::Get();
  fw.taskManager->RunTasks(0, 1, true);
  fw.eventManager->Update();
  fw.taskManager->RunTasks(2, 79, true);
  fw.taskManager->RunTasks(85, 127, true);
  ++frame_;
  // The pads advance once per logic frame.
  pads_.SetFrame(static_cast<int32_t>(static_cast<int64_t>(frame_) * 30 / frameRate_));
  kernel_.clock.AdvanceMicroseconds(1000000u / frameRate_);
}

}  // namespace testsupport
