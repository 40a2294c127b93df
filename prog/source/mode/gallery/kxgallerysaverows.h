#pragma once
// The gallery tables give the save record the rows it seeds, validates and
// grants its collection words from (costumes, dictionary entries, art,
// music and voices): each table rewrites its share of the save content
// tables when it loads, from its entries' unlock item records.

#include <string>

#include "savedata/kxsavecontent.h"

struct kxUnlockItemInfo;

// The save row of an entry of that name and unlock record.
kxSaveContentRow kxGallerySaveRow(const std::string& name, const kxUnlockItemInfo& unlock);
