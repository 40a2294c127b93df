// One frame of the character viewer's animation controller on the mount
// model "7xez01": a body of 60 coordinates playing its ride animation, the
// rider "7qek01" bound as the extra model, and the three riding-gear links
// (both stirrups and the reins), whose objects are looked up by name every
// frame. The files come from the content builders through the load system.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "charactermodelbuilder.h"
#include "galleryparambuilder.h"
#include "mode/gallery/charviewer/kxcharvieweranmcontroller.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/charviewer/kxcharviewerviewsettings.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kMount = "7xez01";
constexpr const char* kRider = "7qek01";
constexpr const char* kViewerPath = "data/spc_viewer/7xez01_viewer.tgbin";
constexpr const char* kRide = "7xez01_ride_nut0f";

void BM_CharViewerUpdateWithRidingGear(benchmark::State& state) {
  zokxSystem::Create()->SetFrameRate(60);
  {
    testsupport::TgbinLoadSystem sys;
    // The small body carries the gear as extra coordinates; the rider is a
    // humanoid with hands and feet.
    testsupport::CharacterModelBuilder mount(kMount);
    mount.extraParts = {"l stirrup10", "l stirrup20", "l stirrup21", "r stirrup10", "r stirrup20",
                        "r stirrup21", "c reins101",  "reins1",      "reins2"};
    // Tack and mane bones up to 60 coordinates in all.
    for (size_t i = mount.PartNames().size() + mount.extraParts.size(); i < 60; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "mane%02zu", i);
      mount.extraParts.push_back(name);
    }
    testsupport::CharacterModelBuilder rider(kRider);
    rider.humanoid = true;
    sys.Write(mount.BodyPath(), mount.BodyFile(false));
    sys.Write(rider.BodyPath(), rider.BodyFile(false));
    testsupport::CharacterMotion ride;
    ride.name = kRide;
    ride.loop = true;
    ride.reverse = false;
    mount.motionKeys[kRide] = {{"trall", 0, {0, 0, 0}}, {"trall", 1500, {0, 4, 2}}, {"trall", 3000, {0, 0, 0}}};
    sys.Write(kViewerPath, mount.MotionFile({ride}));

    testsupport::CharViewerRow row;
    row.name = "VIEW_MOUNT";
    row.groupKey = 1;
    row.costumeIndex = 0;
    row.motionNames[1] = kRide;
    row.useCharaModel = 0;
    row.info.code = kMount;
    std::vector<uint8_t> payload = testsupport::CharViewerParamBuilder{}.Add(row).Build();
    CreateCharViewerParam()->LoadPayload(payload.data(), payload.size());
    GetCharViewerParam()->SetSelection(0, 0);

    zokxFileLoadList files;
    for (const std::string& path : {mount.BodyPath(), rider.BodyPath(), std::string(kViewerPath)})
      files.AddInCurrentHeap(path.c_str());
    for (int i = 0; i < 200 && !files.IsLoaded(); ++i) testsupport::TgbinLoadSystem::WaitIdle();

    kxCharViewerViewSettings settings;
    settings.viewString1 = kRider;
    settings.viewString2 = kRider;
    {
      kxCharViewerAnmController controller;
      controller.SetParamRow(&settings);
      zokxTgbinLoadRecord* body = files.GetLoadRecord(mount.BodyPath().c_str());
      controller.SetModel(body != nullptr ? body->GetDocument() : nullptr, "7xez01bod1", kMount, kMount);
      controller.SetupAnimations(&files, {kViewerPath});
      controller.AddPlayList(0, {{1, -1, -1}});
      controller.SelectPlayList(0);
      controller.SetupHorseLinks();
      if (controller.GetExtraModel() == nullptr || !controller.AreLinksEnabled()) state.SkipWithError("no rider");
      for (auto _ : state) controller.Update();
    }
    DestroyCharViewerParam();
  }
  zokxSystem::Destroy();
}
BENCHMARK(BM_CharViewerUpdateWithRidingGear)->Unit(benchmark::kMicrosecond);

}  // namespace
