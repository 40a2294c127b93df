#include "demo/chara/kxdemoanmstate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "adventure/base/kxadvbaseanm.h"
#include "animation/zokxanm.h"
#include "animation/zokxchunkanm.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "demo/camera/kxdemocamera.h"
#include "demo/camera/kxdemocamerastate.h"
#include "demo/effect/kxdemofcveffectstate.h"
#include "effects/zokxdrawenv.h"
#include "kxcmnutil.h"
#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "model/zokxmodel.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

const char* const kDemoAnmRowNames[kxDemoAnmState::kRowCount] = {
    "INIT",
    "CREATE",
    "MOVE",
    "MOVE2",
    "SET_MOTION",
    "SET_POS",
    "SET_DEG",
    "SET_DRAW",
    "SET_MOTION_SPEED",
    "DELETE",
    "LIPSYNC",
    "LIPSYNC_CLEAR",
    "SET_LOD",
    "CHANGE_TEX",
    "MOVE_EYE_TEX_UV",
    "CHANGE_MOTION_WAIT",
};

const char* const kDemoAnmEyePatterns[2] = {"*eye_l*", "*eye_r*"};

zokxVector3 DemoAnmLerp(const zokxVector3& from, const zokxVector3& to, float t) {
  return zokxVector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
}

float DemoAnmFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return static_cast<float>(rate != 0 ? rate : 60);
}

zokxChunkAnm* DemoAnmFindChunk(const char* file, const char* chunk) {
  if (file == nullptr || chunk == nullptr || file[0] == '\0' || chunk[0] == '\0') return nullptr;
  return static_cast<zokxChunkAnm*>(FindChunkIn(file, &zokxChunkTypeAnm, zokxChunkKey::Make(chunk)));
}

kxDemoCameraState* DemoAnmCameraTrack() {
  kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  if (demo == nullptr) return nullptr;
  return dynamic_cast<kxDemoCameraState*>(demo->GetSingle(kxLoDemoDemoState::kCamera));
}

// The script side of the track: keys by the key's field names, the request
// fields with them or with a row request.
class kxDemoAnmStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoAnmState"; }
  int32_t GetList() const override { return kDemoListAnm; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoAnmState::kRowCount;
    return kDemoAnmRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"duration", kxDemoKeyField::kNumber},
        {"trackName", kxDemoKeyField::kText},
        {"file", kxDemoKeyField::kText},
        {"object", kxDemoKeyField::kText},
        {"lipFile", kxDemoKeyField::kText},
        {"lipChunk", kxDemoKeyField::kText},
        {"dataFile", kxDemoKeyField::kText},
        {"dataChunk", kxDemoKeyField::kText},
        {"entryName", kxDemoKeyField::kText},
        {"vector", kxDemoKeyField::kPoint},
        {"angles", kxDemoKeyField::kPoint},
        {"mode", kxDemoKeyField::kNumber},
        {"draw", kxDemoKeyField::kNumber},
        {"speed", kxDemoKeyField::kNumber},
        {"handOver", kxDemoKeyField::kNumber},
        {"lodLevel", kxDemoKeyField::kNumber},
        {"texValue", kxDemoKeyField::kNumber},
        {"texTarget", kxDemoKeyField::kNumber},
        {"moveTo", kxDemoKeyField::kPoint},
        {"moveCurve", kxDemoKeyField::kNumber},
        {"moveFrames", kxDemoKeyField::kNumber},
        {"waitFrames", kxDemoKeyField::kNumber},
        {"waitFile", kxDemoKeyField::kText},
        {"waitChunk", kxDemoKeyField::kText},
        {"uiScaleMode", kxDemoKeyField::kNumber},
        // {name, replace-from[, ...]}: the replace-to text is the alias name
        // with replace-from replaced by nothing when absent; see
        // ApplyRequestFields.
        {"aliases", kxDemoKeyField::kRecords},
        // A colour set: the animation chunk it is for, its items {clump,
        // "", delay} and the level, step and colour they all start with.
        {"colorChunk", kxDemoKeyField::kText},
        {"colorItems", kxDemoKeyField::kRecords},
        {"colorLevel", kxDemoKeyField::kNumber},
        {"colorStep", kxDemoKeyField::kNumber},
        {"colorRgb", kxDemoKeyField::kPoint},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoAnmState(); }
  // The first key taken at once; its row acts at the track's first run.
  void Start(kxDemoTrackBase* track) override { track->NextKey(); }
  void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& fields) override {
    auto* anm = static_cast<kxDemoAnmState*>(track);
    anm->ApplyRequestFields(fields);
    anm->RequestState(row);
  }
};

}  // namespace

