// The exclusion list: lower-cased patterns, the latest read first. All
// patterns share one buffer of units and a 16-bit length each, so a file of
// millions of short lines takes about as much memory as its own text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class ExclusionList {
 public:
  // Walks the patterns from the latest to the earliest.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::u16string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::u16string_view*;
    using reference = std::u16string_view;

    std::u16string_view operator*() const {
      return {m_units + m_end - m_lengths[m_left - 1], m_lengths[m_left - 1]};
    }
    const_iterator& operator++() {
      m_end -= m_lengths[--m_left];
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return m_left == other.m_left; }
    bool operator!=(const const_iterator& other) const { return m_left != other.m_left; }

   private:
    friend class ExclusionList;
    const_iterator(const char16_t* units, const uint16_t* lengths, size_t left, size_t end)
        : m_units(units), m_lengths(lengths), m_left(left), m_end(end) {}
    const char16_t* m_units;
    const uint16_t* m_lengths;
    size_t m_left;  // patterns still to visit; the current one is m_lengths[m_left - 1]
    size_t m_end;   // offset one past the current pattern
  };
  using iterator = const_iterator;
  using value_type = std::u16string_view;
  using size_type = size_t;

  // Longest pattern the list holds; longer ones are cut there.
  static constexpr size_t kMaxPattern = UINT16_MAX;

  ExclusionList() = default;
  // The patterns as the list shows them: the latest first.
  ExclusionList(std::initializer_list<std::u16string_view> latestFirst);

  // Puts a copy of pattern before all others.
  void PushFront(std::u16string_view pattern);
  // Room for that many more patterns of that many units in all.
  void Reserve(size_t patterns, size_t units);

  bool empty() const { return m_lengths.empty(); }
  size_t size() const { return m_lengths.size(); }
  void clear();

  const_iterator begin() const {
    return {m_units.data(), m_lengths.data(), m_lengths.size(), m_units.size()};
  }
  const_iterator end() const { return {m_units.data(), m_lengths.data(), 0, 0}; }

  // Whether test(units, length) holds for some pattern of at most maxLength
  // units, tried in the order they were stored (the earliest first). Runs of
  // longer patterns are passed over a block at a time.
  template <typename Test>
  bool AnyUpTo(size_t maxLength, Test test) const {
    constexpr size_t kBlock = 16;
    const char16_t* at = m_units.data();
    const uint16_t* length = m_lengths.data();
    const uint16_t* const end = length + m_lengths.size();
    while (length != end) {
      if (static_cast<size_t>(end - length) >= kBlock) {
        bool fits = false;
        size_t units = 0;
        for (size_t i = 0; i < kBlock; ++i) {
          fits |= length[i] <= maxLength;
          units += length[i];
        }
        if (!fits) {
          at += units;
          length += kBlock;
          continue;
        }
      }
      const uint16_t* const stop = length + std::min<size_t>(kBlock, end - length);
      for (; length != stop; ++length) {
        if (*length <= maxLength && test(at, size_t{*length})) return true;
        at += *length;
      }
    }
    return false;
  }

  bool operator==(const ExclusionList& other) const {
    return m_lengths == other.m_lengths && m_units == other.m_units;
  }
  bool operator!=(const ExclusionList& other) const { return !(*this == other); }

 private:
  std::vector<char16_t> m_units;    // the patterns back to back, the earliest first
  std::vector<uint16_t> m_lengths;  // their lengths, in the same order
};
