// The fuzzer's input read front to back as the choices of one run. Reading
// past the end gives zeros, so every input, however short, is a whole run.
#pragma once

#include <cstddef>
#include <cstdint>

struct FuzzBytes {
  const uint8_t* data;
  std::size_t size;
  std::size_t next = 0;
};

// The corpus generator plays a run instead of reading one: each time the
// input is used up it may point data and size at a longer input that begins
// with the same bytes, chosen from what the program shows at that moment.
// Fuzzing and replays leave it unset.
inline bool (*extendFuzzInput)(FuzzBytes& bytes) = nullptr;

inline bool BytesLeft(FuzzBytes& bytes) {
  return bytes.next < bytes.size || (extendFuzzInput != nullptr && extendFuzzInput(bytes));
}

inline uint8_t NextByte(FuzzBytes& bytes) {
  return BytesLeft(bytes) ? bytes.data[bytes.next++] : 0;
}

// A value in [0, count) from one byte.
inline int NextChoice(FuzzBytes& bytes, int count) { return NextByte(bytes) % count; }

// Three bytes, the first the highest.
inline uint32_t Next24Bits(FuzzBytes& bytes) {
  uint32_t value = 0;
  for (int byte = 0; byte < 3; ++byte) value = value << 8 | NextByte(bytes);
  return value;
}