const char* const kxDemoAnmState::kTexTargets[4] = {"*eye*", "*body*", "*kami", "*body1"};

kxDemoAnmEntry::~kxDemoAnmEntry() {
  zokxDestroy(data);
  data = nullptr;
  zokxDestroy(player);
  player = nullptr;
}

const kxStateTableTask::State kxDemoAnmState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, &DrawStep},
    {"CREATE", &Nothing, &UpdateCreate, nullptr, &DrawStep},
    {"MOVE", &EnterMove, &UpdateMove, nullptr, &DrawStep},
    {"MOVE2", &EnterMove, &UpdateMove2, nullptr, &DrawStep},
    {"SET_MOTION", &Nothing, &UpdateSetMotion, nullptr, &DrawStep},
    {"SET_POS", &Nothing, &UpdateSetPos, nullptr, &DrawStep},
    {"SET_DEG", &Nothing, &UpdateSetDeg, nullptr, &DrawStep},
    {"SET_DRAW", &Nothing, &UpdateSetDraw, nullptr, &DrawStep},
    {"SET_MOTION_SPEED", &Nothing, &UpdateSetMotionSpeed, nullptr, &DrawStep},
    {"DELETE", &Nothing, &Nothing, nullptr, &DrawStep},
    {"LIPSYNC", &Nothing, &UpdateLipSync, nullptr, &DrawStep},
    {"LIPSYNC_CLEAR", &Nothing, &UpdateLipSyncClear, nullptr, &DrawStep},
    {"SET_LOD", &Nothing, &UpdateSetLod, nullptr, &DrawStep},
    {"CHANGE_TEX", &Nothing, &UpdateChangeTex, nullptr, &DrawStep},
    {"MOVE_EYE_TEX_UV", &EnterMoveEyeTexUv, &UpdateMoveEyeTexUv, nullptr, &DrawStep},
    {"CHANGE_MOTION_WAIT", &EnterChangeMotionWait, &UpdateChangeMotionWait, nullptr, &DrawStep},
};

kxDemoAnmState::kxDemoAnmState() : kxDemoTrackBase(kStates, kRowCount) {}

kxDemoAnmState::~kxDemoAnmState() {
  for (kxDemoAnmEntry* entry : entries) zokxDestroy(entry);
  entries.clear();
  for (kxAdvBaseAnm*& companion : companions) {
    zokxDestroy(companion);
    companion = nullptr;
  }
  zokxDestroy(model);
  model = nullptr;
  for (TexRequest* request : texRequests) zokxDestroy(request);
  texRequests.clear();
  for (kxDemoAnmColorSet* set : colorSets) zokxDestroy(set);
  colorSets.clear();
  for (kxDemoAnmModelSet* set : modelSets) zokxDestroy(set);
  modelSets.clear();
}

const char* kxDemoAnmState::GetRowName(int32_t row) {
  return row >= 0 && row < kRowCount ? kDemoAnmRowNames[row] : nullptr;
}

kxDemoTrackKind& kxDemoAnmState::GetKind() {
  static kxDemoAnmStateKind kind;
  return kind;
}

