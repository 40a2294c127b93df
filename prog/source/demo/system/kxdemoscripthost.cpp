#include "demo/system/kxdemoscripthost.h"

#include <cstring>

#include <lua.hpp>

#include "demo/chara/kxdemocharafighter.h"
#include "demo/effect/kxdemoeffectlist.h"
#include "demo/system/kxdemoctrl.h"
#include "demo/system/kxlodemodemoloadstate.h"
#include "demo/system/kxlodemodemostate.h"
#include "kxscript.h"
#include "kxscriptmanager.h"
#include "memory/zokxmemory.h"
#include "zokxhash.h"

// The host functions raise their errors with luaL_error, which leaves the
// function by a long jump: no object with a destructor may be alive at an
// error, so each function checks all its arguments before it makes
// anything.

namespace {

struct DemoHostBinding {
  kxScript* script;
  int32_t kind;
  void* owner;
};
constexpr int32_t kDemoHostBindingCount = 32;
DemoHostBinding g_demoHostBindings[kDemoHostBindingCount] = {};

void* DemoHostOwner(lua_State* L, int32_t kind, const char* function) {
  kxScriptManager* manager = kxScriptManager::Get();
  kxScript* script = manager != nullptr ? manager->FindScript(L) : nullptr;
  if (script != nullptr) {
    for (const DemoHostBinding& binding : g_demoHostBindings)
      if (binding.script == script && binding.kind == kind && binding.owner != nullptr) return binding.owner;
  }
  luaL_error(L, "%s: not available to this script", function);
  return nullptr;
}

kxLoDemoDemoState* DemoHostDemo(lua_State* L, const char* function) {
  return static_cast<kxLoDemoDemoState*>(DemoHostOwner(L, kDemoScriptOwnerDemo, function));
}

int32_t DemoHostInteger(lua_State* L, int index, const char* function, const char* what) {
  if (lua_type(L, index) != LUA_TNUMBER) luaL_error(L, "%s: %s must be a number", function, what);
  return static_cast<int32_t>(lua_tointeger(L, index));
}

const char* DemoHostText(lua_State* L, int index, const char* function, const char* what) {
  if (lua_type(L, index) != LUA_TSTRING) luaL_error(L, "%s: %s must be a string", function, what);
  return lua_tostring(L, index);
}

kxDemoTrackKind* DemoHostKind(lua_State* L, int index, const char* function) {
  const char* name = DemoHostText(L, index, function, "the track kind");
  kxDemoTrackKind* kind = kxDemoFindTrackKind(name);
  if (kind == nullptr) luaL_error(L, "%s: unknown track kind \"%s\"", function, name);
  return kind;
}

// Whether the value at `index` is a point {x, y, z}.
bool DemoHostIsPoint(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TTABLE) return false;
  bool ok = true;
  for (int i = 1; i <= 3; ++i) {
    lua_rawgeti(L, index, i);
    ok = ok && lua_type(L, -1) == LUA_TNUMBER;
    lua_pop(L, 1);
  }
  return ok;
}

zokxVector3 DemoHostPoint(lua_State* L, int index) {
  float v[3] = {};
  for (int i = 1; i <= 3; ++i) {
    lua_rawgeti(L, index, i);
    v[i - 1] = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
  }
  return zokxVector3(v[0], v[1], v[2]);
}

// Whether the value at `index` is a record {text, text[, number]}.
bool DemoHostIsRecord(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TTABLE || lua_objlen(L, index) < 2 || lua_objlen(L, index) > 3) return false;
  bool ok = true;
  for (int i = 1; i <= 3; ++i) {
    lua_rawgeti(L, index, i);
    const int type = lua_type(L, -1);
    ok = ok && (i < 3 ? type == LUA_TSTRING : (type == LUA_TNUMBER || type == LUA_TNIL));
    lua_pop(L, 1);
  }
  return ok;
}

