// The folder tree's plain rules: each item's path, its childState, and which
// search records become tree items or list rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// childState of a tree item (its item data).
constexpr intptr_t kChildrenUnknown = -1;  // not looked into yet
constexpr intptr_t kNoChildren = 0;        // looked into; none
constexpr intptr_t kHasChildren = 1;       // looked into; some inserted

// The child count the tree shows: an expand button until the item was
// looked into and found empty.
inline int ChildCountShown(intptr_t childState) { return childState != kNoChildren ? 1 : 0; }
inline intptr_t ChildStateAfterSearch(int inserted) {
  return inserted != 0 ? kHasChildren : kNoChildren;
}
// Expansion looks into an item only the first time it is expanded.
inline bool NeedsSearch(unsigned action, intptr_t childState) {
  return (action & 2u) != 0 && childState == kChildrenUnknown;
}

// The folder path of an item: its own and its ancestors' texts from the root
// down, each followed by a backslash, after a leading backslash. textOf(item)
// gives an item's text, parentOf(item) its parent or a null item. The root's
// text is a single backslash and contributes nothing.
template <class Item, class TextOf, class ParentOf>
std::u16string ItemPath(Item item, TextOf textOf, ParentOf parentOf) {
  std::u16string result;
  for (; item; item = parentOf(item)) {
    std::u16string text = textOf(item);
    if (text != u"\\") result = text + u"\\" + result;
  }
  return u"\\" + result;
}

constexpr uint32_t kAttributeHidden = 0x02;
constexpr uint32_t kAttributeDirectory = 0x10;

inline bool IsDotEntry(std::u16string_view name) { return name == u"." || name == u".."; }
// A search record the file list shows: neither a folder nor hidden.
inline bool IsListedFile(uint32_t attributes) {
  return (attributes & (kAttributeDirectory | kAttributeHidden)) == 0;
}
// A search record the tree shows: a folder, not hidden, not . or ..
inline bool IsListedFolder(uint32_t attributes, std::u16string_view name) {
  return (attributes & kAttributeDirectory) != 0 && (attributes & kAttributeHidden) == 0 &&
         !IsDotEntry(name);
}
