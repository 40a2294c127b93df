#include "demo/effect/kxdemoposteffectstate.h"

#include <cstring>

#include "animation/zokxanm.h"
#include "cmn/kxtransform.h"
#include "cmn/cmnanmutil.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/camera/kxdemocamerastate.h"
#include "demo/system/kxlodemodemostate.h"
#include "kxcmnutil.h"
#include "memory/zokxmemory.h"
#include "model/zokxmodelprimitive.h"
#include "model/zokxtransformnode.h"
#include "render/zokxframebuffersampling.h"
#include "texture/zokxtexture.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

const char* const kDemoPostEffectRowNames[kxDemoPostEffectState::kRowCount] = {
    "INIT",  "START FADE", "START FADE2",   "FADE",          "FADE2",
    "RESET", "SET POSZ",   "CREATE_3D_OBJ", "DELETE_3D_OBJ", "SET_Z_RANGE"};

// The names of the three instances, as the scripts give them.
const char* const kDemoPostEffectInstances[3] = {"1", "2", "3"};

zokxColor DemoPostEffectBlend(const zokxColor& from, const zokxColor& to, float t) {
  zokxColor delta;
  zokxColor::Sub(delta, to, from);
  delta.Scale(t);
  zokxColor out;
  return zokxColor::Add(out, from, delta);
}

zokxColor DemoPostEffectKeyColor(const kxDemoScriptKey& key, const char* name) {
  const kxDemoKeyField* f = key.Find(name);
  if (f == nullptr || f->type != kxDemoKeyField::kVector) return zokxColor(0.0f, 0.0f, 0.0f, 0.0f);
  return zokxColor(f->vector[0], f->vector[1], f->vector[2], f->vector[3]);
}

// The running demo state's camera track, or null.
kxDemoCameraState* DemoPostEffectCamera() {
  kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  return demo != nullptr ? dynamic_cast<kxDemoCameraState*>(demo->GetSingle(kxLoDemoDemoState::kCamera)) : nullptr;
}

// The captured picture of sample slot 0 while the sampling object exists.
zokxRenderTargetTexture* DemoPostEffectCapture() {
  return zokxFrameBufferSampling::GetInstance() != nullptr ? zokxFrameBufferSampling::GetTexture(0) : nullptr;
}

// Keys {frame, row, endFrame, colorFrom, colorTo ({r, g, b, a}), mode, z,
// path, name, zRange ({near, far})}; a "START FADE" request takes
// {fadeFrames, startFrame, colorFrom, colorTo}. The instance is named "1",
// "2" or "3" (nil: the first).
class kxDemoPostEffectStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoPostEffectState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kPostEffect1; }
  bool FillsSingleSlot(int32_t slot) const override {
    return slot >= kxLoDemoDemoState::kPostEffect1 && slot <= kxLoDemoDemoState::kPostEffect3;
  }
  int32_t GetInstanceSlot(const char* name) const override {
    for (int32_t i = 0; i < 3; ++i)
      if (name != nullptr && std::strcmp(name, kDemoPostEffectInstances[i]) == 0)
        return kxLoDemoDemoState::kPostEffect1 + i;
    return -1;
  }
  bool HasInstances() const override { return true; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoPostEffectState::kRowCount;
    return kDemoPostEffectRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"endFrame", kxDemoKeyField::kNumber},   {"colorFrom", kxDemoKeyField::kVector, 4},
        {"colorTo", kxDemoKeyField::kVector, 4}, {"mode", kxDemoKeyField::kNumber},
        {"z", kxDemoKeyField::kNumber},          {"path", kxDemoKeyField::kText},
        {"name", kxDemoKeyField::kText},         {"zRange", kxDemoKeyField::kVector, 2},
        {"fadeFrames", kxDemoKeyField::kNumber}, {"startFrame", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoPostEffectState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* post = static_cast<kxDemoPostEffectState*>(track);
    for (; post->convertedKeys < post->GetKeyCount(); ++post->convertedKeys) {
      const kxDemoScriptKey& key = *post->GetKey(post->convertedKeys);
      kxDemoPostEffectKey k;
      k.startFrame = key.frame;
      k.endFrame = static_cast<int32_t>(key.GetNumber("endFrame"));
      k.colorFrom = DemoPostEffectKeyColor(key, "colorFrom");
      k.colorTo = DemoPostEffectKeyColor(key, "colorTo");
      k.mode = static_cast<int32_t>(key.GetNumber("mode"));
      k.z = static_cast<float>(key.GetNumber("z"));
      k.row = key.row;
      k.path.assign(key.GetText("path"));
      k.name.assign(key.GetText("name"));
      if (const kxDemoKeyField* f = key.Find("zRange"); f != nullptr && f->type == kxDemoKeyField::kVector)
        k.zRange = zokxVector2(f->vector[0], f->vector[1]);
      post->AddParamKey(k);
    }
    post->NextKey();
  }
  void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& fields) override {
    auto* post = static_cast<kxDemoPostEffectState*>(track);
    if (row == kxDemoPostEffectState::kStartFade) {
      post->SetFadeFrames(static_cast<int32_t>(fields.GetNumber("fadeFrames")));
      post->SetFadeStart(static_cast<int32_t>(fields.GetNumber("startFrame")));
      post->fadeColorFrom = post->key.colorFrom = DemoPostEffectKeyColor(fields, "colorFrom");
      post->fadeColorTo = post->key.colorTo = DemoPostEffectKeyColor(fields, "colorTo");
    }
    track->RequestState(row);
  }
};