// Whether the value at `index` is a list of at most `maxCount` records
// (any number for 0).
bool DemoHostIsRecordList(lua_State* L, int index, int32_t maxCount) {
  if (lua_type(L, index) != LUA_TTABLE) return false;
  const int count = static_cast<int>(lua_objlen(L, index));
  if (maxCount > 0 && count > maxCount) return false;
  bool ok = true;
  for (int i = 1; i <= count && ok; ++i) {
    lua_rawgeti(L, index, i);
    ok = DemoHostIsRecord(L, lua_gettop(L));
    lua_pop(L, 1);
  }
  return ok;
}

kxDemoKeyRecord DemoHostRecord(lua_State* L, int index) {
  kxDemoKeyRecord record;
  size_t length = 0;
  lua_rawgeti(L, index, 1);
  const char* text = lua_tolstring(L, -1, &length);
  record.first.assign(text, length);
  lua_pop(L, 1);
  lua_rawgeti(L, index, 2);
  text = lua_tolstring(L, -1, &length);
  record.second.assign(text, length);
  lua_pop(L, 1);
  lua_rawgeti(L, index, 3);
  record.number = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0.0;
  lua_pop(L, 1);
  return record;
}

// Whether the value at `index` is a list of exactly `count` numbers.
bool DemoHostIsVector(lua_State* L, int index, int32_t count) {
  if (lua_type(L, index) != LUA_TTABLE || count < 2 || count > 4 || static_cast<int32_t>(lua_objlen(L, index)) != count)
    return false;
  bool ok = true;
  for (int i = 1; i <= count; ++i) {
    lua_rawgeti(L, index, i);
    ok = ok && lua_type(L, -1) == LUA_TNUMBER;
    lua_pop(L, 1);
  }
  return ok;
}

bool DemoHostTypeMatches(lua_State* L, int index, const kxDemoTrackKind::Field& field) {
  switch (field.type) {
    case kxDemoKeyField::kNumber: return lua_type(L, index) == LUA_TNUMBER;
    case kxDemoKeyField::kText: return lua_type(L, index) == LUA_TSTRING;
    case kxDemoKeyField::kPoint: return DemoHostIsPoint(L, index);
    case kxDemoKeyField::kRecords: return DemoHostIsRecordList(L, index, field.maxCount);
    case kxDemoKeyField::kRecord: return DemoHostIsRecord(L, index);
    case kxDemoKeyField::kVector: return DemoHostIsVector(L, index, field.maxCount);
    default: return false;
  }
}

// Checks a key or request table; with `isKey`, "frame" and "row" are taken
// and "row" is required.
void DemoHostCheckFields(lua_State* L, int index, kxDemoTrackKind* kind, bool isKey, const char* function) {
  if (lua_type(L, index) != LUA_TTABLE) luaL_error(L, "%s: the fields must be a table", function);
  bool hasRow = false;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    if (lua_type(L, -2) != LUA_TSTRING) luaL_error(L, "%s: field names must be strings", function);
    const char* field = lua_tostring(L, -2);
    if (isKey && std::strcmp(field, "frame") == 0) {
      if (lua_type(L, -1) != LUA_TNUMBER) luaL_error(L, "%s: frame must be a number", function);
    } else if (isKey && std::strcmp(field, "row") == 0) {
      if (lua_type(L, -1) != LUA_TSTRING) luaL_error(L, "%s: row must be a string", function);
      if (kind->FindRow(lua_tostring(L, -1)) < 0)
        luaL_error(L, "%s: unknown row \"%s\" of %s", function, lua_tostring(L, -1), kind->GetName());
      hasRow = true;
    } else {
      const kxDemoTrackKind::Field* known = kind->FindField(field);
      if (known == nullptr) luaL_error(L, "%s: unknown field \"%s\" of %s", function, field, kind->GetName());
      if (!DemoHostTypeMatches(L, lua_gettop(L), *known)) {
        if (known->type == kxDemoKeyField::kVector)
          luaL_error(L, "%s: field \"%s\" must be a list of %d numbers", function, field,
                     static_cast<int>(known->maxCount));
        if (known->type == kxDemoKeyField::kRecords && known->maxCount > 0)
          luaL_error(L, "%s: field \"%s\" must be at most %d records {text, text[, number]}", function, field,
                     static_cast<int>(known->maxCount));
        luaL_error(L, "%s: field \"%s\" has the wrong type", function, field);
      }
    }
    lua_pop(L, 1);
  }
  if (isKey && !hasRow) luaL_error(L, "%s: a key needs its row", function);
}

