#include "ListViewRows_win.h"

#include <algorithm>

#include "TextCase.h"

namespace {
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

void ListViewRows::TakeStates() {
  m_items.SetStates(m_list.GetNextItem(-1, LVNI_SELECTED), m_list.GetNextItem(-1, LVNI_FOCUSED));
}

void ListViewRows::Show() {
  const ItemRows& rows = m_items.Rows();
  if (m_list.GetItemCount() != rows.Count())
    m_list.SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(rows.Count()), LVSICF_NOSCROLL);
  const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (selected != rows.Selected()) {
    if (selected >= 0) m_list.SetItemState(selected, 0, LVIS_SELECTED);
    if (rows.Selected() >= 0) m_list.SetItemState(rows.Selected(), LVIS_SELECTED, LVIS_SELECTED);
  }
  const int focused = m_list.GetNextItem(-1, LVNI_FOCUSED);
  if (focused != rows.Focused()) {
    if (rows.Focused() >= 0) {
      m_list.SetItemState(rows.Focused(), LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (focused >= 0) {
      m_list.SetItemState(focused, 0, LVIS_FOCUSED);
    }
  }
  // The texts of rows that kept their place may have changed too.
  ::InvalidateRect(m_list.m_hWnd, nullptr, FALSE);
}

void ListViewRows::GetDisplayInfo(NMLVDISPINFOW& info) const {
  LVITEMW& item = info.item;
  const ItemRows& rows = m_items.Rows();
  const bool valid = item.iSubItem == 0;
  if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    const std::u16string& text = rows.Text(valid ? item.iItem : -1);
    size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax) - 1);
    std::copy_n(text.data(), length, item.pszText);
    item.pszText[length] = L'\0';
  }
  if (item.mask & LVIF_PARAM)
    item.lParam = reinterpret_cast<LPARAM>(valid ? rows.Record(item.iItem) : nullptr);
}

int ListViewRows::FindRow(const NMLVFINDITEMW& find) const {
  const LVFINDINFOW& what = find.lvfi;
  const ItemRows& rows = m_items.Rows();
  int count = rows.Count();
  if (count == 0) return -1;
  int start = std::clamp(find.iStart, 0, count - 1);
  int steps = (what.flags & LVFI_WRAP) ? count : count - start;
  for (int i = 0; i < steps; ++i) {
    int row = (start + i) % count;
    if (what.flags & LVFI_PARAM) {
      if (reinterpret_cast<LPARAM>(rows.Record(row)) == what.lParam) return row;
    } else if ((what.flags & (LVFI_STRING | LVFI_PARTIAL)) && what.psz) {
      if (TextMatches(rows.Text(row), what.psz, !(what.flags & LVFI_PARTIAL))) return row;
    }
  }
  return -1;
}
