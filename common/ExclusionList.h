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
      return {units_ + end_ - lengths_[left_ - 1], lengths_[left_ - 1]};
    }
    const_iterator& operator++() {
      end_ -= lengths_[--left_];
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return left_ == other.left_; }
    bool operator!=(const const_iterator& other) const { return left_ != other.left_; }

   private:
    friend class ExclusionList;
    const_iterator(const char16_t* units, const uint16_t* lengths, size_t left, size_t end)
        : units_(units), lengths_(lengths), left_(left), end_(end) {}
    const char16_t* units_;
    const uint16_t* lengths_;
    size_t left_;  // patterns still to visit; the current one is lengths_[left_ - 1]
    size_t end_;   // offset one past the current pattern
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

  bool empty() const { return lengths_.empty(); }
  size_t size() const { return lengths_.size(); }
  void clear();

  const_iterator begin() const {
    return {units_.data(), lengths_.data(), lengths_.size(), units_.size()};
  }
  const_iterator end() const { return {units_.data(), lengths_.data(), 0, 0}; }

  // Whether test(units, length) holds for some pattern of at most maxLength
  // units, tried in the order they were stored (the earliest first). Runs of
  // longer patterns are passed over a block at a time.
  template <typename Test>
  bool AnyUpTo(size_t maxLength, Test test) const {
    constexpr size_t kBlock = 16;
    const char16_t* at = units_.data();
    const uint16_t* length = lengths_.data();
    const uint16_t* const end = length + lengths_.size();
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
    return lengths_ == other.lengths_ && units_ == other.units_;
  }
  bool operator!=(const ExclusionList& other) const { return !(*this == other); }

 private:
  std::vector<char16_t> units_;    // the patterns back to back, the earliest first
  std::vector<uint16_t> lengths_;  // their lengths, in the same order
};