// Fills a checked table into `key` (no errors past the check).
void DemoHostFillFields(lua_State* L, int index, kxDemoTrackKind* kind, kxDemoScriptKey* key) {
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    const char* field = lua_tostring(L, -2);
    if (std::strcmp(field, "frame") == 0 && lua_type(L, -1) == LUA_TNUMBER) {
      key->frame = static_cast<int32_t>(lua_tointeger(L, -1));
    } else if (std::strcmp(field, "row") == 0 && lua_type(L, -1) == LUA_TSTRING) {
      key->row = kind->FindRow(lua_tostring(L, -1));
    } else if (const kxDemoTrackKind::Field* known = kind->FindField(field)) {
      kxDemoKeyField value;
      value.name = known->name;
      value.type = known->type;
      if (known->type == kxDemoKeyField::kNumber) {
        value.number = lua_tonumber(L, -1);
      } else if (known->type == kxDemoKeyField::kText) {
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        value.text.assign(text, length);
      } else if (known->type == kxDemoKeyField::kPoint) {
        value.point = DemoHostPoint(L, lua_gettop(L));
      } else if (known->type == kxDemoKeyField::kVector) {
        const int list = lua_gettop(L);
        for (int i = 1; i <= known->maxCount && i <= 4; ++i) {
          lua_rawgeti(L, list, i);
          value.vector[i - 1] = static_cast<float>(lua_tonumber(L, -1));
          lua_pop(L, 1);
        }
      } else if (known->type == kxDemoKeyField::kRecord) {
        value.records.push_back(DemoHostRecord(L, lua_gettop(L)));
      } else {
        const int list = lua_gettop(L);
        const int count = static_cast<int>(lua_objlen(L, list));
        for (int i = 1; i <= count; ++i) {
          lua_rawgeti(L, list, i);
          value.records.push_back(DemoHostRecord(L, lua_gettop(L)));
          lua_pop(L, 1);
        }
      }
      key->fields.push_back(std::move(value));
    }
    lua_pop(L, 1);
  }
}

// The track of a kind named at `index` (nil for a single kind; a kind of
// several instances also takes an instance's name or number).
kxDemoTrackBase* DemoHostTrack(lua_State* L, kxLoDemoDemoState* demo, kxDemoTrackKind* kind, int index,
                               const char* function) {
  kxDemoTrackBase* track = nullptr;
  if (kind->GetList() == kDemoListNone) {
    int32_t slot = kind->GetSingleSlot();
    if (!lua_isnoneornil(L, index)) {
      const int type = lua_type(L, index);
      // A number names the instance by its text ("1" for 1).
      const char* instance = type == LUA_TSTRING || type == LUA_TNUMBER ? lua_tostring(L, index) : nullptr;
      slot = instance != nullptr ? kind->GetInstanceSlot(instance) : -1;
      if (slot < 0 && instance != nullptr && kind->HasInstances())
        luaL_error(L, "%s: %s has no instance \"%s\"", function, kind->GetName(), instance);
      if (slot < 0) luaL_error(L, "%s: %s is a single track: its name is nil", function, kind->GetName());
    }
    if (slot >= 0 && slot < kxLoDemoDemoState::kSingleCount) track = demo->GetSingle(slot);
    if (track == nullptr) luaL_error(L, "%s: the demo has no %s", function, kind->GetName());
    return track;
  }
  const char* name = DemoHostText(L, index, function, "the track name");
  track = demo->FindInList(kind->GetList(), name);
  if (track == nullptr && kind->GetList() == kDemoListUi1) track = demo->FindInList(kDemoListUi2, name);
  if (track == nullptr) luaL_error(L, "%s: no %s named \"%s\"", function, kind->GetName(), name);
  return track;
}

