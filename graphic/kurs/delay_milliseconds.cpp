#include "bios_calls.h"
#include "graphic/kurs/kurs.h"

namespace gomoku::KURS {

using namespace platform;

// CX:DX carry the microseconds as one 32-bit two's-complement number, so a
// negative count reaches the service as a very long wait.
void DelayMilliseconds(int16_t& milliseconds) {
  const auto microseconds = static_cast<uint32_t>(static_cast<int32_t>(milliseconds) * 1000);
  Interrupt(systemInterrupt, systemWait, 0, static_cast<uint16_t>(microseconds >> 16),
            static_cast<uint16_t>(microseconds & 0xFFFF));
}

}  // namespace gomoku::KURS
