#include "app/kxonlinebattlelog.h"

#include <algorithm>
#include <cstdio>

#include "battle/camera/duel/kxcameraoperatorduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "network/kxnetbattlestatehash.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetinputring.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/scene/kxscenenetwork.h"

namespace {

std::FILE* g_log = nullptr;
int64_t g_nudgeFrame = 0;
int32_t g_lastPosition = -1;
int64_t g_played = 0;
// The probe's latest finished round trip to the peer, in milliseconds.
int32_t g_lastRoundTrip = 0;
// A battle began before the probe's first finished round trip: that round
// trip gets a line of its own when it comes.
bool g_roundTripOwed = false;
// The duel's frame count at the last line of a battle on this machine alone.
int32_t g_lastDuelFrame = -1;

// Both fighters' position, life and action and the round clock.
void WriteFighters(kxDuelManager* duel) {
  for (int32_t side = 0; side < 2; ++side) {
    kxPlayer* fighter = duel->GetPlayer(side);
    if (fighter == nullptr) {
      std::fprintf(g_log, " | none");
      continue;
    }
    zokxVector3 p;
    fighter->GetPosition(&p);
    std::fprintf(g_log, " | %a %a %a life %a action %d", static_cast<double>(p.x), static_cast<double>(p.y),
                 static_cast<double>(p.z), static_cast<double>(fighter->GetLife()),
                 static_cast<int>(fighter->GetActionManager().GetCurrent().id));
  }
  std::fprintf(g_log, " | timer %a", static_cast<double>(duel->GetJudge().GetRemainingFrames()));
}

// A battle on this machine alone: a line per duel frame, keyed "offline"
// and the duel's frame count.
void LogOfflineFrame(kxDuelManager* duel) {
  if (duel == nullptr || (duel->GetPlayer(0) == nullptr && duel->GetPlayer(1) == nullptr)) {
    g_lastDuelFrame = -1;
    return;
  }
  const int32_t frame = duel->GetFrameCount();
  if (frame == g_lastDuelFrame) return;
  g_lastDuelFrame = frame;
  std::fprintf(g_log, "offline %d", static_cast<int>(frame));
  WriteFighters(duel);
  std::fprintf(g_log, "\n");
}

// The state check word as the input synchronisation sends it now.
uint32_t CheckWord() {
  kxNetInputRecord record;
  if (kxNetBattleStateHash* hash = kxSceneNetwork::GetStateHash()) hash->OnLocalInput(record);
  return record.check;
}

}  // namespace

bool kxOpenOnlineBattleLog(const std::string& path, int64_t nudgeFrame) {
  kxCloseOnlineBattleLog();
  g_log = std::fopen(path.c_str(), "w");
  g_nudgeFrame = nudgeFrame;
  g_lastPosition = -1;
  g_lastDuelFrame = -1;
  g_played = 0;
  g_lastRoundTrip = 0;
  g_roundTripOwed = false;
  return g_log != nullptr;
}

void kxCloseOnlineBattleLog() {
  if (g_log != nullptr) std::fclose(g_log);
  g_log = nullptr;
}

void kxOnlineBattleLogCapture(int32_t capture) {
  if (g_log == nullptr || kxSceneNetwork::GetBattleSync() != nullptr) return;
  const kxNetManager* net = kxNetManager::GetInstance();
  if (net != nullptr && net->session != nullptr) return;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || duel->GetPlayer(0) == nullptr || duel->GetPlayer(1) == nullptr) return;
  std::fprintf(g_log, "capture %d offline %d", static_cast<int>(capture), static_cast<int>(duel->GetFrameCount()));
  for (int32_t side = 0; side < 2; ++side) {
    const kxPlayer* fighter = duel->GetPlayer(side);
    zokxVector3 at;
    fighter->GetPosition(&at);
    const float height = fighter->GetBodyHeight();
    const float half = height * kxCameraOperatorDuel::kFramedHalfWidth;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool seen = true;
    for (int32_t corner = 0; corner < 8; ++corner) {
      const zokxVector3 world(at.x + ((corner & 1) != 0 ? half : -half), at.y + ((corner & 2) != 0 ? half : -half),
                              at.z + ((corner & 4) != 0 ? height : 0.0f));
      zokxVector3 screen;
      seen = WorldToUiScreen(&screen, &world) && seen;
      x0 = std::min(x0, screen.x);
      y0 = std::min(y0, screen.y);
      x1 = std::max(x1, screen.x);
      y1 = std::max(y1, screen.y);
    }
    if (seen)
      std::fprintf(g_log, " | box %.0f %.0f %.0f %.0f", static_cast<double>(x0), static_cast<double>(y0),
                   static_cast<double>(x1), static_cast<double>(y1));
    else
      std::fprintf(g_log, " | box behind");
    std::fprintf(g_log, " life %.0f crisis %d", static_cast<double>(fighter->GetLife()), fighter->IsCrisis() ? 1 : 0);
  }
  std::fprintf(g_log, "\n");
}

