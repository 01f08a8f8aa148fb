#pragma once
// A stored table with a fixed index range 0..Hi. Values from files and from
// the player are untrusted, so the game reaches elements through Find (null
// outside the range) or Get (a blank element outside the range); nothing
// reads or writes outside the table.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qz {

template <class T>
class Table {
 public:
  explicit Table(int count) : elements_(static_cast<size_t>(count)) {}

  int size() const { return static_cast<int>(elements_.size()); }
  bool Contains(long long i) const { return i >= 0 && i < size(); }

  T* Find(long long i) { return Contains(i) ? &elements_[static_cast<size_t>(i)] : nullptr; }
  const T* Find(long long i) const {
    return Contains(i) ? &elements_[static_cast<size_t>(i)] : nullptr;
  }
  // The element, or a blank one when i is outside the table.
  const T& Get(long long i) const {
    static const T blank{};
    return Contains(i) ? elements_[static_cast<size_t>(i)] : blank;
  }
  // Writes are dropped when i is outside the table.
  void Set(long long i, const T& v) {
    if (T* e = Find(i)) *e = v;
  }

  void Clear() { std::fill(elements_.begin(), elements_.end(), T{}); }

  std::vector<T>& Elements() { return elements_; }
  const std::vector<T>& Elements() const { return elements_; }
  auto begin() { return elements_.begin(); }
  auto end() { return elements_.end(); }
  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }

  bool operator==(const Table&) const = default;

 private:
  std::vector<T> elements_;
};

}  // namespace qz
