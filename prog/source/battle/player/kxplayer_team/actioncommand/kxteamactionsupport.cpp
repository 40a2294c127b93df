#include "battle/player/kxplayer_team/actioncommand/kxteamactionsupport.h"

#include "battle/player/kxplayer_team/kxplayer_teamstyle.h"

kxPlayer_TeamStyle* kxTeamStyleOf(kxPlayer* owner) { return IsKindOf<kxPlayer_TeamStyle>(owner); }
