#include "rosterfightermodule.h"

#include "motioneventbuilder.h"

#include "jaqfighterbuilder.h"
#include "joqfighterbuilder.h"
#include "kaqfighterbuilder.h"
#include "joxfighterbuilder.h"
#include "qawfighterbuilder.h"
#include "qazfighterbuilder.h"
#include "qijfighterbuilder.h"
#include "xajzexqukfighterbuilder.h"
#include "qozfighterbuilder.h"
#include "vejfighterbuilder.h"
#include "viwfighterbuilder.h"
#include "vujfighterbuilder.h"
#include "vuzfighterbuilder.h"
#include "wajfighterbuilder.h"
#include "wazfighterbuilder.h"
#include "quvfighterbuilder.h"
#include "quyfighterbuilder.h"
#include "wujfighterbuilder.h"
#include "ripplewezfighterbuilder.h"
#include "juqfighterbuilder.h"
#include "wiqfighterbuilder.h"
#include "xuvfighterbuilder.h"
#include "xaw4fighterbuilder.h"
#include "xawfighterbuilder.h"
#include "xejfighterbuilder.h"
#include "voqfighterbuilder.h"
#include "yuxfighterbuilder.h"
#include "jjjfighterbuilder.h"
#include "yekfighterbuilder.h"
#include "yezfighterbuilder.h"
#include "yiqfighterbuilder.h"
#include "zijfighterbuilder.h"
#include "zukfighterbuilder.h"
#include "zajfighterbuilder.h"
#include "zujfighterbuilder.h"
#include "vozfighterbuilder.h"
#include "yek7fighterbuilder.h"
#include "pppfighterbuilder.h"
#include "qekfighterbuilder.h"
#include "qavfighterbuilder.h"
#include "wojfighterbuilder.h"
#include "wekfighterbuilder.h"
#include "wekqjfighterbuilder.h"
#include "jozfighterbuilder.h"

namespace testsupport {

const std::vector<const RosterFighterModule*>& RosterFighterModules() {
  static const std::vector<const RosterFighterModule*> modules = {
      &QawFighterModule(),      &TrapFighterModule(),      &TrapStandModule(),        &PlacementFighterModule(),
      &PlacementStandModule(),  &MagnetFighterModule(),    &XuvFighterModule(),       &BombFighterModule(),
      &BombStandModule(),       &GuardBombFighterModule(), &GuardBombStandModule(),   &VuzFighterModule(),
      &WazFighterModule(),      &WazStandModule(),         &RippleWezFighterModule(), &JuqFighterModule(),
      &TimeStopFighterModule(), &TimeStopStandModule(),    &FootprintFighterModule(), &ZexFighterModule(),
      &QukFighterModule(),      &ReviveFighterModule(),    &ZijFighterModule(),       &ZijStandModule(),
      &YezFighterModule(),      &YezStandModule(),         &FuryFighterModule(),      &FuryStandModule(),
      &VujFighterModule(),      &VujStandModule(),         &ZukFighterModule(),       &ZukStandModule(),
      &QazFighterModule(),      &XejFighterModule(),       &XejStandModule(),         &WujFighterModule(),
      &QuvFighterModule(),      &YekFighterModule(),       &YekStandModule(),         &Xaw4FighterModule(),
      &Xaw4StandModule(),       &JoqFighterModule(),       &ZovidadFighterModule(),   &ZovidadStandModule(),
      &ZajFighterModule(),      &CloneFighterModule(),     &CloneStandModule(),       &YuxFighterModule(),
      &YuxStandModule(),        &KaqFighterModule(),       &KaqStandModule(),         &QuyFighterModule(),
      &VozFighterModule(),      &Yek7FighterModule(),      &Yek7HorseModule(),        &QekFighterModule(),
      &QekHorseModule(),        &WojFighterModule(),       &ZevMemberModule(),        &JaqFighterModule(),
      &JaqStandModule(),        &JjjFighterModule(),       &JjjStandModule(),         &WekFighterModule(),
      &WekQezStandModule(),     &WekWukStandModule(),      &WekJevStandModule(),      &VoqFighterModule(),
      &VoqStandModule(),        &QavFighterModule(),       &QavHorseModule(),         &PppFighterModule(),
      &PppHorseModule(),        &PppCompanionModule(),     &WekQjFighterModule(),     &WekQjStandModule(),
      &JozFighterModule(),      &JozStandModule(),
  };
  return modules;
}

void AddRiddenHorseBodyBoxes(MotionRowSpec* row) {
  // The empty name: every body box.
  row->events.insert(row->events.begin(), MotionEvent("ME_DMGHIT_ON", 0));
}

const RosterFighterModule* FindRosterFighterModule(const std::string& code) {
  for (const RosterFighterModule* module : RosterFighterModules())
    if (module->Code() == code) return module;
  return nullptr;
}

std::vector<CharaStringRow> RosterModuleStrings() {
  std::vector<CharaStringRow> rows;
  for (const RosterFighterModule* module : RosterFighterModules())
    for (CharaStringRow& row : module->Strings()) rows.push_back(std::move(row));
  return rows;
}

}  // namespace testsupport
