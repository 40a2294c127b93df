#pragma once
// The creators of the stage effect factories that exist, one per stage with
// a gimmick class; the factory table names them. Each factory lives in its
// own file beside its gimmick.

class kxCreateStageEffect;

// "STAGE_1_YEKCASTLE": the chandelier.
kxCreateStageEffect* kxNewCreateStageEffect_1_YekCastle();
// "STAGE_5_TAVELORA": the TelvaDun reel.
kxCreateStageEffect* kxNewCreateStageEffect_Tavelora();
// "STAGE_7_ZUB": the heal wall.
kxCreateStageEffect* kxNewCreateStageEffect_Zub();
// "STAGE_6_QW": the frog rain.
kxCreateStageEffect* kxNewCreateStageEffect_Qw();
// "STAGE_2_MORVANTO": the horse.
kxCreateStageEffect* kxNewCreateStageEffect_2_Morvanto();
// "STAGE_3_ZEMBU": the car.
kxCreateStageEffect* kxNewCreateStageEffect_3_Zembu();
// "STAGE_6_VUX" (sd06a): the falling objects.
kxCreateStageEffect* kxNewCreateStageEffect_Kelvimora();
// "STAGE_4_PMMK" (sa04b): the Pivlar gion letters.
kxCreateStageEffect* kxNewCreateStageEffect_Pumumekcape();
// "STAGE_6_WETLAND" (sd06c): the QZ creature.
kxCreateStageEffect* kxNewCreateStageEffect_Brussavel();
// "STAGE_3_ZEMBU_BRIDGE": the OrmaVelt knife thrower.
kxCreateStageEffect* kxNewCreateStageEffect_ZembuBridge();
// "STAGE_8_QIX": the Tirvask runner.
kxCreateStageEffect* kxNewCreateStageEffect_Holuvane();
// "STAGE_3_YEKCASTLE": Tuvalesk.
kxCreateStageEffect* kxNewCreateStageEffect_3_YekCastle();
// "STAGE_4_ZEQ": the GelvaStrinok painting.
kxCreateStageEffect* kxNewCreateStageEffect_4_Zeq();
// "STAGE_4_YIJ" (sd04a): the lightning.
kxCreateStageEffect* kxNewCreateStageEffect_VeluwaTown();
// "STAGE_5_TEBU" (sd05a): the mud pits.
kxCreateStageEffect* kxNewCreateStageEffect_5_Tebu();
// "STAGE_5_MORVANTO" (sa05a): Zovidad's sleep.
kxCreateStageEffect* kxNewCreateStageEffect_Morvantum();
// "STAGE_7_TEMBY" (sa07a): BrundeKolvars.
kxCreateStageEffect* kxNewCreateStageEffect_TembiesVillage();