void kxDemoAnmState::OnKeyTaken(const kxDemoScriptKey& k) {
  key = kxDemoAnmKey();
  key.startFrame = k.frame;
  key.duration = static_cast<int32_t>(k.GetNumber("duration"));
  const kxDemoKeyField* track = k.Find("trackName");
  key.hasTrackName = track != nullptr && track->type == kxDemoKeyField::kText;
  key.trackName.assign(k.GetText("trackName"));
  key.file.assign(k.GetText("file"));
  key.object.assign(k.GetText("object"));
  key.lipFile.assign(k.GetText("lipFile"));
  key.lipChunk.assign(k.GetText("lipChunk"));
  key.dataFile.assign(k.GetText("dataFile"));
  key.dataChunk.assign(k.GetText("dataChunk"));
  key.entryName.assign(k.GetText("entryName"));
  if (const kxDemoKeyField* f = k.Find("vector")) key.vector = f->point;
  if (const kxDemoKeyField* f = k.Find("angles")) key.angles = f->point;
  key.mode = static_cast<int32_t>(k.GetNumber("mode"));
  key.draw = static_cast<int32_t>(k.GetNumber("draw"));
  key.speed = static_cast<float>(k.GetNumber("speed"));
  key.handOver = static_cast<int32_t>(k.GetNumber("handOver"));
  key.lodLevel = static_cast<int32_t>(k.GetNumber("lodLevel"));
  key.texValue = static_cast<int32_t>(k.GetNumber("texValue"));
  key.texTarget = static_cast<int32_t>(k.GetNumber("texTarget"));
  key.row = k.row;
  keyDone = 0;
  nextKeyIndex = GetKeyIndex();
  handOver = key.handOver;
  ApplyRequestFields(k);
}

void kxDemoAnmState::ApplyRequestFields(const kxDemoScriptKey& fields) {
  if (const kxDemoKeyField* f = fields.Find("moveTo"); f != nullptr && f->type == kxDemoKeyField::kPoint)
    moveTo = f->point;
  if (const kxDemoKeyField* f = fields.Find("moveCurve"); f != nullptr && f->type == kxDemoKeyField::kNumber)
    moveCurve = static_cast<int32_t>(f->number);
  if (const kxDemoKeyField* f = fields.Find("moveFrames"); f != nullptr && f->type == kxDemoKeyField::kNumber)
    moveFrames = static_cast<int32_t>(f->number);
  if (const kxDemoKeyField* f = fields.Find("waitFrames"); f != nullptr && f->type == kxDemoKeyField::kNumber)
    waitFrames = static_cast<int32_t>(f->number);
  if (const kxDemoKeyField* f = fields.Find("waitFile"); f != nullptr && f->type == kxDemoKeyField::kText)
    waitFile = f->text;
  if (const kxDemoKeyField* f = fields.Find("waitChunk"); f != nullptr && f->type == kxDemoKeyField::kText)
    waitChunk = f->text;
  if (const kxDemoKeyField* f = fields.Find("uiScaleMode"); f != nullptr && f->type == kxDemoKeyField::kNumber)
    uiScaleMode = static_cast<int32_t>(f->number);
  if (const kxDemoKeyField* f = fields.Find("colorItems"); f != nullptr && f->type == kxDemoKeyField::kRecords) {
    auto* set = ZOKX_NEW kxDemoAnmColorSet();
    if (set != nullptr) {
      set->chunk.assign(fields.GetText("colorChunk"));
      const kxDemoKeyField* rgb = fields.Find("colorRgb");
      for (const kxDemoKeyRecord& record : f->records) {
        kxDemoAnmColorItem& item = set->items.emplace_back();
        item.clump = record.first;
        item.delay = static_cast<int32_t>(record.number);
        item.level = static_cast<float>(fields.GetNumber("colorLevel"));
        item.step = static_cast<float>(fields.GetNumber("colorStep"));
        if (rgb != nullptr && rgb->type == kxDemoKeyField::kPoint) item.colour = rgb->point;
      }
      colorSets.push_back(set);
    }
  }
  if (const kxDemoKeyField* f = fields.Find("aliases"); f != nullptr && f->type == kxDemoKeyField::kRecords) {
    // Each record {name, "from=to"}: the clump alias and its replacement.
    aliases.clear();
    for (const kxDemoKeyRecord& record : f->records) {
      kxDemoAnmClumpAlias alias;
      alias.name = record.first;
      const char* text = record.second.c_str();
      const char* eq = std::strchr(text, '=');
      if (eq != nullptr) {
        alias.replaceFrom.assign(text, static_cast<size_t>(eq - text));
        alias.replaceTo.assign(eq + 1);
      } else {
        alias.replaceFrom.assign(text);
      }
      aliases.push_back(alias);
    }
  }
}

