#include "mode/gallery/charviewer/kxcharvieweranmcontroller.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "animation/zokxanm.h"
#include "animation/zokxchunkanm.h"
#include "cmn/kxanmmirror.h"
#include "cmn/kxcmncamerachangers.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "database/kxplayerparam.h"
#include "kxcmnutil.h"
#include "mode/gallery/charviewer/kxcharviewercamera.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/charviewer/kxcharviewerviewsettings.h"
#include "mode/kxcmnbackground.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "system/stage/kxstageinfo.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxsystem.h"

namespace {

kxCharViewerAnmController* g_controller = nullptr;

constexpr float kDefaultLightColour[4] = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr uint32_t kInitTransforms = 7;

kxCmnCameraTable* ScreenCameraTable() {
  kxCmnScreenManager* screens = GetGameScreenManager();
  return screens != nullptr ? screens->GetCameraTable(0) : nullptr;
}

int32_t FrameTicks() { return static_cast<int32_t>(3000.0f / kxCharViewerCamera::FrameRate()); }

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

zokxTgbinDocument* DocumentOf(zokxFileLoadList* files, const std::string& path) {
  if (files == nullptr) return nullptr;
  zokxTgbinLoadRecord* record = files->GetLoadRecord(path.c_str());
  return record != nullptr ? record->GetDocument() : nullptr;
}

zokxClump* MakeClump(zokxTgbinDocument* document, const std::string& name) {
  if (document == nullptr) return nullptr;
  auto* chunk = static_cast<zokxChunkClump*>(document->FindChunk(&zokxChunkTypeClump, name.c_str()));
  if (chunk == nullptr) return nullptr;
  zokxClump* clump = ZOKX_NEW zokxClump(chunk, nullptr, 1, 0);
  clump->ResetCoords(kInitTransforms);
  return clump;
}

const char* ChunkName(const zokxChunk* chunk) {
  return chunk != nullptr && chunk->entry != nullptr && chunk->entry->GetName() != nullptr ? chunk->entry->GetName()
                                                                                           : "";
}

bool EndsWith(const char* text, const char* tail) {
  const size_t n = std::strlen(text), m = std::strlen(tail);
  return n >= m && std::strcmp(text + n - m, tail) == 0;
}

// One group of riding gear: the moved object follows the target node; the
// show list becomes opaque and the hide list transparent.
struct LinkGroup {
  std::string moved;
  std::string target;
  std::vector<std::string> show;
  std::vector<std::string> hide;
  int32_t mode = 0;  // 0: full object names built from the animation; 1: names as they are
  bool IsSet() const { return !moved.empty() && !target.empty(); }
};

struct AnimationFile {
  std::string name;
  std::vector<zokxChunkAnm*> chunks;
};

struct ExtraModel {
  std::string clumpName;
  std::string replaceFrom;
  std::string replaceTo;
  zokxClump* clump = nullptr;
};

}  // namespace

struct kxCharViewerAnmController::Impl {
  kxCharViewerCamera* camera = nullptr;
  kxCmnCameraChanger* changer = nullptr;
  const kxCharViewerViewSettings* settings = nullptr;
  zokxClump* staticModel = nullptr;
  zokxMatrix44 modelMatrix;
  std::string charaCode, modelCode;
  zokxAnm* face = nullptr;
  int32_t faceStopped = 1;
  kxAnmMirror* body = nullptr;
  std::vector<AnimationFile> files;
  int32_t defaultAnimation = -1;
  int32_t paused = 0, singleStep = 0;
  std::string currentAnimation, currentFile;
  kxScreenParamDefaults lighting;
  std::map<int32_t, int32_t> slotMap;
  std::map<int32_t, std::vector<kxCharViewerPlayStep>> playLists;
  int32_t playList = 0, step = 0, loopsDone = 0;
  kxCmnBackground* background = nullptr;
  float pitch = 0.0f, pitchMin = -10.0f, pitchMax = 70.0f;
  float yaw = 0.0f;
  float scale = 1.0f, scaleMax = 2.0f, scaleMin = 0.5f;
  int32_t linksEnabled = 0;
  LinkGroup leftFoot, rightFoot, reins;
  std::vector<ExtraModel> extras;
  int32_t animationChanged = 0;
  uint32_t referenceStage = kReferenceStage;
  int32_t useStageLighting = 1;
  zokxMatrix44 placement;
  std::map<std::string, int32_t> appliedPatterns;

