#include "fightertablebuilder.h"

#include "battleeffectbuilder.h"
#include "bossstandfighterbuilder.h"
#include "charviewerbuilder.h"

#include <cstring>
#include <utility>

#include "constparambuilder.h"
#include "jaqfighterbuilder.h"
#include "joqfighterbuilder.h"
#include "joxfighterbuilder.h"
#include "wajfighterbuilder.h"
#include "kaqfighterbuilder.h"
#include "qijfighterbuilder.h"
#include "xajzexqukfighterbuilder.h"
#include "modefighterbuilder.h"
#include "qawfighterbuilder.h"
#include "qazfighterbuilder.h"
#include "qozfighterbuilder.h"
#include "vejfighterbuilder.h"
#include "viwfighterbuilder.h"
#include "zukfighterbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "spmdatabuilder.h"
#include "stringtablebuilder.h"
#include "tgbinwriter.h"
#include "vuzfighterbuilder.h"
#include "wazfighterbuilder.h"
#include "quvfighterbuilder.h"
#include "quyfighterbuilder.h"
#include "yek7fighterbuilder.h"
#include "pppfighterbuilder.h"
#include "wujfighterbuilder.h"
#include "ripplewezfighterbuilder.h"
#include "juqfighterbuilder.h"
#include "wiqfighterbuilder.h"
#include "wezfighterbuilder.h"
#include "xuvfighterbuilder.h"
#include "xawfighterbuilder.h"
#include "vujfighterbuilder.h"
#include "xejfighterbuilder.h"
#include "voqfighterbuilder.h"
#include "yuxfighterbuilder.h"
#include "jjjfighterbuilder.h"
#include "wekfighterbuilder.h"
#include "wekqjfighterbuilder.h"
#include "yezfighterbuilder.h"
#include "xaw4fighterbuilder.h"
#include "yekfighterbuilder.h"
#include "yiqfighterbuilder.h"
#include "wojfighterbuilder.h"
#include "zijfighterbuilder.h"
#include "zajfighterbuilder.h"
#include "zujfighterbuilder.h"
#include "vozfighterbuilder.h"
#include "qekfighterbuilder.h"
#include "qavfighterbuilder.h"
#include "jozfighterbuilder.h"