zokxClump* kxDemoAnmState::FindClump(const char* clumpName, bool byInstance) const {
  if (model == nullptr || model->player == nullptr || clumpName == nullptr || clumpName[0] == '\0') return nullptr;
  const bool instance = byInstance && std::strchr(clumpName, ' ') != nullptr;
  return static_cast<zokxClump*>(
      model->player->FindObjectByKey(&zokxChunkTypeClump, zokxChunkKey::Make(clumpName), instance));
}

bool kxDemoAnmState::GetCastPoint(zokxVector3* out) const {
  if (model == nullptr) return false;
  if (out != nullptr) *out = model->position;
  return true;
}

void kxDemoAnmState::TakeFollowingKey(int32_t row) {
  const int32_t index = GetKeyIndex();
  if (index >= GetKeyCount()) return;
  const kxDemoScriptKey* next = GetKey(index);
  if (next == nullptr || next->row != row) return;
  TakeNextKey();
}

void kxDemoAnmState::Create(const char* trackName, const char* file, const char* chunk) {
  name.assign(trackName != nullptr ? trackName : "");
  nameKey = NameCrc32String(name.c_str());
  // A second creation replaces the model rather than losing it.
  zokxDestroy(model);
  model = ZOKX_NEW kxAdvBaseAnm();
  if (model != nullptr) {
    model->Load(file, chunk, 0);
    model->SetLod(0x8000);
    model->Change(file, chunk);
    char companionChunk[512];
    std::snprintf(companionChunk, sizeof companionChunk, "%s%s", chunk != nullptr ? chunk : "", "_c2");
    for (int32_t i = 0; i < 2; ++i) {
      zokxDestroy(companions[i]);
      companions[i] = ZOKX_NEW kxAdvBaseAnm();
      // The second slot has no chunk of its own and stays empty.
      if (i != 0 || companions[i] == nullptr || DemoAnmFindChunk(file, companionChunk) == nullptr) continue;
      companions[i]->Load(file, companionChunk, 0);
      companions[i]->SetLod(0x8000);
      companions[i]->Change(file, companionChunk);
    }
    UpdateSetPos(this);
    UpdateSetDeg(this);
    PlayAnmCameras();
    StartSceneEffect(file, chunk);
    SelectColorSet(chunk);
    SelectModelSet(trackName);
    speed = 1.0f;
    model->Update();
    for (kxAdvBaseAnm* companion : companions)
      if (companion != nullptr) companion->Update();
    modelUpdated_ = 1;
    for (uint32_t screen = 0; screen < 2; ++screen) {
      kxCmnScreenManager* screens = GetGameScreenManager();
      kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(screen) : nullptr;
      if (table == nullptr) continue;
      if (auto* anm = IsKindOf<kxDemoCameraAnm>(table->Get(11))) anm->overrideFlags = 0;
    }
  }
  key.handOver = 0;
  handOver = 0;
}

void kxDemoAnmState::SetMotion(const char* file, const char* chunk) {
  if (model == nullptr) return;
  model->Change(file, chunk);
  model->SetLod(0x8000);
  PlayAnmCameras();
}

void kxDemoAnmState::PlayAnmCameras() {
  if (model == nullptr || model->player == nullptr || model->player->camera == nullptr) return;
  kxDemoCameraState* camera = DemoAnmCameraTrack();
  if (camera == nullptr || camera->cameraAnmActive != 0) return;
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.SetPostEffectFlag(0, 0);
  env.SetPostEffectFlag(1, 0);
  camera->PlayCameraAnm(model->player, 0);
  for (int32_t i = 0; i < 2; ++i)
    if (companions[i] != nullptr && companions[i]->player != nullptr)
      camera->PlayCameraAnm(companions[i]->player, i + 1);
}

void kxDemoAnmState::StopAnmCamera() {
  if (kxDemoCameraState* camera = DemoAnmCameraTrack()) camera->StopCameraAnm();
}