  const std::vector<kxCharViewerPlayStep>& CurrentSteps() const {
    static const std::vector<kxCharViewerPlayStep> kNone;
    const auto it = playLists.find(playList);
    return it != playLists.end() ? it->second : kNone;
  }
  int32_t AnimationCount() const {
    int32_t n = 0;
    for (const AnimationFile& f : files) n += static_cast<int32_t>(f.chunks.size());
    return n;
  }
  zokxChunkAnm* AnimationAt(int32_t flat) const {
    if (flat < 0) return nullptr;
    for (const AnimationFile& f : files) {
      if (flat < static_cast<int32_t>(f.chunks.size())) return f.chunks[static_cast<size_t>(flat)];
      flat -= static_cast<int32_t>(f.chunks.size());
    }
    return nullptr;
  }
  const AnimationFile* FileOf(int32_t flat) const {
    for (const AnimationFile& f : files) {
      if (flat < static_cast<int32_t>(f.chunks.size())) return &f;
      flat -= static_cast<int32_t>(f.chunks.size());
    }
    return nullptr;
  }

  void ResetLighting() {
    lighting = kxGame::GetDrawEnv().GetParamDefaults();
    std::memcpy(lighting.ambient, kDefaultLightColour, sizeof lighting.ambient);
    std::memcpy(lighting.lightColor, kDefaultLightColour, sizeof lighting.lightColor);
    if (useStageLighting == 0) return;
    const kxStageInfoManager* stages = kxGame::Get().owned.stageInfoManager;
    if (const kxStageInfo* stage = stages != nullptr ? stages->Find(referenceStage) : nullptr)
      lighting = stage->GetEnvParam();
  }

  void SwitchCamera(uint32_t slot) {
    kxCmnCameraTable* table = ScreenCameraTable();
    if (table == nullptr || camera == nullptr || table->current == slot || table->next == slot) return;
    table->Switch(static_cast<int32_t>(kChangerSlot), slot);
  }

  void RemoveLights() {
    if (body == nullptr) return;
    kxGameDrawEnv& env = kxGame::GetDrawEnv();
    for (uint32_t i = 0; i < body->GetLightCount(); ++i) env.RemoveLight(body->GetLight(i));
  }

  void ApplyColor() {
    const int32_t c = settings != nullptr ? settings->colourIndex : 0;
    appliedPatterns.clear();
    if (body == nullptr) {
      if (staticModel != nullptr) {
        staticModel->SetModelPattern(static_cast<uint32_t>(c));
        appliedPatterns[modelCode + "bod1"] = c;
      }
      return;
    }
    const char* pairedClump = GetCharaParamText(92, "BICMP");
    for (uint32_t i = 0; i < body->GetClumpCount(); ++i) {
      zokxClump* clump = body->GetClump(i);
      if (clump == nullptr) continue;
      const std::string name = ChunkName(clump->chunk);
      int32_t pattern = c;
      if (pairedClump != nullptr && pairedClump[0] != '\0' && name == pairedClump)
        pattern = c % 2;
      else if ((charaCode == "6wek01" && name == "6wek01bod1") ||
               ((charaCode == "7yek02" || charaCode == "7qiz02") && name == "7yek01bod1"))
        pattern = c + 10;
      clump->SetModelPattern(static_cast<uint32_t>(pattern));
      appliedPatterns[name] = pattern;
    }
  }

  void ApplyVisibilityLists() {
    if (settings == nullptr || body == nullptr) return;
    auto each = [&](const std::vector<std::string>& names, bool prefixed, bool show) {
      for (const std::string& n : names) {
        const std::string full = prefixed ? modelCode + n : n;
        for (uint32_t i = 0; i < body->GetClumpCount(); ++i) {
          zokxClump* clump = body->GetClump(i);
          if (clump != nullptr && (show ? ShowModel(clump, full.c_str()) : HideModel(clump, full.c_str()))) break;
        }
      }
    };
    each(settings->viewList1, true, false);
    each(settings->viewList2, false, false);
    each(settings->viewList3, true, true);
    each(settings->viewList4, false, true);
  }