kxDemoPostEffectStateKind g_demoPostEffectStateKind;

}  // namespace

const kxStateTableTask::State kxDemoPostEffectState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, &DrawPlate},
    {"START FADE", &EnterStartFade, &UpdateStartFade, nullptr, &DrawPlate},
    {"START FADE2", &EnterStartFade2, &UpdateStartFade2, nullptr, &DrawPlate},
    {"FADE", nullptr, &UpdateFade, nullptr, &DrawPlate},
    {"FADE2", nullptr, &UpdateFade2, nullptr, &DrawPlate},
    {"RESET", &EnterReset, &UpdateReset, nullptr, &DrawPlate},
    {"SET POSZ", nullptr, &UpdateSetPosZ, nullptr, &DrawPlate},
    {"CREATE_3D_OBJ", nullptr, &UpdateCreate3dObj, nullptr, &DrawPlate},
    {"DELETE_3D_OBJ", nullptr, &UpdateDelete3dObj, nullptr, &DrawPlate},
    {"SET_Z_RANGE", nullptr, &UpdateSetZRange, nullptr, &DrawPlate},
};

kxDemoPostEffectState::kxDemoPostEffectState() : kxDemoParamTrack(kStates, kRowCount, kInit) {
  keys.reserve(1);
  sprite = ZOKX_NEW kxUiSprite(kPlateLayer);
  if (sprite != nullptr) {
    sprite->position = zokxVector3(0.0f, 0.0f, plateZ);
    sprite->size = zokxVector2(kPlateWidth, kPlateHeight);
    sprite->colour = zokxColor(0.0f, 0.0f, 0.0f, 0.0f);
    sprite->visible = 0;
  }
}

kxDemoPostEffectState::~kxDemoPostEffectState() {
  zokxDestroy(sprite);
  sprite = nullptr;
  ClearKeys();
  // A live background gives its snapshot back: a finished cutscene must not
  // leave it on the draw environment's stack for the next one to restore.
  // The camera track is gone by now and is not told.
  if (bgPlane != nullptr) kxGame::GetDrawEnv().PopParams(static_cast<uint32_t>(savedEnvDepth));
  DeleteBackground();
}

kxDemoTrackKind& kxDemoPostEffectState::GetKind() { return g_demoPostEffectStateKind; }

void kxDemoPostEffectState::ShowPlate(bool withCapture) {
  if (sprite == nullptr) return;
  zokxRenderTargetTexture* capture = withCapture ? DemoPostEffectCapture() : nullptr;
  if (capture != nullptr) {
    sprite->SetTexture(capture->GetId(), static_cast<float>(capture->GetWidth()),
                       static_cast<float>(capture->GetHeight()));
  } else {
    // No picture: a plain plate, also after an earlier cross-fade of the
    // track bound its capture.
    sprite->colour = zokxColor(1.0f, 0.0f, 1.0f, 0.0f);
    sprite->ClearTexture();
    sprite->sourceKind = 0;
  }
  sprite->size = zokxVector2(kPlateWidth, kPlateHeight);
  sprite->visible = 1;
}

void kxDemoPostEffectState::DeleteBackground() {
  zokxDestroy(bgPlane);
  bgPlane = nullptr;
  zokxDestroy(bgAnm);
  bgAnm = nullptr;
}

void kxDemoPostEffectState::EnterStartFade(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  track->ShowPlate(track->capturePending == 1);
  if (track->sprite == nullptr) return;
  track->sprite->colour = track->fadeColorFrom;
  track->sprite->position = zokxVector3(0.0f, 0.0f, track->plateZ);
}

