#include <gtest/gtest.h>

#include <vector>

#include "object/zoscengine.h"
#include "object/zoscglobals.h"
#include "object/zoscspeakerset.h"
#include "zoscenginefixture.h"

namespace {

// The built-in surround layout: front left and right, centre, low
// frequency, surround left and right on output channels 0-5.
const zoscSpeaker kSurroundSpeakers[] = {
    {0, 0, -30.0f}, {1, 1, 30.0f}, {2, 2, 0.0f}, {3, 3, 0.0f}, {4, 4, -110.0f}, {5, 5, 110.0f},
};

zoscSpeakerSetDesc SurroundRecord() {
  zoscSpeakerSetDesc record;
  record.header.name = "System_SurroundSpeakerset";
  record.header.index = 0x80000000u;
  record.speakerCount = 6;
  record.speakers = kSurroundSpeakers;
  return record;
}

// A running engine with six output channels in the given speaker mode; the
// mode goes back to 0 at the end.
class SpeakerScope {
 public:
  explicit SpeakerScope(uint32_t mode = 0) {
    zoscEngineTakeOutputFormat(6, 10000, 48000, 480);
    zoscEngineSetSpeakerMode(mode);
  }
  ~SpeakerScope() { zoscEngineSetSpeakerMode(0); }
  SpeakerScope(const SpeakerScope&) = delete;
  SpeakerScope& operator=(const SpeakerScope&) = delete;

