#pragma once
// Every hook of the framework kernel that another layer fills in the running
// game, and who installs it:
//
//   hook                                   installed by
//   kxSetEngineSystemHooks
//     .setSystemEventCallback, .pollPlatform, .endFrame, .setInputOwner,
//     .setFrameRate, .getFrameRate, .setActiveState, .setOverlayFlag
//                                          kxInstallSystemObjectHooks (GameMain,
//                                          after the engine library started)
//     .sendOverlayMessage                  GameMain (the game window)
//   kxSetScreenInputHooks
//     .getPointerRecord, .windowToReference, .getFrameRate, .getConfirmMask,
//     .getCancelMask                       kxInstallSystemObjectHooks
//     .showCursor                          GameMain (the game window's cursor)
//   kxSetBridgeHooks (.setClearColor, .flip)
//                                          kxInstallSystemObjectHooks
//   kxSetTaskDrawStateOps                  kxInstallSystemObjectHooks, before the
//                                          framework creates its task manager
//   kxTaskManager dispatch, prepare, notify and worker-select hooks
//                                          the game root scene (kxSceneGameRoot),
//                                          when it begins
//   kxSetFwServiceHooks .initZSort, .createUiResources, .createUiSound,
//     .createFade, .createParentalControl, .createPresence, .trophyStep
//     and their destructions
//                                          the framework's own services (defaults)
//   kxSetFwServiceHooks .createCollision, .destroyCollision
//                                          kxInstallCollisionManagerHooks (GameMain,
//                                          before the framework starts)
//   kxSetFwServiceHooks .installNavigationCallbacks (the navigation
//     library's allocator through the engine heaps), .createNavigation,
//     .destroyNavigation, .removeNavigationCallbacks
//                                          kxInstallNavigationHooks (GameMain,
//                                          before the framework starts)
//   kxUiSprite::SetScreenSizeSource        GameMain (kxInstallUiElementHooks: the
//                                          configured screen size of config.ini)
//   kxUiObjectHelper::SetFontAppMaker (the game's text element)
//                                          GameMain (kxInstallUiElementHooks)
//   kxSetKeyIconHooks .isOnlineDuel, .configuredSlot, .keyBindings (the
//     game's online state, pad key configuration and keyboard bindings)
//                                          GameMain (kxInstallUiElementHooks)
//   RegisterUiFactory (the screen classes' factories, which the framework's
//     name map takes in at start-up)       kxRegisterUiClassFactories (GameMain,
//                                          before the framework starts)
//
//   kxSetFwServiceHooks .createSave, .destroySave
//                                          kxInstallSaveManagerHooks (GameMain)
//   kxSetFwServiceHooks .createNetStartup, .createOnlineCheck, .initOnline,
//     .onlineTick, .shutdownOnline and their destructions
//                                          kxInstallNetServiceHooks (GameMain,
//                                          before the framework starts)
//   kxSetFwServiceHooks .systemDialogStep  kxInstallSystemDialogHooks (GameMain)
//   platform::net, platform::onlineservices: no hooks; their test seams
//     (SetScript) stay idle in the game
//
// Hooks whose owner is not built yet (left empty; each owner installs its
// entry when it lands): kxFwServiceHooks .setRepeatTiming; kxUiManager::layerSet (the render
// layer set of the game's user-interface screen, which the game's draw
// environment makes: until then the UI manager records no clip rectangle).
//
// kxPadInput::SetMenuRemap and SetBattleRemap (a mask through the key
// configuration of the pad's device) are the save data's: they need the
// save record's key profiles and are installed with it; until then the pad
// input reads masks as the devices give them.
//
// Seams whose default is the running game's own: rxWindow::SetEffectReader
// (the window makes its own reader with the device), kxCmnScreen::
// SetCameraTable (a screen borrows another table only when an owner asks;
// every screen makes its own), kxUiSprite::SetLayerTargetLookup (the layer
// the id's selector picks) and kxEbClient::SetTransferHook (libcurl).
//
// kxGetInstallPoints lists the installed rows with a test of each; the
// start-up test checks them in the running game.

#include <cstdint>

struct kxInstallPoint {
  const char* hook;
  const char* installedBy;
  bool (*installed)();
};

const kxInstallPoint* kxGetInstallPoints(uint32_t* count);
