// The one-line summary of an item shown in its row of the list.
#pragma once

#include <string>

#include "ItemRecord.h"

// "default,[" or "[process],[window],[", then the rotation and touch texts;
// values outside their lists add nothing.
std::u16string ItemRowText(const ItemRecord& record);
