#include "duelharness.h"

#include "bossstandfighterbuilder.h"
#include "modefighterbuilder.h"
#include "rosterfightermodule.h"

#include <cstdio>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/skill/kxskillgroupmanager.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/player/kxplayermovemanager.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"
#include "battle/player/param/kxanimationid.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "gameobject/kxgameobjectworld.h"
#include "math/kxboundingvolume.h"
#include "system/stage/kxstageobjectmanager.h"
#include "charactermodelbuilder.h"
#include "damagespecbuilder.h"
#include "motioneventbuilder.h"
#include "constparambuilder.h"
#include "cpudatabuilder.h"
#include "fightertablebuilder.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxtaskmanager.h"
#include "syntheticfighterbuilder.h"
#include "rosterfightermodule.h"
#include "stringtablebuilder.h"
#include "battlecommonbuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinwriter.h"
#include "zokxsystem.h"

namespace testsupport {

DuelKernel::DuelKernel(uint32_t frameRate) {
  system_ = zokxSystem::Create();
  system_->SetFrameRate(frameRate);
  InstallKernelManagers();
  // What the game object adds at start-up: the pass-through guard's task and
  // the duel-time answer of its sweep.
  SetSphereContactTimeQuery([] { return kxGame::BothPlayersReady() && kxGame::IsEvenDuelFrame(); });
  kxPlayerMoveManager::GetInstance().CreateTask();
}

DuelKernel::~DuelKernel() {
  kxPlayerMoveManager::GetInstance().DestroyTask();
  SetSphereContactTimeQuery(nullptr);
  RemoveKernelManagers();
  zokxSystem::Destroy();
}

DuelBattleSteps::DuelBattleSteps(kxDuelManager& duel) : duel_(duel) {
  AddTask("kxDuelTimerManager::Update", 51, kxDuelManager::kTaskMask, this, &DuelBattleSteps::UpdateTimers);
  AddTask("kxDuelManager::Update", kxDuelManager::kUpdatePriority, kxDuelManager::kTaskMask, this,
          &DuelBattleSteps::UpdateDuel);
  AddTask("kxBattleDirectionManager::Ctrl", kxBattleDirectionManager::kCtrlPriority, kxDuelManager::kTaskMask, this,
          &DuelBattleSteps::UpdateDirections);
  // The battle root's collision passes, when there is a manager.
  if (kxCollisionManager* collision = kxFramework::Get().collision) {
    AddTask("kxCollisionManager::Execute_PushTimingQEL", 31, kxDuelManager::kTaskMask, collision,
            &kxCollisionManager::Execute_PushTimingQEL);
    AddTask("kxCollisionManager::Execute_AttackTimmingQEL", 35, kxDuelManager::kTaskMask, collision,
            &kxCollisionManager::Execute_AttackTimmingQEL);
  }
}

void DuelBattleSteps::UpdateTimers() { duel_.GetTimerManager().Update(); }
void DuelBattleSteps::UpdateDuel() { duel_.Update(); }
void DuelBattleSteps::UpdateDirections() {
  if (kxBattleDirectionManager* directions = kxBattleDirectionManager::Get()) directions->Ctrl();
}

namespace {

DuelFighterData::Motion M(const char* id, uint32_t end, bool loop = false) { return {id, end, loop, {}}; }

}  // namespace

const DuelFighterData& DuelHarness::StandardFighterData() {
  // 100 units are one duel frame.
  static const DuelFighterData data = [] {
    DuelFighterData d;
    d.motions = {
        M("PL_ANM_BAS_NUT", 600),
        M("PL_ANM_BAS_NUT_LP", 3000, true),
        M("PL_ANM_BAS_NUT_CROUCH", 600),
        M("PL_ANM_BAS_CROUCH", 300),
        M("PL_ANM_BAS_CROUCH_LP", 3000, true),
        M("PL_ANM_BAS_CROUCH_NUT", 800),
        M("PL_ANM_BAS_NUT_TURN", 600),
        M("PL_ANM_BAS_CROUCH_TURN", 600),
        M("PL_ANM_BAS_WALK_FRONT", 3000, true),
        M("PL_ANM_BAS_WALK_BACK", 3000, true),
        M("PL_ANM_BAS_STEP_FRONT", 600),
        M("PL_ANM_BAS_STEP_BACK", 600),
        M("PL_ANM_BAS_STEP_FRONT_END", 600),
        M("PL_ANM_BAS_STEP_BACK_END", 600),
        M("PL_ANM_BAS_DASH_FRONT", 3000, true),
        M("PL_ANM_BAS_DASH_BACK", 3000, true),
        M("PL_ANM_BAS_AXIS_FRONT", 1200),
        M("PL_ANM_BAS_AXIS_BACK", 1200),
        M("PL_ANM_BAS_NUT_JUMP", 400),
        M("PL_ANM_BAS_JUMP", 1000),
        M("PL_ANM_BAS_JUMP_FRONT", 1000),
        M("PL_ANM_BAS_JUMP_BACK", 1000),
        M("PL_ANM_BAS_LAND", 1500),
        M("PL_ANM_BAS_FALL", 3000, true),
        M("PL_ANM_BAS_FALL_FRONT", 3000, true),
        M("PL_ANM_BAS_FALL_BACK", 3000, true),
        M("PL_ANM_ATK_5L", 1800),
        M("PL_ANM_ATK_5M", 1500),
        M("PL_ANM_ATK_5H", 1800),
        M("PL_ANM_ATK_2L", 1200),
        M("PL_ANM_ATK_2M", 1500),
        M("PL_ANM_ATK_2H", 1800),
        M("PL_ANM_ATK_8L", 1200),
        M("PL_ANM_ATK_8M", 1500),
    };
    return d;
  }();
  return data;
}

namespace {

// The stand-in's id while the harness creates its sides: that id makes the
// stand-in, every other id its own slot's class.
int32_t g_duelStandInId = DuelHarness::kCharaId;
kxCharacterBase* CreateDuelSide(int32_t charaId) {
  if (charaId == g_duelStandInId) return kxCharacterFactory::CreatePlayer();
  const kxCharacterFactory::Creator creator = kxCharacterFactory::GetCreator(charaId);
  return creator != nullptr ? creator() : nullptr;
}

// With computer-controlled sides: the roster fighters the harness loaded
// still come from their own slots, as the game makes a computer's fighter;
// every other id is the computer-side fighter of the CPU factory.
std::vector<int32_t> g_duelRosterIds;
kxCharacterFactory::Override g_duelCpuCreator = nullptr;
kxCharacterBase* CreateDuelCpuSide(int32_t charaId) {
  for (int32_t id : g_duelRosterIds)
    if (id == charaId) return CreateDuelSide(charaId);
  return g_duelCpuCreator != nullptr ? g_duelCpuCreator(charaId) : nullptr;
}

}  // namespace

DuelHarness::DuelHarness(uint32_t frameRate, const DuelFighterData* data)
    : kernel_(frameRate), characters_(load_), frameRate_(frameRate) {
  if (data != nullptr && data->collision) collision_.emplace();
  kxGameOwnedObjects& owned = kxGame::Get().owned;
  if (data != nullptr && data->skills && owned.skillManager == nullptr) {
    owned.skillManager = ZOKX_NEW kxSkillManager();
    owned.skillManager->Initialize(kxSkillManager::kGameCapacity);
    owned.skillObjectManager = ZOKX_NEW kxSkillObjectManager(kxGameObjectRegistry::Get());
    owned.skillObjectManager->RegisterCtrlTask();
    owned.skillGroupManager = ZOKX_NEW kxSkillGroupManager();
    owned.skillGroupManager->Init(kxSkillGroupManager::kGameCapacity);
    ownsSkills_ = true;
  }
  if (data != nullptr) standInId_ = data->standInId;
  sides_[0] = sides_[1] = standInId_;
  CharacterSpec fighter;
  fighter.id = standInId_;
  fighter.code = "7str";
  fighter.row.modelCodes = {"7str00"};
  // Speeds per logic step: walking, dashing and the two jumps.
  fighter.row.walkForward = 6;
  fighter.row.walkBack = 4;
  fighter.row.dashForward = 14;
  fighter.row.dashBack = 12;
  fighter.row.gravity = 2.0f;
  fighter.row.jumpVertical = 24;
  fighter.row.jumpHorizontal = 5;
  fighter.row.dashJumpVertical = 22;
  fighter.row.dashJumpHorizontal = 11;
  // Guard power for the guarded scripted attacks.
  fighter.row.guardGaugeMax = 100;
  if (data != nullptr && data->humanoid) {
    const PlayerParamRowSpec body = SyntheticFighterRow();
    for (int i = 0; i < 3; ++i) {
      fighter.row.damageBoxNames[i] = body.damageBoxNames[i];
      fighter.row.damageBoxSizes[i][0] = body.damageBoxSizes[i][0];
      fighter.row.damageBoxSizes[i][1] = body.damageBoxSizes[i][1];
    }
    fighter.row.bodyHeight = body.bodyHeight;
    fighter.row.capsuleRadius = body.capsuleRadius;
  }
  characters_.Add(fighter);
  if (data != nullptr)
    for (const CharacterSpec& companion : data->companions) characters_.Add(companion);
  if (data != nullptr) {
    for (int32_t id : data->roster) {
      const SyntheticFighterSpec* spec = FindSyntheticFighter(id);
      if (spec == nullptr) continue;
      CharacterSpec roster;
      roster.id = id;
      roster.code = spec->code;
      roster.row = SyntheticFighterRow(*spec);
      characters_.Add(roster);
      // Its companions (team members, Stands) are characters of their own.
      // The boss fighter reads its companion's texts.
      if (spec->code == kBossFighterCode) characters_.texts = BossFighterCharaTexts();
      for (const SyntheticFighterSpec* member : SyntheticCompanionsOf(id)) {
        CharacterSpec row;
        row.id = member->id;
        row.code = member->code;
        row.row = SyntheticFighterRow(*member);
        characters_.Add(row);
      }
    }
  }
  characters_.Install();
  // Roster fighters read their texts from the generated string table.
  if (data != nullptr && !data->roster.empty()) {
    const GameDataFile table = BuildCharaStringTableFile();
    if (load_.Write(table.path, table.bytes) &&
        zokxTgbinDocManager::Get().LoadAndWait(table.path.c_str(), false) != nullptr)
      characters_.Table().LoadStringTable();
  }
  stage_.Floor(0.0f, 2000.0f);
  // Skill objects leave the field outside the stage's extent: walls at its
  // ends give it the height they fly at.
  if (data != nullptr && data->skills)
    stage_.Wall(zokxVector3(-2000.0f, 0.0f, 0.0f), zokxVector3(1.0f, 0.0f, 0.0f), 2000.0f, 1000.0f)
        .Wall(zokxVector3(2000.0f, 0.0f, 0.0f), zokxVector3(-1.0f, 0.0f, 0.0f), 2000.0f, 1000.0f);
  stage_.Install();
  if (data != nullptr && data->collision && data->stageWorld) {
    stageWorld_ = ZOKX_NEW kxGameObjectWorld(kxGameObjectRegistry::Get());
    kxStageObjectList* stage = kxStageObjectManager::Get()->GetObject(0);
    if (kxWorldStageObject* object = stageWorld_->CreateStageObject(); object != nullptr && stage != nullptr)
      object->GetShape()->SetStageCollision(&stage->collisions);
  }
  std::vector<DamageRowSpec> rows;
  for (const auto& [name, kind] : std::vector<std::pair<const char*, int32_t>>{
           {"DAMAGE_ID_SMALL_UC", 1}, {"DAMAGE_ID_THROW", 7}, {"DAMAGE_ID_GUARDBREAK", 12}}) {
    DamageRowSpec r;
    r.name = name;
    r.reactionKind = kind;
    r.paramC = 2;
    rows.push_back(r);
  }
  // A test that brings its own damage table keeps it. Roster fighters' blows
  // name the generated fighters' rows by index.
  const bool roster = data != nullptr && !data->roster.empty();
  if (kxGame::Get().owned.damageParam == nullptr) {
    const Bytes payload = roster ? SyntheticDamageParamPayload() : DamageParamPayload({DamageGroupSpec{rows, -1}});
    damageTable_.BuildFromPayload(payload.data(), payload.size());
    kxGame::Get().owned.damageParam = &damageTable_;
    damageTableInstalled_ = true;
  }
  SetFighterData(data != nullptr ? *data : StandardFighterData());
  if (data != nullptr)
    for (int32_t id : data->roster) LoadRosterFighter(id);
}

namespace {

// Every fighter's generated body, motion and table files, built once per
// process: a case loads a few fighters, each picking its own files from
// this one set, and building it costs more than the rest of most cases.
const std::vector<GameDataFile>& RosterSourceFiles() {
  static const std::vector<GameDataFile> files = [] {
    std::vector<GameDataFile> all = BuildSyntheticBodyFiles(nullptr);
    for (GameDataFile& file : BuildFighterTableFiles()) all.push_back(std::move(file));
    return all;
  }();
  return files;
}

}  // namespace

bool DuelHarness::LoadRosterFighter(int32_t id) {
  const SyntheticFighterSpec* spec = FindSyntheticFighter(id);
  if (spec == nullptr) return false;
  const std::string& code = spec->code;
  // The fighter's own files of the generated folder: body, face, motions,
  // motion rows, constants and special moves.
  const std::vector<GameDataFile>& files = RosterSourceFiles();
  // The flying fighter also brings its second form's body and tables.
  const std::string second = code == kFlyingFighterCode ? "data/spc/" + std::string(kFlyingFighterSecondModel) : "";
  std::vector<std::string> mine = {
      "data/spc/" + spec->Model(), "data/spc/" + code + "prm.bin",  "data/spc_param/" + code + "_constParam",
      "data/spm/" + code + "_SPM", "data/skill/" + code + "_skill", second};
  // The bodies of the costumes its row names (the weapon fighter's "2quj11",
  // the team fighter's "1koq02" and the like).
  for (const std::string& model : SyntheticFighterRow(*spec).modelCodes) mine.push_back("data/spc/" + model + "bod1");
  // The mode and Ripple fighters' further bodies and the accessory.
  if (IsModeRippleFighter(code)) mine.push_back("data/spc/" + code);
  // The further files its module's load list names.
  if (const RosterFighterModule* module = FindRosterFighterModule(code))
    for (const auto& [folder, name] : module->Loads()) mine.push_back("data/" + folder + "/" + name + ".tgbin");
  // Its companions load with it, their motions through its file set.
  std::vector<std::string> memberMotions;
  // A module's further files and motion files.
  if (const RosterFighterModule* module = FindRosterFighterModule(code)) {
    for (const auto& [folder, name] : module->Loads()) mine.push_back("data/" + folder + "/" + name + ".tgbin");
    for (const std::string& name : module->MotionLoads()) {
      mine.push_back("data/spc/" + name + ".tgbin");
      memberMotions.push_back("data/spc/" + name + ".tgbin");
    }
  }
  for (const SyntheticFighterSpec* member : SyntheticCompanionsOf(id)) {
    for (const std::string& path : {"data/spc/" + member->Model(), "data/spc/" + member->code + "prm.bin",
                                    "data/spc_param/" + member->code + "_constParam",
                                    "data/spm/" + member->code + "_SPM", "data/skill/" + member->code + "_skill"})
      mine.push_back(path);
    memberMotions.push_back("data/spc/" + member->Model() + "mot1.tgbin");
  }
  // The boss fighter's second costume and its companion bodies and colour
  // textures.
  if (code == kBossFighterCode)
    for (const std::string& path : {"data/spc/" + code + "02", "data/spc/" + std::string(kBossCompanionCode)})
      mine.push_back(path);
  for (const GameDataFile& f : files) {
    bool own = false;
    for (const std::string& prefix : mine) own = own || (!prefix.empty() && f.path.rfind(prefix, 0) == 0);
    if (!own) continue;
    if (!load_.Write(f.path, f.bytes)) return false;
    if (zokxTgbinDocManager::Get().LoadAndWait(f.path.c_str(), false) == nullptr) return false;
  }
  rosterMotions_[id] = {"data/spc/" + spec->Model() + "mot1.tgbin"};
  if (!second.empty()) rosterMotions_[id].push_back(second + "mot1.tgbin");
  for (const std::string& path : memberMotions) rosterMotions_[id].push_back(path);
  return true;
}

DuelHarness::~DuelHarness() {
  if (steps_ != nullptr) kxDelete(steps_);
  setup_.Duel().Clear();
  if (stageWorld_ != nullptr) zokxDestroy(stageWorld_);
  if (ownsSkills_) {
    // Skill objects go before the definitions they name.
    kxGameOwnedObjects& owned = kxGame::Get().owned;
    owned.skillObjectManager->ReleaseAllSkills();
    owned.skillObjectManager->DeleteAllSkills();
    zokxDestroy(owned.skillObjectManager);
    owned.skillObjectManager = nullptr;
    owned.skillGroupManager->Destroy();
    zokxDestroy(owned.skillGroupManager);
    owned.skillGroupManager = nullptr;
    owned.skillManager->Clear();
    zokxDestroy(owned.skillManager);
    owned.skillManager = nullptr;
  }
  if (anmIdsInstalled_) kxGame::Get().owned.anmIdTable = previousAnmIds_;
  if (damageTableInstalled_) kxGame::Get().owned.damageParam = nullptr;
}

void DuelHarness::ScriptAttack(int32_t side, const ScriptedAttack& attack) {
  kxPlayer* attacker = setup_.Duel().GetPlayer(side);
  kxPlayer* defender = setup_.Duel().GetPlayer(side == 0 ? 1 : 0);
  if (attacker == nullptr || defender == nullptr) return;
  kxDamageSpec spec;
  std::snprintf(spec.name, sizeof spec.name, "SCRIPTED_ATTACK");
  spec.damageId = GetDamageParamIndex(attack.row);
  spec.damage = attack.damage;
  spec.guardDamage = static_cast<int32_t>(attack.guardDamage);
  spec.hitStopFrames = attack.hitStop;
  spec.guardStopFrames = attack.guardStop;
  spec.gaugeAmount = attack.gauge;
  // A middle hit: it counts for the combo and shakes at strength 1.
  spec.attributes.Set(3);
  spec.attributes.Set(7);
  for (int32_t bit : attack.attributes) spec.attributes.Set(bit);
  attacker->AttackWithSpec(defender, &spec, nullptr, 0, "SCRIPTED_ATTACK", -1.0f);
}

bool DuelHarness::SetFighterData(const DuelFighterData& data) {
  const std::string code = "7str";
  CharacterModelBuilder model(code + "00");
  model.humanoid = data.humanoid;
  std::vector<CharacterMotion> motions;
  MotionParamBuilder rows(code + "prm_mot");
  for (const DuelFighterData::Motion& m : data.motions) {
    // One motion per animation id, named after it.
    const std::string name = code + "00_" + m.anmIdName.substr(m.anmIdName.rfind("PL_ANM_") == 0 ? 7 : 0);
    CharacterMotion motion;
    motion.name = name;
    motion.endFrame = m.endFrame;
    motion.loop = m.loop;
    motion.keyedOnly = m.keyedOnly;
    motions.push_back(motion);
    if (auto keyed = data.keys.find(m.anmIdName); keyed != data.keys.end()) model.motionKeys[name] = keyed->second;
    MotionRowSpec row(m.anmIdName, name);
    row.loopForever = m.loop ? 1 : 0;
    row.events = m.events;
    rows.AddRow(row);
  }
  ConstParamBuilder constants(code + "_constParam");
  for (const auto& c : data.constants) constants.Add(c.first, c.second);
  TgbinWriter param;
  param.AddBinaryChunk(code + "prm_mot", rows.Payload());
  const std::string motionPath = "data/spc/" + code + "00mot.tgbin";
  const std::pair<std::string, std::vector<uint8_t>> files[] = {
      {model.BodyPath(), model.BodyFile()},
      {model.FacePath(), model.FaceFile()},
      {motionPath, model.MotionFile(motions)},
      {"data/spc/" + code + "prm.bin.tgbin", param.Write()},
      {"data/spc_param/" + code + "_constParam.tgbin", constants.Build()},
  };
  for (const auto& f : files) {
    if (!load_.Write(f.first, f.second)) return false;
    if (zokxTgbinDocManager::Get().LoadAndWait(f.first.c_str(), false) == nullptr) return false;
  }
  // The motion rows are placed by the animation-id names.
  if (!anmIdsInstalled_) {
    anmIds_.AddAnimationNames();
    previousAnmIds_ = kxGame::Get().owned.anmIdTable;
    kxGame::Get().owned.anmIdTable = &anmIds_;
    anmIdsInstalled_ = true;
  }
  motionFiles_ = {motionPath};
  return true;
}

void DuelHarness::Start(uint32_t seed, bool threaded, uint32_t cpuSides, int32_t support0) {
  if (steps_ != nullptr) kxDelete(steps_);
  steps_ = nullptr;
  // A duel starts without the objects of the one before, as a battle does
  // after the last one's release. A bomb left lying would otherwise be in
  // the new duel's first frames, and with the object ids started again it
  // would share its id with the new duel's bomb and take it with it when
  // its own time ran out.
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) {
    skills->ReleaseAllSkills();
    skills->DeleteAllSkills();
  }
  if (kxEventManager* events = kxFramework::Get().eventManager) events->ClearPendingEvents();
  if (cpuSides != 0 && !cpuFilesInstalled_) {
    std::vector<CpuDataFile> files = BuildSyntheticCpuFiles("7str");
    files.push_back(BuildCpuCommonFile());
    // The roster fighters' own CPU files, as the game data holds them.
    for (const auto& roster : rosterMotions_)
      if (const SyntheticFighterSpec* spec = FindSyntheticFighter(roster.first))
        for (CpuDataFile& file : BuildSyntheticCpuFiles(spec->code)) files.push_back(std::move(file));
    for (const CpuDataFile& file : files) {
      load_.Write(file.path, file.bytes);
      zokxTgbinDocManager::Get().RequestLoad(file.path.c_str());
      TgbinLoadSystem::WaitDone(file.path.c_str());
    }
    cpuFilesInstalled_ = true;
  }
  if (cpuSides != 0) {
    if (!cpuFactory_) cpuFactory_.emplace();
  } else {
    cpuFactory_.reset();
  }
  setup_.SetMotionFiles(motionFiles_);
  for (int32_t side = 0; side < kxDuelManager::kSideCount; ++side) {
    const auto motion = rosterMotions_.find(sides_[side]);
    setup_.SetSideMotionFiles(side, motion != rosterMotions_.end() ? motion->second : std::vector<std::string>{});
  }
  // A roster fighter as side 0's support plays its own motions too.
  const auto supportMotion = rosterMotions_.find(support0);
  setup_.SetSupportMotionFiles(
      0, support0 != 0 && supportMotion != rosterMotions_.end() ? supportMotion->second : std::vector<std::string>{});
  // The stand-in is a plain fighter, the roster fighters their slots'
  // classes; a factory stand-in the test installed is kept.
  const bool ownOverride = kxCharacterFactory::GetOverride() == nullptr;
  g_duelStandInId = standInId_;
  const kxCharacterFactory::Override cpuCreator = cpuFactory_ ? kxCharacterFactory::GetOverride() : nullptr;
  if (ownOverride) kxCharacterFactory::SetOverride(&CreateDuelSide);
  if (cpuCreator != nullptr && !rosterMotions_.empty()) {
    g_duelRosterIds.clear();
    for (const auto& roster : rosterMotions_) g_duelRosterIds.push_back(roster.first);
    g_duelCpuCreator = cpuCreator;
    kxCharacterFactory::SetOverride(&CreateDuelCpuSide);
  }
  setup_.Start(seed, {sides_[0], support0, colours_[0], (cpuSides & 1u) != 0, costumes_[0]},
               {sides_[1], 0, colours_[1], (cpuSides & 2u) != 0, costumes_[1]});
  if (ownOverride) kxCharacterFactory::SetOverride(nullptr);
  if (g_duelCpuCreator != nullptr) {
    kxCharacterFactory::SetOverride(g_duelCpuCreator);
    g_duelCpuCreator = nullptr;
    g_duelRosterIds.clear();
  }
  kxDuelManager& duel = setup_.Duel();
  if (cpuSides != 0) {
    duel.GetDuelParam().SetMode(1);
    for (int32_t side = 0; side < kxDuelManager::kSideCount; ++side) {
      if ((cpuSides >> side & 1u) != 0) duel.GetDuelParam().GetPlayerParam(side)->SetCpuLevel(kCpuLevel);
    }
    duel.SetupCpu();
  }
  for (int32_t side = 0; side < kxDuelManager::kSideCount; ++side) {
    kxPlayer* p = duel.GetPlayer(side);
    if (p == nullptr) continue;
    p->SetGroundState(kxCharacterBase::kStanding);
    if (threaded) {
      duel.StartPlayerCtrlThreads(side);
    } else {
      p->RegisterTasks();
      if (kxSupportChara* support = duel.GetSupport(side)) {
        if (support->GetFighter() != nullptr) support->GetFighter()->RegisterTasks();
        support->StartCtrl();
      }
    }
    kxSupportChara::ResetSideForRound(side);
  }
  steps_ = kxNew<DuelBattleSteps>(duel);
  frame_ = 0;
  pads_.SetFrame(0);
}