 private:
  ZoscEngineScope engine_;
};

std::vector<float> Angles(const zoscSpeakerSet::RingEntry* ring, uint32_t count) {
  std::vector<float> angles;
  for (uint32_t i = 0; i < count + 2; ++i) angles.push_back(ring[i].angle);
  return angles;
}

TEST(ZoscSpeakerSet, PreparationSortsTheRingsWithTheirWrapEntries) {
  struct Case {
    const char* name;
    uint32_t mode;
    std::vector<float> full;
    std::vector<uint32_t> fullChannels;
    std::vector<float> outer;
  };
  const Case cases[] = {
      {"no fold-down", 0, {-30, 0, 30, 110, 250, 330, 360}, {0, 2, 1, 5, 4, 0, 2}, {-30, 30, 110, 250, 330, 390}},
      {"quadrant layout", 2, {-90, 0, 90, 90, 270, 270, 360}, {0, 2, 1, 5, 4, 0, 2}, {-90, 90, 90, 270, 270, 450}},
  };
  for (const Case& c : cases) {
    SpeakerScope scope(c.mode);
    const zoscSpeakerSetDesc record = SurroundRecord();
    zoscSpeakerSet set;
    ASSERT_EQ(set.Bind(&record), kZoscOk) << c.name;
    EXPECT_EQ(set.Quadrant(), c.mode == 2) << c.name;
    ASSERT_EQ(set.RingCount(), 5u) << c.name;
    ASSERT_EQ(set.OuterCount(), 4u) << c.name;
    EXPECT_EQ(Angles(set.FullRing(), 5), c.full) << c.name;
    std::vector<uint32_t> channels;
    for (uint32_t i = 0; i < 7; ++i) channels.push_back(set.FullRing()[i].channel);
    EXPECT_EQ(channels, c.fullChannels) << c.name;
    EXPECT_EQ(Angles(set.OuterRing(), 4), c.outer) << c.name;
    EXPECT_TRUE(set.HasRole(kZoscRoleLowFrequency)) << c.name;
    EXPECT_EQ(set.RoleChannel(kZoscRoleLowFrequency), 3u) << c.name;
    EXPECT_STREQ(set.Name(), "System_SurroundSpeakerset") << c.name;
  }
}

TEST(ZoscSpeakerSet, PanGivesAmplitudesOfThePowerShares) {
  struct Case {
    const char* name;
    uint32_t mode;
    int32_t role;
    float azimuth, lowFrequency, centre, focus;
    std::vector<float> gains;
  };
  const float half = 0.70710678f;
  const Case cases[] = {
      {"straight ahead between the fronts", 0, -1, 0, 0, 0, 1, {half, half, 0, 0, 0, 0, 0, 0}},
      {"focus 0 spreads over the outer ring", 0, -1, 73, 0, 0, 0, {0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0}},
      {"-30 pans as 330", 0, -1, -30, 0, 0, 1, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"behind in the quadrant layout", 2, -1, 180, 0, 0, 1, {0, 0, 0, 0, half, half, 0, 0}},
      {"no centre share in the quadrant layout", 2, -1, 0, 0, 1, 1, {half, half, 0, 0, 0, 0, 0, 0}},
      {"a speaker of the role sounds alone", 0, 2, 200, 0, 0, 1, {0, 0, 1, 0, 0, 0, 0, 0}},
      {"low-frequency level", 0, -1, 0, 0.5f, 0, 1, {half, half, 0, 0.5f, 0, 0, 0, 0}},
      {"full centre share", 0, -1, 0, 0, 1, 1, {0, 0, 1, 0, 0, 0, 0, 0}},
      {"half centre share at 15", 0, -1, 15, 0, 0.5f, 1, {0.35355339f, 0.79056942f, 0.5f, 0, 0, 0, 0, 0}},
      {"stereo fold-down of the spread", 1, -1, 0, 0, 0, 0, {0.55901699f, 0.55901699f, 0, 0, 0, 0, 0, 0}},
      {"identity keeps the six outputs", 3, -1, 180, 0, 0, 1, {0, 0, 0, 0, half, half, 0, 0}},
  };
  for (const Case& c : cases) {
    SpeakerScope scope(c.mode);
    const zoscSpeakerSetDesc record = SurroundRecord();
    zoscSpeakerSet set;
    ASSERT_EQ(set.Bind(&record), kZoscOk) << c.name;
    float gains[8] = {};
    EXPECT_EQ(set.Pan(c.role, c.azimuth, c.lowFrequency, c.centre, c.focus, gains), kZoscOk) << c.name;
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(gains[i], c.gains[i], 1e-5f) << c.name << " gain " << i;
  }
}

TEST(ZoscSpeakerSet, SpeakerModeMatrices) {
  struct Case {
    const char* name;
    uint32_t mode;
    std::vector<float> gains;
  };
  const Case cases[] = {
      {"none", 0, {1, 2, 4, 8, 16, 32, 64, 128}},
      {"stereo fold-down", 1, {1 + 2 + 4, 2 + 2 + 8, 0, 0, 0, 0, 0, 0}},
      {"quadrant layout", 2, {1, 2, 4, 8, 16, 32, 64, 128}},
      {"identity of six channels", 3, {1, 2, 4, 8, 16, 32, 0, 0}},
  };
  for (const Case& c : cases) {
    SpeakerScope scope(c.mode);
    float gains[8] = {1, 2, 4, 8, 16, 32, 64, 128};
    zoscApplySpeakerMode(gains);
    EXPECT_EQ(std::vector<float>(gains, gains + 8), c.gains) << c.name;
  }
}

TEST(ZoscSpeakerSet, RecordsOutsideTheSurroundLayout) {
  SpeakerScope scope;
  zoscSpeakerSetDesc record;
  record.header.name = "Empty";
  zoscSpeakerSet empty;
  EXPECT_EQ(empty.Bind(&record), kZoscBadRecord);

  // Only a low-frequency speaker: no ring, the level alone.
  const zoscSpeaker lowOnly[] = {{3, 3, 0.0f}};
  record.speakerCount = 1;
  record.speakers = lowOnly;
  zoscSpeakerSet low;
  ASSERT_EQ(low.Bind(&record), kZoscOk);
  EXPECT_EQ(low.RingCount(), 0u);
  float gains[8] = {};
  low.Pan(-1, 45, 0.25f, 0, 1, gains);
  EXPECT_EQ(std::vector<float>(gains, gains + 8), (std::vector<float>{0, 0, 0, 0.25f, 0, 0, 0, 0}));

  // Channels past the eight outputs and unknown roles are never written.
  const zoscSpeaker odd[] = {{0, -1, 90.0f}, {12, 9, 270.0f}};
  record.speakerCount = 2;
  record.speakers = odd;
  zoscSpeakerSet wide;
  ASSERT_EQ(wide.Bind(&record), kZoscOk);
  EXPECT_EQ(wide.OuterCount(), 2u);
  float wideGains[8] = {};
  wide.Pan(9, 270, 0, 0, 1, wideGains);
  EXPECT_EQ(std::vector<float>(wideGains, wideGains + 8), std::vector<float>(8, 0.0f));

  // A count no memory can hold is refused before anything is written.
  const zoscSpeakerSetDesc surround = SurroundRecord();
  zoscSpeakerSet rebound;
  ASSERT_EQ(rebound.Bind(&surround), kZoscOk);
  record.speakerCount = 0xffffffffu;
  EXPECT_EQ(rebound.Bind(&record), kZoscOutOfMemory);
}

TEST(ZoscSpeakerSet, UpdatePreparesAgainForTheQuadrantLayout) {
  SpeakerScope scope;
  const zoscSpeakerSetDesc record = SurroundRecord();
  zoscSpeakerSet set;
  ASSERT_EQ(set.Bind(&record), kZoscOk);
  set.Update();
  EXPECT_FALSE(set.Quadrant());
  zoscEngineSetSpeakerMode(2);
  set.Update();
  EXPECT_TRUE(set.Quadrant());
  EXPECT_EQ(set.OuterRing()[1].angle, 90.0f);
  zoscEngineSetSpeakerMode(0);
  set.Update();  // not dirty: the quadrant layout stays
  EXPECT_TRUE(set.Quadrant());
  set.SetDirty(true);
  set.Update();
  EXPECT_FALSE(set.Quadrant());
  EXPECT_FALSE(set.IsDirty());
  EXPECT_EQ(set.OuterRing()[1].angle, 30.0f);
}

TEST(ZoscRmic, EvaluateInterpolatesAroundTheCircle) {
  const float pi = 3.1415927f;
  const zoscRmicItem items[] = {{0.0f, {0, 0, 0, 0, 0}}, {pi, {8, 16, 0, 0, 0}}};
  zoscRmicDesc record;
  record.header.name = "Rmic";
  record.itemCount = 2;
  record.items = items;
  zoscRmic rmic;
  rmic.Bind(&record);
  struct Case {
    const char* name;
    float angle;
    float first, second;
  };
  const Case cases[] = {
      {"between the items", 0.25f * pi, 2, 4},
      {"on the second item", pi, 8, 16},
      {"on the first item", 0.0f, 0, 0},
      {"past the last item towards the first a turn later", 1.25f * pi, 6, 12},
      {"three quarters of a turn", 1.5f * pi, 4, 8},
      {"below the first item", -0.5f * pi, 4, 8},
  };
  for (const Case& c : cases) {
    float values[5] = {-1, -1, -1, -1, -1};
    ASSERT_TRUE(rmic.Evaluate(c.angle, values)) << c.name;
    EXPECT_NEAR(values[0], c.first, 1e-4f) << c.name;
    EXPECT_NEAR(values[1], c.second, 1e-4f) << c.name;
    EXPECT_NEAR(values[2], 0.0f, 1e-6f) << c.name;
  }
  record.itemCount = 1;
  float values[5] = {};
  ASSERT_TRUE(rmic.Evaluate(2.0f, values));
  EXPECT_EQ(values[0], 0.0f);
  record.itemCount = 0;
  EXPECT_FALSE(rmic.Evaluate(2.0f, values));
}

}  // namespace