  void PlayAnimation(int32_t flat, int32_t faceIndex) {
    zokxChunkAnm* chunk = AnimationAt(flat);
    const char* name = ChunkName(chunk);
    if (chunk != nullptr && currentAnimation != name && staticModel != nullptr)
      staticModel->ResetCoords(kInitTransforms);
    if (body == nullptr || chunk == nullptr) return;
    RemoveLights();
    body->Play(chunk);
    animationChanged = 1;
    kxGameDrawEnv& env = kxGame::GetDrawEnv();
    for (uint32_t i = 0; i < body->GetLightCount(); ++i) env.AddLight(body->GetLight(i), 1);
    ApplyColor();
    currentAnimation = name;
    const AnimationFile* file = FileOf(flat);
    currentFile = file != nullptr ? file->name : std::string();
    if (face != nullptr) {
      zokxChunkAnm* faceChunk = AnimationAt(faceIndex);
      if (faceIndex >= 0 && faceChunk != nullptr) {
        if (faceChunk != face->GetAnm() || faceStopped != 0) face->Play(faceChunk);
        faceStopped = 0;
      } else {
        faceStopped = 1;
      }
    }
    if (staticModel != nullptr) staticModel->SetNameReplacement(nullptr, nullptr);
  }

  void PlayStep(int32_t slot, int32_t faceSlot) {
    if (slotMap.empty()) return;
    const auto it = slotMap.find(slot);
    if (it == slotMap.end()) return;
    const auto f = slotMap.find(faceSlot);
    PlayAnimation(it->second, f != slotMap.end() ? f->second : -1);
    ApplyVisibilityLists();
  }

  void NextStep() {
    const std::vector<kxCharViewerPlayStep>& steps = CurrentSteps();
    if (steps.empty()) return;
    loopsDone = 0;
    for (size_t tries = 0; tries < steps.size(); ++tries) {
      step = step + 1 >= static_cast<int32_t>(steps.size()) ? 0 : step + 1;
      const kxCharViewerPlayStep& s = steps[static_cast<size_t>(step)];
      if (s.slot == -1) continue;
      PlayStep(s.slot, s.face);
      return;
    }
  }

  void CheckStep() {
    if (body == nullptr || !body->IsBound() || animationChanged != 0 || paused != 0) return;
    const std::vector<kxCharViewerPlayStep>& steps = CurrentSteps();
    if (step < 0 || step >= static_cast<int32_t>(steps.size())) return;
    const float reach = static_cast<float>(body->frame) + static_cast<float>(FrameTicks()) * body->speed;
    if (reach < static_cast<float>(body->endFrame)) return;
    ++loopsDone;
    const kxCharViewerPlayStep& s = steps[static_cast<size_t>(step)];
    if (s.loops >= 0 && loopsDone >= s.loops)
      NextStep();
    else
      PlayStep(s.slot, s.face);
  }

  void Place() {
    zokxMatrix44 toPivot, scaled, turned, tilted, back, m;
    zokxMatrix44::Translation(toPivot, zokxVector3(0.0f, 0.0f, -100.0f));
    zokxMatrix44 s;
    s.SetIdentity();
    s.m[0][0] = s.m[1][1] = s.m[2][2] = scale;
    zokxMatrix44::RotationZ(turned, yaw * 3.14159265f / 180.0f);
    zokxMatrix44::RotationX(tilted, pitch * 3.14159265f / 180.0f);
    const zokxVector3 t = modelMatrix.GetTranslation();
    zokxMatrix44::Translation(back, zokxVector3(t.x, t.y, t.z + 100.0f));
    // Column vectors: the rightmost factor applies first.
    zokxMatrix44::Multiply(s, m, toPivot);
    zokxMatrix44::Multiply(turned, m, m);
    zokxMatrix44::Multiply(tilted, m, m);
    zokxMatrix44::Multiply(back, m, m);
    placement = m;
    if (body != nullptr) {
      body->SetRootTransform(m);
      if (face != nullptr && faceStopped == 0 && face->IsBound()) face->SetRootTransform(m);
    } else if (staticModel != nullptr) {
      staticModel->SetMatrix(m);
    }
  }

