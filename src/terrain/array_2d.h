#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace tc {

// A two-dimensional array indexed [i, j], stored with the first index major, so its storage is
// exactly the flat order a level saves.
template <class T>
class Array2D {
 public:
  // An empty array (0 × 0).
  Array2D() = default;
  // length0 × length1 elements, each `value`.
  Array2D(int length0, int length1, T value = T{})
      : length0_(length0), length1_(length1), values_(static_cast<size_t>(length0) * length1, value) {}

  // Length of dimension 0 or 1.
  int GetLength(int dimension) const { return dimension == 0 ? length0_ : length1_; }
  // Element [i, j].
  T& operator()(int i, int j) { return values_[Index(i, j)]; }
  const T& operator()(int i, int j) const { return values_[Index(i, j)]; }
  // Row i: the elements [i, 0 .. length1 - 1].
  T* Row(int i) { return values_.data() + Index(i, 0); }
  const T* Row(int i) const { return values_.data() + Index(i, 0); }
  // All elements, first index major.
  std::span<T> values() { return values_; }
  std::span<const T> values() const { return values_; }
  bool operator==(const Array2D&) const = default;

 private:
  size_t Index(int i, int j) const { return static_cast<size_t>(i) * length1_ + j; }

  int length0_ = 0;
  int length1_ = 0;
  std::vector<T> values_;
};

}  // namespace tc