void kxDemoAnmState::ApplyUiScale(const char* file) {
  if (uiScaleMode == 1) {
    const zokxSystem* system = zokxSystem::Get();
    const uint32_t width = system != nullptr ? system->GetScreenWidth() : 0;
    const bool uiFile = file != nullptr && (std::strstr(file, "data/ui") != nullptr || std::strstr(file, "data\\ui"));
    // A width of 0 (no display yet) is taken as a large screen.
    uiScale = width > 1280 || width == 0 || uiFile ? 1.0f : 1280.0f / static_cast<float>(width);
  } else {
    uiScale = 1.0f;
  }
  if (model != nullptr) model->scale = zokxVector3(uiScale, uiScale, 1.0f);
}

void kxDemoAnmState::StartSceneEffect(const char* file, const char* chunk) {
  kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  if (demo == nullptr) return;
  if (auto* effect = dynamic_cast<kxDemoFcvEffectState*>(demo->GetSingle(kxLoDemoDemoState::kFcvEffect)))
    effect->Start(file, chunk);
}

void kxDemoAnmState::SelectColorSet(const char* chunk) {
  if (colorSets.empty()) return;
  colorSet = nullptr;
  for (const kxDemoAnmColorSet* set : colorSets)
    if (chunk != nullptr && set->chunk == chunk) {
      colorSet = set;
      return;
    }
}

void kxDemoAnmState::SelectModelSet(const char* track) {
  if (modelSets.empty()) return;
  modelSet = nullptr;
  for (const kxDemoAnmModelSet* set : modelSets)
    if (track != nullptr && set->track == track) {
      modelSet = set;
      ApplyModelSet();
      return;
    }
}

void kxDemoAnmState::ApplyModelSet() {
  if (modelSet == nullptr) return;
  for (const kxDemoAnmModelItem& item : modelSet->items) {
    zokxClump* clump = FindClump(item.clump.c_str());
    if (clump == nullptr) continue;
    for (const zokxString& hide : item.hide)
      if (!hide.empty()) HideModel(clump, hide.c_str());
    for (const zokxString& show : item.show)
      if (!show.empty()) ShowModel(clump, show.c_str());
    for (const char* pattern : kDemoAnmEyePatterns) {
      auto* material =
          static_cast<zokxMaterial*>(clump->FindObject(&zokxChunkTypeMaterial, zokxChunkKey::Make(pattern)));
      if (material == nullptr) continue;
      material->value16 = item.eye;
      material->value17 = item.eye;
    }
  }
}

void kxDemoAnmState::AddLipSync() {
  for (kxDemoAnmEntry* entry : entries) {
    if (entry->name != key.entryName) continue;
    if (zokxChunkAnm* chunk = DemoAnmFindChunk(key.lipFile.c_str(), key.lipChunk.c_str())) {
      if (entry->player != nullptr) {
        entry->player->attachedOnly = 0;
        entry->player->Play(chunk);
      }
      zokxDestroy(entry->data);
      entry->data = ZOKX_NEW kxDemoBinaryChunkRef();
      if (entry->data != nullptr) {
        entry->data->Find(key.dataFile.c_str(), key.dataChunk.c_str());
        entry->flags[0] = entry->flags[1] = 0;
      }
      entry->anmChunk = key.lipChunk;
      entry->dataFile = key.dataFile;
      entry->dataChunk = key.dataChunk;
    }
    return;
  }
  zokxClump* clump = FindClump(key.object.c_str());
  zokxChunkAnm* chunk = DemoAnmFindChunk(key.lipFile.c_str(), key.lipChunk.c_str());
  if (clump == nullptr || chunk == nullptr) return;
  auto* entry = ZOKX_NEW kxDemoAnmEntry();
  if (entry == nullptr) return;
  SetupEntry(entry, key.entryName.c_str(), clump, chunk, key.dataFile.c_str(), key.dataChunk.c_str());
  entries.push_back(entry);
  entry->clumpName = key.object;
  entry->anmFile = key.lipFile;
  entry->anmChunk = key.lipChunk;
  entry->dataFile = key.dataFile;
  entry->dataChunk = key.dataChunk;
}