void kxDemoPostEffectState::UpdateStartFade(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  const int32_t frames = track->GetFramesInState();
  const float t = track->fadeFrames <= 0 ? 1.0f : static_cast<float>(frames) / static_cast<float>(track->fadeFrames);
  if (track->sprite != nullptr)
    track->sprite->colour = DemoPostEffectBlend(track->fadeColorFrom, track->fadeColorTo, t);
  if (frames > track->fadeFrames) track->RequestState(kInit);
}

void kxDemoPostEffectState::EnterStartFade2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  if (!track->WaitStart()) return;
  bool withCapture = false;
  if (zokxFrameBufferSampling::GetInstance() != nullptr && track->key.mode == 1) {
    // The capture is taken in the capture pass of the start frame; until
    // then the row is entered again.
    if (track->capturePending != 0) {
      track->RequestState(kStartFade2);
      return;
    }
    withCapture = true;
  }
  if (track->sprite != nullptr) track->sprite->colour = track->key.colorFrom;
  track->ShowPlate(withCapture);
}

void kxDemoPostEffectState::UpdateStartFade2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  if (!track->Due()) return;
  // Until its capture is taken a cross-fade leaves the plate as the last
  // key left it: turned to the key's colour in the capture frame, the plate
  // would be drawn into the very picture the capture copies.
  const bool waitsForCapture =
      track->key.mode == 1 && track->capturePending != 0 && zokxFrameBufferSampling::GetInstance() != nullptr;
  if (track->sprite != nullptr && !waitsForCapture)
    track->sprite->colour = DemoPostEffectBlend(track->key.colorFrom, track->key.colorTo, track->KeyT(true));
  // Replaces the enter's request of this run: a cross-fade whose capture
  // never comes still ends at its end frame.
  if (track->currentFrame >= track->key.endFrame) track->RequestState(kFade2);
}

void kxDemoPostEffectState::UpdateFade(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  if (track->fadeFrames == -1 || track->GetFramesInState() < track->key.endFrame) return;
  if (track->sprite != nullptr) track->sprite->visible = 0;
  track->RequestState(kInit);
}

void kxDemoPostEffectState::UpdateFade2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  if (track->key.mode == 1 && track->sprite != nullptr) {
    track->sprite->visible = 0;
    track->sprite->colour = zokxColor(0.0f, 0.0f, 0.0f, 0.0f);
  }
  track->NextKey();
}

void kxDemoPostEffectState::EnterReset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  if (!track->WaitStart()) return;
  track->ShowPlate(track->key.mode == 1);
  if (track->sprite != nullptr) track->sprite->colour = track->key.colorFrom;
}

void kxDemoPostEffectState::UpdateReset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  if (!track->Due()) return;
  if (track->sprite != nullptr) track->sprite->colour = track->key.colorTo;
  track->NextKey();
}

void kxDemoPostEffectState::UpdateSetPosZ(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  if (!track->Due()) return;
  track->plateZ = track->key.z;
  if (track->sprite != nullptr) track->sprite->position = zokxVector3(0.0f, 0.0f, track->plateZ);
  track->NextKey();
}

void kxDemoPostEffectState::UpdateCreate3dObj(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  if (!track->Due()) return;
  track->Create3dObject(track->key.path.c_str(), track->key.name.c_str());
  track->bgEndFrame = track->key.endFrame;
  track->NextKey();
}

void kxDemoPostEffectState::UpdateDelete3dObj(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  if (!track->Due()) return;
  track->Delete3dObject();
  track->NextKey();
}

void kxDemoPostEffectState::UpdateSetZRange(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  if (!track->Due()) return;
  kxGame::GetDrawEnv().SetZRange(0, track->key.zRange.x, track->key.zRange.y);
  track->NextKey();
}

