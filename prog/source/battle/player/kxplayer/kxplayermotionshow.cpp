// The fighter's motion-event handlers that show or sound something or
// change the duel around the fighter: effects, sounds and voices, captions
// and letterings, the stage and the draw environment, the time stop, the
// HUD, the pad, life, gauge and combo, status conditions and the current
// action's notices; and the face and lip animations. Every one of these
// reaches beyond the fighter's own state, so inside a work step each
// records its event for the duel's join (DeferMotionEvent).

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxdueljudge.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelspeakingline.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/kxplayerdrawdirector.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxmessagetext.h"
#include "zokxsystem.h"

namespace {

using kxmotion::Field;

using kxmotion::DisplayFrames;

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

void PlayVoiceByName(const kxPlayer& p, const char* name) {
  kxSndSys* snd = kxSndSys::GetInstance();
  if (snd == nullptr) return;
  const int32_t id = snd->FindSoundIdByName(name);
  if (id >= 0) snd->PlayVoice(id, p.GetSide(), 0, p.GetPositionRef());
}

}  // namespace

// ---- Life, gauge and combo ----

int32_t kxPlayer::OnME_DAMAGE_VALUE_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_DAMAGE_VALUE_SET);
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return 1;
  opponent->ApplyDamageValue(event->value, 1, nullptr);
  opponent->RecoverLifeDelayed(event->value, -1.0f);
  return 1;
}

namespace {

// A positive value is taken from the life, a negative one added.
void ChangeLifeByEvent(kxPlayer* p, float value) {
  if (p == nullptr) return;
  if (value > 0.0f)
    p->SubLife(value);
  else if (value < 0.0f)
    p->AddLife(-value);
}

}  // namespace

int32_t kxPlayer::OnME_ADD_LIFE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ADD_LIFE);
  ChangeLifeByEvent(this, event->value);
  return 1;
}

int32_t kxPlayer::OnME_ADD_ENEMY_LIFE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ADD_ENEMY_LIFE);
  ChangeLifeByEvent(GetEnemy(), event->value);
  return 1;
}

int32_t kxPlayer::OnME_ADD_GAUGE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ADD_GAUGE);
  ChangeGauge(event->value, 4);
  return 1;
}

int32_t kxPlayer::OnME_ADD_ENEMY_GAUGE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ADD_ENEMY_GAUGE);
  if (kxPlayer* opponent = GetEnemy()) opponent->ChangeGauge(event->value, 4);
  return 1;
}

int32_t kxPlayer::OnME_ADD_COMBO_COUNTER(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ADD_COMBO_COUNTER);
  if (kxPlayerCombo* combo = GetCombo()) combo->AddHits(event->a0 > 1 ? event->a0 : 1);
  return 1;
}

// ---- Status conditions, looks and the current action ----

int32_t kxPlayer::OnME_ANOMALOUS_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ANOMALOUS_OFF);
  if (m_health != nullptr) m_health->Remove(event->a0);
  return 1;
}

int32_t kxPlayer::OnME_DMG_EXPRESSION_DISP_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_DMG_EXPRESSION_DISP_ON);
  if (m_damageExpression != nullptr) m_damageExpression->ShowLooks();
  return 1;
}

int32_t kxPlayer::OnME_DMG_EXPRESSION_DISP_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_DMG_EXPRESSION_DISP_OFF);
  if (m_damageExpression != nullptr) m_damageExpression->HideLooks();
  return 1;
}

int32_t kxPlayer::OnME_MOTION_EVENT_SHADER_ANIMATION_ON(const kxMotionEventRecord* event,
                                                        const kxMotionEventRecord* next) {
  Field text(event->text);
  const int32_t kind = text.Is("ICE") ? 1 : text.Is("ELECTRIC") ? 2 : text.Is("FIRE") ? 3 : -1;
  if (kind < 0) return 1;
  KX_DEFER_MOTION_EVENT(ME_MOTION_EVENT_SHADER_ANIMATION_ON);
  kxPlayer* opponent = GetEnemy();
  if (opponent != nullptr && opponent->GetDrawDirector() != nullptr)
    opponent->GetDrawDirector()->BeginMotionEventLook(kind);
  return 1;
}

