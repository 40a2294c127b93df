#pragma once
// What the team-style actions share: the fighter typed as its style.

class kxPlayer;
class kxPlayer_TeamStyle;

// The fighter as a team-style fighter (null for any other).
kxPlayer_TeamStyle* kxTeamStyleOf(kxPlayer* owner);
