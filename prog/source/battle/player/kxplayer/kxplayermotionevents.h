#pragma once
// The fighter's side of the motion events: which of the character base's
// handlers the fighter replaces, and the words those handlers keep on the
// fighter.
//
// KX_PLAYER_MOTION_EVENT_OPS lists the handlers with a body of their own
// (X(kind, name)); KX_PLAYER_MOTION_EVENT_ACCEPTED the ones the fighter
// accepts and ignores (they answer 1; the Stand, horse and member kinds and
// the styles replace many of them). "ME_DAMAGE_SET_DIRECT" and
// "ME_DAMAGE_SET_DIRECT_ME" are declared with the fighter's hit shapes.
// The thirteen shape, loop-count, 2D-lettering and face handlers stay the
// character base's.

#include <cstdint>

#include "math/zokxvector.h"

// clang-format off
#define KX_PLAYER_MOTION_EVENT_OPS(X) \
  X(0, ME_ENEMY_CTRL_ON) \
  X(1, ME_ENEMY_CTRL_OFF) \
  X(2, ME_FLOATING_ON) \
  X(3, ME_FLOATING_OFF) \
  X(4, ME_JUMPVEL_SET) \
  X(5, ME_SET_VERTICAL_SPEED) \
  X(6, ME_FWDVELOCITY_SET) \
  X(7, ME_FWDVELOCITY_SET_INTERP) \
  X(10, ME_WARP_AROUND_ENEMY) \
  X(11, ME_GRAVITY_SET) \
  X(12, ME_VELOCITY_RESET) \
  X(13, ME_GRAVITY_RESET) \
  X(14, ME_VERTICAL_VELOCITY_RESET) \
  X(15, ME_FLIGHT_BEGIN) \
  X(16, ME_FLIGHT_END) \
  X(17, ME_HOMING_SET) \
  X(18, ME_WARP_AROUND_ENEMY_RESERVE) \
  X(19, ME_WARP_AROUND_ENEMY_EXEC) \
  X(22, ME_HOMING_MOVE_BEGIN) \
  X(23, ME_HOMING_AIR) \
  X(24, ME_MOVE_DISTANCE) \
  X(25, ME_MOVE_DISTANCE_ENEMY) \
  X(26, ME_DAMAGEDIRC_SET) \
  X(27, ME_DAMAGEDIRC_SET_COORD) \
  X(28, ME_DAMAGEDIRC_SET_COORD_REV) \
  X(29, ME_DISPDIRC_REVERSE) \
  X(30, ME_LOOK_ENEMY) \
  X(31, ME_ENEMY_DISPDIRC_REVERSE) \
  X(32, ME_ATKHIT_ON) \
  X(33, ME_ATKHIT_OFF) \
  X(42, ME_ATK_HIT_SIZE) \
  X(43, ME_ATK_HIT_HEIGHT) \
  X(44, ME_DAMAGE_VALUE_SET) \
  X(50, ME_DAMAGE_SET_DIRECT_BOTH) \
  X(51, ME_DAMAGE_INFO) \
  X(52, ME_ADD_COMBO_COUNTER) \
  X(54, ME_ENTRY_SKILL_ANY) \
  X(57, ME_DOWN_ENEMY_AT_FOOTPOS) \
  X(58, ME_ENEMY_DISP_ON) \
  X(59, ME_ENEMY_DISP_OFF) \
  X(60, ME_ENEMY_MOVE_SELF) \
  X(61, ME_ENEMY_MOVE_ENEMY_FOOTPOS) \
  X(62, ME_MOVE_CORRECT_T0_POS) \
  X(63, ME_SET_ENEMY_POS_DIRC_BY_ANM) \
  X(64, ME_FORCE_MOVE_TO_CENTER) \
  X(65, ME_DOWN_LOOP_ENEMY) \
  X(66, ME_ACT_FALL) \
  X(68, ME_ENEMY_SET_ANIMATION) \
  X(69, ME_DRAWOBJ_DISABLE) \
  X(70, ME_DRAWOBJ_ENABLE) \
  X(71, ME_SCALE_CHANGE) \
  X(72, ME_ANM_SPEED_SET) \
  X(73, ME_ENEMY_ANM_SPEED_SET) \
  X(74, ME_ANMCAMERA_ON) \
  X(75, ME_ANMCAMERA_OFF) \
  X(76, ME_ANMCAMERA_REVERSE_ON) \
  X(77, ME_ANMCAMERA_REVERSE_OFF) \
  X(78, ME_SMASHCAMERA_ON) \
  X(79, ME_SMASHCAMERA_OFF) \
  X(80, ME_SHAKE_CAMERA) \
  X(83, ME_SHAKE_CAMERA_STOP) \
  X(84, ME_COMBOCAMERA_ON) \
  X(85, ME_COMBOCAMERA_OFF) \
  X(86, ME_RESET_CAMERA) \
  X(89, ME_BODHIT_SET_SIZE) \
  X(90, ME_BODHIT_RESET_SIZE) \
  X(97, ME_ATEMI_ON) \
  X(98, ME_ATEMI_OFF) \
  X(99, ME_LANDHIT_BEGIN) \
  X(100, ME_LANDHIT_END) \
  X(101, ME_GUARDPOINTHIT_ON) \
  X(102, ME_GUARDPOINTHIT_OFF) \
  X(103, ME_INVINCIBLE_ON) \
  X(104, ME_INVINCIBLE_OFF) \
  X(108, ME_FOG_CHANGE_BEGIN) \
  X(110, ME_FOG_CHANGE_RESET) \
  X(111, ME_BG_DRAW_ON) \
  X(112, ME_BG_DRAW_OFF) \
  X(113, ME_BG_BRIGHT_SET) \
  X(114, ME_BG_BRIGHT_RESET) \
  X(115, ME_ENTRY_EFF_IMPACTLAND) \
  X(116, ME_ENTRY_EFF_CTG) \
  X(117, ME_ENTRY_EFF_CTG_SYNC) \
  X(118, ME_ENTRY_EFF_CTG_GROUND) \
  X(119, ME_ENABLE_DRAW_BODYEFF) \
  X(120, ME_DISABLE_DRAW_BODYEFF) \
  X(121, ME_DESTROY_EFF) \
  X(122, ME_ENTRY_EFF_CTG_ADD_1) \
  X(123, ME_ENTRY_EFF_CTG_SYNC_ADD_1) \
  X(124, ME_DESTROY_EFF_ADD_1) \
  X(126, ME_SE_ON_ID) \
  X(127, ME_THROW_VOICE1) \
  X(128, ME_VOICE) \
  X(129, ME_VOICE_ON_ID) \
  X(131, ME_DISABLE_COMBO_LAST_SE) \
  X(132, ME_SET_CAPTION) \
  X(133, ME_PAD_VIBRATION) \
  X(161, ME_GION_BEGIN) \
  X(163, ME_GION_END) \
  X(164, ME_PROVOKE_GION) \
  X(169, ME_CAMERA_INTERP_ON) \
  X(170, ME_CAMERA_INTERP_OFF) \
  X(171, ME_OPACITY_SET) \
  X(172, ME_OPACITY_RESET) \
  X(173, ME_CTRL_STOP_ON) \
  X(174, ME_CTRL_STOP_OFF) \
  X(175, ME_SUPERARMOR_ON) \
  X(176, ME_SUPERARMOR_OFF) \
  X(177, ME_PARTICLE_GENERATOR_ON) \
  X(178, ME_PARTICLE_GENERATOR_OFF) \
  X(189, ME_ADD_LIFE) \
  X(190, ME_ADD_GAUGE) \
  X(191, ME_ADD_ENEMY_LIFE) \
  X(192, ME_ADD_ENEMY_GAUGE) \
  X(193, ME_GENERIC_TIMING) \
  X(194, ME_STARE_FACE_ON) \
  X(195, ME_STARE_FACE_OFF) \
  X(196, ME_STARE_FACE_V) \
  X(197, ME_STARE_FACE_H) \
  X(198, ME_STARE_FACE_R) \
  X(199, ME_STARE_EYE_ON) \
  X(200, ME_STARE_EYE_OFF) \
  X(201, ME_STARE_EYE_V) \
  X(202, ME_STARE_EYE_H) \
  X(203, ME_STARE_TARGET_ON) \
  X(204, ME_STARE_TARGET_OFF) \
  X(205, ME_MIRROR_ON) \
  X(206, ME_MIRROR_OFF) \
  X(207, ME_ENEMY_MIRROR_ON) \
  X(208, ME_ENEMY_MIRROR_OFF) \
  X(209, ME_FOLLOW_ENEMY_MIRROR_ON) \
  X(210, ME_FOLLOW_ENEMY_MIRROR_OFF) \
  X(213, ME_VOICE_ON_ID_VICTIM) \
  X(214, ME_SET_CAPTION_BTL_BEGIN) \
  X(217, ME_SET_CAPTION_ROUND_END) \
  X(218, ME_SHADOW_ON) \
  X(219, ME_SHADOW_OFF) \
  X(221, ME_CHECK_CONDITION) \
  X(222, ME_PROC_ACTION) \
  X(223, ME_DISP_ON) \
  X(224, ME_DISP_OFF) \
  X(225, ME_TIMESTOP_START) \
  X(226, ME_TIMESTOP_END) \
  X(227, ME_TIMESTOP_FILTER_ON) \
  X(228, ME_TIMESTOP_FILTER_OFF) \
  X(229, ME_TIMESTOP_CTRL) \
  X(230, ME_ANM_PARTICLE_TEXTUREOFFSET_BY_STAGE) \
  X(231, ME_ANM_OBJECT_TEXTUREOFFSET_BY_STAGE) \
  X(232, ME_SCALE_CHANGE_RESET) \
  X(235, ME_ENEMY_FOG_CHANGE_BEGIN) \
  X(237, ME_ENEMY_FOG_CHANGE_RESET) \
  X(238, ME_ENEMY_FACE_ANM_SET) \
  X(239, ME_MOVEDIRC_RESET) \
  X(240, ME_ENEMY_MOVEDIRC_RESET) \
  X(243, ME_MODELSHAKE) \
  X(244, ME_MODELSHAKE_ENEMY) \
  X(245, ME_ENEMY_DOUBLE_SET_ANIMATION) \
  X(246, ME_ENEMY_DOUBLE_BEGIN) \
  X(247, ME_ENEMY_DOUBLE_END) \
  X(248, ME_LAND_STIFF_SET) \
  X(249, ME_RESET_ENEMY_DYNAMICS) \
  X(250, ME_MOTION_START_FRAME_SET) \
  X(251, ME_MOTION_END_FRAME_SET) \
  X(252, ME_ENEMY_CLUMP_COLOR_CHANGE_MINE) \
  X(253, ME_SECRET_MISSION_TAG_ON) \
  X(254, ME_MOTION_EVENT_SHADER_ANIMATION_ON) \
  X(255, ME_MOTION_EVENT_SHADER_ANIMATION_OFF) \
  X(256, ME_ANM_PARTICLE_SPEED_SET) \
  X(257, ME_ENEMY_ANM_PARTICLE_SPEED_SET) \
  X(258, ME_ANM_PARTICLE_TEXTUREOFFSET_BY_STAGE_EXCEPT) \
  X(259, ME_MOTION_BLUR_ENABLE) \
  X(260, ME_MOTION_BLUR_DISABLE) \
  X(261, ME_MOTION_BLUR_DISABLE_IF_ANMCAMERA) \
  X(262, ME_DYNAMICS_RESET) \
  X(263, ME_FOOT_SE_AUTO_OFF) \
  X(264, ME_FOOT_SE_AUTO_ON) \
  X(265, ME_FOOT_SE_ON) \
  X(266, ME_LIP_SYNC_ENABLE) \
  X(267, ME_LIP_SYNC_DISABLE) \
  X(268, ME_SHADOW_OFF_IF_ANMCAMERA) \
  X(269, ME_TIMER_COUNT_STOP) \
  X(270, ME_TIMER_COUNT_START) \
  X(271, ME_SHOW_COMMANDLIST_NAME) \
  X(272, ME_MOVE_DISTANCE_OUT_SIDE) \
  X(273, ME_SKIP_ODD_FRAME) \
  X(274, ME_FORCE_MOVE_TO_CENTER_KEEP_STAND_DIST) \
  X(276, ME_LIP_ANM_SET) \
  X(277, ME_ENEMY_LIP_ANM_SET) \
  X(278, ME_ENEMY_DYNAMICS_CTRL_ON) \
  X(279, ME_ENEMY_DYNAMICS_CTRL_OFF) \
  X(280, ME_ANOMALOUS_OFF) \
  X(281, ME_DMG_EXPRESSION_DISP_ON) \
  X(282, ME_DMG_EXPRESSION_DISP_OFF)

