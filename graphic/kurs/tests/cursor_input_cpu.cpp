// Measures, in a real window, what waiting in CursorInput costs: the CPU time
// of one call that waits for a key (the main loop's call: a blinking 8 x 12
// bar), and the real length of the 0.1 s pause over 100 rejected polls.
// Prints one line of figures per measurement on stdout.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "graphic/klav/klav.h"
#include "graphic/kurs/kurs.h"
#include "platform/screen.h"

using namespace gomoku::platform;
using namespace gomoku::KLAV;
using namespace gomoku::KURS;

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void MeasureWaitForKey() {
  int16_t x = 320, y = 240, height = 12, options = 0x40F, buttons = 0, pointerY = 0, pointerX = 0,
          colour = 7, page = -1;
  std::string key;
  const double wallBefore = WallSeconds(), cpuBefore = CpuSeconds();
  gomoku::KURS::CursorInput(x, y, height, options, buttons, pointerY, pointerX, colour, page, key);
  const double wall = WallSeconds() - wallBefore, cpu = CpuSeconds() - cpuBefore;
  std::printf("cursor_input_wait wall_s=%.3f cpu_s=%.3f cpu_percent=%.2f key_bytes=%zu\n", wall,
              cpu, 100.0 * cpu / wall, key.size());
}

void MeasurePause() {
  constexpr int polls = 100;
  int16_t savedButtons = 0, savedPointerX = 0, savedPointerY = 0, buttons = 0, pointerY = 0,
          pointerX = 0, shiftState = 0, options = gomoku::KURS::AcceptKey,
          effectiveOptions = gomoku::KURS::AcceptKey, page = -1, accepted = -1;
  std::string key;
  const double wallBefore = WallSeconds(), cpuBefore = CpuSeconds();
  for (int n = 0; n < polls; ++n)
    gomoku::KLAV::KeyFilter(savedButtons, savedPointerX, savedPointerY, buttons, pointerY, pointerX,
                    shiftState, options, effectiveOptions, page, accepted, key);
  const double wall = WallSeconds() - wallBefore, cpu = CpuSeconds() - cpuBefore;
  std::printf("rejected_poll_pause polls=%d total_s=%.3f mean_s=%.4f cpu_percent=%.2f\n", polls,
              wall, wall / polls, 100.0 * cpu / wall);
}

}  // namespace

int main() {
  SetGraphicsScreen();
  pointerDriverPresent = -1;
  DrawFilledBox(0, 0, screenWidth_px - 1, screenHeight_px - 1, 1);
  MeasurePause();
  std::fflush(stdout);
  MeasureWaitForKey();
  std::fflush(stdout);
  SetTextScreen();
  return 0;
}