int32_t kxPlayer::OnME_MOTION_EVENT_SHADER_ANIMATION_OFF(const kxMotionEventRecord* event,
                                                         const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_MOTION_EVENT_SHADER_ANIMATION_OFF);
  kxPlayer* opponent = GetEnemy();
  if (opponent != nullptr && opponent->GetDrawDirector() != nullptr) opponent->GetDrawDirector()->EndMotionEventLook();
  return 1;
}

int32_t kxPlayer::OnME_PROC_ACTION(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_PROC_ACTION);
  GetActionManager().NotifyMotionEvent(20, 0);
  return 1;
}

// ---- Effects ----

int32_t kxPlayer::OnME_ENTRY_EFF_IMPACTLAND(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENTRY_EFF_IMPACTLAND);
  if (GetGroundState() != kInAir) PlayLandingEffect(event->a0 > 0);
  return 1;
}

void kxPlayer::ScaleMotionEffect(const char* name, float value) {
  if (value > 0.0f) GetEffects()->SetScale(name, zokxVector3(value, value, value));
}

int32_t kxPlayer::OnME_ENTRY_EFF_CTG(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENTRY_EFF_CTG);
  Field coord(event->text);
  switch (event->a0) {
    case 0: PlayLandingEffect(event->a1 > 0); return 1;
    // A step: its dust and sound under the fighter (a rider's under its
    // horse), wherever the event's coordinate is.
    case 2: PlayFallEffect(); return 1;
    case 4: PlayGroundEffect(4, coord.c_str()); return 1;
    case 9: {
      // Scattered along the facing and in height by the fighter's own
      // generator: the draws happen whether the effect exists or not.
      const float along = static_cast<float>(static_cast<int32_t>(RandMod(100u)) - 50);
      const float up = static_cast<float>(static_cast<int32_t>(RandMod(150u)) - 75);
      zokxVector3 p = GetPositionRef();
      GetCoordPosition(&p, coord.c_str());
      const zokxVector3& f = GetFacingTarget();
      p.Set(p.x + f.x * along, p.y + f.y * along, p.z + up);
      GetEffects()->PlayAt(22, "OFFS", p, 0, -1);
      PlaySoundAt(4111, &p);
      return 1;
    }
    default:
      GetEffects()->PlayOnCoord(kxGetMotionEventEffectId(event->a0), "MOT_EV", coord.c_str(), nullptr, 1, 0, nullptr,
                                -1);
      ScaleMotionEffect("MOT_EV", event->value);
      return 1;
  }
}

int32_t kxPlayer::OnME_ENTRY_EFF_CTG_SYNC(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENTRY_EFF_CTG_SYNC);
  Field coord(event->text);
  if (event->a0 == 4) {
    PlayGroundEffect(1, coord.c_str());
    return 1;
  }
  GetEffects()->StopByName("DEF", 10);
  const int32_t id = kxGetMotionEventEffectId(event->a0);
  if (event->a1 != 0)
    GetEffects()->PlayOnCoord(id, "DEF", coord.c_str(), nullptr, 1, 0, nullptr, -1);
  else
    GetEffects()->PlayOnCoord(id, "DEF", nullptr, coord.c_str(), 1, 0, nullptr, -1);
  ScaleMotionEffect("DEF", event->value);
  return 1;
}

int32_t kxPlayer::OnME_ENTRY_EFF_CTG_GROUND(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENTRY_EFF_CTG_GROUND);
  Field coord(event->text);
  switch (event->a0) {
    case 0: PlayLandingEffect(event->a1 > 0); return 1;
    case 2:
      PlayGroundEffect(5, coord.c_str());
      ShakeCamera(0, -1, 30, 0.9f);
      PlaySoundAt(4142, &GetPositionRef());
      return 1;
    case 3: PlayGroundEffect(3, coord.c_str()); return 1;
    case 4: PlayGroundEffect(1, coord.c_str()); return 1;
    default: {
      zokxVector3 p = GetPositionRef();
      GetCoordPosition(&p, coord.c_str());
      GetEffects()->PlayAt(kxGetMotionEventEffectId(event->a0), "MOT_EV", p, 0, -1);
      ScaleMotionEffect("MOT_EV", event->value);
      return 1;
    }
  }
}

