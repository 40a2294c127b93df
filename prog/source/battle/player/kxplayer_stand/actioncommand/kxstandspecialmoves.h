#pragma once
// The Stand style's super-attack entries: 124 (the start inside its gauge
// decorator, with its ground command), 125 (the leader) and 126 (the
// receiving side).

class kxPlayer_StandStyle;

void RegisterStandSuperAttack(kxPlayer_StandStyle& style);
