// Which row governs a window, and why: the exclusion line that keeps its
// process out, or the first row whose patterns both occur, and on asking the
// reason each earlier row does not fit. The one decision behind the agent's
// watcher, its log and status, the editor's status bar and the rules tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ExclusionList.h"
#include "ItemRecord.h"

struct Configuration;

// The phone shell's lower-cased base name (WindowMatch::isManila).
constexpr std::u16string_view kManila = u"manila.exe";

// The ordered rows a window is matched against: an item store, or rows asked
// for by index, where a null row (no valid record) never fits.
class MatchRows {
 public:
  using RowAt = const ItemRecord* (*)(const void* rows, size_t row);
  MatchRows(const std::vector<ItemRecord>& items) : m_rows(items.data()), m_count(items.size()) {}
  MatchRows(const void* rows, size_t count, RowAt at) : m_rows(rows), m_count(count), m_at(at) {}

  size_t size() const { return m_count; }
  const ItemRecord* operator[](size_t row) const {
    return m_at ? m_at(m_rows, row) : static_cast<const ItemRecord*>(m_rows) + row;
  }

 private:
  const void* m_rows;
  size_t m_count;
  RowAt m_at = nullptr;  // null: m_rows is an array of records
};

struct WindowMatch {
  std::u16string baseName;  // lower-cased
  bool isManila = false;
  bool excluded = false;
  uint32_t excludedLine = 0;         // the first line of the exclusion file that excludes it
  std::u16string_view excludedBy;    // that line's pattern, valid while the list is
  long row = -1;                     // the governing row, -1 for none
  const ItemRecord* item = nullptr;  // its record, valid while the rows are
};

// Why a row does not fit; Fits for the governing row.
enum class RowMiss : uint8_t { Fits, Process, Title, ProcessAndTitle, NotARecord };

// Over the configuration's exclusions and the rows.
WindowMatch MatchWindow(const Configuration& config, const MatchRows& rows,
                        std::u16string_view exePath, std::u16string_view title);
// Over the configuration's exclusions and its own item store, as the agent matches.
WindowMatch MatchWindow(const Configuration& config, std::u16string_view exePath,
                        std::u16string_view title);
// The reason for each row before the governing one (every row when none
// governs), over the rows and title that match was made with; empty when the
// process is excluded.
std::vector<RowMiss> EarlierRows(const WindowMatch& match, const MatchRows& rows,
                                 std::u16string_view title);

RowMiss WhyRowMisses(const ItemRecord* item, std::u16string_view lowerBaseName,
                     std::u16string_view title);
const char* RowMissText(RowMiss miss);

// The lower-cased base name of an executable path, as MatchWindow takes it.
std::u16string LowerBaseName(std::u16string_view exePath);
// Whether the item fits a window of that lower-cased base name and title.
bool ItemFits(const ItemRecord& item, std::u16string_view lowerBaseName, std::u16string_view title);
bool PatternOccursIn(std::u16string_view text, std::u16string_view pattern);
// The first pattern of the list, in file order, that occurs in the base name.
std::optional<ExclusionList::Found> FirstExclusion(const ExclusionList& exclusions,
                                                   std::u16string_view lowerBaseName);
bool IsExcluded(const ExclusionList& exclusions, std::u16string_view lowerBaseName);
