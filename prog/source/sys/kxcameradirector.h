#pragma once
// The frame task "CameraDirectorCtrl": the camera tables of the game's two
// screens (0 the game screen, 1 the user-interface screen) run their
// per-frame step: a pending switch starts, the active changer runs, and the
// current operator computes its camera, transition and shake.

void CameraDirectorCtrl();
