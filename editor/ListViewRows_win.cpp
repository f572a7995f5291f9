/*
 * Carries out row changes in the store and keeps the control's row count, selection and focus in
 * line with it. A single insert or removal moves the states at once through ShiftStates. Between
 * BeginInserts and EndInserts the moves are only tallied in m_run, and EndInserts then sends the
 * count once and applies the net move through MoveStates. GetDisplayInfo and FindRow answer the
 * control's questions from the store.
 */
#include "ListViewRows_win.h"

#include <algorithm>

#include "TextCase.h"

namespace {
constexpr UINT kCountFlags = LVSICF_NOSCROLL;

// Whether text begins with prefix (or equals it when whole), ignoring case.
bool TextMatches(const std::u16string& text, const wchar_t* search, bool whole) {
  size_t i = 0;
  for (; search[i] != L'\0'; ++i) {
    if (i >= text.size() || ToLowerUnit(text[i]) != ToLowerUnit(static_cast<char16_t>(search[i])))
      return false;
  }
  // A whole match must also use up the row's text: "def" fits "default" only as a prefix.
  return !whole || i == text.size();
}
}  // namespace

int ListViewRows::Count() const { return m_store ? static_cast<int>(m_store->rows.size()) : 0; }

bool ListViewRows::Valid(int row) const { return row >= 0 && row < Count(); }

bool ListViewRows::Insert(int index, const std::u16string& text, ItemRecord* block) {
  int count = Count();
  // An index equal to the count is allowed and appends.
  if (!m_store || index < 0 || index > count) return false;
  m_store->rows.insert(m_store->rows.begin() + index, ItemRow{text, block});
  if (m_run.depth > 0) {
    // A row going in at or above the tallied one pushes it down by one. A tally of -1 stays as it
    // is, since index is not negative here.
    if (m_run.selected >= index) ++m_run.selected;
    if (m_run.focused >= index) ++m_run.focused;
    return true;
  }
  m_list.SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(count + 1), kCountFlags);
  ShiftStates(index, 1, count);
  return true;
}

void ListViewRows::BeginInserts() {
  // Only the outermost call reads the starting states, so runs may nest.
  if (m_run.depth++ > 0) return;
  m_run.selectedBefore = m_run.selected = m_list.GetNextItem(-1, LVNI_SELECTED);
  m_run.focusedBefore = m_run.focused = m_list.GetNextItem(-1, LVNI_FOCUSED);
}

void ListViewRows::EndInserts() {
  if (m_run.depth == 0 || --m_run.depth > 0) return;
  if (m_list.GetItemCount() != Count())
    m_list.SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(Count()), kCountFlags);
  MoveStates(m_run.selectedBefore, m_run.selected, m_run.focusedBefore, m_run.focused);
}

void ListViewRows::MoveStates(int selectedBefore, int selectedNow, int focusedBefore,
                              int focusedNow) {
  if (selectedNow != selectedBefore) {
    if (selectedBefore >= 0) m_list.SetItemState(selectedBefore, 0, LVIS_SELECTED);
    if (selectedNow >= 0) m_list.SetItemState(selectedNow, LVIS_SELECTED, LVIS_SELECTED);
  }
  if (focusedNow != focusedBefore) {
    // A list view has one focused item, so setting the new one is enough; the old one is cleared
    // only when no row takes over.
    if (focusedNow >= 0) {
      m_list.SetItemState(focusedNow, LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (focusedBefore >= 0) {
      m_list.SetItemState(focusedBefore, 0, LVIS_FOCUSED);
    }
  }
}

void ListViewRows::Remove(int row) {
  int count = Count();
  if (!Valid(row)) return;
  if (m_run.depth > 0) {
    if (m_run.selected == row) {
      m_run.selected = -1;
    } else if (m_run.selected > row) {
      --m_run.selected;
    }
    // Focus on the removed row keeps its index, which the next row inherits. If it was the last
    // row the focus steps up: of 3 rows, removing focused row 2 leaves 1, and removing the only
    // row leaves -1.
    if (m_run.focused > row || (m_run.focused == row && row + 1 >= count)) --m_run.focused;
  } else {
    // Done while the control still counts the old row, so its states can be read and moved before
    // the count shrinks.
    ShiftStates(row, -1, count);
  }
  m_store->rows.erase(m_store->rows.begin() + row);
  if (m_run.depth == 0)
    m_list.SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(count - 1), kCountFlags);
}

void ListViewRows::ShiftStates(int row, int delta, int oldCount) {
  int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
  int focused = m_list.GetNextItem(-1, LVNI_FOCUSED);
  int selectedNow = selected, focusedNow = focused;
  // No selection is -1, which lies below every row and is left alone. Inserting at row 1 turns a
  // selected 2 into 3.
  if (selected >= row) {
    // A removed row takes its selection with it.
    selectedNow = (delta < 0 && selected == row) ? -1 : selected + delta;
  }
  if (focused >= row) {
    focusedNow = focused + delta;
    // The focus of a removed row passes to the row that takes its place.
    if (delta < 0 && focused == row) focusedNow = focused + 1 < oldCount ? focused : focused - 1;
  }
  MoveStates(selected, selectedNow, focused, focusedNow);
}

std::u16string ListViewRows::Text(int row) const {
  return Valid(row) ? m_store->rows[static_cast<size_t>(row)].text : std::u16string();
}

void ListViewRows::SetText(int row, const std::u16string& text) {
  if (!Valid(row)) return;
  m_store->rows[static_cast<size_t>(row)].text = text;
  // The control holds no text of its own and must be told to ask for this row again.
  m_list.SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
}

ItemRecord* ListViewRows::Block(int row) const {
  return Valid(row) ? m_store->rows[static_cast<size_t>(row)].block : nullptr;
}

void ListViewRows::SetBlock(int row, ItemRecord* block) {
  if (Valid(row)) m_store->rows[static_cast<size_t>(row)].block = block;
}

void ListViewRows::GetDisplayInfo(NMLVDISPINFOW& info) const {
  LVITEMW& item = info.item;
  const bool valid = Valid(item.iItem) && item.iSubItem == 0;
  if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    const std::u16string empty;
    const std::u16string& text =
        valid ? m_store->rows[static_cast<size_t>(item.iItem)].text : empty;
    // One unit is kept for the terminator: a buffer of 10 takes at most 9 units of text.
    size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax) - 1);
    std::copy_n(text.data(), length, item.pszText);
    item.pszText[length] = L'\0';
  }
  if (item.mask & LVIF_PARAM) item.lParam = valid ? reinterpret_cast<LPARAM>(Block(item.iItem)) : 0;
}

int ListViewRows::FindRow(const NMLVFINDITEMW& find) const {
  const LVFINDINFOW& what = find.lvfi;
  int count = Count();
  if (count == 0) return -1;
  int start = std::clamp(find.iStart, 0, count - 1);
  // With 5 rows and start 3, wrapping visits 3, 4, 0, 1, 2; without it only 3 and 4 are tried.
  int steps = (what.flags & LVFI_WRAP) ? count : count - start;
  for (int i = 0; i < steps; ++i) {
    int row = (start + i) % count;
    const ItemRow& r = m_store->rows[static_cast<size_t>(row)];
    if (what.flags & LVFI_PARAM) {
      // Matches the item data that GetDisplayInfo reports, which is the block's address.
      if (reinterpret_cast<LPARAM>(r.block) == what.lParam) return row;
    } else if ((what.flags & (LVFI_STRING | LVFI_PARTIAL)) && what.psz) {
      if (TextMatches(r.text, what.psz, !(what.flags & LVFI_PARTIAL))) return row;
    }
  }
  return -1;
}
