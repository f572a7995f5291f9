// The starter item list installed as the template "settings.ins".
#pragma once

#include <vector>

#include "ItemRecord.h"

std::vector<ItemRecord> StarterItems();
