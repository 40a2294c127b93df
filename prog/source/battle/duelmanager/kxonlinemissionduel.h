#pragma once
// The running duel described for the online missions: the game installs
// this as the mission manager's duel source at start-up.

struct kxOnlineMissionDuel;

// False while no online duel (player or ranked match) runs.
bool kxDescribeOnlineMissionDuel(kxOnlineMissionDuel* out);