void kxDemoAnmState::SetupEntry(kxDemoAnmEntry* entry, const char* entryName, zokxClump* clump, zokxChunkAnm* chunk,
                                const char* dataFile, const char* dataChunk) const {
  entry->player = ZOKX_NEW zokxAnm();
  if (entry->player == nullptr) return;
  for (const kxDemoAnmClumpAlias& alias : aliases)
    entry->player->AddClump(alias.name.c_str(), alias.replaceFrom.c_str(), alias.replaceTo.c_str(), clump);
  entry->player->SetTargetClump(clump);
  entry->player->attachedOnly = 0;
  entry->player->Play(chunk);
  entry->data = ZOKX_NEW kxDemoBinaryChunkRef();
  if (entry->data != nullptr) entry->data->Find(dataFile, dataChunk);
  entry->name.assign(entryName);
}

void kxDemoAnmState::RemoveLipSync(const char* entryName) {
  if (entryName == nullptr) return;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i]->name != entryName) continue;
    zokxDestroy(entries[i]);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void kxDemoAnmState::AdoptEntry(const kxDemoAnmEntry& source) {
  if (source.flags[1] != 0 || model == nullptr) return;
  zokxClump* clump = FindClump(source.clumpName.c_str(), false);
  zokxChunkAnm* chunk = DemoAnmFindChunk(source.anmFile.c_str(), source.anmChunk.c_str());
  if (clump == nullptr || chunk == nullptr) return;
  for (const kxDemoAnmEntry* entry : entries)
    if (entry->name == source.name) return;
  auto* entry = ZOKX_NEW kxDemoAnmEntry();
  if (entry == nullptr) return;
  SetupEntry(entry, source.name.c_str(), clump, chunk, source.dataFile.c_str(), source.dataChunk.c_str());
  entry->flags[0] = source.flags[0];
  entry->clumpName = source.clumpName;
  entry->anmFile = source.anmFile;
  entry->anmChunk = source.anmChunk;
  entry->dataFile = source.dataFile;
  entry->dataChunk = source.dataChunk;
  entries.push_back(entry);
}

void kxDemoAnmState::HandOverFrom(const kxDemoAnmState& previous) {
  for (const kxDemoAnmEntry* entry : previous.entries)
    if (entry != nullptr) AdoptEntry(*entry);
}

void kxDemoAnmState::ChangeTexture(const char* clumpName, int32_t value, int32_t target) {
  zokxClump* clump = FindClump(clumpName);
  if (clump == nullptr || target < 0 || target > 3) return;
  const char* pattern = kTexTargets[target];
  if (target == 3) {
    RequestTexture(clumpName, pattern, static_cast<float>(value));
    return;
  }
  zokxVector<zokxModel*> found;
  clump->CollectObjectsByKey(&zokxChunkTypeModel, NameCrc32String(pattern), &found);
  for (zokxModel* m : found)
    if (m != nullptr) m->pattern = static_cast<uint32_t>(value & 0xFF);
}

void kxDemoAnmState::RequestTexture(const char* clumpName, const char* pattern, float value) {
  for (TexRequest* request : texRequests) {
    if (request->clump == clumpName && request->pattern == pattern) {
      request->value = value;
      return;
    }
  }
  auto* request = ZOKX_NEW TexRequest();
  if (request == nullptr) return;
  request->clump.assign(clumpName);
  request->pattern.assign(pattern);
  request->value = value;
  texRequests.push_back(request);
}

void kxDemoAnmState::SetEyeOffsets(bool capture, const zokxVector3& offset) {
  zokxClump* clump = FindClump(key.object.c_str());
  if (clump == nullptr) return;
  int32_t first = 0, last = -1;
  if (key.mode == 0) first = last = 0;
  if (key.mode == 1) first = last = 1;
  if (key.mode == 2) first = 0, last = 1;
  for (int32_t i = first; i <= last; ++i) {
    auto* material = static_cast<zokxMaterial*>(
        clump->FindObject(&zokxChunkTypeMaterial, zokxChunkKey::Make(kDemoAnmEyePatterns[i])));
    if (material == nullptr) continue;
    if (capture) {
      moveFrom.x = material->values[0];
      moveFrom.y = material->values[1];
      continue;
    }
    for (int32_t t = 0; t < 4; ++t) {
      material->values[2 * t] = offset.x;
      material->values[2 * t + 1] = offset.y;
    }
  }
}

