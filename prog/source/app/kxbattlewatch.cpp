#include "app/kxbattlewatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "animation/zokxchunkanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

namespace {

// The stage keeps its fighters within this distance of its centre (and
// puts one outside back one unit inside); a rider's horse goes along. A
// Stand or a team member stands at its place beside its owner and a horse
// without its rider moves on its own: the stage does not hold them, their
// owner does.
constexpr float kStageRadius = 650.0f;
// A body may stand this far outside it for the frame it is put back.
constexpr float kStageSlack = 1.0f;
// Frames a state may stand before it counts: a seizure is asked for in
// one frame and taken in the next, a release the same.
constexpr int32_t kHandOverFrames = 3;
// Beyond the longest animation of the battle's bodies, a held action or
// state may run this many duel frames more (two of them chained, blends).
constexpr int32_t kStuckMarginFrames = 180;
// A Stand's special-move state may outlast its owner's move by this many
// duel frames (the Stand's own leave takes a step or two).
constexpr int32_t kStandSpmFrames = 10;
// A horse carrying its rider stays under it; a Stand at rest stays by its
// owner.
constexpr float kRidingReach = 100.0f;
constexpr float kStandRestReach = 600.0f;
// From the clock's end or a knock-out, the round end's own waits (its
// judgement, the finish and the result) stay below this many duel frames.
constexpr int32_t kRoundEndFrames = 900;
// Animation time units a second.
constexpr int32_t kAnmUnitsPerSecond = 3000;
// Ids the action table has no name for here: holding the guard, and the
// Stand's rush.
constexpr int32_t kGuardNut = 133;
constexpr int32_t kStandRushStart = 139;

bool g_on = false;
int32_t g_breaches = 0;

// One watched value of one body: since which duel frame it holds, counting
// only the frames the body itself runs (a body stopped in time or in hit
// stop does not move on).
struct Held {
  std::string value;  // empty: nothing held
  int32_t since = -1;
  int32_t frames = 0;
  bool reported = false;
};

enum Watched {
  kFighterAction,
  kThrownAlone,
  kStandState,
  kStandSpecialMove,
  kHorseState,
  kMemberState,
  kOutside,
  kHorseOutside,
  kApart,
  kWatchedCount
};

struct Side {
  Held held[kWatchedCount];
};

Side g_sides[2];
const kxDuelManager* g_duel = nullptr;
int32_t g_round = -1;
int32_t g_lastFrame = -1;
int32_t g_longest = 0;
int32_t g_endingSince = -1;
int32_t g_endingFrames = 0;
bool g_endingReported = false;

// The breaches already known and owned by an open issue
// (QEL_TEST_WATCH_KNOWN): a line "<tag> <fighter code> <breach>", the
// breach as the report words it up to "since". A known breach is still
// reported, marked with its tag, and does not fail the run.
struct KnownBreach {
  std::string tag;
  std::string code;
  std::string what;
};
std::vector<KnownBreach> g_known;

void LoadKnown(const char* path) {
  g_known.clear();
  if (path == nullptr || path[0] == '\0') return;
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) {
    std::fprintf(stderr, "watch: QEL_TEST_WATCH_KNOWN: %s cannot be read; every breach counts\n", path);
    return;
  }
  char line[512];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    const size_t a = text.find(' ');
    const size_t b = a == std::string::npos ? a : text.find(' ', a + 1);
    if (b == std::string::npos) continue;
    g_known.push_back({text.substr(0, a), text.substr(a + 1, b - a - 1), text.substr(b + 1)});
  }
  std::fclose(file);
}

const char* KnownTag(int32_t side, const std::string& what) {
  const kxPlayer* fighter = g_duel != nullptr ? g_duel->GetPlayer(side) : nullptr;
  const char* code = fighter != nullptr ? fighter->GetCharaCode() : nullptr;
  if (code == nullptr) return nullptr;
  for (const KnownBreach& k : g_known)
    if (k.code == code && what.compare(0, k.what.size(), k.what) == 0) return k.tag.c_str();
  return nullptr;
}

