#pragma once
// The base of the fighter meters: the gauges, stock rows, read-outs and
// markers that some fighters carry in their side's HUD, at the side's
// heart-heat gauge. A meter describes its layout as a static part table
// whose names and attach nodes say "CODE" for the fighter code; its file
// fields name the meter's two layout files by their formats (kCharFile,
// kCharTextFile), which Build prints with the code. Every control step the
// meter reads its fighter's own values and moves its parts, touching a part
// only when the shown value changed or the update is forced.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxPlayer;
class kxUiAnm;

class kxUiBattleChar : public kxUiBattleObject {
 public:
  // The fighter code keeps at most this many characters.
  static constexpr int32_t kMaxCodeLength = 15;
  // The meter's layout files by format (%s = the fighter code); part tables
  // name them in their file fields.
  static constexpr const char* kCharFile = "data/ui/duel/char/btl_%s.tgbin";
  static constexpr const char* kCharTextFile = "data/ui/duel/char/LANG/btl_%s_txt.tgbin";
  // The word of part names replaced by the fighter code.
  static constexpr const char* kCodeWord = "CODE";

  // One row of a meter's part table: an animation part of `file` (a format
  // above, or a file of its own), following `attach` of the part `parent`
  // (kxUiPartDesc::kDefaultParent: the element Build is given).
  static constexpr kxUiPartDesc Row(const char* file, const char* node, const char* attach, int32_t parent,
                                    uint32_t mirror, uint32_t hold, uint32_t visible = 1,
                                    int32_t startFrame = kxUiPartDesc::kKeepTime) {
    return kxUiPartDesc{file, node, attach, kxUiPartDesc::kAnm, parent, mirror, hold, visible, startFrame};
  }

  // The root every meter of the fighter files hangs on the heart-heat
  // gauge's node (mirrored, held unless `hold` is 0).
  static constexpr kxUiPartDesc RootRow(uint32_t hold = 1) {
    return Row(kCharFile, "dmy_btl_gauge_CODE", "dmy_hhg_gauge", kxUiPartDesc::kDefaultParent, 1, hold);
  }

  // `meterClass` names the meter's class (a static string of the class).
  explicit kxUiBattleChar(const char* meterClass = "kxUiBattleChar") : meterClass_(meterClass) {}

  // Keeps the side and the code (cut to 15 characters; empty for null).
  void Setup(int32_t side, const char* code);
  // Setup, the parts of the meter's table, the meter's own finishing steps
  // and one forced update. The base only runs Setup.
  virtual void Build(int32_t side, kxUiObject* parent, const char* code);
  // Once: the table with "CODE" replaced by the fighter code in every name
  // and attach node, built by the screen base (no extra parents).
  void CreateParts(const kxUiPartDesc* table, int32_t count, kxUiObject* defaultParent, int32_t mirror,
                   kxUiObject* const* extraParents) override;
  // The part slots, then, with the side's fighter, the meter's own update.
  void UpdateAll(int32_t force) override;
  // Replaces the depth (z) of a part's offset.
  void SetPartDepth(int32_t part, float z);

  // The class name of the meter.
  const char* GetMeterClass() const { return meterClass_; }
  int32_t GetSide() const { return side_; }
  const char* GetCode() const { return code_; }
  kxUiAnm* GetAnm(int32_t part) const;

  // The meter's part table (its files by format) and its length; null for a
  // meter without parts of its own. The layout builders read it.
  virtual const kxUiPartDesc* GetPartTable(int32_t* count) const {
    *count = 0;
    return nullptr;
  }

  // Shared update rules.
  // Slots first .. first + slots - 1 show frame 1 below `count`, frame 0
  // from it on (held).
  void ShowSlotRow(int32_t first, int32_t slots, int32_t count);
  // A move's animation: while the move runs it restarts whenever it ends
  // (held while frozen); otherwise it goes back to time 0 and holds (left
  // alone while frozen).
  static void RunMoveAnm(kxUiAnm* anm, bool moving, bool frozen);
  static void PlaySound(int32_t id);
  // Frame n of a part: time n x 100 (the animation held).
  static void ShowFrame(kxUiAnm* anm, int32_t frame);
  // A bar at fraction r: the end time x r, truncated (held).
  static void ShowRate(kxUiAnm* anm, float rate);
  // An effect part starts: visible, time 0, playing.
  static void StartEffect(kxUiAnm* anm);
  // A part plays while the meter runs and is held while it is frozen.
  static void PlayOrHold(kxUiAnm* anm, bool frozen);
  // Whether a shown value must move: forced, or changed (floats by at least
  // the float epsilon). The remembered value takes the new one when so.
  static bool TakeChange(float& last, float value, int32_t force);
  static bool TakeChange(int32_t& last, int32_t value, int32_t force);
  // Whether a table row's file field names one of the formats above.
  static bool IsFileFormat(const char* file, const char* format);
  // A gauge's rate, 0 for a gauge whose maximum equals its minimum (or a
  // rate that is not a number).
  static float SafeRate(float value, float minimum, float maximum);

 protected:
  // The meter's update with its side's fighter.
  virtual void UpdateMeter(kxPlayer& player, int32_t force) {
    (void)player;
    (void)force;
  }
  // Prints the layout files into a copy of the table (rows naming kCharFile
  // or kCharTextFile get the printed path) and creates the parts with the
  // side's mirror.
  void BuildTable(const kxUiPartDesc* table, int32_t count, kxUiObject* parent);

  const char* meterClass_;
  int32_t side_ = 0;
  char code_[kMaxCodeLength + 1] = {};
};

// A meter built from a fixed part table.
class kxUiBattleCharTable : public kxUiBattleChar {
 public:
  kxUiBattleCharTable(const char* meterClass, const kxUiPartDesc* table, int32_t count)
      : kxUiBattleChar(meterClass), table_(table), count_(count) {}

  void Build(int32_t side, kxUiObject* parent, const char* code) override;
  const kxUiPartDesc* GetPartTable(int32_t* count) const override {
    *count = count_;
    return table_;
  }

 protected:
  // After the parts are made, before the forced update; false ends Build
  // without the update.
  virtual bool FinishBuild() { return true; }

  const kxUiPartDesc* table_;
  int32_t count_;
};

// The fighter meter of a character id, unbuilt, made with kxNew in the
// current heap: the meter table's first row with that id gives its class;
// null without a row.
kxUiBattleChar* kxCreateFighterMeter(int32_t charaId);
// The part table of the character id's meter (its files by format) and its
// length; null without a meter or for a meter without parts of its own.
const kxUiPartDesc* kxGetFighterMeterPartTable(int32_t charaId, int32_t* count);