#define KX_PLAYER_MOTION_EVENT_ACCEPTED(X) \
  X(20, ME_ATK_AIR_HOMING_ON) \
  X(21, ME_ATK_AIR_HOMING_OFF) \
  X(45, ME_ATK_HOMING_ON) \
  X(46, ME_ATK_HOMING_OFF) \
  X(47, ME_ATK_HOMING_ALLRANGE) \
  X(53, ME_ENTRY_PROJECTILE) \
  X(55, ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D) \
  X(56, ME_ENTRY_SKILL_ANY_ENEMY_TO_ENEMY3D) \
  X(67, ME_ENEMY_SET_ACTION) \
  X(81, ME_SHAKE_CAMERA_VERTICAL) \
  X(82, ME_SHAKE_CAMERA_HORIZONTAL) \
  X(105, ME_GLARE_NORMAL) \
  X(106, ME_GLARE_NEAR) \
  X(107, ME_GLARE_ANIM) \
  X(109, ME_FOG_CHANGE_COLOR) \
  X(125, ME_SE_ON_CTG) \
  X(130, ME_DISABLE_ATTACK_VOICE) \
  X(134, ME_ENABLE_ATTACK_PRIORITY) \
  X(135, ME_DISABLE_ATTACK_PRIORITY) \
  X(136, ME_ENABLE_ATTACK_PRIORITY_COMMON) \
  X(137, ME_DISABLE_ATTACK_PRIORITY_COMMON) \
  X(138, ME_SKILL_DAMAGE_RATE) \
  X(139, ME_CANCEL_OP_ADD) \
  X(140, ME_CANCEL_OP_SUB) \
  X(141, ME_CANCEL_OP_SET) \
  X(143, ME_STAND_DRAW_ON) \
  X(144, ME_STAND_DRAW_OFF) \
  X(145, ME_STAND_FOLLOW_ON) \
  X(146, ME_STAND_FOLLOW_OFF) \
  X(147, ME_STAND_MOT_FOLLOW_ON) \
  X(148, ME_STAND_MOT_FOLLOW_OFF) \
  X(149, ME_STAND_ATTACK_START) \
  X(150, ME_STAND_ATTACK_END) \
  X(151, ME_STAND_APPEARANCE) \
  X(152, ME_STAND_DISAPPEARANCE) \
  X(153, ME_STAND_GOBACK) \
  X(154, ME_STAND_ACTION_ON) \
  X(155, ME_STAND_ACTION_OFF) \
  X(156, ME_STAND_OFFSET_SET) \
  X(157, ME_STAND_OFFSET_RESET) \
  X(158, ME_STAND_RESET_POS) \
  X(159, ME_STAND_BODYHIT_SEPARATE_ON) \
  X(160, ME_STAND_BODYHIT_SEPARATE_OFF) \
  X(165, ME_BTLWIN_GION) \
  X(166, ME_PROVOKE_SUCCESS) \
  X(167, ME_GAME_SPEED_CHANGE) \
  X(168, ME_GAME_SPEED_RESET) \
  X(179, ME_MOVE_TO_OPPONENT) \
  X(181, ME_PUT_FEET_STIRRUP_L_ON) \
  X(182, ME_PUT_FEET_STIRRUP_L_OFF) \
  X(183, ME_PUT_FEET_STIRRUP_R_ON) \
  X(184, ME_PUT_FEET_STIRRUP_R_OFF) \
  X(185, ME_HOLD_REINS_ON) \
  X(186, ME_HOLD_REINS_OFF) \
  X(187, ME_PICKUP_CORPSE) \
  X(188, ME_RELEASE_CORPSE) \
  X(211, ME_DIRECTION_VICTIM_OFFSET_POS) \
  X(212, ME_DIRECTION_VICTIM_OFFSET_ROT) \
  X(215, ME_SET_CAPTION_BTL_END) \
  X(216, ME_SET_CAPTION_PROVOKE) \
  X(220, ME_DIRECTION_VICTIM_OFFSET_POS_REVERSE) \
  X(233, ME_SET_HORSEBACK_ATTACH_OBJ) \
  X(234, ME_RESET_HORSEBACK_ATTACH_OBJ) \
  X(236, ME_ENEMY_FOG_CHANGE_COLOR) \
  X(275, ME_ENTRY_SKILL_ANY_COORD_ATTACH)