void Report(int32_t side, const std::string& what, int32_t since) {
  if (const char* tag = KnownTag(side, what)) {
    std::fprintf(stderr, "watch: %d %s since %d (known, %s)\n", static_cast<int>(side), what.c_str(),
                 static_cast<int>(since), tag);
    std::fflush(stderr);
    return;
  }
  std::fprintf(stderr, "watch: %d %s since %d\n", static_cast<int>(side), what.c_str(), static_cast<int>(since));
  std::fflush(stderr);
  ++g_breaches;
}

// Holds `value` (empty: nothing to watch) one more frame of the body; once
// it has held more than `limit` frames it is a breach, reported once a
// round for each side and kind.
void Hold(int32_t side, Watched which, const std::string& value, bool runs, int32_t frame, int32_t limit,
          const std::string& what) {
  Held& h = g_sides[side].held[which];
  if (value.empty()) {
    h.value.clear();
    h.frames = 0;
    return;
  }
  if (h.value != value) {
    const bool reported = h.reported;
    h = Held{};
    h.value = value;
    h.since = frame;
    h.reported = reported;
  }
  if (runs) ++h.frames;
  if (h.frames > limit && !h.reported) {
    h.reported = true;
    Report(side, what, h.since);
  }
}

// The longest animation of a body's model, in duel frames.
int32_t LongestAnimation(const kxCharacterBase* body) {
  const kxGameObjDraw* model = body != nullptr ? body->GetModel() : nullptr;
  if (model == nullptr) return 0;
  int32_t longest = 0;
  const int32_t rate = zokxSystem::Get() != nullptr ? static_cast<int32_t>(zokxSystem::Get()->GetFrameRate()) : 0;
  for (int32_t id = 0; id < model->GetAnmTableCount(); ++id)
    for (int32_t column = 0; column < 2; ++column)
      if (const zokxChunkAnm* anm = model->GetAnm(id, column))
        longest = std::max(longest, static_cast<int32_t>(static_cast<int64_t>(anm->endFrame) * (rate > 0 ? rate : 60) /
                                                         kAnmUnitsPerSecond));
  return longest;
}

// Actions a fighter may stay in for as long as its player or its
// controller likes: standing, crouching, walking and running, jumping and
// landing, holding a guard, waiting, and the poses of a round's start and
// end; and the knock-out.
bool IsIdleAction(int32_t id) {
  if (id >= kPlActNut && id <= kPlActJmp) return true;
  switch (id) {
    case 0:
    case kPlActFall:
    case kPlActLand:
    case kGuardNut:
    case kPlActStylishGuardNut:
    case kPlActDoNothing:
    case kPlActWin:
    case kPlActBattleBegin:
    case kPlActBattleEnd:
    case kPlActSituationFinishLoser: return true;
    default: return id >= kPlActDeadDuel && id <= kPlActDeadDuelDownLand;
  }
}

// The states a Stand, a team member or a horse rests in.
bool IsIdleCompanionState(const std::string& state) {
  return state.empty() || state == "NoDisp" || state == "Nut" || state == "Riding" || state == "Out";
}

// Actions in which the stage leaves a fighter where its holder puts it:
// held in a throw or a lock, caught in a super attack, a support's entry
// and leave.
bool IsUnheldByStage(int32_t id) { return IsGuardReactionId(id) || IsSupportActionId(id); }

// The owner's moves that may keep its Stand in the special-move state: the
// special moves, the heart-heat attacks and the Stand's rush.
bool IsMoveAction(int32_t id) {
  return (id >= kPlActSpmFirst && id <= kPlActSpmLast) || (id >= kPlActHhaFirst && id <= kPlActGhhaFollower) ||
         id == kPlActStyle || id == kStandRushStart;
}