int DemoHostAddLoadFile(lua_State* L) {
  static const char* const kFunction = "kxDemoAddLoadFile";
  auto* slot = static_cast<kxLoDemoDemoLoadState*>(DemoHostOwner(L, kDemoScriptOwnerLoad, kFunction));
  const char* list = DemoHostText(L, 1, kFunction, "the list");
  const char* path = DemoHostText(L, 2, kFunction, "the path");
  if (!kxScriptResource::IsAcceptedName(path)) luaL_error(L, "%s: refused path \"%s\"", kFunction, path);
  if (std::strcmp(list, "filesA") == 0) {
    slot->filesA.AddWithHeap(path, kxLoDemoDemoLoadState::kFileHeap);
  } else if (std::strcmp(list, "filesB") == 0) {
    slot->filesB.AddWithHeap(path, kxLoDemoDemoLoadState::kFileHeap);
  } else if (std::strcmp(list, "filesC") == 0) {
    slot->filesC.AddWithHeap(path, kxLoDemoDemoLoadState::kFileHeap);
  } else if (std::strcmp(list, "uiFilesB") == 0) {
    slot->uiFilesB.AddFile(path);
  } else {
    luaL_error(L, "%s: unknown list \"%s\"", kFunction, list);
  }
  return 0;
}

// The files of a fighter the cutscene makes itself (the character track's
// CREATE with a character index no battle holds), into "filesA".
int DemoHostAddFighterFiles(lua_State* L) {
  static const char* const kFunction = "kxDemoAddFighterFiles";
  auto* slot = static_cast<kxLoDemoDemoLoadState*>(DemoHostOwner(L, kDemoScriptOwnerLoad, kFunction));
  const int32_t charaIndex = DemoHostInteger(L, 1, kFunction, "the character index");
  zokxVector<zokxString> paths;
  kxDemoListOwnFighterFiles(charaIndex, &paths);
  // Heap 1, where the fighter's own file set asks for them as well.
  for (const zokxString& path : paths) slot->filesA.AddWithHeap(path.c_str(), 1);
  return 0;
}

int DemoHostAddTrack(lua_State* L) {
  static const char* const kFunction = "kxDemoAddTrack";
  kxLoDemoDemoState* demo = DemoHostDemo(L, kFunction);
  kxDemoTrackKind* kind = DemoHostKind(L, 1, kFunction);
  const char* name = DemoHostText(L, 2, kFunction, "the track name");
  int32_t list = kind->GetList();
  if (list == kDemoListNone) luaL_error(L, "%s: %s is not a list track", kFunction, kind->GetName());
  if (!lua_isnoneornil(L, 3)) {
    const int32_t which = DemoHostInteger(L, 3, kFunction, "the list");
    if ((list != kDemoListUi1 && list != kDemoListUi2) || (which != 1 && which != 2))
      luaL_error(L, "%s: list %d is not a list of %s", kFunction, static_cast<int>(which), kind->GetName());
    list = which == 1 ? kDemoListUi1 : kDemoListUi2;
  }
  if (demo->FindInList(list, name) != nullptr) luaL_error(L, "%s: the name \"%s\" is taken", kFunction, name);
  kxDemoTrackBase* track = kind->Create(name);
  if (track == nullptr) return 0;
  track->nameKey = NameCrc32String(name);
  demo->AddListTrack(list, track);
  return 0;
}