int32_t kxPlayer::OnME_ENTRY_EFF_CTG_ADD_1(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENTRY_EFF_CTG_ADD_1);
  Field coord(event->text);
  GetEffects()->PlayOnCoordFixed(kxGetMotionEventEffectId(event->a0), "ME_ADD_1", coord.c_str(), nullptr, 1, 0, nullptr,
                                 -1);
  ScaleMotionEffect("ME_ADD_1", event->value);
  return 1;
}

int32_t kxPlayer::OnME_ENTRY_EFF_CTG_SYNC_ADD_1(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENTRY_EFF_CTG_SYNC_ADD_1);
  Field coord(event->text);
  const int32_t id = kxGetMotionEventEffectId(event->a0);
  if (event->a1 != 0)
    GetEffects()->PlayOnCoord(id, "ME_ADD_1", coord.c_str(), nullptr, 1, 0, nullptr, -1);
  else
    GetEffects()->PlayOnCoord(id, "ME_ADD_1", nullptr, coord.c_str(), 1, 0, nullptr, -1);
  ScaleMotionEffect("ME_ADD_1", event->value);
  return 1;
}

int32_t kxPlayer::OnME_DESTROY_EFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_DESTROY_EFF);
  GetEffects()->StopByName("DEF", 10);
  return 1;
}

int32_t kxPlayer::OnME_DESTROY_EFF_ADD_1(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_DESTROY_EFF_ADD_1);
  GetEffects()->StopByName("ME_ADD_1", 0);
  return 1;
}

int32_t kxPlayer::OnME_ENABLE_DRAW_BODYEFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENABLE_DRAW_BODYEFF);
  ShowEffects();
  ShowAuraEffects();
  return 1;
}

int32_t kxPlayer::OnME_DISABLE_DRAW_BODYEFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_DISABLE_DRAW_BODYEFF);
  HideEffects();
  HideAuraEffects();
  return 1;
}

// The fog channels of a character are its colour flashes; the motion
// events' fog change is channel 4. The begin event takes its colour (0-255
// per component), target and rate from the colour record after it: the
// flash rises from 0 to the target by target / a0 per 30-Hz frame.
namespace {
constexpr int32_t kMotionFogChannel = 4;

void BeginMotionFog(kxCharacterBase* character, const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (character == nullptr || event == nullptr || next == nullptr) return;
  auto component = [](int32_t v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
  kxColorFlash fog;
  fog.kind = kxColorFlash::kRise;
  fog.color[0] = component(next->a0);
  fog.color[1] = component(next->a1);
  fog.color[2] = component(next->a2);
  fog.max = next->value;
  fog.step = event->a0 > 0 ? next->value / static_cast<float>(event->a0) : next->value;
  character->GetColorFlashes().SetEntry(kMotionFogChannel, fog);
}

void ResetMotionFog(kxCharacterBase* character, const kxMotionEventRecord* event) {
  if (character != nullptr && event != nullptr)
    character->GetColorFlashes().StartFade(kMotionFogChannel, static_cast<float>(event->a0));
}
}  // namespace

int32_t kxPlayer::OnME_FOG_CHANGE_BEGIN(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_FOG_CHANGE_BEGIN);
  BeginMotionFog(this, event, next);
  return 1;
}

int32_t kxPlayer::OnME_FOG_CHANGE_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_FOG_CHANGE_RESET);
  ResetMotionFog(this, event);
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_FOG_CHANGE_BEGIN(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_FOG_CHANGE_BEGIN);
  BeginMotionFog(GetEnemy(), event, next);
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_FOG_CHANGE_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_FOG_CHANGE_RESET);
  ResetMotionFog(GetEnemy(), event);
  return 1;
}

int32_t kxPlayer::OnME_ANM_PARTICLE_TEXTUREOFFSET_BY_STAGE(const kxMotionEventRecord* event,
                                                           const kxMotionEventRecord* next) {
  (void)event, (void)next;
  // The model holds no particle root of its own yet: without one the
  // event stays pending.
  return 0;
}

int32_t kxPlayer::OnME_ANM_PARTICLE_TEXTUREOFFSET_BY_STAGE_EXCEPT(const kxMotionEventRecord* event,
                                                                  const kxMotionEventRecord* next) {
  (void)event, (void)next;
  return 1;
}

