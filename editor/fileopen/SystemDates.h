// The platform's automation-date conversions (oleaut32); Windows build only.
#pragma once

#include "DateValue.h"

const DateConversions& SystemDateConversions();