void kxDemoPostEffectState::Create3dObject(const char* path, const char* name) {
  const zokxChunkKey textureKey = name != nullptr ? zokxChunkKey::Make(name) : zokxChunkKey();
  const auto* texture = static_cast<const zokxChunkTexture*>(
      path != nullptr ? FindChunkIn(path, &zokxChunkTypeTexture, textureKey) : nullptr);
  if (texture == nullptr) return;
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  if (bgPlane != nullptr) {
    env.PopParams(static_cast<uint32_t>(savedEnvDepth));
    zokxDestroy(bgPlane);
    bgPlane = nullptr;
  }
  zokxDestroy(bgAnm);
  bgAnm = cmnAnmUtil::CreateAnm(kBackgroundAnmPath, kBackgroundAnmName);
  if (kxDemoCameraState* camera = DemoPostEffectCamera()) camera->PlayCameraAnm(bgAnm, 0);

  // A plane in x and z of half the screen's size, facing the camera's -y.
  const zokxSystem* system = zokxSystem::Get();
  const float width = system != nullptr ? static_cast<float>(static_cast<uint16_t>(system->GetScreenWidth())) : 0.0f;
  const float height = system != nullptr ? static_cast<float>(static_cast<uint16_t>(system->GetScreenHeight())) : 0.0f;
  const float a = width * 0.25f, c = height * 0.25f;
  const zokxVector3 positions[4] = {{-a, 0.0f, c}, {-a, 0.0f, -c}, {a, 0.0f, c}, {a, 0.0f, -c}};
  const float uvs[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
  constexpr uint32_t kVertexKind = 2;
  bgPlane = ZOKX_NEW zokxModelPrimitive();
  if (bgPlane != nullptr) {
    bgPlane->Setup(4, 0, nullptr, 0, kVertexKind);
    for (uint32_t i = 0; i < 4; ++i) {
      zokxPrimitiveVertices::SetPosition(&bgPlane->vertexArray, kVertexKind, i, positions[i]);
      zokxPrimitiveVertices::SetNormal(&bgPlane->vertexArray, kVertexKind, i, zokxVector3(0.0f, 0.0f, 1.0f));
      zokxPrimitiveVertices::SetTexCoord(&bgPlane->vertexArray, kVertexKind, i, uvs[i][0], uvs[i][1]);
      zokxPrimitiveVertices::SetColor(&bgPlane->vertexArray, kVertexKind, i, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    bgPlane->SetTexture(texture);
    bgPlane->desc.flags = zokxModelPrimitive::kBaseRenderState;
    bgPlane->drawFlags = 0;
    bgPlane->SetLayerId(kBackgroundLayer);
  }

  // The background stands alone: no lights, no scene effects, until it goes.
  env.ClearLights();
  savedEnvDepth = static_cast<int32_t>(env.GetParamDepth());
  env.PushParams();
  for (int32_t screen = 0; screen < 2; ++screen) {
    env.ResetFog(screen);
    env.ResetShadow(screen);
    env.ResetGlare(screen);
    env.ResetSoftFocus(screen);
    env.ResetDof(screen);
    env.ResetOmb(screen);
    env.ResetBlur(screen);
    env.ResetColorConvert(screen);
    env.SetDirectionalFilterEnabled(0, screen, 0);
    env.SetRadialFilterEnabled(0, screen, 0);
  }
  env.SetPostEffectFlag(0, 0);
  env.SetPostEffectFlag(1, 0);
}

void kxDemoPostEffectState::Delete3dObject() {
  if (kxDemoCameraState* camera = DemoPostEffectCamera()) camera->StopCameraAnm();
  DeleteBackground();
  kxGame::GetDrawEnv().PopParams(static_cast<uint32_t>(savedEnvDepth));
}

void kxDemoPostEffectState::EndStep() {
  if (bgAnm != nullptr) {
    const zokxSystem* system = zokxSystem::Get();
    const uint32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
    bgAnm->ApplyToClumps();
    bgAnm->Step(static_cast<int32_t>(3000 / rate));
    bgAnm->Apply();
    bgAnm->Update();
    if (bgPlane != nullptr) {
      zokxVector<void*> coords;
      const zokxChunkKey coordKey = zokxChunkKey::Make(kBackgroundCoord);
      bgAnm->CollectObjectsByKey(&zokxChunkTypeCoord, coordKey, &coords, true);
      if (!coords.empty() && coords[0] != nullptr) {
        const auto* node = static_cast<const zokxTransformNode*>(coords[0]);
        bgPlane->SetMatrix(node->GetWorldMatrix());
        float opacity = node->value;
        if (node->parent != nullptr) opacity *= kxTransform::GetWorldScale(node->parent);
        bgPlane->alpha = opacity;
      }
      const kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
      if (demo != nullptr && demo->endFrame > 0 && bgEndFrame <= currentFrame) Delete3dObject();
    }
  }
  if (sprite != nullptr && sprite->visible == 1) sprite->CtrlIfActive();
}

void kxDemoPostEffectState::CaptureStep() {
  const kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  if (demo == nullptr || !(demo->endFrame <= 0 || currentFrame >= key.startFrame)) return;
  if (capturePending != 1 || zokxFrameBufferSampling::GetInstance() == nullptr) return;
  kxGame::ClearScreenCapture();
  kxGame::CaptureScreen();
  capturePending = 0;
}

void kxDemoPostEffectState::Draw3dObject() {
  if (bgPlane != nullptr) bgPlane->Draw(0);
}

void kxDemoPostEffectState::DrawPlate(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoPostEffectState*>(self);
  if (track->sprite != nullptr && track->sprite->visible == 1) track->sprite->RequestDraw();
}