// clang-format on

// The words the motion events set on the fighter (reset with the round).
struct kxPlayerMotionEventState {
  int32_t floating = 0;
  // A motion event set the damage direction (the fighter's saved direction,
  // which its hit records take as their origin vector).
  int32_t damageDirectionSet = 0;
  int32_t displayReverse = 0;
  int32_t turnRequest = 0;
  int32_t enemyDisplayReverse = 0;
  int32_t attackHitClosed = 0;
  // "ME_ATK_HIT_SIZE": the size the attack box had, the size asked for, the
  // duration in frames and the mode; "ME_ATK_HIT_HEIGHT" likewise.
  zokxVector3 attackSizeFrom;
  zokxVector3 attackSizeTo;
  int32_t attackSizeFrames = 0;
  int32_t attackSizeMode = 0;
  int32_t attackHeightA = 0;
  int32_t attackHeightB = 0;
  int32_t attackHeightFrames = 0;
  // Invincibility by kind (the general one is the fighter's invincibility
  // word).
  int32_t throwInvincible = 0;
  int32_t blowInvincible = 0;
  int32_t skillInvincible = 0;
  int32_t superArmorVariant = 0;
  int32_t guardPointHit = 0;
  int32_t bodyHitSizeOverride = -1;
  // Camera words of the fighter's motions.
  int32_t animationCamera = 0;
  int32_t cameraReverse = 0;
  int32_t smashCamera = 0;
  int32_t comboCamera = 0;
  int32_t cameraResetRequest = 0;
  int32_t cameraResetMode = 0;
  int32_t cameraResetFrames = 0;
  int32_t cameraResetValue = 0;
  float cameraResetRate = 0.0f;
  float cameraInterpRate = -1.0f;
  // Stare limits (the pair a1, -a0 of each axis) and switches.
  int32_t faceStare = 0;
  int32_t eyeStare = 0;
  int32_t stareTarget = 0;
  int32_t stareLimits[5][2] = {};
  int32_t mirror = 0;
  int32_t lastHitSound = 1;
  int32_t footstepAuto = 1;
  int32_t oddFrameSkip = 0;
  // The opponent's second (double) animation and its speed.
  int32_t doubleAnimation = 0;
  float doubleSpeed = 1.0f;
  int32_t doubleActive = 0;
  int32_t lipSyncBlocked = 0;
  // The side's customisation record the provoke lettering reads (0 or 1).
  int32_t customIndex = 0;
  // Set on the opponent when a taunt aimed at it ended.
  int32_t provoked = 0;
  // The position as of the fighter's last PostCtrl step.
  zokxVector3 postCtrlPosition;
  float opacityRate = 1.0f;
  // The caption a round-end line remembers.
  char roundEndCaption[32] = {};
};

// The time-skip filter style of "ME_TIMESTOP_FILTER_ON" / "_OFF": "3YEK"
// and "7YEK" 1, "5ZAJ" 2, any other text 0.
int32_t kxTimeSkipFilterStyle(const char* text);
// The skill start's aim: `d` (target - base) within the cone of
// `coneDegrees` around the unit facing `f` (both angles rounded to the
// 65,536-step angle unit), `f` turned to the cone's edge toward `d` when it
// lies outside but in front, `f` when `d` is behind.
zokxVector3 kxAimInCone(const zokxVector3& f, const zokxVector3& d, float coneDegrees);
