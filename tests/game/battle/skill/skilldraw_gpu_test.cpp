// A skill's model drawn through the "OPAQUE" layer on the OpenGL device
// (llvmpipe): the quad on the model's root sits where the skill is (x = +1
// under the identity view), and nothing is drawn once the skill is hidden.
#include <gtest/gtest.h>

#include <array>

#include "animation/zokxchunkanm.h"
#include "battle/skill/kxgameobjectskill.h"
#include "clumpdrawgpufixture.h"
#include "skillfixture.h"
#include "skillmodelbuilder.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

class SkillDrawGpu : public testsupport::ClumpDrawGpuFixture {};

TEST_F(SkillDrawGpu, TheModelDrawsWhereTheSkillIsAndNotOnceHidden) {
  testsupport::SkillModelBuilder model("7skl03");
  model.modelBlock = testsupport::YellowQuadZod();
  zokxTgbinDocument* d = Parse(model.File({{"7skl03_fly", 3000}}));
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkAnm*>(d->FindChunk(&zokxChunkTypeAnm, "7skl03_fly"));
  ASSERT_NE(chunk, nullptr);

  testsupport::SkillFixture f(30);
  testsupport::XmlElement definition = testsupport::SkillXml("DRAWN");
  definition.Child("Actions").Set("num", "1").Add(testsupport::SkillActionXml(0));
  const int32_t index = f.Register(definition);
  kxGameObjectSkill* skill = f.Spawn(index, 0, zokxVector3(1.0f, 0.0f, 0.0f));
  ASSERT_NE(skill, nullptr);
  skill->visuals.SetModelAnimation(chunk, 0, 1);
  ASSERT_NE(skill->visuals.GetModel(), nullptr);
  skill->visuals.Update(*skill, 0);

  // The quad spans x 0.75..1.25 (pixels 56..63), y -0.25..0.25.
  const std::array<uint8_t, 4> yellow{255, 255, 0, 255}, black{0, 0, 0, 255};
  testsupport::GpuImage shown = DrawOpaque([&] { skill->Draw(); });
  ASSERT_EQ(shown.width, 64u);
  EXPECT_EQ(shown.At(60, 32), yellow);
  EXPECT_EQ(shown.At(3, 32), black);

  skill->Hide();
  testsupport::GpuImage hidden = DrawOpaque([&] { skill->Draw(); }, 0);
  EXPECT_EQ(hidden.At(60, 32), black);
  skill->visuals.DeleteModel();
}

}  // namespace
