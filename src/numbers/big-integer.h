// An unsigned integer of up to 4096 bits, for exact decimal conversions of
// doubles: the largest operand is 801 digits shifted up by 1076 bits, or
// 10^1124 shifted up by 54 (the number reader), or a double's fraction of
// 1126 bits times ten (the number formatter). Growing beyond its storage is a
// fault of the program: it stops at once, in every build, rather than go on
// with a wrong value.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "numbers/program-fault.h"

namespace dunax {

class BigInteger {
 public:
  explicit BigInteger(std::uint64_t value)
      : limbs_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)}, size_(2) {
    trim();
  }

  void multiply_add(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
      carry += std::uint64_t{limbs_[i]} * factor;
      limbs_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry == 0) return;
    check_room(size_ + 1);
    limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  // Divides by divisor > 0; returns the remainder.
  std::uint32_t divide(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint64_t wide = remainder << 32 | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(wide / divisor);
      remainder = wide % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
  }

  void shift_left(int bits) {
    if (size_ == 0) return;
    const int whole = bits / 32;
    const int part = bits % 32;
    check_room(size_ + whole + 1);
    limbs_[size_ + whole] = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint64_t wide = std::uint64_t{limbs_[i]} << part;
      limbs_[i + whole + 1] |= static_cast<std::uint32_t>(wide >> 32);
      limbs_[i + whole] = static_cast<std::uint32_t>(wide);
    }
    std::fill_n(limbs_.begin(), whole, 0u);
    size_ += whole + 1;
    trim();
  }

  void shift_right_one() {
    for (int i = 0; i < size_; ++i) limbs_[i] = (limbs_[i] >> 1) | (i + 1 < size_ ? limbs_[i + 1] << 31 : 0u);
    trim();
  }

  // The bits from `bit` up, which must fit 32 bits, taken out: the value
  // keeps only those below.
  std::uint32_t take_bits_from(int bit) {
    const int whole = bit / 32;
    const int part = bit % 32;
    std::uint64_t high = 0;
    for (int i = size_ - 1; i >= whole; --i) high = high << 32 | limbs_[i];
    const auto taken = static_cast<std::uint32_t>(high >> part);
    if (whole < size_) {
      limbs_[whole] &= part == 0 ? 0u : (std::uint32_t{1} << part) - 1;
      size_ = whole + 1;
      trim();
    }
    return taken;
  }

  // Subtracts other when it is not larger; says whether it did.
  bool subtract_if_not_less(const BigInteger& other) {
    if (less_than(other)) return false;
    std::int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      borrow += std::int64_t{limbs_[i]} - (i < other.size_ ? other.limbs_[i] : 0);
      limbs_[i] = static_cast<std::uint32_t>(borrow);
      borrow = borrow < 0 ? -1 : 0;
    }
    trim();
    return true;
  }

  int bit_length() const { return size_ == 0 ? 0 : size_ * 32 - std::countl_zero(limbs_[size_ - 1]); }
  bool is_zero() const { return size_ == 0; }

 private:
  bool less_than(const BigInteger& other) const {
    if (size_ != other.size_) return size_ < other.size_;
    for (int i = size_ - 1; i >= 0; --i)
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i];
    return false;
  }

  // Room for `limbs` limbs, or the program stops.
  void check_room(int limbs) const {
    if (limbs > static_cast<int>(limbs_.size())) program_fault("a big integer outgrew its storage");
  }

  void trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::array<std::uint32_t, 4096 / 32 + 1> limbs_{};
  int size_;
};

}  // namespace dunax