int DemoHostAddKey(lua_State* L) {
  static const char* const kFunction = "kxDemoAddKey";
  kxLoDemoDemoState* demo = DemoHostDemo(L, kFunction);
  kxDemoTrackKind* kind = DemoHostKind(L, 1, kFunction);
  kxDemoTrackBase* track = DemoHostTrack(L, demo, kind, 2, kFunction);
  DemoHostCheckFields(L, 3, kind, true, kFunction);
  if (track->GetKeyCount() >= kxDemoTrackBase::kMaxKeys)
    luaL_error(L, "%s: a track holds at most %d keys", kFunction, static_cast<int>(kxDemoTrackBase::kMaxKeys));
  kxDemoScriptKey* key = ZOKX_NEW kxDemoScriptKey();
  if (key == nullptr) return 0;
  DemoHostFillFields(L, 3, kind, key);
  track->AddKey(key);
  return 0;
}

int DemoHostStartTrack(lua_State* L) {
  static const char* const kFunction = "kxDemoStartTrack";
  kxLoDemoDemoState* demo = DemoHostDemo(L, kFunction);
  kxDemoTrackKind* kind = DemoHostKind(L, 1, kFunction);
  kxDemoTrackBase* track = DemoHostTrack(L, demo, kind, 2, kFunction);
  kind->Start(track);
  return 0;
}

int DemoHostRequestRow(lua_State* L) {
  static const char* const kFunction = "kxDemoRequestRow";
  kxLoDemoDemoState* demo = DemoHostDemo(L, kFunction);
  kxDemoTrackKind* kind = DemoHostKind(L, 1, kFunction);
  kxDemoTrackBase* track = DemoHostTrack(L, demo, kind, 2, kFunction);
  const char* rowName = DemoHostText(L, 3, kFunction, "the row");
  const int32_t row = kind->FindRow(rowName);
  if (row < 0) luaL_error(L, "%s: unknown row \"%s\" of %s", kFunction, rowName, kind->GetName());
  const bool hasFields = !lua_isnoneornil(L, 4);
  if (hasFields) DemoHostCheckFields(L, 4, kind, false, kFunction);
  kxDemoScriptKey* fields = ZOKX_NEW kxDemoScriptKey();
  if (fields == nullptr) return 0;
  fields->row = row;
  if (hasFields) DemoHostFillFields(L, 4, kind, fields);
  kind->RequestRow(track, row, *fields);
  zokxDestroy(fields);
  return 0;
}

int DemoHostSetClock(lua_State* L) {
  static const char* const kFunction = "kxDemoSetClock";
  kxLoDemoDemoState* demo = DemoHostDemo(L, kFunction);
  if (lua_type(L, 1) != LUA_TTABLE) luaL_error(L, "%s: the clock must be a table", kFunction);
  static const char* const kFields[] = {"endFrame", "hold", "clockHold", "threeDOff"};
  int32_t* targets[] = {&demo->endFrame, &demo->holdFlag, &demo->clockHold, &demo->threeDOff};
  int32_t values[4] = {};
  bool given[4] = {};
  lua_pushnil(L);
  while (lua_next(L, 1) != 0) {
    const char* field = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
    int found = -1;
    for (int i = 0; i < 4; ++i)
      if (std::strcmp(field, kFields[i]) == 0) found = i;
    if (found < 0) luaL_error(L, "%s: unknown field \"%s\"", kFunction, field);
    if (lua_type(L, -1) != LUA_TNUMBER) luaL_error(L, "%s: %s must be a number", kFunction, field);
    values[found] = static_cast<int32_t>(lua_tointeger(L, -1));
    given[found] = true;
    lua_pop(L, 1);
  }
  for (int i = 0; i < 4; ++i)
    if (given[i]) *targets[i] = values[i];
  return 0;
}

int DemoHostAddStartFrame(lua_State* L) {
  static const char* const kFunction = "kxDemoAddStartFrame";
  kxLoDemoDemoState* demo = DemoHostDemo(L, kFunction);
  demo->AddStartFrame(DemoHostInteger(L, 1, kFunction, "the frame"));
  return 0;
}

