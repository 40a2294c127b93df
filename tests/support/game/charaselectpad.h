// Pad readers for the character select in tests: a scripted reader whose
// slots' presses a test sets frame by frame, and an automatic player that
// turns support characters off when they are on, then puts the cursor on
// the random face and decides, so that every side ends with a fighter; and
// a player that only decides.
#pragma once

#include <cstdint>
#include <string>

#include "battleselect/kxscenebattleselectchar.h"
#include "battleselect/kxuibattleselectchar.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "network/kxbuttonsetting.h"

namespace testsupport {

// Presses of pad slots 0-7 for the next screen frame.
inline uint32_t g_cselTriggered[kxPadInput::kSlots] = {};
inline uint32_t g_cselRepeat[kxPadInput::kSlots] = {};

inline void ClearCharaSelectPresses() {
  for (int32_t i = 0; i < kxPadInput::kSlots; ++i) g_cselTriggered[i] = g_cselRepeat[i] = 0;
}

// The presses of the enabled slots, kept and given back as the screen's
// holds ask (kxPadInput::HoldPresses), as a pad's are.
class CharaSelectScriptPad : public kxPadInput {
 public:
  void Update() override {
    ClearMasks();
    for (int32_t i = 0; i < kSlots; ++i)
      if (IsSlotEnabled(i) != 0) {
        AddMasks(0, 0, g_cselTriggered[i], 0, g_cselRepeat[i]);
        if ((g_cselTriggered[i] | g_cselRepeat[i]) != 0) lastPad = i;
      }
    KeepOrGivePresses();
  }
};

inline kxPadInput* MakeCharaSelectScriptPad(int32_t) { return ZOKX_NEW CharaSelectScriptPad(); }

class CharaSelectAutoPad : public kxPadInput {
 public:
  void Update() override {
    ++frames_;
    const kxUiBattleSelectChar* screen = CurrentScreen();
    // The switch once the faces take input (a window of the opening, the
    // arcade's settings, may come first).
    const bool facesOpen =
        screen != nullptr && screen->GetState() == kxUiCmnBase::kCmnOpen && screen->GetSubWindow() == nullptr;
    if (facesOpen && !switchTried_) {
      switchTried_ = true;
      if (screen->IsSupportOn() != 0) {
        triggered_ = kxUiBattleSelectChar::kButtonSupportSwitch;
        return;
      }
    }
    // Start only while a second player is awaited: it also asks for a
    // tutorial.
    const uint32_t join =
        screen != nullptr && screen->IsAwaitingSecondPlayer() != 0 ? kxUiBattleSelectChar::kButtonJoin : 0;
    triggered_ = frames_ % 2 == 0 ? kxUiBattleSelectChar::kButtonRandom | join : kxGetDecideButton();
  }
  uint32_t GetTriggered() const override { return triggered_; }
  uint32_t GetRepeat() const override { return 0; }

 public:
  static const kxUiBattleSelectChar* CurrentScreen() {
    kxSceneManager* scenes = kxFramework::Get().sceneManager;
    if (scenes == nullptr) return nullptr;
    const int level = scenes->FindSceneLevel(kxSceneBattleSelectChar::kSceneId);
    if (level < 0) return nullptr;
    return static_cast<kxSceneBattleSelectChar*>(scenes->GetSceneAt(level))->GetScreen();
  }

 private:
  int32_t frames_ = 0;
  bool switchTried_ = false;
  uint32_t triggered_ = 0;
};

inline kxPadInput* MakeCharaSelectAutoPad(int32_t) { return ZOKX_NEW CharaSelectAutoPad(); }

// The game's character table with the synthetic fighter only (or, after
// UseAllSyntheticFighters, every synthetic fighter and support character),
// for scene chains that do not load the fighter tables.
class CharaSelectChainRoster : public kxPlayerParam {
 public:
  CharaSelectChainRoster() {
    MakeDefaultRow(&row_);
    row_.availability = 1;
    row_.version = 100;
    row_.listIndexA = 0;
  }
  void UseAllSyntheticFighters(bool all) { all_ = all; }
  const kxPlayerParamRow* GetRowById(int32_t id) const override { return Find(id) != nullptr ? &row_ : nullptr; }
  const char* GetCodeById(int32_t id) const override {
    const SyntheticFighterSpec* spec = Find(id);
    return spec != nullptr ? spec->code.c_str() : nullptr;
  }
  int32_t GetIdByCode(const char* code) const override {
    if (code == nullptr) return 0;
    for (const SyntheticFighterSpec& spec : SyntheticFighters())
      if (spec.code == code && (all_ || spec.id == kSyntheticFighterId)) return spec.id;
    return 0;
  }

 private:
  const SyntheticFighterSpec* Find(int32_t id) const {
    if (!all_ && id != kSyntheticFighterId) return nullptr;
    return FindSyntheticFighter(id);
  }
  kxPlayerParamRow row_;
  bool all_ = false;
};

// A player that only decides, every other frame, and presses start between
// (so that a second player joins): the picks stay on the faces where the
// screen puts the cursors.
class CharaSelectDecidePad : public kxPadInput {
 public:
  void Update() override {
    ++frames_;
    bool reading = false;
    for (int32_t i = 0; i < kSlots; ++i) reading = reading || IsSlotEnabled(i) != 0;
    const kxUiBattleSelectChar* screen = CharaSelectAutoPad::CurrentScreen();
    const uint32_t join =
        screen != nullptr && screen->IsAwaitingSecondPlayer() != 0 ? kxUiBattleSelectChar::kButtonJoin : 0;
    triggered_ = !reading ? 0 : (frames_ % 2 == 0 ? join : kxGetDecideButton());
  }
  uint32_t GetTriggered() const override { return triggered_; }
  uint32_t GetRepeat() const override { return 0; }

 private:
  int32_t frames_ = 0;
  uint32_t triggered_ = 0;
};

inline kxPadInput* MakeCharaSelectDecidePad(int32_t) { return ZOKX_NEW CharaSelectDecidePad(); }

}  // namespace testsupport