  zokxTransformNode* FindCoord(zokxClump* clump, const std::string& name) const {
    if (clump == nullptr) return nullptr;
    return static_cast<zokxTransformNode*>(clump->FindObject(&zokxChunkTypeCoord, zokxChunkKey::Make(name.c_str())));
  }
  // The clump object of a link's name: mode 0 builds the animation's full
  // name, mode 1 takes the name as it is.
  zokxTransformNode* FindLinkObject(const std::string& name, int32_t mode) const {
    if (body == nullptr) return nullptr;
    std::string full = name;
    if (mode == 0) {
      if (!body->IsBound() || currentAnimation.size() < 6) return FindCoord(staticModel, name);
      const std::string prefix = currentAnimation.substr(0, 6) + "t0";
      full = name == "t0" ? prefix : prefix + " " + name;
    }
    for (uint32_t i = 0; i < body->GetClumpCount(); ++i)
      if (zokxTransformNode* node = FindCoord(body->GetClump(i), full)) return node;
    for (const ExtraModel& e : extras)
      if (zokxTransformNode* node = FindCoord(e.clump, full)) return node;
    return nullptr;
  }
  zokxTransformNode* FindPlainNode(const std::string& name) const {
    if (body == nullptr) return nullptr;
    for (uint32_t i = 0; i < body->GetClumpCount(); ++i)
      if (zokxTransformNode* node = FindCoord(body->GetClump(i), name)) return node;
    for (const ExtraModel& e : extras)
      if (zokxTransformNode* node = FindCoord(e.clump, name)) return node;
    return nullptr;
  }
  void RunLink(const LinkGroup& g) {
    if (!g.IsSet()) return;
    zokxTransformNode* moved = FindLinkObject(g.moved, g.mode);
    zokxTransformNode* target = FindPlainNode(g.target);
    if (moved != nullptr && target != nullptr) {
      zokxMatrix44 reference, inverse, m;
      moved->GetChunkWorldMatrix(reference);
      zokxMatrix44::Invert(reference, inverse);
      zokxMatrix44::Multiply(target->GetWorldMatrix(), m, inverse);
      moved->SetMatrix(m);
      moved->UpdateWorldChain();
    }
    for (const std::string& n : g.show)
      if (zokxTransformNode* node = FindLinkObject(n, 0)) node->value = 1.0f;
    for (const std::string& n : g.hide)
      if (zokxTransformNode* node = FindLinkObject(n, 0)) node->value = 0.0f;
  }

  void ClearLinks() {
    linksEnabled = 0;
    leftFoot = rightFoot = reins = LinkGroup();
  }

  void Release() {
    RemoveLights();
    for (ExtraModel& e : extras) zokxDestroy(e.clump);
    extras.clear();
    zokxDestroy(body);
    body = nullptr;
    zokxDestroy(face);
    face = nullptr;
    faceStopped = 1;
    zokxDestroy(staticModel);
    staticModel = nullptr;
    for (AnimationFile& f : files) f.chunks.clear();
    files.clear();
    currentAnimation.clear();
    currentFile.clear();
  }
};

kxCharViewerAnmController::kxCharViewerAnmController() : impl_(std::make_unique<Impl>()) {
  impl_->camera = ZOKX_NEW kxCharViewerCamera();
  impl_->changer = ZOKX_NEW kxCmnCameraChangerCut();
  impl_->modelMatrix.SetIdentity();
  impl_->placement.SetIdentity();
  impl_->ResetLighting();
  // The common menu's backdrop, drawn behind the model (empty while the
  // common UI file is not loaded).
  impl_->background = kxCmnBackground::Create();
  if (impl_->camera != nullptr && impl_->changer != nullptr) {
    if (const zokxSystem* system = zokxSystem::Get()) impl_->camera->inputDevice = system->GetPlayerDevice(0);
    if (kxCmnCameraTable* table = ScreenCameraTable()) {
      table->Set(kCameraSlot, impl_->camera);
      table->SetChanger(kChangerSlot, impl_->changer);
    }
  }
}

kxCharViewerAnmController::~kxCharViewerAnmController() {
  if (kxCmnCameraTable* table = ScreenCameraTable();
      table != nullptr && impl_->camera != nullptr && table->Get(kCameraSlot) == impl_->camera) {
    table->Delete(kCameraSlot);
    impl_->camera = nullptr;
    if (table->GetChanger(kChangerSlot) == impl_->changer) {
      table->DeleteChanger(kChangerSlot);
      impl_->changer = nullptr;
    }
  }
  zokxDestroy(impl_->camera);
  zokxDestroy(impl_->changer);
  impl_->Release();
  if (impl_->background != nullptr) zokxDestroy(impl_->background);
}

void kxCharViewerAnmController::SetParamRow(const kxCharViewerViewSettings* settings) { impl_->settings = settings; }