int DemoHostSetStartFrame(lua_State* L) {
  static const char* const kFunction = "kxDemoSetStartFrame";
  kxLoDemoDemoState* demo = DemoHostDemo(L, kFunction);
  const int32_t index = DemoHostInteger(L, 1, kFunction, "the index");
  if (index < -1 || index >= demo->GetStartFrameCount())
    luaL_error(L, "%s: no start frame %d", kFunction, static_cast<int>(index));
  demo->startFrameIndex = index;
  return 0;
}

int32_t DemoHostWaitKind(lua_State* L, int index, const char* function) {
  const int32_t kind = DemoHostInteger(L, index, function, "the wait kind");
  if (kind < 0 || kind >= kDemoWaitKindCount) luaL_error(L, "%s: no wait kind %d", function, static_cast<int>(kind));
  return kind;
}

// The optional fields of a wait table at `index`: frames or p1/p2, name,
// point. Checked first, then read.
struct DemoHostWaitFields {
  int32_t frames = 0, p1 = 0, p2 = 0, kind = 0;
  const char* name = nullptr;
  bool hasPoint = false;
};

void DemoHostReadWaitTable(lua_State* L, int index, bool entry, DemoHostWaitFields* out, const char* function) {
  if (lua_isnoneornil(L, index)) return;
  if (lua_type(L, index) != LUA_TTABLE) luaL_error(L, "%s: the wait must be a table", function);
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    const char* field = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
    const bool number = lua_type(L, -1) == LUA_TNUMBER;
    if (std::strcmp(field, "name") == 0) {
      if (lua_type(L, -1) != LUA_TSTRING) luaL_error(L, "%s: name must be a string", function);
      out->name = lua_tostring(L, -1);  // the table keeps the string
    } else if (std::strcmp(field, "point") == 0) {
      if (!DemoHostIsPoint(L, lua_gettop(L))) luaL_error(L, "%s: point must be {x, y, z}", function);
      out->hasPoint = true;
    } else if (!entry && std::strcmp(field, "frames") == 0 && number) {
      out->frames = static_cast<int32_t>(lua_tointeger(L, -1));
    } else if (entry && std::strcmp(field, "p1") == 0 && number) {
      out->p1 = static_cast<int32_t>(lua_tointeger(L, -1));
    } else if (entry && std::strcmp(field, "p2") == 0 && number) {
      out->p2 = static_cast<int32_t>(lua_tointeger(L, -1));
    } else if (entry && std::strcmp(field, "kind") == 0 && number) {
      out->kind = static_cast<int32_t>(lua_tointeger(L, -1));
      if (out->kind < 0 || out->kind >= kDemoWaitKindCount)
        luaL_error(L, "%s: no wait kind %d", function, static_cast<int>(out->kind));
    } else {
      luaL_error(L, "%s: unknown or mistyped field \"%s\"", function, field);
    }
    lua_pop(L, 1);
  }
}

zokxVector3 DemoHostWaitPoint(lua_State* L, int index, const DemoHostWaitFields& fields) {
  if (!fields.hasPoint) return zokxVector3(0.0f, 0.0f, 0.0f);
  lua_getfield(L, index, "point");
  const zokxVector3 point = DemoHostPoint(L, lua_gettop(L));
  lua_pop(L, 1);
  return point;
}

int DemoHostWait(lua_State* L) {
  static const char* const kFunction = "kxDemoWait";
  kxLoDemoDemoState* demo = DemoHostDemo(L, kFunction);
  const int32_t kind = DemoHostWaitKind(L, 1, kFunction);
  DemoHostWaitFields fields;
  DemoHostReadWaitTable(L, 2, false, &fields, kFunction);
  demo->waitKind = kind;
  kxLoDemoBaseWait* wait = demo->GetWait(kind);
  if (auto* timed = IsKindOf<kxLoDemoWaitTime>(wait)) timed->targetFrames = fields.frames;
  if (auto* either = IsKindOf<kxLoDemoWaitButtonOrTime>(wait)) either->targetFrames = fields.frames;
  demo->waitTargetName.assign(fields.name != nullptr ? fields.name : "");
  demo->waitTargetPoint = DemoHostWaitPoint(L, 2, fields);
  if (kind == kDemoWaitStick) demo->SetupStickWait();
  demo->RequestState(kind == kDemoWaitTutorial ? kxLoDemoDemoState::kTutorialWait : kxLoDemoDemoState::kWait);
  return lua_yield(L, 0);
}