int32_t kxPlayer::OnME_ANM_OBJECT_TEXTUREOFFSET_BY_STAGE(const kxMotionEventRecord* event,
                                                         const kxMotionEventRecord* next) {
  (void)event, (void)next;
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_CLUMP_COLOR_CHANGE_MINE(const kxMotionEventRecord* event,
                                                     const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_CLUMP_COLOR_CHANGE_MINE);
  kxPlayer* opponent = GetEnemy();
  kxGameObjDraw* model = opponent != nullptr ? opponent->GetModel() : nullptr;
  if (model == nullptr) return 1;
  Field name(event->text);
  if (model->FindModel(name.c_str(), 0) != nullptr) model->SetPattern(GetColour());
  return 1;
}

// ---- Sounds and voices ----

int32_t kxPlayer::OnME_SE_ON_ID(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SE_ON_ID);
  kxSndSys* snd = kxSndSys::GetInstance();
  Field name(event->text2);
  const int32_t id = snd != nullptr ? snd->FindSoundIdByName(name.c_str()) : -1;
  if (id >= 0) snd->Play(id, event->a1);
  return 1;
}

int32_t kxPlayer::OnME_THROW_VOICE1(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_THROW_VOICE1);
  if (kxSndSys* snd = kxSndSys::GetInstance()) snd->PlayVoice(8192, m_side, 0, GetPositionRef());
  return 1;
}

int32_t kxPlayer::OnME_VOICE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_VOICE);
  if (kxSndSys* snd = kxSndSys::GetInstance()) snd->PlayVoice(event->a0, m_side, 0, GetPositionRef());
  return 1;
}

int32_t kxPlayer::OnME_VOICE_ON_ID(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_VOICE_ON_ID);
  Field name(event->text2);
  PlayVoiceByName(*this, name.c_str());
  return 1;
}

int32_t kxPlayer::OnME_VOICE_ON_ID_VICTIM(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_VOICE_ON_ID_VICTIM);
  Field name(event->text2);
  if (const kxPlayer* opponent = GetEnemy()) PlayVoiceByName(*opponent, name.c_str());
  return 1;
}

int32_t kxPlayer::OnME_FOOT_SE_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_FOOT_SE_ON);
  // Each event is a step of its own: the feet's latches, which keep the
  // per-frame dust from repeating while a foot stays down, are let go.
  m_footLatch[0] = m_footLatch[1] = 0;
  PlayFootstepsDust();
  return 1;
}

// ---- Captions and letterings ----

int32_t kxPlayer::OnME_SET_CAPTION(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SET_CAPTION);
  Field text(event->text);
  if (const auto playAuto = kxGetPlayerCaptionHooks().playAuto)
    playAuto(text.c_str(), m_side, static_cast<float>(DisplayFrames(event->a0)));
  return 1;
}

void kxPlayer::ShowSpeakingCaption(const kxMotionEventRecord& event, int32_t kind) {
  kxDuelManager* duel = Duel();
  const kxPlayer* opponent = GetEnemy();
  char line[64] = {};
  bool found = false;
  if (duel != nullptr && opponent != nullptr) {
    const char* own = GetCharaCode();
    const char* other = opponent->GetCharaCode();
    const char* code0 = m_side == 0 ? own : other;
    const char* code1 = m_side == 0 ? other : own;
    found = duel->PickSpeakingLine(kind, code0 != nullptr ? code0 : "", code1 != nullptr ? code1 : "", m_side, true,
                                   line, sizeof line) == 1;
  }
  Field text(event.text);
  if (!found && kind == 2 && !text.Empty() && kxGetText(text.c_str())[0] != '\0') {
    std::snprintf(line, sizeof line, "%s", text.c_str());
    found = true;
  }
  const char* fallback = kind == 1 ? GetBattleStartVoiceCode() : GetCharaCode();
  if (!found && fallback != nullptr) found = kxFormatVoiceLineName(kind, fallback, line, sizeof line) > 0;
  if (!found) return;
  if (const auto play = kxGetPlayerCaptionHooks().play)
    play(line, 1, m_side + 1, 0, static_cast<float>(DisplayFrames(event.a0)), 0.0f, 0.0f);
}

int32_t kxPlayer::OnME_SET_CAPTION_BTL_BEGIN(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SET_CAPTION_BTL_BEGIN);
  ShowSpeakingCaption(*event, 1);
  return 1;
}