void kxCharViewerAnmController::SetModel(zokxTgbinDocument* document, const char* clumpName, const char* charaCode,
                                         const char* modelCode) {
  impl_->charaCode = charaCode != nullptr ? charaCode : "";
  impl_->modelCode = modelCode != nullptr ? modelCode : "";
  if (zokxClump* clump = MakeClump(document, clumpName != nullptr ? clumpName : "")) {
    zokxDestroy(impl_->staticModel);
    impl_->staticModel = clump;
  }
}

void kxCharViewerAnmController::SetupAnimations(zokxFileLoadList* files, const std::vector<std::string>& paths) {
  Impl& d = *impl_;
  if (files == nullptr || paths.empty()) return;
  d.slotMap.clear();
  d.files.clear();
  d.files.reserve(paths.size());
  d.defaultAnimation = -1;
  AnimationFile entry;
  entry.name = BaseName(paths[0]);
  if (zokxTgbinDocument* document = DocumentOf(files, paths[0])) {
    zokxChunkList chunks;
    zokxTgbinDocument::FindChunksByPattern(document, &zokxChunkTypeAnm, "*", &chunks);
    const kxCharViewerEntry* viewer = GetCurrentCharViewerEntry();
    int32_t flat = 0;
    for (int32_t slot = 0; viewer != nullptr && slot < kxCharViewerEntry::kMotions; ++slot) {
      const std::string& motion = viewer->motionNames[slot];
      if (motion.empty()) continue;
      for (uint32_t i = 0; i < chunks.Count(); ++i) {
        zokxChunk* chunk = chunks.At(i);
        if (motion != ChunkName(chunk)) continue;
        entry.chunks.push_back(static_cast<zokxChunkAnm*>(chunk));
        d.slotMap[slot] = flat;
        if (d.defaultAnimation < 0 && EndsWith(ChunkName(chunk), "nut0f")) d.defaultAnimation = flat;
        ++flat;
        break;
      }
    }
  }
  d.files.push_back(entry);
  if (d.files.front().chunks.empty()) return;

  const std::string clumpName = d.charaCode + "bod1";
  // A registered clump takes the animation's entries whose clump path
  // matches the pattern: a clump's path is its file's, which holds its name.
  const std::string clumpPattern = "*" + clumpName + "*";
  zokxDestroy(d.body);
  d.body = ZOKX_NEW kxAnmMirror();
  // The viewer shows the whole model, not only the objects the animation
  // attaches.
  d.body->attachedOnly = 0;
  d.body->AddClump(clumpPattern.c_str(), d.charaCode.c_str(), d.modelCode.c_str(), d.staticModel);
  if (d.settings != nullptr && !d.settings->viewString1.empty() && !d.settings->viewString2.empty()) {
    const std::string& a = d.settings->viewString1;
    const std::string& b = d.settings->viewString2;
    if (zokxClump* clump = MakeClump(DocumentOf(files, "data/spc/" + b + "bod1" + ".tgbin"), b + "bod1")) {
      d.extras.push_back({a + "bod1", a, b, clump});
      d.body->AddClump(("*" + a + "bod1*").c_str(), a.c_str(), b.c_str(), clump);
    }
  }
  d.body->ClearAttachments();
  if (d.settings != nullptr)
    for (const auto& [a, b] : d.settings->viewPairs) {
      if (a.size() < 6 || b.size() < 6) continue;
      const std::string path = "data/spc/" + b.substr(0, 6) + "bod1.tgbin";
      d.body->AddAttachmentFromChunk(a.c_str(), a.substr(0, 6).c_str(), b.substr(0, 6).c_str(), path.c_str(),
                                     b.c_str());
    }
  zokxDestroy(d.face);
  d.face = ZOKX_NEW zokxAnm();
  d.face->attachedOnly = 0;
  d.face->AddClump(clumpPattern.c_str(), d.charaCode.c_str(), d.modelCode.c_str(), d.staticModel);
  d.faceStopped = 1;
}

void kxCharViewerAnmController::AddPlayList(int32_t id, const std::vector<kxCharViewerPlayStep>& steps) {
  Impl& d = *impl_;
  d.playLists.erase(id);
  std::vector<kxCharViewerPlayStep> kept = steps;
  bool playable = false;
  for (kxCharViewerPlayStep& s : kept) {
    if (d.slotMap.count(s.slot) == 0)
      s.slot = -1;
    else
      playable = true;
  }
  if (playable) d.playLists[id] = std::move(kept);
}

