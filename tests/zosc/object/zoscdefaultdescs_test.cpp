#include <gtest/gtest.h>

#include <cstring>

#include "object/zoscdefaultdescs.h"

namespace {

// Fills a descriptor with a pattern so that every default shows as written.
template <typename Desc>
void DefaultDescScribble(Desc& desc) {
  std::memset(static_cast<void*>(&desc), 0xab, sizeof(desc));
}

TEST(ZoscDefaultDescs, TemplatesWriteNameIdAndDefaults) {
  zoscBusSettingsDesc settings;
  zoscRandDesc rand;
  zoscSpeakerSetDesc speakers;
  zoscGraphDesc graph;
  zoscFxPresetDesc fx;
  zoscDuckDesc duck;
  zoscBusDesc bus;
  zoscGroupDesc group;
  DefaultDescScribble(settings);
  DefaultDescScribble(rand);
  DefaultDescScribble(speakers);
  DefaultDescScribble(graph);
  DefaultDescScribble(fx);
  DefaultDescScribble(duck);
  DefaultDescScribble(bus);
  DefaultDescScribble(group);
  zoscInitBusSettingsDesc(&settings);
  zoscInitRandDesc(&rand);
  zoscInitSpeakerSetDesc(&speakers);
  zoscInitGraphDesc(&graph);
  zoscInitFxPresetDesc(&fx);
  zoscInitDuckDesc(&duck);
  zoscInitBusDesc(&bus);
  zoscInitGroupDesc(&group);
  struct Case {
    const char* name;
    const zoscDescHeader& header;
    bool defaultsHold;
  };
  const Case cases[] = {
      {"DefaultBusSettings", settings.header, settings.words[0] == 0 && settings.words[3] == 0},
      {"DefaultRandomizer", rand.header, rand.itemCount == 0 && rand.items == nullptr},
      {"DefaultSpeakerset", speakers.header, speakers.speakerCount == 0 && speakers.speakers == nullptr},
      {"DefaultGraph", graph.header, graph.valueA == 0 && graph.curveCount == 0 && graph.curves == nullptr},
      {"DefaultFx", fx.header, fx.effectType == nullptr && fx.presetCount == 0 && fx.presets == nullptr},
      {"DefaultDucking", duck.header,
       duck.mode == 0 && duck.watchedGroup == -1 && duck.targetGroup == -1 && duck.thresholdDb == 1.0f &&
           duck.depthDb == 0.0f && duck.lowPassFactor == 1.0f && duck.highPassFactor == 1.0f && duck.releaseMs == 0 &&
           duck.voicesAtMaximum == 0},
      {"DefaultBus", bus.header,
       bus.outputBus == -1 && bus.preGainDb == 0.0f && bus.effect == -1 && bus.configuration == nullptr &&
           bus.channelCount == 0},
      {"DefaultGroup", group.header,
       group.volumeDb == 0.0f && group.lowPass == 1.0f && group.highPass == 1.0f && group.voiceLimit == 0 &&
           group.parentGroup == -1 && group.listCount == 0 && group.list == nullptr && group.cullQuietVoices == 0},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.header.name, c.name);
    EXPECT_EQ(c.header.index, 0xffffffffu) << c.name;
    EXPECT_EQ(c.header.size, 0xababababu) << c.name;  // left to the caller
    EXPECT_TRUE(c.defaultsHold) << c.name;
  }
}

}  // namespace