int32_t kxPlayer::OnME_SET_CAPTION_ROUND_END(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SET_CAPTION_ROUND_END);
  std::memcpy(m_motionEvents.roundEndCaption, event->text, sizeof event->text);
  ShowSpeakingCaption(*event, 2);
  return 1;
}

int32_t kxPlayer::OnME_GION_BEGIN(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_GION_BEGIN);
  if (event->a0 == 1 && kxBattleDirectionManager::IsDirecting(-1)) return 1;
  if (kxSituationFinish::Get().IsActive()) return 1;
  Field coord(event->text);
  Field name(event->text2);
  kxUiSoundEffectParam param;
  zokxVector3 p = GetPositionRef();
  float sideSign = 1.0f;
  if (std::strlen(coord.c_str()) >= 2 && GetCoordPosition(&p, coord.c_str()))
    sideSign = GetFacing() != 0 ? 1.0f : -1.0f;
  param.position[0] = p.x, param.position[1] = p.y, param.position[2] = p.z;
  param.offset[0] = static_cast<float>(event->a1) * sideSign;
  param.offset[1] = static_cast<float>(event->a2);
  param.scale = event->value > 0.0f ? event->value : 1.0f;
  if (!name.Empty())
    kxUiSoundEffectManager::SpawnByName(name.c_str(), param);
  else
    kxUiSoundEffectManager::Spawn(static_cast<uint32_t>(event->a0), param);
  return 1;
}

int32_t kxPlayer::OnME_GION_END(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_GION_END);
  Field name(event->text2);
  kxUiSoundEffectManager::RemoveByName(name.c_str());
  return 1;
}

int32_t kxPlayer::OnME_PROVOKE_GION(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_PROVOKE_GION);
  kxDuelManager* duel = Duel();
  if (duel == nullptr || !kxBattleDirectionManager::IsDirectionKind(14, -1)) return 1;
  const kxDuelInput* input = duel->GetDuelParam().GetPlayerParam(m_side);
  if (input == nullptr) return 1;
  const kxDuelCustomRecord& record = input->GetCustomRecord(m_motionEvents.customIndex);
  const uint32_t lettering = static_cast<uint32_t>(record.value) >> 16;
  if (lettering <= 1) return 1;
  kxUiSoundEffectParam param;
  param.position[0] = GetPositionRef().x, param.position[1] = GetPositionRef().y;
  param.position[2] = GetPositionRef().z;
  param.offset[0] = record.offset[0], param.offset[1] = record.offset[1];
  param.scale = record.scale;
  kxUiSoundEffectManager::Spawn(lettering, param);
  return 1;
}

// ---- Pad, HUD and judge ----

int32_t kxPlayer::OnME_PAD_VIBRATION(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_PAD_VIBRATION);
  StartVibration(event->a0 > 3 || event->a0 < 0 ? 3 : event->a0);
  return 1;
}

int32_t kxPlayer::OnME_SHOW_COMMANDLIST_NAME(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SHOW_COMMANDLIST_NAME);
  if (event->a0 >= 0) kxPlayerActionManager::NotifyHud(this, event->a0);
  return 1;
}

int32_t kxPlayer::OnME_SECRET_MISSION_TAG_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SECRET_MISSION_TAG_ON);
  kxDuelManager* duel = Duel();
  if (duel == nullptr) return 1;
  kxDuelJudge& judge = duel->GetJudge();
  const bool waits = judge.HasGoals();
  if (!waits) return 1;
  const bool selected = event->a0 == 2 || event->a0 == m_side;
  Field text(event->text);
  // The online-mission tracker of the online modes is not built.
  if (selected) judge.NotifyScm(text.c_str(), false);
  return 1;
}

// ---- Stage and draw environment ----

int32_t kxPlayer::OnME_BG_DRAW_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_BG_DRAW_ON);
  if (kxStageObjectManager* stage = kxStageObjectManager::Get()) stage->Show();
  return 1;
}

int32_t kxPlayer::OnME_BG_DRAW_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_BG_DRAW_OFF);
  if (kxStageObjectManager* stage = kxStageObjectManager::Get()) stage->Hide(event->a0 == 1 ? 0 : 1);
  return 1;
}

int32_t kxPlayer::OnME_BG_BRIGHT_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetBgBrightTransition(static_cast<float>(event->a0), kxTimeStopScale, event->value);
  return 1;
}