int32_t kxCharViewerAnmController::SelectPlayList(int32_t id) {
  Impl& d = *impl_;
  const auto it = d.playLists.find(id);
  if (it == d.playLists.end()) return 0;
  d.playList = id;
  d.step = 0;
  d.loopsDone = 0;
  const kxCharViewerPlayStep& first = it->second.front();
  if (first.slot == -1) {
    d.step = -1;
    d.NextStep();
  } else {
    d.PlayStep(first.slot, first.face);
  }
  return 1;
}

int32_t kxCharViewerAnmController::GetPlayListId() const { return impl_->playList; }

int32_t kxCharViewerAnmController::CountPlayLists() const {
  int32_t n = 0;
  for (int32_t id = 0; id < kPlayListIds; ++id) n += impl_->playLists.count(id) != 0 ? 1 : 0;
  return n;
}

void kxCharViewerAnmController::ApplyColor() { impl_->ApplyColor(); }

void kxCharViewerAnmController::SetModelMatrix(const zokxMatrix44& m) {
  impl_->modelMatrix = m;
  impl_->Place();
}

void kxCharViewerAnmController::SetupHorseLinks() {
  Impl& d = *impl_;
  d.ClearLinks();
  d.linksEnabled = 1;
  d.leftFoot = {"l stirrup21", "7qek01t0 l foot", {"l stirrup20", "l stirrup21"}, {"l stirrup10"}, 0};
  d.rightFoot = {"r stirrup21", "7qek01t0 r foot", {"r stirrup20", "r stirrup21"}, {"r stirrup10"}, 0};
  d.reins = {"c reins101", "7qek01t0 l hand", {"reins1"}, {"reins2"}, 0};
}

void kxCharViewerAnmController::SetupReinsLinks() {
  Impl& d = *impl_;
  d.ClearLinks();
  d.linksEnabled = 1;
  d.reins = {"7xez01t0 c reins101", "7qav01t0 r hand", {"cord 02"}, {"cord 01"}, 1};
}

void kxCharViewerAnmController::Reset() {
  Impl& d = *impl_;
  d.useStageLighting = 1;
  ActivateCamera();
  ResetCamera();
  d.ResetLighting();
  ClearMaps();
  d.playList = 0;
  d.loopsDone = 0;
}

void kxCharViewerAnmController::ActivateCamera() { impl_->SwitchCamera(kCameraSlot); }

void kxCharViewerAnmController::ClearMaps() {
  impl_->slotMap.clear();
  impl_->playLists.clear();
}

void kxCharViewerAnmController::Release() { impl_->Release(); }

void kxCharViewerAnmController::ResetCamera() {
  if (impl_->camera != nullptr) impl_->camera->Reset(impl_->settings);
}
#define KX_CHARVIEWER_CAMERA_OP(Name)                    \
  void kxCharViewerAnmController::Name() {               \
    if (impl_->camera != nullptr) impl_->camera->Name(); \
  }
#define KX_CHARVIEWER_CAMERA_OP1(Name)                    \
  void kxCharViewerAnmController::Name(float x) {         \
    if (impl_->camera != nullptr) impl_->camera->Name(x); \
  }
KX_CHARVIEWER_CAMERA_OP(ZoomIn)
KX_CHARVIEWER_CAMERA_OP(ZoomOut)
KX_CHARVIEWER_CAMERA_OP1(TiltBy)
KX_CHARVIEWER_CAMERA_OP(TiltDown)
KX_CHARVIEWER_CAMERA_OP(TiltUp)
KX_CHARVIEWER_CAMERA_OP1(TurnBy)
KX_CHARVIEWER_CAMERA_OP(TurnLeft)
KX_CHARVIEWER_CAMERA_OP(TurnRight)
KX_CHARVIEWER_CAMERA_OP(PanLeft)
KX_CHARVIEWER_CAMERA_OP(PanRight)
KX_CHARVIEWER_CAMERA_OP(PanDown)
KX_CHARVIEWER_CAMERA_OP(PanUp)
KX_CHARVIEWER_CAMERA_OP1(PanHorizontal)
KX_CHARVIEWER_CAMERA_OP1(PanVertical)
#undef KX_CHARVIEWER_CAMERA_OP
#undef KX_CHARVIEWER_CAMERA_OP1

