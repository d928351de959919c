// Damaged copies of a valid binary file for the readers' robustness loops:
// every prefix shorter than the file, and the file with one byte changed.
// A reader must refuse each cleanly or read it without a fault.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

// Hands every prefix of `valid` shorter than it to `check`, shortest first.
template <class Bytes, class Check>
void ForEachPrefix(const Bytes& valid, Check check) {
  for (std::size_t size = 0; size < valid.size(); ++size) {
    SCOPED_TRACE("prefix of " + std::to_string(size));
    check(Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(size)));
  }
}

// Hands `valid` to `check` with the byte at each position from `first` up
// to (not including) `last` changed by each mask in turn.
template <class Bytes, class Check>
void ForEachFlippedByte(const Bytes& valid, Check check, std::size_t first = 0,
                        std::size_t last = std::numeric_limits<std::size_t>::max(),
                        std::initializer_list<std::uint8_t> masks = {0x01, 0x80, 0xFF}) {
  for (std::size_t at = first; at < valid.size() && at < last; ++at)
    for (std::uint8_t mask : masks) {
      SCOPED_TRACE("byte " + std::to_string(at) + " ^ " + std::to_string(mask));
      Bytes bytes = valid;
      bytes[at] ^= mask;
      check(bytes);
    }
}