void DuelHarness::Step() {
  kxFramework& fw = kxFramework::Get();
  fw.taskManager->RunTasks(0, 1, true);
  fw.eventManager->Update();
  fw.taskManager->RunTasks(2, 79, true);
  fw.taskManager->RunTasks(85, 127, true);
  ++frame_;
  // The pads advance once per logic frame.
  pads_.SetFrame(static_cast<int32_t>(static_cast<int64_t>(frame_) * 30 / frameRate_));
  kernel_.clock.AdvanceMicroseconds(1000000u / frameRate_);
}

DuelFighterData SyntheticDuelFighterData() {
  DuelFighterData data;
  data.humanoid = true;
  data.collision = true;
  const CharacterModelBuilder body = SyntheticBody(kSyntheticModelCode, CharacterLook());
  const std::vector<CharacterMotion> motions = SyntheticMotions(kSyntheticModelCode, nullptr);
  for (const MotionRowSpec& row : SyntheticMotionRows(kSyntheticModelCode)) {
    for (const CharacterMotion& m : motions) {
      if (m.name != row.motionName) continue;
      data.motions.push_back({row.anmIdName, m.endFrame, m.loop, row.events, m.keyedOnly});
      if (auto keyed = body.motionKeys.find(m.name); keyed != body.motionKeys.end())
        data.keys[row.anmIdName] = keyed->second;
    }
  }
  return data;
}

void AddCatchingGrabs(DuelFighterData& data) {
  DamageSpecBlock grab;
  grab.name = "DAMAGE_ID_THROW";
  grab.hitStopFrames = 6;
  grab.effectCoordName = "r hand";
  const MotionEventSpec on =
      MotionEvent("ME_ATKHIT_ON", 1).Text("r hand").Text2("grab").Params({80, 80, 150, 40, 0}).Attack(grab);
  const MotionEventSpec off = MotionEvent("ME_ATKHIT_OFF", 6);
  for (int32_t anm : {kxPlAct_Throw::kAnmForwardGrab, kxPlAct_Throw::kAnmBackGrab})
    data.motions.push_back({kxGetAnimationNameOfId(anm), 1500, false, {on, off}});
}

void AddThrows(DuelFighterData& data, const std::vector<MotionEventSpec>& throwEvents) {
  AddCatchingGrabs(data);
  for (int32_t anm : {kxPlAct_Throw::kAnmForwardThrow, kxPlAct_Throw::kAnmBackThrow})
    data.motions.push_back({kxGetAnimationNameOfId(anm), 3000, false, throwEvents});
}

}  // namespace testsupport