void kxCharViewerAnmController::Update() {
  Impl& d = *impl_;
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.SetPostEffectFlag(0, 0);
  if (d.settings != nullptr) {
    kxScreenParamDefaults block = d.lighting;
    block.lightDirection[0] = 0.0f;
    block.lightDirection[1] = 1.0f;
    block.lightDirection[2] = 0.0f;
    env.SetParamDefaults(block, 1);
  }
  d.CheckStep();
  d.Place();
  const int32_t ticks = FrameTicks();
  if (d.body != nullptr) {
    int32_t stepTicks = ticks;
    if (d.animationChanged != 0) {
      stepTicks = 0;
    } else if (d.paused != 0) {
      stepTicks = 0;
      if (d.singleStep != 0) {
        const int32_t rate = static_cast<int32_t>(kxCharViewerCamera::FrameRate());
        const int32_t t = d.body->frame;
        stepTicks = ((t * rate / 3000) + 1) * 3000 / rate - t;
      }
    }
    d.animationChanged = 0;
    d.singleStep = 0;
    if (d.body->IsBound()) d.body->Step(stepTicks);
    if (d.face != nullptr && d.faceStopped == 0 && d.face->IsBound()) {
      if (static_cast<float>(d.face->frame) + static_cast<float>(ticks) * d.face->speed >=
          static_cast<float>(d.face->endFrame))
        d.face->frame = 0, d.face->frameValue = 0.0f;
      else
        d.face->Step(stepTicks);
    }
    if (d.body->IsBound()) {
      d.body->Apply();
      d.body->Update();
    }
    if (d.face != nullptr && d.faceStopped == 0 && d.face->IsBound()) {
      d.face->Apply();
      d.face->Update();
    }
    d.SwitchCamera(kCameraSlot);
  } else if (d.staticModel != nullptr) {
    d.staticModel->UpdateMatrices();
    d.staticModel->FinishFrame();
  }
  if (d.body != nullptr && ticks > 0)
    for (uint32_t i = 0; i < d.body->GetClumpCount(); ++i)
      if (zokxClump* clump = d.body->GetClump(i)) clump->UpdateDynamics(static_cast<uint32_t>(ticks));
  if (d.linksEnabled != 0 && d.body != nullptr) {
    d.RunLink(d.leftFoot);
    d.RunLink(d.rightFoot);
    d.RunLink(d.reins);
  }
}

void kxCharViewerAnmController::Draw() {
  Impl& d = *impl_;
  if (d.body != nullptr)
    d.body->Draw();
  else if (d.staticModel != nullptr)
    d.staticModel->Draw();
  if (d.background != nullptr) kxCmnBackground::Draw(d.background);
}

void kxCharViewerAnmController::SetPaused(int32_t on) { impl_->paused = on; }
void kxCharViewerAnmController::RequestSingleStep() { impl_->singleStep = 1; }
kxCharViewerCamera* kxCharViewerAnmController::GetCamera() const { return impl_->camera; }
zokxClump* kxCharViewerAnmController::GetStaticModel() const { return impl_->staticModel; }
kxAnmMirror* kxCharViewerAnmController::GetBodyPlayer() const { return impl_->body; }
zokxAnm* kxCharViewerAnmController::GetFacePlayer() const { return impl_->faceStopped == 0 ? impl_->face : nullptr; }
zokxClump* kxCharViewerAnmController::GetExtraModel() const {
  return impl_->extras.empty() ? nullptr : impl_->extras.front().clump;
}
int32_t kxCharViewerAnmController::GetAnimationCount() const { return impl_->AnimationCount(); }
int32_t kxCharViewerAnmController::GetDefaultAnimation() const { return impl_->defaultAnimation; }
const std::string& kxCharViewerAnmController::GetCurrentAnimationName() const { return impl_->currentAnimation; }
int32_t kxCharViewerAnmController::GetCurrentStep() const { return impl_->step; }
int32_t kxCharViewerAnmController::GetLoopsDone() const { return impl_->loopsDone; }
const zokxMatrix44& kxCharViewerAnmController::GetPlacement() const { return impl_->placement; }
bool kxCharViewerAnmController::AreLinksEnabled() const { return impl_->linksEnabled != 0; }
int32_t kxCharViewerAnmController::GetAppliedPattern(const char* clumpName) const {
  const auto it = impl_->appliedPatterns.find(clumpName != nullptr ? clumpName : "");
  return it != impl_->appliedPatterns.end() ? it->second : -1;
}

kxCharViewerAnmController* GetCharViewerAnmController() { return g_controller; }
void SetCharViewerAnmController(kxCharViewerAnmController* controller) { g_controller = controller; }
