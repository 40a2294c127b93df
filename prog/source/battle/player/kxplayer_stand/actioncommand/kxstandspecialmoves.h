#pragma once
// The Stand style's super-attack entries: 124 (the start inside its gauge
// decorator, with its ground command), 125 (the leader) and 126 (the
// receiving side).

class kxPlayer_StandStyle;
class kxPlayerActionCommand;
class kxPlAct_SpecialMove;

void RegisterStandSuperAttack(kxPlayer_StandStyle& style);
// `start` wrapped in the super attack's gauge decorator (200 at the start,
// nothing kept, the cost paid) named `name` and registered as 124; what is
// not registered is deleted (`start` may be null).
void RegisterGaugedSuperAttackStart(kxPlayer_StandStyle& style, kxPlAct_SpecialMove* start, const char* name);
// The same entries with a style's own start, leader and follower (each may
// be null after a failed allocation; what is not registered is deleted).
void RegisterSuperAttackActions(kxPlayer_StandStyle& style, kxPlAct_SpecialMove* start, kxPlayerActionCommand* leader,
                                kxPlayerActionCommand* follower);
