// The customisation preview's models: a battle model object set up from the
// character's body and motion file, its animation table named by the
// preview's command table.
#include <cstring>
#include <vector>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/param/kxmotionrow.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "mode/customize/kxcustomizecommandtable.h"
#include "mode/customize/kxcustomizesession.h"
#include "mode/customize/kxcustomizesoundeffecteditor.h"

namespace {

class PreviewGameModel : public kxCustomizePreviewModel {
 public:
  ~PreviewGameModel() override { kxDelete(draw_); }

  bool Setup(int32_t id, const kxCustomizeCommandRecord* table, int32_t count) {
    const char* code = GetCharaCode(id);
    const char* model = GetCharaModelCode(id, 0);
    if (code == nullptr || model == nullptr) return false;
    const std::string motion = kxCustomizePreviewMotionPath(id == 77 ? "5jaq00" : model);
    if (kxGetLoadedDocument(motion.c_str()) == nullptr) return false;
    const std::string body = std::string(model) + kxGetCustomizePreviewConstants().modelSuffix;
    const zokxTgbinDocument* document = kxGetLoadedDocument(kxCustomizePreviewBodyPath(model).c_str());
    if (document == nullptr) return false;
    files_.groupCount[0] = 1;
    files_.paths[0][0] = motion.c_str();
    files_.pathChara[0][0] = id;
    rows_.assign(kxCustomizeCommandTables::kRecordCount, kxMotionRow{});
    for (int32_t i = 0; table != nullptr && i < count && i < kxCustomizeCommandTables::kRecordCount; ++i) {
      std::strncpy(rows_[static_cast<size_t>(i)].anmIdName, table[i].anmName.c_str(), 31);
      std::strncpy(rows_[static_cast<size_t>(i)].motionName, table[i].motionName.c_str(), 31);
    }
    draw_ = kxNew<kxGameObjDraw>();
    if (draw_ == nullptr) return false;
    draw_->SetMotionFiles(model, model);
    return draw_->Load(body.c_str(), const_cast<zokxTgbinDocument*>(document), rows_.data(),
                       static_cast<int32_t>(rows_.size()), &files_, id, 0, 1, model);
  }

  bool IsReady() const override { return draw_ != nullptr && draw_->clump != nullptr; }
  bool HasAnimation(int32_t anmId) const override { return draw_ != nullptr && draw_->GetAnm(anmId, 0) != nullptr; }
  void PlayAnimation(int32_t anmId) override {
    if (draw_ == nullptr) return;
    draw_->anmId = anmId;
    draw_->loopForever = 0;
    draw_->loopCount = -1;
    draw_->PlayAnm(draw_->GetAnm(anmId, 0), 1.0f, 0, 0, 0, 0, anmId, 1, nullptr);
  }
  void Rewind() override {
    if (currentAnimation >= 0) PlayAnimation(currentAnimation);
  }
  bool IsAnimationDone() const override { return draw_ == nullptr || draw_->IsAnmEnd(); }
  void Step(int32_t units) override {
    if (draw_ == nullptr) return;
    // A held model keeps its last pose once the move has ended.
    if (!(hold_ && draw_->IsAnmEnd())) draw_->Step(units);
    draw_->Evaluate();
    draw_->UpdateMatrices();
    draw_->UpdateAttaches();
    draw_->Refresh();
  }
  // The motion's camera is bound to the body player when the animation
  // started carries one.
  bool HasCameraAnimation() const override {
    return draw_ != nullptr && const_cast<kxGameObjDraw*>(draw_)->GetMainPlayer().camera != nullptr;
  }
  zokxAnm* GetCameraAnimation() override { return draw_ != nullptr ? &draw_->GetMainPlayer() : nullptr; }
  void SetHold(bool hold) override { hold_ = hold; }
  void SetTransform(const zokxMatrix44& matrix) override {
    if (draw_ != nullptr) draw_->SetRootTransform(matrix);
  }
  void HideNode(const char* name) override {
    if (draw_ != nullptr) draw_->HideModel(name);
  }
  void ShowNode(const char* name) override {
    if (draw_ != nullptr) draw_->ShowModel(name);
  }
  void HideSub() override { SetSubVisible(false); }
  void ShowSub() override { SetSubVisible(true); }
  void ReleaseParticles() override {
    if (draw_ != nullptr) draw_->PauseParticles();
  }
  // The option is the draw kind of the clump's models.
  void SetClumpModelOption(const char* clumpName, uint8_t value) override {
    if (draw_ != nullptr) draw_->SetClumpDrawKind(clumpName, value);
  }
  void Draw() override {
    if (draw_ == nullptr) return;
    draw_->Draw();
    draw_->DrawAttaches();
  }

 private:
  void SetSubVisible(bool visible) {
    if (draw_ == nullptr) return;
    for (int32_t i = 0; i < draw_->GetAttachCount(); ++i) {
      kxGameObjAttachDraw* attach = draw_->GetAttach(i);
      if (attach == nullptr) continue;
      if (visible)
        attach->Show();
      else
        attach->Hide();
    }
  }

  kxGameObjDraw* draw_ = nullptr;
  kxCharaFileTable files_;
  std::vector<kxMotionRow> rows_;
  bool hold_ = false;
};

}  // namespace

kxCustomizePreviewModel* kxCreateCustomizePreviewGameModel(int32_t charaId, const kxCustomizeCommandRecord* table,
                                                           int32_t count) {
  PreviewGameModel* model = new PreviewGameModel();
  if (!model->Setup(charaId, table, count)) {
    delete model;
    return nullptr;
  }
  return model;
}
