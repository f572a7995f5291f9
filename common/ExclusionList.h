// The exclusion list: lower-cased patterns in the order of the file's lines.
// All patterns share one buffer of units and a 16-bit length each, so a file
// of millions of short lines takes about as much memory as its own text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ExclusionList {
 public:
  // Walks the patterns from the earliest to the latest.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::u16string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::u16string_view*;
    using reference = std::u16string_view;

    std::u16string_view operator*() const { return {m_units + m_start, *m_length}; }
    const_iterator& operator++() {
      m_start += *m_length++;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return m_length == other.m_length; }
    bool operator!=(const const_iterator& other) const { return m_length != other.m_length; }

   private:
    friend class ExclusionList;
    const_iterator(const char16_t* units, const uint16_t* length, size_t start)
        : m_units(units), m_length(length), m_start(start) {}
    const char16_t* m_units;
    const uint16_t* m_length;  // the current pattern's length
    size_t m_start;            // offset of the current pattern
  };
  using iterator = const_iterator;
  using value_type = std::u16string_view;
  using size_type = size_t;

  // Longest pattern the list holds; longer ones are cut there.
  static constexpr size_t kMaxPattern = UINT16_MAX;

  ExclusionList() = default;
  ExclusionList(std::initializer_list<std::u16string_view> patterns);

  // Puts a copy of pattern after all others.
  void PushBack(std::u16string_view pattern);
  // Room for that many more patterns of that many units in all.
  void Reserve(size_t patterns, size_t units);

  bool empty() const { return m_lengths.empty(); }
  size_t size() const { return m_lengths.size(); }
  void clear();

  const_iterator begin() const { return {m_units.data(), m_lengths.data(), 0}; }
  const_iterator end() const {
    return {m_units.data(), m_lengths.data() + m_lengths.size(), m_units.size()};
  }

  struct Found {
    size_t ordinal;               // from 0, in list order
    std::u16string_view pattern;  // into the list
  };
  // The first pattern of at most maxLength units, in list order, for which
  // test(units, length) holds. Runs of longer patterns are passed over a
  // block at a time.
  template <typename Test>
  std::optional<Found> FirstUpTo(size_t maxLength, Test test) const {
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
        if (*length <= maxLength && test(at, size_t{*length}))
          return Found{static_cast<size_t>(length - m_lengths.data()), {at, *length}};
        at += *length;
      }
    }
    return std::nullopt;
  }

  bool operator==(const ExclusionList& other) const {
    return m_lengths == other.m_lengths && m_units == other.m_units;
  }
  bool operator!=(const ExclusionList& other) const { return !(*this == other); }

 private:
  std::vector<char16_t> m_units;    // the patterns back to back
  std::vector<uint16_t> m_lengths;  // their lengths, in the same order
};