float Distance2d(const zokxVector3& a, const zokxVector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

float FromCentre(const kxCharacterBase& body, const zokxVector3& centre) {
  zokxVector3 p;
  body.GetPosition(&p);
  return Distance2d(p, centre);
}

bool Outside(const kxCharacterBase& body, const zokxVector3& centre) {
  return FromCentre(body, centre) > kStageRadius + kStageSlack;
}

// How far out a body stands and what it does, for a breach's line.
std::string Where(const kxCharacterBase& body, const zokxVector3& centre, const std::string& doing) {
  return " (" + std::to_string(static_cast<int32_t>(FromCentre(body, centre))) + " from the centre, " + doing + ")";
}

void ResetBattle(const kxDuelManager* duel, int32_t round) {
  g_duel = duel;
  g_round = round;
  g_lastFrame = -1;
  g_longest = 0;
  for (Side& s : g_sides) s = Side{};
  g_endingSince = -1;
  g_endingFrames = 0;
  g_endingReported = false;
}

void WatchSide(kxDuelManager& duel, int32_t side, int32_t frame, bool fighting, const zokxVector3& centre) {
  kxPlayer* fighter = duel.GetPlayer(side);
  if (fighter == nullptr) return;
  kxPlayer* other = duel.GetPlayer(side ^ 1);
  const bool runs = !fighter->IsTimeStopped() && !fighter->IsInHitStop();
  const int32_t limit = g_longest + kStuckMarginFrames;
  const int32_t action = fighter->GetActionManager().GetCurrentId();
  const bool down = fighter->IsDead() || fighter->GetLife() <= 0.0f;

  // Held in the throw: its thrower holds it in its own throw.
  std::string thrown;
  if (action == kPlActDmgThrow) {
    const kxPlayer* thrower = fighter->holder != nullptr ? fighter->holder : other;
    if (thrower == nullptr || thrower->GetActionManager().GetCurrentId() != kPlActThrow) thrown = "thrown";
  }
  Hold(side, kThrownAlone, thrown, true, frame, kHandOverFrames,
       "thrown (action 18) with no thrower in its throw (action 127)");

  std::string held = fighting && !down && !IsIdleAction(action) ? std::to_string(action) : std::string();
  Hold(side, kFighterAction, held, runs, frame, limit, "fighter in action " + std::to_string(action));
  Hold(side, kOutside, fighting && !IsUnheldByStage(action) && Outside(*fighter, centre) ? "out" : "", true, frame,
       kHandOverFrames,
       "fighter outside the stage circle" + Where(*fighter, centre, "action " + std::to_string(action)));

  zokxVector3 at;
  fighter->GetPosition(&at);
  // The Stand (or the team's member) and its state.
  kxCharacter_Stand* stand = IsKindOf<kxCharacter_Stand>(fighter->GetStand());
  if (const kxPlayer_TeamStyle* team = IsKindOf<kxPlayer_TeamStyle>(fighter))
    if (stand == nullptr) stand = team->GetMemberCharacter();
  if (stand != nullptr) {
    const std::string state = stand->GetStandState().c_str();
    const bool standRuns = !stand->IsTimeStopped() && !stand->IsInHitStop();
    Hold(side, kStandState, fighting && !down && !IsIdleCompanionState(state) ? state : "", standRuns, frame, limit,
         "stand in state " + state + " (its owner in action " + std::to_string(action) + ")");
    // An owner's order ends as its Stand's own move begins: the state holds
    // while either of them performs a move.
    const int32_t standAction = stand->GetActionManager().GetCurrentId();
    Hold(side, kStandSpecialMove,
         fighting && state == "SpecialMove" && !IsMoveAction(action) && !IsMoveAction(standAction) ? "spm" : "", runs,
         frame, kStandSpmFrames,
         "stand in SpecialMove after its owner's move and its own (their actions " + std::to_string(action) + ", " +
             std::to_string(standAction) + ")");
    zokxVector3 p;
    stand->GetPosition(&p);
    Hold(side, kApart, fighting && state == "Nut" && Distance2d(p, at) > kStandRestReach ? "apart" : "", true, frame,
         kHandOverFrames, "stand at rest away from its owner");
  }
  // The horse and its state.
  if (const kxPlayer_HorsebackStyle* rider = IsKindOf<kxPlayer_HorsebackStyle>(fighter)) {
    if (const kxCharacter_Horse* horse = rider->GetHorse()) {
      const std::string state = horse->GetHorseState().c_str();
      Hold(side, kHorseState, fighting && !down && !IsIdleCompanionState(state) ? state : "", true, frame, limit,
           "horse in state " + state + " (its rider in action " + std::to_string(action) + ")");
      const bool carries = state == "Riding" && horse->IsModelVisible() != 0;
      Hold(side, kHorseOutside, fighting && carries && Outside(*horse, centre) ? "out" : "", true, frame,
           kHandOverFrames, "horse outside the stage circle" + Where(*horse, centre, "state " + state));
      zokxVector3 p;
      horse->GetPosition(&p);
      if (stand == nullptr)
        Hold(side, kApart, fighting && state == "Riding" && Distance2d(p, at) > kRidingReach ? "apart" : "", true,
             frame, kHandOverFrames, "horse riding away from its rider");
    }
  }
}

}  // namespace