void kxDemoAnmState::StepEntries() {
  if (model != nullptr && modelUpdated_ == 0) {
    model->Update();
    for (kxAdvBaseAnm* companion : companions)
      if (companion != nullptr) companion->Update();
  }
  modelUpdated_ = 0;
  for (kxDemoAnmEntry* entry : entries) {
    if (entry == nullptr || entry->player == nullptr) continue;
    entry->player->Step(static_cast<int32_t>(3000.0f / DemoAnmFrameRate()));
    entry->player->Apply();
    entry->player->Update();
  }
}

void kxDemoAnmState::Draw() {
  if (model == nullptr) return;
  if (colorSet == nullptr) {
    model->Draw();
    return;
  }
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  for (const kxDemoAnmColorItem& item : colorSet->items)
    if (zokxClump* clump = FindClump(item.clump.c_str(), false)) {
      clump->fade.active = 1;
      clump->fade.value = 0.0f;
    }
  model->Draw();
  auto* set = const_cast<kxDemoAnmColorSet*>(colorSet);
  for (kxDemoAnmColorItem& item : set->items) {
    zokxClump* clump = FindClump(item.clump.c_str());
    if (clump == nullptr) continue;
    item.param = zokxDrawEnvParam();
    item.param.SetValue1(0.0f);
    item.param.SetValue2(1.0f);
    const int32_t delay = item.delay * 3000 / static_cast<int32_t>(DemoAnmFrameRate());
    if (delay > model->GetFrame()) {
      item.param.SetValue3(item.level);
    } else if (item.level >= 0.0f && item.level <= 1.0f) {
      item.param.SetValue3(item.level);
      item.level += item.step;
    }
    item.level = std::clamp(item.level, 0.0f, 1.0f);
    item.param.SetVector(item.colour.x, item.colour.y, item.colour.z);
    // The clump alone, under its own parameter in a scope of its own.
    const bool scoped = env != nullptr && env->PushScope();
    if (scoped) env->PushDrawParam(&item.param);
    clump->fade.active = 1;
    clump->fade.value = 1.0f;
    clump->Draw();
    if (scoped) env->PopScope();
  }
}

// ---- the rows ----

void kxDemoAnmState::Nothing(kxStateTableTask* /*self*/) {}

void kxDemoAnmState::UpdateCreate(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (!s->Started() || kxLoDemoDemoState::GetCurrent() == nullptr || s->keyDone != 0) return;
  const zokxString file = s->key.file, object = s->key.object, track = s->key.trackName;
  s->Create(track.c_str(), file.c_str(), object.c_str());
  s->ApplyUiScale(file.c_str());
  s->keyDone = 1;
}

void kxDemoAnmState::EnterMove(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (s->model != nullptr) s->moveFrom = s->model->position;
}

void kxDemoAnmState::UpdateMove(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  const int32_t frames = s->GetFramesInState();
  const float t = kxDemoEase(s->moveCurve, static_cast<float>(frames), static_cast<float>(s->moveFrames));
  if (s->model != nullptr) s->model->position = DemoAnmLerp(s->moveFrom, s->moveTo, t);
  if (frames >= s->moveFrames) s->RequestState(kInit);
}

void kxDemoAnmState::UpdateMove2(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (!s->Started()) return;
  const float t = kxDemoEase(s->key.mode, static_cast<float>(s->currentFrame - s->key.startFrame),
                             static_cast<float>(s->key.duration));
  if (s->model != nullptr) s->model->position = DemoAnmLerp(s->moveFrom, s->key.vector, t);
  if (s->currentFrame >= s->key.startFrame + s->key.duration) s->keyDone = 1;
}

void kxDemoAnmState::UpdateSetMotion(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (!s->Started()) return;
  s->SetMotion(s->key.file.c_str(), s->key.object.c_str());
  s->keyDone = 1;
}