void kxOnlineBattleLogFrame() {
  if (g_log == nullptr) return;
  const kxNetManager* net = kxNetManager::GetInstance();
  kxNetFreeBattleSync* sync = kxSceneNetwork::GetBattleSync();
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  // A battle in an online session logs by the ring's positions alone.
  if (sync == nullptr && (net == nullptr || net->session == nullptr)) {
    LogOfflineFrame(duel);
    return;
  }
  // The probe's latest finished reading of the peer's round trip: a probe
  // that starts again reads 0 until its samples are in, which may be when
  // the battle begins.
  if (net != nullptr && net->session != nullptr) {
    const kxNetSessionInfo& table = net->session->GetMemberTable();
    const int32_t trip = table.memberCount >= 2 ? table.members[net->session->IsHost() ? 1 : 0].latency : 0;
    if (trip > 0) g_lastRoundTrip = trip;
    if (trip > 0 && g_roundTripOwed) {
      std::fprintf(stderr, "online round trip %d ms\n", static_cast<int>(trip));
      g_roundTripOwed = false;
    }
  }
  if (net == nullptr || net->inputRing == nullptr || sync == nullptr || !sync->IsRunning() || duel == nullptr) {
    g_lastPosition = -1;
    return;
  }
  const int32_t position = net->inputRing->position;
  if (position == g_lastPosition || position < kxSceneNetwork::kBattleStartFrame) return;
  // Once a battle: the input delay it plays with, the latency that gave it
  // and the probe's latest round trip to the peer.
  if (g_lastPosition == -1) {
    std::fprintf(stderr, "online delay %d frames, latency %d ms, round trip %d ms\n",
                 static_cast<int>(sync->GetDelay()), static_cast<int>(sync->GetLatency()),
                 static_cast<int>(g_lastRoundTrip));
    g_roundTripOwed = g_lastRoundTrip == 0;
  }
  g_lastPosition = position;
  ++g_played;
  std::fprintf(g_log, "%d", static_cast<int>(position));
  WriteFighters(duel);
  const kxNetDesyncFlags* desync = kxSceneNetwork::GetDesyncFlags();
  std::fprintf(g_log, " | mismatch %d\n", desync != nullptr && desync->HasEverMismatched() ? 1 : 0);
  // An in-between frame shows the transform its logic frame prepared and
  // drops a move made before it; a logic frame moves on from where the
  // fighter stands. The move is so made on two played frames in a row, one
  // of which starts a logic frame.
  if (g_nudgeFrame > 0 && (g_played == g_nudgeFrame || g_played == g_nudgeFrame + 1)) {
    if (kxPlayer* fighter = duel->GetPlayer(0)) {
      // The check word counts the set bits of the position's sum: the
      // fighter goes the first whole unit along x that changes it.
      const uint32_t before = CheckWord();
      zokxVector3 from;
      fighter->GetPosition(&from);
      for (int32_t step = 1; step <= 8; ++step) {
        zokxVector3 p = from;
        p.x += static_cast<float>(step);
        fighter->SetPosition(p);
        fighter->SetGroundPosition(p);
        if (CheckWord() != before) break;
      }
    }
  }
}