int32_t kxPlayer::OnME_BG_BRIGHT_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  SetBgBrightTransition(static_cast<float>(event->a0), kxTimeStopScale, 1.0f);
  return 1;
}

namespace {

void SetShadow(float on) { kxGame::GetDrawEnv().SetScreenValue(0, on); }
void SetMotionBlur(int32_t on) { kxGame::GetDrawEnv().SetPostEffectFlag(0, on); }

}  // namespace

int32_t kxPlayer::OnME_SHADOW_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SHADOW_ON);
  SetShadow(1.0f);
  return 1;
}

int32_t kxPlayer::OnME_SHADOW_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SHADOW_OFF);
  SetShadow(0.0f);
  return 1;
}

int32_t kxPlayer::OnME_SHADOW_OFF_IF_ANMCAMERA(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SHADOW_OFF_IF_ANMCAMERA);
  if (m_motionEvents.animationCamera != 0) SetShadow(0.0f);
  return 1;
}

int32_t kxPlayer::OnME_MOTION_BLUR_ENABLE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_MOTION_BLUR_ENABLE);
  SetMotionBlur(1);
  return 1;
}

int32_t kxPlayer::OnME_MOTION_BLUR_DISABLE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_MOTION_BLUR_DISABLE);
  SetMotionBlur(0);
  return 1;
}

int32_t kxPlayer::OnME_MOTION_BLUR_DISABLE_IF_ANMCAMERA(const kxMotionEventRecord* event,
                                                        const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_MOTION_BLUR_DISABLE_IF_ANMCAMERA);
  if (m_motionEvents.animationCamera != 0) SetMotionBlur(0);
  return 1;
}

// ---- Time stop and the duel's switches ----

int32_t kxPlayer::OnME_TIMESTOP_START(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_TIMESTOP_START);
  kxDuelManager* duel = Duel();
  if (duel == nullptr || m_side < 0 || m_side > 1) return 1;
  int32_t& taken = duel->motionWords.roundTimeStopTaken[m_side];
  if (taken != 0) return 1;
  taken = 1;
  BeginTimeStop();
  return 1;
}

void kxPlayer::BeginTimeStop() {
  if (kxDuelManager* duel = Duel()) duel->GetTimeStopManager().BeginTimeStop(m_side);
}

void kxPlayer::EndTimeStop() {
  if (kxDuelManager* duel = Duel()) duel->GetTimeStopManager().EndTimeStop(m_side);
}

void kxPlayer::CancelTimeStop(int32_t kind) {
  kxDuelManager* duel = Duel();
  if (duel == nullptr || !duel->GetTimeStopManager().IsStopping(m_side)) return;
  duel->GetTimeStopManager().CancelTimeStop(m_side, kind == 1 ? 1 : 0, kxDuelTimeStopManager::kPlane00);
}

int32_t kxPlayer::OnME_TIMESTOP_END(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_TIMESTOP_END);
  EndTimeStop();
  return 1;
}

// The time-skip filter style of a text: "3YEK" and "7YEK" 1, "5ZAJ" 2,
// anything else 0.
int32_t kxTimeSkipFilterStyle(const char* text) {
  if (text == nullptr) return 0;
  if (std::strcmp(text, "3YEK") == 0 || std::strcmp(text, "7YEK") == 0) return 1;
  if (std::strcmp(text, "5ZAJ") == 0) return 2;
  return 0;
}

int32_t kxPlayer::OnME_TIMESTOP_FILTER_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_TIMESTOP_FILTER_ON);
  kxDuelManager* duel = Duel();
  if (duel == nullptr) return 1;
  kxDuelTimeStopManager& stop = duel->GetTimeStopManager();
  Field text(event->text);
  if (!stop.IsActive()) stop.BeginTimeSkip(m_side, event->a0, event->a1, kxTimeSkipFilterStyle(text.c_str()));
  return 1;
}

int32_t kxPlayer::OnME_TIMESTOP_FILTER_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxDuelManager* duel = Duel();
  if (duel == nullptr) return 1;
  // The duel's stop words change only on the main thread: stable here.
  if (duel->GetTimeStopManager().IsStopping(m_side)) return 0;
  KX_DEFER_MOTION_EVENT(ME_TIMESTOP_FILTER_OFF);
  kxDuelTimeStopManager& stop = duel->GetTimeStopManager();
  Field text(event->text);
  if (stop.IsActive()) stop.EndTimeSkip(m_side, event->a0, event->a1, kxTimeSkipFilterStyle(text.c_str()));
  return 1;
}