int DemoHostWaitSceneClose(lua_State* L) {
  static const char* const kFunction = "kxDemoWaitSceneClose";
  kxLoDemoDemoState* demo = DemoHostDemo(L, kFunction);
  demo->closeWaitScene = DemoHostInteger(L, 1, kFunction, "the scene id");
  demo->RequestState(kxLoDemoDemoState::kCloseSceneWait);
  return lua_yield(L, 0);
}

int DemoHostAddWaitEntry(lua_State* L) {
  static const char* const kFunction = "kxDemoAddWaitEntry";
  kxLoDemoDemoState* demo = DemoHostDemo(L, kFunction);
  if (lua_type(L, 1) != LUA_TTABLE) luaL_error(L, "%s: the entry must be a table", kFunction);
  DemoHostWaitFields fields;
  DemoHostReadWaitTable(L, 1, true, &fields, kFunction);
  kxLoDemoWaitEntry entry;
  entry.kind = fields.kind;
  entry.p1 = fields.p1;
  entry.p2 = fields.p2;
  entry.name.assign(fields.name != nullptr ? fields.name : "");
  entry.point = DemoHostWaitPoint(L, 1, fields);
  demo->AddWaitEntry(entry);
  return 0;
}

int DemoHostStartWaitEntries(lua_State* L) {
  kxLoDemoDemoState* demo = DemoHostDemo(L, "kxDemoStartWaitEntries");
  demo->NextWaitEntry();
  return 0;
}

int DemoHostAddEffect(lua_State* L) {
  static const char* const kFunction = "kxDemoAddEffect";
  DemoHostDemo(L, kFunction);
  const char* file = DemoHostText(L, 1, kFunction, "the file");
  const char* chunk = DemoHostText(L, 2, kFunction, "the chunk");
  if (!lua_isnoneornil(L, 3) && !DemoHostIsPoint(L, 3)) luaL_error(L, "%s: the position must be {x, y, z}", kFunction);
  // The effect plays where its animation places it.
  if (kxDemoEffectList* effects = kxDemoEffectList::GetInstance()) effects->Add(file, chunk);
  return 0;
}

kxDemoSceneScriptTarget* DemoHostScene(lua_State* L, const char* function) {
  return static_cast<kxDemoSceneScriptTarget*>(DemoHostOwner(L, kDemoScriptOwnerScene, function));
}

// Reads the integer fields of the table at 1 that `names` lists; an unknown
// field or a value that is not a number raises the error. Nothing is
// written before the whole table is checked.
void DemoHostIntegerFields(lua_State* L, const char* function, const char* const* names, int32_t count, int32_t* values,
                           bool* given) {
  if (lua_type(L, 1) != LUA_TTABLE) luaL_error(L, "%s: the fields must be a table", function);
  lua_pushnil(L);
  while (lua_next(L, 1) != 0) {
    const char* field = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
    int32_t found = -1;
    for (int32_t i = 0; i < count; ++i)
      if (std::strcmp(field, names[i]) == 0) found = i;
    if (found < 0) luaL_error(L, "%s: unknown field \"%s\"", function, field);
    if (lua_type(L, -1) != LUA_TNUMBER) luaL_error(L, "%s: %s must be a number", function, field);
    values[found] = static_cast<int32_t>(lua_tointeger(L, -1));
    given[found] = true;
    lua_pop(L, 1);
  }
}