void kxBattleWatchStart() {
  g_on = true;
  LoadKnown(std::getenv("QEL_TEST_WATCH_KNOWN"));
}
bool kxBattleWatchOn() { return g_on; }
int32_t kxBattleWatchBreaches() { return g_breaches; }

void kxBattleWatchFrame() {
  if (!g_on) return;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || duel->GetPlayer(0) == nullptr || duel->GetPlayer(1) == nullptr) {
    g_duel = nullptr;
    return;
  }
  const kxDuelJudge& judge = duel->GetJudge();
  if (duel != g_duel || judge.GetCurrentRound() != g_round) ResetBattle(duel, judge.GetCurrentRound());
  const int32_t frame = duel->GetFrameCount();
  if (frame == g_lastFrame) return;
  g_lastFrame = frame;
  if (g_longest == 0) {
    for (int32_t side = 0; side < 2; ++side) {
      const kxPlayer* fighter = duel->GetPlayer(side);
      g_longest = std::max(g_longest, LongestAnimation(fighter));
      g_longest = std::max(g_longest, LongestAnimation(fighter->GetStand()));
      if (const kxPlayer_TeamStyle* team = IsKindOf<const kxPlayer_TeamStyle>(fighter))
        g_longest = std::max(g_longest, LongestAnimation(team->GetMemberCharacter()));
      if (const kxPlayer_HorsebackStyle* rider = IsKindOf<const kxPlayer_HorsebackStyle>(fighter))
        g_longest = std::max(g_longest, LongestAnimation(rider->GetHorse()));
    }
  }
  const bool fighting = judge.IsActive();
  zokxVector3 centre(0.0f, 0.0f, 0.0f);
  kxGetCameraCentre(centre);
  for (int32_t side = 0; side < 2; ++side) WatchSide(*duel, side, frame, fighting, centre);

  // The round's end: from the clock's end or a knock-out its own waits.
  const bool ending = fighting && ((judge.GetLimitFrames() > 0.0f && judge.GetRemainingFrames() <= 0.0f) ||
                                   duel->GetPlayer(0)->GetLife() <= 0.0f || duel->GetPlayer(1)->GetLife() <= 0.0f);
  if (!ending) {
    g_endingSince = -1;
    g_endingFrames = 0;
    return;
  }
  if (g_endingSince < 0) g_endingSince = frame;
  if (++g_endingFrames > kRoundEndFrames && !g_endingReported) {
    g_endingReported = true;
    Report(judge.GetRemainingFrames() <= 0.0f ? 0 : (duel->GetPlayer(0)->GetLife() <= 0.0f ? 0 : 1),
           "round not ended after its clock or its knock-out", g_endingSince);
  }
}
