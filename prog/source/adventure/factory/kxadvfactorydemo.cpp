#include "adventure/factory/kxadvfactorydemo.h"

#include "adventure/system/kxadvscriptparam.h"
#include "cmn/kxgame.h"
#include "memory/zokxmemory.h"

namespace {

kxAdvScriptParam* FactoryScriptParam() { return kxGame::Get().owned.advScriptParam; }

}  // namespace

const kxStateTableTask::State kxAdvFactoryDemoTask::kTable[kStateCount] = {
    {"0", nullptr, &kxAdvFactoryDemoTask::UpdateStart, nullptr, nullptr},
    {"1", &kxAdvFactoryDemoTask::EnterLoad, &kxAdvFactoryDemoTask::UpdateLoad, nullptr, nullptr},
    {"2", nullptr, nullptr, nullptr, nullptr},
};

kxAdvFactoryDemoTask::kxAdvFactoryDemoTask(kxAdvFactoryDemo* owner)
    : kxStateTableTask(kTable, kStateCount), owner_(owner) {}

void kxAdvFactoryDemoTask::UpdateStart(kxStateTableTask* self) { self->RequestState(kLoad); }

void kxAdvFactoryDemoTask::EnterLoad(kxStateTableTask* self) {
  auto* task = static_cast<kxAdvFactoryDemoTask*>(self);
  kxAdvScriptParam* param = FactoryScriptParam();
  if (param == nullptr || task->owner_ == nullptr || !task->owner_->HasManager()) return;
  param->RequestParamFile();
  param->RequestScriptFile(task->owner_->GetManagerPart());
}

void kxAdvFactoryDemoTask::UpdateLoad(kxStateTableTask* self) {
  auto* task = static_cast<kxAdvFactoryDemoTask*>(self);
  kxAdvScriptParam* param = FactoryScriptParam();
  if (param == nullptr) return;
  const bool manager = task->owner_ != nullptr && task->owner_->HasManager();
  if (manager && !param->IsParsed()) {
    // The parse takes this run; the state ends on a later one.
    if (param->IsParamFileLoaded()) param->ParseParams();
    return;
  }
  if (param->IsScriptFileLoaded()) self->RequestState(kDone);
}

void kxAdvFactoryDemo::CreateTask() {
  PushHeap();
  task = ZOKX_NEW kxAdvFactoryDemoTask(this);
  PopHeap();
  running = 0;
}

void kxAdvFactoryDemo::DeleteTask() {
  PushHeap();
  zokxDestroy(task);
  PopHeap();
  task = nullptr;
  running = 0;
}

void kxAdvFactoryDemo::Start() {
  running = 1;
  if (task != nullptr) task->RequestState(kxAdvFactoryDemoTask::kStart);
}

void kxAdvFactoryDemo::Run() {
  if (running != 0 && task != nullptr) task->RunStates();
}

bool kxAdvFactoryDemo::IsDone() const { return task != nullptr && task->GetState() == kxAdvFactoryDemoTask::kDone; }
