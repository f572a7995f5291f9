/*
 * Checks the rules behind the folder tree without any window: how an item's path is put together,
 * when a folder needs to be searched, and which directory entries are listed. A plain map-based
 * tree stands in for the tree control, because ItemPath asks for texts and parents through
 * callbacks. The other functions take and return plain values, so they are tested from tables.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FolderTree.h"

namespace {

// A tree as parent links and texts, item 0 being none.
struct Tree {
  std::map<int, std::u16string> text;
  std::map<int, int> parent;
  std::string PathOf(int item) const {
    // Item 0 is in neither map, so at() would throw if the walk asked for its text or parent
    // instead of stopping there.
    std::u16string p = ItemPath(
        item, [&](int i) { return text.at(i); }, [&](int i) { return parent.at(i); });
    return std::string(p.begin(), p.end());
  }
};

TEST(FolderTree, ItemPathsBeginAndEndWithABackslash) {
  Tree tree;
  tree.text = {{1, u"\\"}, {2, u"A"}, {3, u"B"}, {4, u"C D"}};
  tree.parent = {{1, 0}, {2, 1}, {3, 2}, {4, 3}};
  EXPECT_EQ("\\", tree.PathOf(1));
  EXPECT_EQ("\\A\\", tree.PathOf(2));
  EXPECT_EQ("\\A\\B\\", tree.PathOf(3));
  EXPECT_EQ("\\A\\B\\C D\\", tree.PathOf(4));
}

TEST(FolderTree, ChildStateIsLookedIntoOnce) {
  // Every item starts unknown and shows an expand button.
  EXPECT_EQ(1, ChildCountShown(kChildrenUnknown));
  EXPECT_TRUE(NeedsSearch(2, kChildrenUnknown));
  EXPECT_TRUE(NeedsSearch(2 | 0x8000, kChildrenUnknown));  // the expand bit decides
  EXPECT_FALSE(NeedsSearch(1, kChildrenUnknown));          // collapse
  struct Case {
    int inserted;
    intptr_t state;
    int shown;
  };
  // The number shown only decides whether there is an expand button: seven inserted folders still
  // give 1.
  const Case cases[] = {{0, kNoChildren, 0}, {1, kHasChildren, 1}, {7, kHasChildren, 1}};
  for (const Case& c : cases) {
    intptr_t state = ChildStateAfterSearch(c.inserted);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.shown, ChildCountShown(state));
    // Even an empty result counts as known, so expanding a folder without children again does not
    // search the disk again.
    EXPECT_FALSE(NeedsSearch(2, state));
  }
}

TEST(FolderTree, WhichRecordsAreListed) {
  struct Case {
    uint32_t attributes;
    const char16_t* name;
    bool file, folder;
  };
  // Hidden (0x02) excludes both files and folders, while read-only (0x01) and system (0x04) do
  // not. The names . and .. are dropped although their attributes are those of a listed folder.
  const Case cases[] = {
      {0x00, u"a.dss", true, false},  {0x01, u"readonly", true, false},
      {0x04, u"system", true, false}, {0x02, u"hidden", false, false},
      {0x10, u"Folder", false, true}, {0x12, u"HiddenDir", false, false},
      {0x11, u"ro dir", false, true}, {0x10, u".", false, false},
      {0x10, u"..", false, false},    {0x80, u"normal", true, false},
  };
  for (const Case& c : cases) {
    std::u16string n(c.name);
    EXPECT_EQ(c.file, IsListedFile(c.attributes)) << std::string(n.begin(), n.end());
    EXPECT_EQ(c.folder, IsListedFolder(c.attributes, c.name)) << std::string(n.begin(), n.end());
  }
}

}  // namespace
