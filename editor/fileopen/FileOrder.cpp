/*
 * Compares names by lower-cased units; a name that is another's beginning sorts first.
 */
#include "FileOrder.h"

#include "TextCase.h"

int CompareNamesNoCase(const char16_t* a, const char16_t* b) {
  for (;; ++a, ++b) {
    char16_t la = ToLowerUnit(*a);
    char16_t lb = ToLowerUnit(*b);
    if (la != lb) return la < lb ? -1 : 1;
    if (la == 0) return 0;
  }
}