namespace testsupport {

namespace {

// The escape window of the generated throw row, in the caught fighter's
// input steps.
constexpr int32_t kThrowEscapeFrames = 2;

void PutI32(Bytes* out, int32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

void PutF32(Bytes* out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  PutI32(out, static_cast<int32_t>(bits));
}

// `text` in a field of `width` bytes, zero-padded (no terminator when it
// fills the field).
void PutText(Bytes* out, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) out->push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

void SetI32(Bytes* row, size_t offset, int32_t v) {
  for (int i = 0; i < 4; ++i) (*row)[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// The nine words of one movement set.
constexpr size_t kMovementBlockSize = 36;

void SetText(Bytes* row, size_t offset, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) (*row)[offset + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
}

}  // namespace

Bytes CharaCodePayload(const std::vector<CharaCodeSpec>& rows, int32_t declaredCount) {
  Bytes out;
  PutI32(&out, declaredCount != -1 ? declaredCount : static_cast<int32_t>(rows.size()));
  for (const CharaCodeSpec& row : rows) {
    PutI32(&out, row.id);
    PutText(&out, row.code, 8);
  }
  return out;
}

Bytes PlayerParamRow(const PlayerParamRowSpec& spec) {
  Bytes row(588, 0);
  SetText(&row, 12, spec.motionCode, 8);
  for (size_t slot = 0; slot < spec.modelCodes.size() && slot < 16; ++slot)
    SetText(&row, 20 + 8 * slot, spec.modelCodes[slot], 8);
  SetText(&row, 148, spec.linkedCode, 8);
  SetI32(&row, 156, spec.bodyHeight);
  SetI32(&row, 164, spec.capsuleRadius);
  for (size_t box = 0; box < 3; ++box) {
    SetText(&row, 168 + 40 * box, spec.damageBoxNames[box], 32);
    SetI32(&row, 168 + 40 * box + 32, spec.damageBoxSizes[box][0]);
    SetI32(&row, 168 + 40 * box + 36, spec.damageBoxSizes[box][1]);
  }
  SetI32(&row, 328, spec.maxLife);
  SetI32(&row, 332, spec.guardGaugeMax);
  SetI32(&row, 500, spec.availability);
  SetI32(&row, 504, spec.version);
  SetI32(&row, 540, spec.smallIcon);
  SetI32(&row, 544, spec.listIndexB);
  SetI32(&row, 548, spec.listIndexA);
  SetI32(&row, 552, spec.battleStyle);
  uint32_t bits;
  std::memcpy(&bits, &spec.rushClashDistance, 4);
  SetI32(&row, 556, static_cast<int32_t>(bits));
  for (size_t i = 0; i < 3; ++i) {
    std::memcpy(&bits, &spec.damageFactors[i], 4);
    SetI32(&row, 348 + 4 * i, static_cast<int32_t>(bits));
  }
  // The movement set in each of its three blocks: the base one, the one a
  // Stand fighter reads while its Stand is out (or a mode fighter in its
  // first mode) and the one of a second mode.
  const int32_t moves[] = {spec.walkForward, spec.walkBack, spec.dashForward, spec.dashBack};
  const int32_t jumps[] = {spec.jumpVertical, spec.jumpHorizontal, spec.dashJumpVertical, spec.dashJumpHorizontal};
  std::memcpy(&bits, &spec.gravity, 4);
  for (size_t block = 0; block < 3; ++block) {
    const size_t at = 388 + kMovementBlockSize * block;
    for (size_t i = 0; i < 4; ++i) SetI32(&row, at + 4 * i, moves[i]);
    SetI32(&row, at + 16, static_cast<int32_t>(bits));
    for (size_t i = 0; i < 4; ++i) SetI32(&row, at + 20 + 4 * i, jumps[i]);
  }
  return row;
}

Bytes LoadListPayload(const std::vector<LoadRowSpec>& rows, int32_t declaredCount) {
  Bytes out;
  PutI32(&out, declaredCount != -1 ? declaredCount : static_cast<int32_t>(rows.size()));
  for (const LoadRowSpec& row : rows) {
    PutText(&out, row.folder, 32);
    PutText(&out, row.name, 32);
    PutI32(&out, row.kind);
    PutI32(&out, 0);
  }
  return out;
}

Bytes DamageParamPayload(const std::vector<DamageGroupSpec>& groups, bool terminate) {
  Bytes out;
  for (const DamageGroupSpec& group : groups) {
    PutI32(&out, group.declaredCount != -1 ? group.declaredCount : static_cast<int32_t>(group.rows.size()));
    for (const DamageRowSpec& row : group.rows) {
      PutText(&out, row.name, 64);
      PutF32(&out, row.reactionSpeedXY);
      PutF32(&out, row.reactionSpeedZ);
      PutI32(&out, row.stopFrames);
      PutI32(&out, row.reactionKind);
      PutI32(&out, row.paramA);
      PutI32(&out, row.paramB);
      PutI32(&out, row.paramC);
      PutText(&out, row.reactionText, 32);
      PutI32(&out, row.reactionFrames);
      out.insert(out.end(), 76, 0);
    }
  }
  if (terminate) PutI32(&out, 0);
  return out;
}

Bytes DamageParamPayloadOfRows(int32_t count, int32_t perGroup) {
  std::vector<DamageGroupSpec> groups;
  for (int32_t n = 0; n < count; ++n) {
    if (n % perGroup == 0) groups.emplace_back();
    DamageRowSpec row;
    row.name = "ROW_" + std::to_string(n);
    row.stopFrames = n;
    groups.back().rows.push_back(row);
  }
  return DamageParamPayload(groups);
}

Bytes DamageEffectPayload(const std::vector<DamageEffectSpec>& rows, int32_t declaredCount) {
  Bytes out;
  PutI32(&out, declaredCount != -1 ? declaredCount : static_cast<int32_t>(rows.size()));
  int32_t n = 0;
  for (const DamageEffectSpec& row : rows) {
    PutI32(&out, 1000 + n);
    PutI32(&out, 2000 + n);
    PutI32(&out, row.lookKind);
    PutI32(&out, row.hitSoundIndex);
    PutI32(&out, 3000 + n);
    PutI32(&out, 4000 + n);
    ++n;
  }
  return out;
}

Bytes TableContainer(const std::vector<std::pair<std::string, Bytes>>& chunks) {
  TgbinWriter writer;
  for (const auto& [name, payload] : chunks) writer.AddBinaryChunk(name, payload);
  return writer.Write();
}

namespace {

// The synthetic fighter's special moves, all on the ground: down,
// down-forward, forward and light attack, continuing into a connected move;
// down, down-back, back and medium attack, turning to the opponent every
// frame and never out of a normal attack; and the super attack (that motion
// twice and heavy attack), opened by the super-attack start direction that
// needs and pays 100 gauge. The first fighter also has a group move
// (forward, down, down-forward and heavy) whose blow belongs to event group 3:
// its motion strikes only as that move.
// The flying fighter's moves: the take-off into flight (down, down-forward,
// forward and light), the high jump into flight (down, up and heavy), the
// transformation (forward, down, down-forward and heavy), the strength
// follow-up (down, down-back, back and medium) with its derived move, and a
// move of the second form only (back, down, forward and light); and the
// common super attack.
SpmDataBuilder FlyingFighterSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  SpmIdSpec highJump("spm", "2", "2xeq_highJump", "6");
  highJump.extra = {{"frontAnmID", "2"}, {"backAnmID", "2"}, {"upAnmID", "2"}, {"prepareCnt", "3"}};
  SpmIdSpec changeMove("spm", "3", "normal", "6");
  changeMove.extra = {{"startAnmID", "3"}};
  SpmIdSpec change("spm", "3", "2xeq_executability");
  change.extra = {{"execType", "1"}};
  SpmIdSpec followUp("spm", "4", "2xeq_spm04", "6");
  followUp.extra = {{"changeAnmID_L", "7"}, {"changeAnmID_M", "8"}, {"startAnmID", "4"}};
  SpmIdSpec derived("spm", "4", "2xeq_hitDerived");
  derived.extra = {{"hitDrvID1", "1"}, {"hitDrvID2", "2"}, {"hitType", "0"}, {"waitCancelFlag", "true"}};
  SpmIdSpec secondMove("spm", "5", "2xeq_spm03", "6");
  secondMove.extra = {{"startAnmID", "5"}};
  SpmIdSpec secondOnly("spm", "5", "2xeq_executability");
  secondOnly.extra = {{"execType", "4"}};
  // The take-off ends in the air: its end is the hover.
  SpmIdSpec takeOff("spm", "1", "2xeq_spm01", "6");
  takeOff.extra = {{"ignoreEndPosType", "true"}};
  moves.Move(takeOff)
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(highJump)
      .Command({"spm", "2"}, {{2, 0}, {8, 0}}, "2048", "0", 12)
      .Move(changeMove)
      .Decorator(change)
      .Command({"spm", "3"}, {{6, 0}, {2, 0}, {3, 0}}, "2048", "0", 12)
      .Move(followUp)
      .Decorator(derived)
      .Command({"spm", "4"}, {{2, 0}, {1, 0}, {4, 0}}, "1024", "0", 12)
      .Move(secondMove)
      .Decorator(secondOnly)
      .Command({"spm", "5"}, {{4, 0}, {2, 0}, {6, 0}}, "512", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

// The weapon fighter's moves: a gun blow that needs and spends 20 of the UV
// gauge (down, down-forward, forward and light), a machine-gun-mode blow
// that fills the gauge and fires the eye beam (down, down-back, back and
// light), the self damage (forward, down, down-forward and heavy), a UV-mode
// blow that needs 50 of the gauge without spending it (down, down-forward,
// forward and medium); and the common super attack.
SpmDataBuilder WeaponFighterSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  SpmIdSpec charge("spm", "2", "normal", "6");
  charge.extra = {{"startAnmID", "2"}};
  SpmIdSpec self("spm", "3", "Aaaa03", "6");
  self.extra = {{"startAnmID", "3"}};
  SpmIdSpec uvBlow("spm", "4", "normal", "6");
  uvBlow.extra = {{"startAnmID", "4"}};
  SpmIdSpec spend("spm", "1", "Aaaa01");
  spend.extra = {{"csmStandGauge", "20"}};
  SpmIdSpec gunOnly("spm", "2", "Aaaa02");
  gunOnly.extra = {{"execType", "1"}};
  SpmIdSpec uvOnly("spm", "4", "Aaaa02");
  uvOnly.extra = {{"execType", "2"}};
  SpmIdSpec check("spm", "4", "Aaaa01");
  check.extra = {{"csmStandGauge", "50"}, {"checkOnly", "true"}};
  moves.Move({"spm", "1", "normal", "6"})
      .Decorator(spend)
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(charge)
      .Decorator(gunOnly)
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "512", "0", 12)
      .Move(self)
      .Command({"spm", "3"}, {{6, 0}, {2, 0}, {3, 0}}, "2048", "0", 12)
      .Move(uvBlow)
      .Decorator(uvOnly)
      .Decorator(check)
      .Command({"spm", "4"}, {{2, 0}, {3, 0}, {6, 0}}, "1024", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

// The disaster fighter's moves: its first special move (down,
// down-forward, forward and light) records the deferred launches; the
// second (down, down-back, back and medium) pushes it along the duel axis;
// and the super attack starts and stops the rain.
SpmDataBuilder DisasterFighterSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  SpmIdSpec push("spm", "2", "normal", "6");
  push.extra = {{"startAnmID", "2"}};
  moves.Move({"spm", "1", "Tttt01", "6"})
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(push)
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "1024", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

// A load row for each skill file the code's skill rows name, once each.
void AddSkillFileLoads(const std::string& code, std::vector<LoadRowSpec>* rows) {
  for (const SkillSlotSpec& slot : SyntheticSkillSlots(code)) {
    const size_t dot = slot.file.find(".tgbin");
    if (slot.slot.empty() || dot == std::string::npos) continue;
    const LoadRowSpec row{"skill", slot.file.substr(0, dot), 13};
    bool listed = false;
    for (const LoadRowSpec& r : *rows) listed = listed || (r.folder == row.folder && r.name == row.name);
    if (!listed) rows->push_back(row);
  }
}

}  // namespace

SpmDataBuilder SyntheticSpecialMoves(const std::string& code) {
  if (const RosterFighterModule* module = FindRosterFighterModule(code)) return module->SpecialMoves();
  return CommonSpecialMoves(code);
}

SpmDataBuilder CommonSpecialMoves(const std::string& code) {
  if (IsModeRippleFighter(code)) return ModeRippleFighterSpecialMoves(code);
  if (code == kFlyingFighterCode) return FlyingFighterSpecialMoves(code);
  if (code == kWeaponFighterCode) return WeaponFighterSpecialMoves(code);
  if (code == kDisasterFighterCode) return DisasterFighterSpecialMoves(code);
  if (code == kTalkFighterCode) return TalkFighterSpecialMoves(code);
  if (IsBossStandFighter(code)) return BossStandFighterSpecialMoves(code);
  SpmIdSpec noCancel("spm", "2", "disableCancel");
  noCancel.extra = {{"NA", "true"}};
  SpmDataBuilder moves(code);
  moves.Move({"spm", "1", "normal", "6", "0"})
      .Decorator({"spm", "1", "connect"})
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move({"spm", "2", "normal"})
      .Decorator({"spm", "2", "dirHoming"})
      .Decorator(noCancel)
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "1024", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", code == kTeamFighterCode ? "1koq_hhaStart" : "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  if (code == kSyntheticFighterCode) {
    SpmIdSpec group("spm", "3", "groupSet");
    group.extra = {{"eventGroupID", "3"}};
    SpmIdSpec move("spm", "3", "normal", "6");
    move.extra = {{"startAnmID", "3"}};
    moves.Move(move).Decorator(group).Command({"spm", "3"}, {{6, 0}, {2, 0}, {3, 0}}, "2048", "0", 12);
  } else if (code == "1qev") {
    // The Ripple move (forward, down, down-forward and light, or the style
    // button for the charged form) and the Last Ripple (down, down-back,
    // back and heavy), reviving with 30 percent of the life.
    SpmIdSpec ripple("spm", "3", "ripple");
    ripple.extra = {{"consumption", "50"}};
    SpmIdSpec last("spm", "4", "1qev_last", "8");
    last.extra = {{"recover_life", "30"}};
    moves.Move({"spm", "3", "normal", "6"})
        .Decorator(ripple)
        .Command({"spm", "3"}, {{6, 0}, {2, 0}, {3, 0}}, "512", "0", 12)
        .Move(last)
        .Command({"spm", "4"}, {{2, 0}, {1, 0}, {4, 0}}, "2048", "0", 12);
  } else if (code == kHeldProjectileFighterCode) {
    // The held projectile (forward, down, down-forward and light): the
    // start launches it, the loop holds while light is held, the end lets
    // it fly. The lens move (the first special move) sets the lenses out;
    // back, down, down-back and medium clears them.
    SpmIdSpec held("spm", "3", "2qok_spmSboCut", "6");
    held.extra = {{"startAnmID", "3"}, {"loopAnmID", "9"}, {"endAnmID", "10"}};
    SpmIdSpec cleanup("spm", "4", "normal", "6");
    cleanup.extra = {{"startAnmID", "2"}};
    moves.Move(held)
        .Command({"spm", "3"}, {{6, 0}, {2, 0}, {3, 0}}, "512", "0", 12)
        .Move(cleanup)
        .Command({"spm", "4"}, {{4, 0}, {2, 0}, {1, 0}}, "1024", "0", 12);
  } else if (code == kTeamFighterCode) {
    // A blow of the first member's style only (forward, down, down-forward
    // and heavy) and the projectile throw (forward, down, down-forward and
    // light), caught when the projectile comes back.
    SpmIdSpec styled("spm", "3", "normal", "6");
    styled.extra = {{"startAnmID", "3"}};
    SpmIdSpec firstOnly("spm", "3", "1koq_quf");
    firstOnly.extra = {{"execType", "2"}};
    SpmIdSpec hatThrow("spm", "7", "1koq_spm07", "6");
    hatThrow.extra = {{"startAnmID", "7"}};
    moves.Move(styled)
        .Decorator(firstOnly)
        .Command({"spm", "3"}, {{6, 0}, {2, 0}, {3, 0}}, "2048", "0", 12)
        .Move(hatThrow)
        .Command({"spm", "7"}, {{6, 0}, {2, 0}, {3, 0}}, "512", "0", 12);
  } else if (code == "1jix") {
    // The Ripple defence loop (forward, down, down-forward and medium) and
    // a held move (forward, down, down-forward and heavy) that falls back
    // to standing once the button is let go.
    SpmIdSpec hold("spm", "4", "1jix_holdDeco");
    hold.extra = {{"notHoldActId", "1"}};
    moves.Move({"spm", "3", "1jix_rippleDefLpSpm", "6"})
        .Command({"spm", "3"}, {{6, 0}, {2, 0}, {3, 0}}, "1024", "0", 12)
        .Move({"spm", "4", "normal", "6"})
        .Decorator(hold)
        .Command({"spm", "4"}, {{6, 0}, {2, 0}, {3, 0}}, "2048", "0", 12);
  }
  return moves;
}

Bytes SyntheticDamageParamPayload() {
  std::vector<DamageGroupSpec> damage(3);
  DamageRowSpec none;
  none.name = "DAMAGE_ID_NONE";
  damage[0].rows = {none,
                    {"DAMAGE_ID_SMALL_UC", 4.0f, 0.0f, 8, 1, 1, 1, "SMALL", 0},
                    {"DAMAGE_ID_MIDDLE_UC", 6.0f, 0.0f, 10, 1, 2, 2, "MIDDLE", 0}};
  // The last row is the damage status conditions deal without a reaction.
  DamageRowSpec noReaction;
  noReaction.name = "DAMAGE_ID_DUMMY_NOREACTION";
  damage[1].rows = {{"DAMAGE_ID_SMASH_ROLL", 10.0f, 12.0f, 14, 4, 3, 3, "SMASH", 0},
                    // A caught fighter has two of its steps to break the throw.
                    {"DAMAGE_ID_THROW", 0.0f, 0.0f, 0, 7, 3, 3, "THROW", kThrowEscapeFrames},
                    noReaction};
  // The stage gimmicks' own reactions (the sa04b stage's letters).
  damage[2].rows = {{"DAMAGE_ID_COLLAPSE", 0.0f, 0.0f, 14, 4, 3, 3, "SMASH", 0},
                    {"DAMAGE_ID_SMASH_GIMMICK", 10.0f, 12.0f, 14, 4, 3, 3, "SMASH", 0},
                    // The countdown mark's blow-away.
                    {"DAMAGE_ID_SMASH", 10.0f, 12.0f, 14, 4, 3, 3, "SMASH", 0},
                    // The style fighter's freeze counter: a stagger.
                    {"DAMAGE_ID_FREEZE", 4.0f, 0.0f, 8, 1, 1, 1, "SMALL", 0},
                    // The team fighter's string shot: the string bind.
                    {kWojStringBindDamage, 0.0f, 0.0f, 15, 26, 2, 2, "MIDDLE", 0}};
  return DamageParamPayload(damage);
}

std::vector<std::string> HeldProjectileLensSkills() {
  const uint32_t keys[4] = {0xA6F68508u, 0xA23798BFu, 0xB5F2F3D4u, 0x7FBA48C1u};
  const char* prefixes[4] = {"2QOK_LENS_A_", "2QOK_LENS_B_", "2QOK_LENS_C_", "2QOK_LENS_D_"};
  std::vector<std::string> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(SkillIdWithHash(prefixes[i], keys[i]));
  return ids;
}

std::vector<WeaponFighterPart> WeaponFighterParts(int32_t costume) {
  const std::string c = std::to_string(costume);
  const std::string body = std::string(kWeaponFighterCode) + c + "1t0 ";
  const std::string doors = std::string(kWeaponFighterCode) + c + "2t0 ";
  // The machine-gun set is the slate body; the UV set the violet one; the
  // gun adds the orange gun on the right forearm. The doors hang on the
  // belly and the hips, the hand model over the right hand.
  std::vector<WeaponFighterPart> parts = {
      {body + "body", "spine1", 0x5A6470FFu},
      {body + "uvl body", "spine1", 0x9040E0FFu},
      {body + "mcg body", "r forearm", 0xE08020FFu},
      {doors + "door 01", "spine", 0x30C060FFu},
      {doors + "door 02", "trall", 0xE0D030FFu},
      {body + "hand r", "r hand", 0xE0B090FFu},
      // The hand model is asked for as "2quj01hand01"; a costume body's
      // name replacement finds it under the costume's own code.
      {std::string(kWeaponFighterCode) + c + "1hand01", "r hand", 0x20D0E0FFu},
  };
  const size_t own = parts.size();
  for (size_t i = 0; i < own; ++i) parts.push_back({parts[i].name + "_f", parts[i].bodyPart, parts[i].colour});
  return parts;
}

std::vector<std::string> DisasterSkills() {
  return {SkillIdWithHash("8ZEK_QUAKE_", 0x354E4A52u), SkillIdWithHash("8ZEK_BOLT_", 0x77163979u),
          SkillIdWithHash("8ZEK_CLOUD_", 0x04DD88B8u)};
}

std::vector<SkillSlotSpec> SyntheticSkillSlots(const std::string& code) {
  if (const RosterFighterModule* module = FindRosterFighterModule(code)) return module->SkillSlots();
  return CommonSkillSlots(code);
}

std::vector<SkillSlotSpec> CommonSkillSlots(const std::string& code) {
  if (IsModeRippleFighter(code)) return ModeRippleFighterSkillSlots(code);
  if (IsBossStandFighter(code)) return BossStandFighterSkillSlots(code);
  if (code == kDisasterFighterCode) {
    const std::string file = code + "_skill.tgbin";
    const std::vector<std::string> skills = DisasterSkills();
    std::vector<SkillSlotSpec> slots;
    for (size_t i = 0; i < skills.size(); ++i) slots.push_back({kDisasterSlots[i], file, skills[i]});
    slots.push_back(SkillSlotEnd());
    return slots;
  }
  if (code == kTalkFighterCode) return TalkFighterSkillSlots(code);
  if (code == kTeamFighterCode)
    return {{kTeamProjectileSlot, code + "_skill.tgbin", kTeamProjectileSkill}, SkillSlotEnd()};
  if (code != kHeldProjectileFighterCode) return {};
  const std::string file = code + "_skill.tgbin";
  std::vector<SkillSlotSpec> slots = {{kHeldProjectileSlots[0], file, kHeldProjectileSkill}};
  const std::vector<std::string> lenses = HeldProjectileLensSkills();
  for (size_t i = 0; i < lenses.size(); ++i) slots.push_back({kHeldProjectileSlots[i + 1], file, lenses[i]});
  slots.push_back(SkillSlotEnd());
  return slots;
}

std::vector<GameDataFile> BuildSyntheticSkillFiles() {
  // The projectile flies straight on at 4 units a frame; its second action
  // (the one the move's release switches it to) flies on at 8. The lenses
  // stay where they are set until their first command phase (the field
  // clean-up) ends them.
  SkillFileBuilder file;
  file.Add(kHeldProjectileSkill, SkillText(kHeldProjectileSkill, {SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW")
                                                                      .Add(SkillValueXml("Velocity", "4"))
                                                                      .Add(SkillValueXml("Gravity", "0")),
                                                                  SkillActionXml(1, "SKILL_ACTION_TYPE_ARROW")
                                                                      .Add(SkillValueXml("Velocity", "8"))
                                                                      .Add(SkillValueXml("Gravity", "0"))}));
  for (const std::string& lens : HeldProjectileLensSkills()) {
    XmlElement stay = SkillActionXml(0);
    stay.Add(XmlElement("Event").Set("type", "SKILL_EVENT_TYPE_ACT_CMD_1").Set("command", "SKILL_EVENT_COMMAND_KILL"));
    file.Add(lens, SkillText(lens, {stay}));
  }
  // The team fighter's projectile flies straight on and comes back to its
  // owner's hand (caught) after its flight.
  SkillFileBuilder hat;
  XmlElement flight = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW")
                          .Add(SkillValueXml("Velocity", "5"))
                          .Add(SkillValueXml("Gravity", "0"));
  flight.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", std::to_string(kTeamProjectileFrames))
                 .Set("command", "SKILL_EVENT_COMMAND_CATCHED"));
  hat.Add(kTeamProjectileSkill, SkillText(kTeamProjectileSkill, {flight}));
  // The disaster fighter's skills stay where they are launched until their
  // first command phase ends them.
  SkillFileBuilder disaster;
  for (const std::string& id : DisasterSkills()) {
    XmlElement stay = SkillActionXml(0);
    stay.Add(XmlElement("Event").Set("type", "SKILL_EVENT_TYPE_ACT_CMD_1").Set("command", "SKILL_EVENT_COMMAND_KILL"));
    disaster.Add(id, SkillText(id, {stay}));
  }
  std::vector<GameDataFile> files = {
      {"data/skill/" + std::string(kHeldProjectileFighterCode) + "_skill.tgbin", file.Build()},
      {"data/skill/" + std::string(kTeamFighterCode) + "_skill.tgbin", hat.Build()},
      {"data/skill/" + std::string(kDisasterFighterCode) + "_skill.tgbin", disaster.Build()},
      BuildWindFighterSkillFile(),
      BuildTalkFighterSkillFile()};
  for (const RosterFighterModule* module : RosterFighterModules())
    for (GameDataFile& skillFile : module->SkillFiles()) files.push_back(std::move(skillFile));
  for (GameDataFile& skills : BuildBossStandFighterSkillFiles()) files.push_back(std::move(skills));
  return files;
}

const std::vector<SyntheticFighterSpec>& SyntheticTeamMembers() {
  // A new companion joins at the end: each companion's look follows its
  // place here (SyntheticLook).
  static const std::vector<SyntheticFighterSpec> members = {
      // The trap fighter's Stand of group 6.
      {kZijStandId, kZijStandCode, 0x3890C8FFu, 1.0f, false, -1, "01", kZijFighterId},
      {85, "1quo", 0xC87A28FFu, 0.97f, false, -1, "00", kTeamFighterId},
      {86, "1qut", 0x305040FFu, 1.05f, false, -1, "00", kTeamFighterId},
      // The Stands of the trap and the placement fighters.
      {kTrapStandId, kTrapStandCode, 0x48D060FFu, 1.1f, false, -1, "01", kTrapFighterId},
      {kPlacementStandId, kPlacementStandCode, 0xE0C850FFu, 1.1f, false, -1, "01", kPlacementFighterId},
      {kStandFighterStandId, kStandFighterStandCode, 0x30B0A0FFu, 1.0f, false, -1, "01", kStandFighterId},
      {kBombStandId, kBombStandCode, 0xD87830FFu, 1.1f, false, -1, "01", kBombFighterId},
      {kGuardBombStandId, kGuardBombStandCode, 0x48B8D8FFu, 1.1f, false, -1, "01", kGuardBombFighterId},
      // The orb fighter's Stand of group 6.
      {kYezStandId, kYezStandCode, 0xE8A0C0FFu, 1.1f, false, -1, "01", kYezFighterId},
      // The seal fighter's Stand.
      {kVujStandId, kVujStandCode, 0x78C8C0FFu, 1.1f, false, -1, "01", kVujFighterId},
      {kWazStandId, kWazStandCode, 0x9C5CC8FFu, 1.0f, false, -1, "01", kWazFighterId},
      // The time-stop fighter's Stand.
      {kTimeStopStandId, kTimeStopStandCode, 0xD8C040FFu, 1.1f, false, -1, "01", kSyntheticFighterId},
      {kFootprintStandId, kFootprintStandCode, 0x9CC8E0FFu, 1.1f, false, -1, "01", kFootprintFighterId},
      {kZexStandId, kZexStandCode, 0x58A890FFu, 1.1f, false, -1, "01", kZexFighterId},
      {kQukStandId, kQukStandCode, 0xC8A848FFu, 1.0f, false, -1, "01", kQukFighterId},
      {kReviveStandId, kReviveStandCode, 0xB8A0E0FFu, 1.1f, false, -1, "01", kReviveFighterId},
      {kFuryStandId, kFuryStandCode, 0x9C2C3CFFu, 1.1f, false, -1, "01", kFuryFighterId},
      {kZukStandId, kZukStandCode, 0x7040E8FFu, 1.1f, false, -1, "01", kZukFighterId},
      {kQazStandId, kQazStandCode, 0xC86CA0FFu, 1.1f, false, -1, "01", kQazFighterId},
      {kXejStandId, kXejStandCode, 0x20E040FFu, 1.1f, false, -1, "01", kXejFighterId},
      {kYekStandId, kYekStandCode, 0xE0E070FFu, 1.1f, false, -1, "01", kYekFighterId},
      {kXaw4StandId, kXaw4StandCode, 0x70E0A0FFu, 1.1f, false, -1, "01", kXaw4FighterId},
      {kZovidadStandId, kZovidadStandCode, 0x58D8B8FFu, 1.1f, false, -1, "01", kZovidadFighterId},
      {kZajStandId, kZajStandCode, 0xC8B0F0FFu, 1.1f, false, -1, "01", kZajFighterId},
      {kCloneStandId, kCloneStandCode, 0x8C6CD8FFu, 1.1f, false, -1, "01", kCloneFighterId},
      // The flying Stand of the goggles fighter.
      {kYuxStandId, kYuxStandCode, 0x104810FFu, 1.1f, false, -1, "01", kYuxFighterId},
      // The fake-mode fighter's Stand.
      {kKaqStandId, kKaqStandCode, 0xF4F0E8FFu, 1.1f, false, -1, "01", kKaqFighterId},
      // The horseback fighter 7yek's horse and its VIQ form.
      {kYek7HorseId, kYek7HorseCode, 0x4E3420FFu, 1.25f, false, -1, "01", kYek7FighterId},
      {kYek7ViqId, kYek7ViqCode, 0xD8E0E8FFu, 1.08f, false, -1, "02", kYek7FighterId},
      // The ball-throwing rider's horse.
      {kQekHorseId, kQekHorseCode, 0x9C6B30FFu, 1.2f, false, -1, "01", kQekFighterId},
      // The team fighter's member and Stand.
      {kZevMemberId, kZevMemberCode, 0x503018FFu, 0.97f, false, -1, "01", kWojFighterId},
      {kQewStandId, kQewStandCode, 0x88E0F8FFu, 1.1f, false, -1, "01", kWojFighterId},
      // The replaying Stand of the fighter wearing borrowed parts.
      {kJjjStandId, kJjjStandCode, 0xC8C040FFu, 1.1f, false, -1, "02", kJjjFighterId},
      // The skill-holding fighter's Stand.
      {kJaqStandId, kJaqStandCode, 0xF0A010FFu, 1.1f, false, -1, "01", kJaqFighterId},
      // The three-Stand fighter's Stands: QEZ, its WUK look, JEV.
      {kWekQezStandId, kWekQezStandCode, 0x0000A8FFu, 1.1f, false, -1, "01", kWekFighterId},
      {kWekWukStandId, kWekWukStandCode, 0xFC009CFFu, 1.1f, false, -1, "01", kWekFighterId},
      {kWekJevStandId, kWekJevStandCode, 0x84FC00FFu, 1.1f, false, -1, "01", kWekFighterId},
      // The cloud fighter's Stand.
      {kVoqStandId, kVoqStandCode, 0xC8F070FFu, 1.1f, false, -1, "01", kVoqFighterId},
      // The gunman's horse.
      {kQavHorseId, kQavHorseCode, 0x6A5A4AFFu, 1.22f, false, -1, "01", kQavFighterId},
      // The second horseback fighter's horse and its companion.
      {kPppHorseId, kPppHorseCode, 0x2E2A26FFu, 1.25f, false, -1, "01", kPppFighterId},
      {kPppCompanionId, kPppCompanionCode, 0xB02CD8FFu, 1.1f, false, -1, "01", kPppFighterId},
      // The QJ form of the three-Stand fighter: its only Stand.
      {kWekQjStandId, kWekQjStandCode, 0x00FF40FFu, 1.1f, false, -1, "01", kWekQjFighterId},
      // The corpse-gathering fighter's Stand.
      {kJozStandId, kJozStandCode, 0xB00080FFu, 1.1f, false, -1, "01", kJozFighterId},
  };
  return members;
}

std::vector<const SyntheticFighterSpec*> SyntheticCompanionsOf(int32_t ownerId) {
  std::vector<const SyntheticFighterSpec*> companions;
  for (const SyntheticFighterSpec& member : SyntheticTeamMembers())
    if (member.ownerId == ownerId) companions.push_back(&member);
  return companions;
}

const SyntheticFighterSpec* FindSyntheticCompanion(int32_t id) {
  for (const SyntheticFighterSpec& member : SyntheticTeamMembers())
    if (member.id == id) return &member;
  return nullptr;
}

const std::vector<SyntheticFighterSpec>& SyntheticFighters() {
  static const std::vector<SyntheticFighterSpec> fighters = {
      {kSyntheticFighterId, kSyntheticFighterCode, kSyntheticFighterColour, 1.0f, true, 0},
      {17, "1qev", 0xC8302CFFu, 1.06f, false, 1},
      {7, "1jix", 0xD8B020FFu, 0.95f, false, 2},
      {84, "1koq", 0x8A3CB4FFu, 1.03f, true, 3},
      {9, "2qok", 0x20B8C8FFu, 0.92f, true, 4},
      {5, "1yek", 0x3C8C3CFFu, 0.98f, false, 5},
      {13, kFlyingFighterCode, 0xE8E0C8FFu, 1.02f, false, 6, "01"},
      {kWeaponFighterId, kWeaponFighterCode, 0x5A6470FFu, 1.0f, false, 7, "01"},
      {kDisasterFighterId, kDisasterFighterCode, 0x5A3C78FFu, 1.04f, false, 8, "01"},
      {kBurnFighterId, kBurnFighterCode, 0xD8602CFFu, 1.0f, false, 9, "01"},
      {kWindFighterId, kWindFighterCode, 0x3CA878FFu, 0.97f, false, 10, "01"},
      {kGlassesFighterId, kGlassesFighterCode, 0x2C3C8CFFu, 1.01f, false, 11, "01"},
      {kQawFighterId, kQawFighterCode, 0x8C5A32FFu, 1.02f, false, 12, "01"},
      {kTalkFighterId, kTalkFighterCode, 0xC05878FFu, 1.03f, false, 13, "01"},
      {kTrapFighterId, kTrapFighterCode, 0x7A4A9CFFu, 1.0f, false, 14, "01"},
      {kPlacementFighterId, kPlacementFighterCode, 0x2C6C9CFFu, 0.98f, false, 15, "01"},
      {kBossFighterId, kBossFighterCode, 0x7C1C2CFFu, 1.1f, false, 16, "01"},
      {kStandFighterId, kStandFighterCode, 0xE8D8A0FFu, 0.98f, false, 17, "01"},
      {kMagnetFighterId, kMagnetFighterCode, 0x6C7888FFu, 1.04f, false, 18, "01"},
      {kXuvFighterId, kXuvFighterCode, 0x6E7A3CFFu, 1.0f, false, 19, "01"},
      {kBombFighterId, kBombFighterCode, 0x5C7C3CFFu, 1.0f, false, 20, "01"},
      {kGuardBombFighterId, kGuardBombFighterCode, 0x7C3C5CFFu, 1.0f, false, 21, "01"},
      {kVuzFighterId, kVuzFighterCode, 0x6C8CD8FFu, 0.96f, false, 22, "01"},
      {kWazFighterId, kWazFighterCode, 0x4C3C6CFFu, 1.02f, false, 23, "01"},
      {kRippleWezFighterId, kRippleWezFighterCode, 0x3C6CC8FFu, 1.04f, false, 24, "01"},
      {kJuqFighterId, kJuqFighterCode, 0x40C0E0FFu, 1.05f, false, 25, "01"},
      {kFootprintFighterId, kFootprintFighterCode, 0x4C6C8CFFu, 1.0f, false, 26, "01"},
      {kZexFighterId, kZexFighterCode, 0x3C3C6CFFu, 1.02f, false, 27, "01"},
      {kQukFighterId, kQukFighterCode, 0xA04818FFu, 0.98f, false, 28, "01"},
      {kReviveFighterId, kReviveFighterCode, 0x4A3C8CFFu, 1.0f, false, 29, "01"},
      {kZijFighterId, kZijFighterCode, 0x4C5C8CFFu, 1.0f, false, 30, "01"},
      {kYezFighterId, kYezFighterCode, 0x98D858FFu, 0.98f, false, 31, "01"},
      {kFuryFighterId, kFuryFighterCode, 0x3C2C4CFFu, 1.0f, false, 32, "01"},
      {kVujFighterId, kVujFighterCode, 0xB8E8F8FFu, 1.0f, false, 33, "01"},
      {kZukFighterId, kZukFighterCode, 0xF0F048FFu, 1.0f, false, 36, "01"},
      {kQazFighterId, kQazFighterCode, 0x2C8C5CFFu, 1.0f, false, 37, "01"},
      {kXejFighterId, kXejFighterCode, 0xE818E0FFu, 1.0f, false, 34, "01"},
      {kWujFighterId, kWujFighterCode, 0xD0D8F0FFu, 1.0f, false, 38, "01"},
      {kQuvFighterId, kQuvFighterCode, 0xE070A0FFu, 0.97f, false, 39, "01"},
      {kYekFighterId, kYekFighterCode, 0xA8B8C8FFu, 1.0f, false, 40, "01"},
      {kXaw4FighterId, kXaw4FighterCode, 0x30C030FFu, 1.02f, false, 41, "01"},
      {kJoqFighterId, kJoqFighterCode, 0x60F020FFu, 1.0f, false, 43, "01"},
      {kZovidadFighterId, kZovidadFighterCode, 0xE0409CFFu, 1.0f, false, 42, "01"},
      {kZajFighterId, kZajFighterCode, 0xF0B0D8FFu, 0.99f, false, 46, "01"},
      {kCloneFighterId, kCloneFighterCode, 0x2C4C7CFFu, 1.0f, false, 45, "01"},
      {kYuxFighterId, kYuxFighterCode, 0x1018F0FFu, 0.99f, false, 35, "01"},
      {kKaqFighterId, kKaqFighterCode, 0x5A2A6AFFu, 0.99f, false, 44, "01"},
      {kQuyFighterId, kQuyFighterCode, 0x0000F0FFu, 0.96f, false, 48, "01"},
      {kVozFighterId, kVozFighterCode, 0x087890FFu, 1.03f, false, 49, "01"},
      {kYek7FighterId, kYek7FighterCode, 0x98A020FFu, 1.02f, false, 52, "01"},
      {kQekFighterId, kQekFighterCode, 0x00E8B0FFu, 1.01f, false, 53, "01"},
      {kWojFighterId, kWojFighterCode, 0xB0B0B0FFu, 1.01f, false, 54, "01"},
      {kJjjFighterId, kJjjFighterCode, 0x00E0A0FFu, 1.0f, false, 50, "01"},
      {kJaqFighterId, kJaqFighterCode, 0x1050F0FFu, 1.03f, false, 47, "01"},
      {kWekFighterId, kWekFighterCode, 0x5400FCFFu, 1.01f, false, 55, "01"},
      {kVoqFighterId, kVoqFighterCode, 0xF08818FFu, 1.0f, false, 51, "01"},
      {kQavFighterId, kQavFighterCode, 0xFF5070FFu, 1.03f, false, 58, "01"},
      {kPppFighterId, kPppFighterCode, 0x8C1C10FFu, 1.03f, false, 56, "01"},
      {kWekQjFighterId, kWekQjFighterCode, 0xFF4000FFu, 0.98f, false, 57, "01"},
      {kJozFighterId, kJozFighterCode, 0x6A1030FFu, 0.98f, false, 59, "01"},
  };
  return fighters;
}

const SyntheticFighterSpec* FindSyntheticFighter(int32_t id) {
  for (const SyntheticFighterSpec& fighter : SyntheticFighters())
    if (fighter.id == id) return &fighter;
  return nullptr;
}

std::vector<std::string> SyntheticSupportCodes() {
  std::vector<std::string> codes;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters())
    if (fighter.support) codes.push_back(fighter.code);
  return codes;
}

Bytes SyntheticDamageEffectPayload() {
  // Rows 1 and 2 (the light and the heavy blows) look like the hit and the
  // heavy hit spark: a fighter starts effects of ids from 6 on. They sound
  // like the battle list's light hit (1) and heavy hit (3); its first cue
  // is the swing's whoosh, not a hit.
  return DamageEffectPayload({{0, -1}, {37, 1}, {38, 3}, {24, -1}});
}

namespace {

// The bodies a fighter changes into that no costume of its own names: its
// forms and style bodies, which wear the side's colour as its body does.
std::vector<std::string> OtherBodyColourModels(const std::string& code) {
  if (code == kFlyingFighterCode) return {kFlyingFighterSecondModel};
  if (code == kWindFighterCode) return {kWindFighterMode2Body};
  if (code == kXejFighterCode) return {kXejDistortedBody};
  if (code == kZovidadFighterCode) return {kZovidadBodyModel};
  if (code == kQuyFighterCode) return {kQuyStyleBody};
  if (code == kVozFighterCode) return {kVozStyleModel};
  return {};
}

}  // namespace

PlayerParamRowSpec SyntheticFighterRow(const SyntheticFighterSpec& fighter) {
  PlayerParamRowSpec row;
  const std::string model = fighter.Model();
  row.motionCode = model;
  // The flying fighter's "02" is the body of its second form, not a costume.
  if (fighter.code == kFlyingFighterCode) row.modelCodes = {model};
  // The weapon fighter's costume n wears the body "2quj<n>1".
  else if (fighter.code == kWeaponFighterCode)
    row.modelCodes = {model, fighter.code + "11"};
  else if (IsModeRippleFighter(fighter.code))
    row.modelCodes = ModeRippleFighterModelCodes(fighter.code);
  // A companion wears its one body in every colour: the names it makes from
  // its model code for its colour (its coordinates and parts) are that
  // body's.
  else if (fighter.ownerId != 0)
    row.modelCodes = {model};
  // The fighters with a second costume of their own (its body written with
  // theirs); another fighter's costume slots stay empty, so that it wears
  // its first body in any costume a peer, a replay or a save asks for.
  else if (fighter.code == kSyntheticFighterCode || fighter.code == kTeamFighterCode ||
           fighter.code == kYezFighterCode || fighter.code == kBossFighterCode)
    row.modelCodes = {model, fighter.code + "02"};
  // The HHA fighter's other costumes wear the body "7joz11", with the HHA's
  // parts of that costume.
  else if (fighter.code == kJozFighterCode)
    row.modelCodes = {model, kJozCostumeBody};
  else
    row.modelCodes = {model};
  // The first fighter's third costume, the one the gallery shop sells.
  if (fighter.code == kSyntheticFighterCode) row.modelCodes.push_back(kCharViewerShopModel);
  // The chest, the head and the hips.
  const char* boxes[3] = {"spine1", "head", "trall"};
  const int32_t sizes[3][2] = {{22, 30}, {12, 14}, {18, 24}};
  auto scaled = [&](int32_t v) { return static_cast<int32_t>(static_cast<float>(v) * fighter.scale + 0.5f); };
  for (int i = 0; i < 3; ++i) {
    row.damageBoxNames[i] = boxes[i];
    row.damageBoxSizes[i][0] = scaled(sizes[i][0]);
    row.damageBoxSizes[i][1] = scaled(sizes[i][1]);
  }
  row.bodyHeight = scaled(180);
  row.capsuleRadius = scaled(30);
  // Speeds per logic step: walking, dashing and the two jumps; guard power
  // for the guarded blows.
  row.walkForward = 6;
  row.walkBack = 4;
  row.dashForward = 14;
  row.dashBack = 12;
  row.gravity = 2.0f;
  row.jumpVertical = 24;
  row.jumpHorizontal = 5;
  row.dashJumpVertical = 22;
  row.dashJumpHorizontal = 11;
  row.guardGaugeMax = 100;
  row.listIndexA = fighter.listIndex;
  row.listIndexB = fighter.listIndex;
  row.smallIcon = 1;
  // One page of moves in the pause menu's command list.
  row.battleStyle = 1;
  // The flying fighter takes half again from Ripple hits (its second form
  // takes none of it).
  if (fighter.code == kFlyingFighterCode) {
    row.damageFactors[2] = 1.5f;
  }
  return row;
}

PlayerParamRowSpec SyntheticFighterRow() { return SyntheticFighterRow(SyntheticFighters().front()); }

std::vector<GameDataFile> BuildFighterTableFiles() {
  std::vector<LoadRowSpec> loads = {
      {"spc", "<codeModel>bod1", 9},
      {"spc", "<codeMotion>mot1", 0},
      // The motion rows.
      {"spc", "<code>prm.bin", 13},
      // The constants every fighter shares, the fighter's own and its
      // special moves.
      {"spc_param", "0cmn01_constParam", 13},
      {"spc_param", "<code>_constParam", 13},
      {"spm", "<code>_SPM", 13},
  };

  std::vector<CharaCodeSpec> codes;
  std::vector<std::pair<std::string, Bytes>> rows;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    codes.push_back({fighter.id, fighter.code});
    rows.push_back({fighter.code + "prm_bas", PlayerParamRow(SyntheticFighterRow(fighter))});
    // The second form is the same character under its own id.
    if (fighter.code == kFlyingFighterCode) codes.push_back({kFlyingFighterSecondId, fighter.code});
    if (fighter.code == kDisasterFighterCode) codes.push_back({kDisasterPartId, kDisasterPartCode});
  }
  for (const SyntheticFighterSpec& member : SyntheticTeamMembers()) {
    codes.push_back({member.id, member.code});
    // The clone Stand's clones are the same character under their own id.
    if (member.code == kCloneStandCode) codes.push_back({kCloneCharaId, member.code});
    // A companion comes with its fighter and is never picked on its own: its
    // row exists but is not selectable (no select face, no random pick, no
    // arcade opponent, no list of fighters shows it).
    PlayerParamRowSpec row = SyntheticFighterRow(member);
    row.availability = 2;
    rows.push_back({member.code + "prm_bas", PlayerParamRow(row)});
  }
  std::vector<GameDataFile> files = {
      {"data/spc/characode.bin.tgbin", TableContainer({{"characode", CharaCodePayload(codes)}})},
      {"data/spc/duelPlayerParam.tgbin", TableContainer(rows)},
      {"data/spc/damageprm.bin.tgbin", TableContainer({{"damageprm", SyntheticDamageParamPayload()}})},
      {"data/spc/damageeff.bin.tgbin", TableContainer({{"damageeff", SyntheticDamageEffectPayload()}})},
      // The battle effects played by id from the common effect file.
      BuildEffectParamFile(CommonEffectParams()),
      // Shared defaults of the named values.
      {"data/spc_param/0cmn01_constParam.tgbin", ConstParamBuilder("0cmn01_constParam")
                                                     .Add("BufferFrame_SPM", "3")
                                                     .Add("BufferFrame_ATK", "2")
                                                     .Add("GrdPowRcvDmgRate", "0.5")
                                                     .Add("GrdPowRcvRate", "0.002")
                                                     .Add("GravityRateActionCount", "4")
                                                     // Logic frames a light, medium and heavy blow
                                                     // holds a guarding fighter.
                                                     .Add("GrdStiff_L", "6")
                                                     .Add("GrdStiff_M", "8")
                                                     .Add("GrdStiff_H", "10")
                                                     // A support call of any kind costs one
                                                     // stock.
                                                     .Add("supportCallNumBombAttack", "1")
                                                     .Add("supportCallNumBombGuard", "1")
                                                     .Add("supportCallNumBombDamage", "1")
                                                     .Add("supportCallNumBombNormal", "1")
                                                     .Build()},
  };
  // Each fighter's load list, own named values and special moves.
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    const std::string& code = fighter.code;
    std::vector<LoadRowSpec> own = loads;
    // The skill files the fighter's skill rows name load with it.
    AddSkillFileLoads(code, &own);
    if (code == kFlyingFighterCode) {
      // The second form's body, motions and motion tables load with the
      // first, as plain documents (the first form's body and motions stay
      // the side's own).
      const std::string second = kFlyingFighterSecondModel;
      own.push_back({"spc", second + "bod1", 13});
      own.push_back({"spc", second + "mot1", 13});
      own.push_back({"spc", second + "prm.bin", 13});
      own.push_back({"spc", second + "prm_gha.bin", 13});
    }
    for (const auto& [folder, name] : ModeRippleFighterLoads(code)) own.push_back({folder, name, 13});
    const RosterFighterModule* module = FindRosterFighterModule(code);
    if (module != nullptr) {
      for (const auto& [folder, name] : module->Loads()) own.push_back({folder, name, 13});
      for (const std::string& name : module->MotionLoads()) own.push_back({"spc", name, 0});
    }
    for (const BossStandLoadRow& row : BossStandFighterLoads(code)) own.push_back({row.folder, row.name, row.kind});
    // The disaster fighter's extra part model.
    if (code == kDisasterFighterCode) own.push_back({"spc", std::string(kDisasterPartCode) + "bod1_f", 13});
    // The companions' bodies, motions, motion rows, constants, special
    // moves and skill files load with the fighter; the companions read them
    // through its file set.
    // The colour files of the bodies it changes into and of its companions'
    // bodies, in the side's colour (102's, whose colours are numbered from
    // 10, come by its loading entry).
    for (const std::string& body : OtherBodyColourModels(code)) own.push_back({"spc", body + "<col>", 15});
    for (const SyntheticFighterSpec* member : SyntheticCompanionsOf(fighter.id))
      if (fighter.id != kPppFighterId) own.push_back({"spc", member->Model() + "<col>", 15});
    for (const SyntheticFighterSpec* member : SyntheticCompanionsOf(fighter.id)) {
      own.push_back({"spc", member->Model() + "bod1", 9});
      own.push_back({"spc", member->Model() + "mot1", 0});
      own.push_back({"spc", member->code + "prm.bin", 13});
      own.push_back({"spc_param", member->code + "_constParam", 13});
      if (FindRosterFighterModule(member->code) != nullptr) own.push_back({"spm", member->code + "_SPM", 13});
      AddSkillFileLoads(member->code, &own);
    }
    files.push_back(
        {"data/spc/" + code + "prm_load.bin.tgbin", TableContainer({{code + "prm_load", LoadListPayload(own)}})});
    ConstParamBuilder constants(code + "_constParam");
    constants.Add("BufferFrame_SPM", "4");
    // The flight's gauge cost per logic frame and the second form's delayed
    // recovery.
    if (code == kFlyingFighterCode) {
      constants.Add("flyingCsmGauge", "-0.1");
      constants.Add("cureLifeRecoverRateUltimate", "0.25");
    }
    // The team fighter swaps members while its partner idles this near its
    // spot.
    if (code == kTeamFighterCode) constants.Add("MemberSPMExecutabilityDist", "60");
    // The weapon fighter's UV gauge per duel frame: filled outside UV
    // mode, drained in it.
    if (code == kWeaponFighterCode) {
      constants.Add("uvGaugeRcvVal", "0.3");
      constants.Add("uvGaugeCsmVal", "-0.5");
    }
    AddModeRippleFighterConstants(code, &constants);
    if (module != nullptr) module->AddConstants(&constants);
    AddTalkFighterConstants(code, &constants);
    AddBossStandFighterConstants(code, &constants);
    // The vampire's delayed recovery of the damage it takes.
    if (code == "1yek") constants.Add("cureLifeRecoverRateVampire", "0.5");
    // The disaster levels' life thresholds and attribute-damage rates, the
    // fog speed of its special moves, and its knock-out's lying and rising
    // frames.
    if (code == kDisasterFighterCode)
      constants.Add("spmFogSpd", "0.5")
          .Add("DsThrLifePer_1", "0.6")
          .Add("DsThrLifePer_2", "0.3")
          .Add("hhaDamageRateInGuard_1", "0.2")
          .Add("hhaDamageRateInGuard_2", "0.35")
          .Add("hhaDamageRateInGuard_3", "0.5")
          .Add("deadDownLoopFrame", "20")
          .Add("deadRiseFrame", "15");
    files.push_back({"data/spc_param/" + code + "_constParam.tgbin", constants.Build()});
    files.push_back({"data/spm/" + code + "_SPM.tgbin", SyntheticSpecialMoves(code).Build()});
  }
  // The companions' constants (the team members': the scale of their
  // bodies beside the fighter) and the special moves of those a module
  // gives some.
  for (const SyntheticFighterSpec& member : SyntheticTeamMembers()) {
    ConstParamBuilder constants(member.code + "_constParam");
    if (member.ownerId == kTeamFighterId) constants.Add("drawScale", member.code == "1quo" ? "0.9" : "1.1");
    if (const RosterFighterModule* module = FindRosterFighterModule(member.code)) module->AddConstants(&constants);
    files.push_back({"data/spc_param/" + member.code + "_constParam.tgbin", constants.Build()});
    if (FindRosterFighterModule(member.code) != nullptr)
      files.push_back({"data/spm/" + member.code + "_SPM.tgbin", SyntheticSpecialMoves(member.code).Build()});
  }
  for (GameDataFile& file : BuildSyntheticSkillFiles()) files.push_back(std::move(file));
  // The character string table.
  files.push_back(BuildCharaStringTableFile());
  return files;
}

}  // namespace testsupport
