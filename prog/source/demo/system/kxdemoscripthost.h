#pragma once
// The cutscene script host: global functions of the script manager's Lua
// state through which the load scripts fill a load slot's file lists and
// the demo scripts fill a demo state's tracks, keys, clock, start frames and
// waits. A function finds its owner from the calling script's thread; a
// function of another owner, an unknown kind, row or field, a value of the
// wrong type or a value out of range raises a script error (the script
// stops in its failed state).
//
// Load scripts:
//   kxDemoAddLoadFile(list, path)    list "filesA", "filesB", "filesC" (heap
//                                    13) or "uiFilesB"
// Demo scripts:
//   kxDemoAddTrack(kind, name[, list])   a named track of a list kind; list 1
//                                        or 2 picks the UI list of a UI kind
//   kxDemoAddKey(kind, name|nil, key)    key: {frame=, row="ROW", fields...};
//                                        nil names the kind's single track
//                                        (a kind of several instances, such
//                                        as "kxDemoPostEffectState", takes
//                                        the instance: "1", "2", 3, ...);
//                                        a field is a number, a text, a
//                                        point {x, y, z}, a vector of 2-4
//                                        numbers, a record {text,
//                                        text[, number]} or a list of them
//   kxDemoStartTrack(kind, name|nil)
//   kxDemoRequestRow(kind, name|nil, row, fields)
//   kxDemoSetClock{endFrame=, hold=, clockHold=, threeDOff=}
//   kxDemoAddStartFrame(frame)
//   kxDemoSetStartFrame(index)           index into the start frames, or -1
//   kxDemoWait(kind, {frames=, name=, point={x, y, z}})   waits (yields)
//   kxDemoWaitSceneClose(id)             waits until scene `id` has left the
//                                        stack (yields)
//   kxDemoAddWaitEntry{kind=, p1=, p2=, name=, point=}
//   kxDemoStartWaitEntries()
//   kxDemoAddEffect(file, chunk, {x, y, z})
//
// The demo scene's adventure script:
//   kxDemoSetSceneFlags{waitFrames=, waitBeforeScript=, fadeAtEnd=}
//   kxDemoRequestSceneState(name)        "PAUSE", "WAIT" or "FadeOut"
//   kxDemoSetControllerFlags{hold=, reload=, reloadNext=, preload=}
//                                        the demo information's hold and
//                                        reload, the controller's reloadNext
//                                        and preload (without a controller
//                                        only the first two)
//
// A timed cutscene sets its end frame: without one the clock of a demo
// whose name has no "pt" stops at 1.5 (end frame 1).

#include <cstdint>

struct lua_State;
class kxDemoCtrl;
class kxScript;

// The demo scene's side of its adventure script (bound as the owner of
// kind kDemoScriptOwnerScene).
class kxDemoSceneScriptTarget {
 public:
  enum Flag : int32_t { kWaitFrames = 0, kWaitBeforeScript = 1, kFadeAtEnd = 2, kFlagCount = 3 };
  virtual ~kxDemoSceneScriptTarget() = default;
  virtual void SetSceneFlag(int32_t flag, int32_t value) = 0;
  // False for a state the script may not request.
  virtual bool RequestSceneState(const char* name) = 0;
  virtual kxDemoCtrl* GetSceneCtrl() const = 0;
};

enum kxDemoScriptOwnerKind : int32_t {
  kDemoScriptOwnerNone = 0,
  kDemoScriptOwnerLoad = 1,   // kxLoDemoDemoLoadState
  kDemoScriptOwnerDemo = 2,   // kxLoDemoDemoState
  kDemoScriptOwnerScene = 3,  // the demo scene
};

// The registration handed to kxScriptManager::Initialize.
void kxDemoScriptHostRegister(lua_State* state);

// Ties a script to the object its host functions act on; Unbind when the
// script goes.
void kxDemoScriptHostBind(kxScript* script, int32_t ownerKind, void* owner);
void kxDemoScriptHostUnbind(kxScript* script);