int DemoHostSetSceneFlags(lua_State* L) {
  static const char* const kFunction = "kxDemoSetSceneFlags";
  kxDemoSceneScriptTarget* scene = DemoHostScene(L, kFunction);
  static const char* const kFields[] = {"waitFrames", "waitBeforeScript", "fadeAtEnd"};
  int32_t values[3] = {};
  bool given[3] = {};
  DemoHostIntegerFields(L, kFunction, kFields, 3, values, given);
  if (given[0] && values[0] < 0) luaL_error(L, "%s: waitFrames must not be negative", kFunction);
  for (int32_t i = 0; i < 3; ++i)
    if (given[i]) scene->SetSceneFlag(i, values[i]);
  return 0;
}

int DemoHostRequestSceneState(lua_State* L) {
  static const char* const kFunction = "kxDemoRequestSceneState";
  kxDemoSceneScriptTarget* scene = DemoHostScene(L, kFunction);
  const char* name = DemoHostText(L, 1, kFunction, "the state");
  if (!scene->RequestSceneState(name)) luaL_error(L, "%s: no state \"%s\" to request", kFunction, name);
  return 0;
}

int DemoHostSetControllerFlags(lua_State* L) {
  static const char* const kFunction = "kxDemoSetControllerFlags";
  kxDemoSceneScriptTarget* scene = DemoHostScene(L, kFunction);
  static const char* const kFields[] = {"hold", "reload", "reloadNext", "preload"};
  int32_t values[4] = {};
  bool given[4] = {};
  DemoHostIntegerFields(L, kFunction, kFields, 4, values, given);
  if (kxDemoInfo* info = kxDemoInfo::Get()) {
    if (given[0]) info->hold = values[0];
    if (given[1]) info->reload = values[1];
  }
  if (kxDemoCtrl* ctrl = scene->GetSceneCtrl()) {
    if (given[2]) ctrl->reloadNext = values[2];
    if (given[3]) ctrl->preload = values[3];
  }
  return 0;
}

}  // namespace

void kxDemoScriptHostRegister(lua_State* state) {
  if (state == nullptr) return;
  static const luaL_Reg kFunctions[] = {
      {"kxDemoAddLoadFile", &DemoHostAddLoadFile},
      {"kxDemoAddFighterFiles", &DemoHostAddFighterFiles},
      {"kxDemoAddTrack", &DemoHostAddTrack},
      {"kxDemoAddKey", &DemoHostAddKey},
      {"kxDemoStartTrack", &DemoHostStartTrack},
      {"kxDemoRequestRow", &DemoHostRequestRow},
      {"kxDemoSetClock", &DemoHostSetClock},
      {"kxDemoAddStartFrame", &DemoHostAddStartFrame},
      {"kxDemoSetStartFrame", &DemoHostSetStartFrame},
      {"kxDemoWait", &DemoHostWait},
      {"kxDemoWaitSceneClose", &DemoHostWaitSceneClose},
      {"kxDemoAddWaitEntry", &DemoHostAddWaitEntry},
      {"kxDemoStartWaitEntries", &DemoHostStartWaitEntries},
      {"kxDemoAddEffect", &DemoHostAddEffect},
      {"kxDemoSetSceneFlags", &DemoHostSetSceneFlags},
      {"kxDemoRequestSceneState", &DemoHostRequestSceneState},
      {"kxDemoSetControllerFlags", &DemoHostSetControllerFlags},
  };
  for (const luaL_Reg& function : kFunctions) {
    lua_pushcfunction(state, function.func);
    lua_setfield(state, LUA_GLOBALSINDEX, function.name);
  }
}

void kxDemoScriptHostBind(kxScript* script, int32_t ownerKind, void* owner) {
  if (script == nullptr) return;
  kxDemoScriptHostUnbind(script);
  for (DemoHostBinding& binding : g_demoHostBindings) {
    if (binding.script != nullptr) continue;
    binding = {script, ownerKind, owner};
    return;
  }
}

void kxDemoScriptHostUnbind(kxScript* script) {
  for (DemoHostBinding& binding : g_demoHostBindings)
    if (binding.script == script) binding = {nullptr, 0, nullptr};
}
