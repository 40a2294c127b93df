#include <gtest/gtest.h>

#include <vector>

#include "render/zokxanmsimple.h"
#include "render/zokxchunkanm.h"

namespace {

int32_t g_loop = 0;
std::vector<int32_t> g_advanced;

void ReadInfo(const zokxChunkAnm*, int32_t* length, int32_t* loop) {
  *length = 30;
  *loop = g_loop;
}

TEST(AnmSimple, StepRoundsAccumulatedTimeAndWraps) {
  zokxAnmCore::SetChunkInfoReader(&ReadInfo);
  zokxChunkAnm chunk;
  struct Case {
    const char* name;
    int32_t loop;
    int32_t start;
    float speed;
    int32_t frames;
    int32_t frame;
    int32_t result;
  };
  const Case cases[] = {
      {"one frame", 0, 0, 1.0f, 1, 1, -1},      {"rounded", 0, 0, 0.6f, 1, 1, -1},
      {"rounded down", 0, 0, 0.4f, 1, 0, -1},   {"loops", 1, 29, 1.0f, 3, 2, 2},
      {"clamps", 0, 29, 1.0f, 3, 30, 2},        {"end reached", 0, 29, 1.0f, 1, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_loop = c.loop;
    zokxAnmSimple anm(&chunk);
    anm.SetAnm(&chunk, c.start);
    EXPECT_EQ(anm.length, 30);
    anm.speed = c.speed;
    EXPECT_EQ(anm.Step(c.frames), c.result);
    EXPECT_EQ(anm.frame, c.frame);
  }
  // A looping animation keeps going past its end.
  g_loop = 1;
  zokxAnmLite lite(&chunk);
  for (int i = 0; i < 65; ++i) lite.Step(1);
  EXPECT_EQ(lite.frame, 5);
  zokxAnmCore::SetChunkInfoReader(nullptr);
}

TEST(AnmSimple, ParticleRootFollowsTheSteps) {
  zokxAnmParticleOps ops;
  ops.advance = [](int32_t root, int32_t ticks) { g_advanced.push_back(root * 1000 + ticks); };
  zokxSetAnmParticleOps(&ops);
  zokxChunkAnm chunk;
  zokxAnmSimple anm(&chunk);
  g_advanced.clear();
  anm.Step(1);  // no root: nothing
  EXPECT_TRUE(g_advanced.empty());
  anm.particleRoot = 3;
  anm.particleRate = 100.0f;
  anm.Step(2);  // 2 frames x 100 / 50 (60 frames a second)
  EXPECT_EQ(g_advanced, (std::vector<int32_t>{3004}));
  zokxSetAnmParticleOps(nullptr);
}

}  // namespace
