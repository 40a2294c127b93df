#pragma once
// The character select's roster grid: three rows of faces indexed row by
// row from the top left, the character id of every grid index, the layout
// dummy ("dmy_csel_face_icon%02d") of every grid index and the grid index of
// every pointer area "FaceIcon". The arrangement follows the roster stage
// the save data version gives; the version the program writes always gives
// the last stage, the only one laid out.

#include <cstdint>

// The random face's character id.
constexpr int32_t kxRosterRandomChara = 112;
// A grid entry that names a character without a selectable row.
constexpr int32_t kxRosterSpecialChara = -3;
constexpr int32_t kxRosterMaxEntries = 61;
constexpr int32_t kxRosterRowCount = 3;

// The roster stage of a save data version (230 and above: 9).
int32_t kxRosterStageOfVersion(int32_t version);
// The process-wide stage, computed once from GetSaveDataVersion.
int32_t kxRosterStage();
// The stage's number of faces and length of each row (0 for a stage
// without a layout).
int32_t kxRosterEntryCount(int32_t stage);
int32_t kxRosterRowLength(int32_t stage, int32_t row);
// The stage's character id at a grid index; 0 outside.
int32_t kxRosterGridChara(int32_t stage, int32_t gridIndex);

// The face dummy's number (1-61) of a grid index, and the grid index of a
// pointer area index (a negative one stays negative), for the current
// stage; -1 outside the grid.
int32_t GridIndexToFaceDummy(int32_t gridIndex);
int32_t FaceAreaToGridIndex(int32_t areaIndex);