int32_t kxPlayer::OnME_TIMESTOP_CTRL(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_TIMESTOP_CTRL);
  kxDuelManager* duel = Duel();
  if (duel == nullptr) return 1;
  Field text(event->text);
  const int32_t on = event->a0 > 0 ? 1 : 0;
  kxDuelManager::MotionWords& w = duel->motionWords;
  if (text.Is("STAGE"))
    w.stageStop = on;
  else if (text.Is("ENEMY_UI") && m_side >= 0 && m_side <= 1)
    w.hudStop[kxOtherSide(m_side)] = on;
  else if (text.Is("PLAYER_UI") && m_side >= 0 && m_side <= 1)
    w.hudStop[m_side] = on;
  else if (text.Is("RESERVE")) {
    // The fighter is kept out of a time stop the opponent begins.
    w.reserve = on;
    SetTimeStopReserve(on);
  }
  return 1;
}

int32_t kxPlayer::OnME_TIMER_COUNT_STOP(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_TIMER_COUNT_STOP);
  if (kxDuelManager* duel = Duel()) duel->motionWords.roundTimerStop = 1;
  return 1;
}

int32_t kxPlayer::OnME_TIMER_COUNT_START(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_TIMER_COUNT_START);
  if (kxDuelManager* duel = Duel()) duel->motionWords.roundTimerStop = 0;
  return 1;
}

int32_t kxPlayer::OnME_SKIP_ODD_FRAME(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_SKIP_ODD_FRAME);
  if (!kxGame::IsDrawRate60()) return 1;
  // The action manager, the model, the stage and a running situation
  // finish have no odd-frame skip of their own yet: the word is kept.
  m_motionEvents.oddFrameSkip = 1;
  return 1;
}

// ---- Face and lip ----

namespace {

// "PL_ANM_" + name; 0 when no animation has that name.
int32_t FaceAnimationId(const char* name) {
  char full[64];
  std::snprintf(full, sizeof full, "PL_ANM_%s", name != nullptr ? name : "");
  return GetAnimationIdByName(full);
}

}  // namespace

bool kxPlayer::SetFaceAnm(const char* name, int32_t blendFrames, bool applyNow) {
  const int32_t id = FaceAnimationId(name);
  if (id == 0) return false;
  kxGameObjDraw* model = GetModel();
  zokxChunkAnm* entry = model != nullptr ? model->GetAnm(GetAnmVariantId(id), 0) : nullptr;
  if (entry == nullptr) return false;
  model->PlayFaceAnm(entry, blendFrames > 0 ? blendFrames : 0, 1);
  if (applyNow) model->EvaluateFace();
  return true;
}

bool kxPlayer::SetLipAnm(const char* name, int32_t blendFrames) {
  kxGameObjDraw* model = GetModel();
  if (name != nullptr && std::strcmp(name, "CLEAR") == 0) {
    if (model != nullptr) model->DisableSecondFace();
    return true;
  }
  const int32_t id = FaceAnimationId(name);
  if (id == 0) return false;
  zokxChunkAnm* entry = model != nullptr ? model->GetAnm(id, 0) : nullptr;
  if (entry == nullptr) return false;
  model->PlaySecondFaceAnm(entry, blendFrames > 0 ? blendFrames : 0, 0);
  return true;
}

int32_t kxPlayer::OnME_ENEMY_FACE_ANM_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_FACE_ANM_SET);
  Field name(event->text);
  if (kxPlayer* opponent = GetEnemy()) opponent->SetFaceAnm(name.c_str(), event->a0, event->a4 != 0);
  return 1;
}

int32_t kxPlayer::OnME_LIP_ANM_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  Field name(event->text);
  SetLipAnm(name.c_str(), event->a0);
  return 1;
}

int32_t kxPlayer::OnME_ENEMY_LIP_ANM_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  KX_DEFER_MOTION_EVENT(ME_ENEMY_LIP_ANM_SET);
  Field name(event->text);
  if (kxPlayer* opponent = GetEnemy()) opponent->SetLipAnm(name.c_str(), event->a0);
  return 1;
}