void kxDemoAnmState::UpdateSetPos(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (!s->Started() || s->model == nullptr) return;
  if (s->GetState() == kInit || s->GetState() == kCreate)
    s->TakeFollowingKey(kSetPos);
  else
    s->keyDone = 1;
  s->model->position = s->key.vector;
}

void kxDemoAnmState::UpdateSetDeg(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (!s->key.hasTrackName || !s->Started()) return;
  if (s->GetState() == kInit || s->GetState() == kCreate)
    s->TakeFollowingKey(kSetDeg);
  else
    s->keyDone = 1;
  if (s->model == nullptr) return;
  constexpr float kDegToRad = 0.017453292f;
  zokxMatrix44 rx, ry, rz, xy;
  zokxMatrix44::RotationX(rx, s->key.angles.x * kDegToRad);
  zokxMatrix44::RotationY(ry, s->key.angles.y * kDegToRad);
  zokxMatrix44::RotationZ(rz, s->key.angles.z * kDegToRad);
  zokxMatrix44::Multiply(rx, xy, ry);
  zokxMatrix44::Multiply(xy, s->model->rotation, rz);
}

void kxDemoAnmState::UpdateSetDraw(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (!s->Started() || s->model == nullptr) return;
  s->model->drawEnabled = s->key.draw;
  if (s->key.draw == 1) s->model->RestartEffects();
  if (s->key.draw == 0) s->model->RemoveEffects();
  s->keyDone = 1;
}

void kxDemoAnmState::UpdateSetMotionSpeed(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (!s->Started() || s->model == nullptr) return;
  s->model->SetSpeed(s->key.speed);
  s->speed = s->key.speed;
  s->keyDone = 1;
}

void kxDemoAnmState::UpdateLipSync(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (!s->Started()) return;
  s->AddLipSync();
  s->keyDone = 1;
}

void kxDemoAnmState::UpdateLipSyncClear(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (!s->Started()) return;
  s->RemoveLipSync(s->key.entryName.c_str());
  s->keyDone = 1;
}

void kxDemoAnmState::UpdateSetLod(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (!s->Started() || s->model == nullptr) return;
  const auto level = static_cast<uint16_t>((s->key.lodLevel & 0xFFFF) | 0x8000);
  if (!s->key.object.empty()) {
    if (zokxClump* clump = s->FindClump(s->key.object.c_str(), false)) clump->forcedLevel = level;
  } else {
    s->model->SetLod(level);
  }
  s->keyDone = 1;
}

void kxDemoAnmState::UpdateChangeTex(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (!s->Started() || s->model == nullptr) return;
  s->ChangeTexture(s->key.object.c_str(), s->key.texValue, s->key.texTarget);
  s->keyDone = 1;
}

void kxDemoAnmState::EnterMoveEyeTexUv(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (s->currentFrame < s->key.startFrame) {
    s->RequestState(kMoveEyeTexUv);
    return;
  }
  s->SetEyeOffsets(true, s->moveFrom);
}

void kxDemoAnmState::UpdateMoveEyeTexUv(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (!s->Started()) return;
  const float t = s->key.duration < 1 ? 1.0f
                                      : kxDemoEase(0, static_cast<float>(s->currentFrame - s->key.startFrame),
                                                   static_cast<float>(s->key.duration));
  if (s->model != nullptr) s->SetEyeOffsets(false, DemoAnmLerp(s->moveFrom, s->key.vector, t));
  if (s->currentFrame >= s->key.startFrame + s->key.duration) s->keyDone = 1;
}

void kxDemoAnmState::EnterChangeMotionWait(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (s->waitChunk.empty() || s->waitFile.empty()) s->RequestState(kInit);
}

void kxDemoAnmState::UpdateChangeMotionWait(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoAnmState*>(self);
  if (s->waitFrames > 0) {
    --s->waitFrames;
    return;
  }
  s->SetMotion(s->waitFile.c_str(), s->waitChunk.c_str());
  s->RequestState(kInit);
}

void kxDemoAnmState::DrawStep(kxStateTableTask* self) { static_cast<kxDemoAnmState*>(self)->Draw(); }
