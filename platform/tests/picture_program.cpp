// A small program of the test suite: draws a known picture through the
// screen services and, in the window, reports the keys, buttons and shift
// flags it receives on standard output, one line each.
//   picture_program dump FILE        draw, write the picture as PPM, exit
//   picture_program show [SECONDS]   draw, then report input until Escape,
//                                    the close button or the time is up (exit 3)
//   picture_program dump-text FILE, show-text [SECONDS]
//                                    the same with a picture on the text screen
//   picture_program long-wait        draw, then wait through interrupt 15h
//                                    (about 72 minutes) and WaitSecondsOrKey
//   picture_program key-loop SECONDS  read keys without waiting for SECONDS
//   picture_program clock-loop SECONDS
//                                    blink a bar every 0.1 s on the clock,
//                                    polling like the input routine, then exit
//   picture_program present-cost COUNT
//                                    time COUNT presents of a blink and of the whole frame
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/interrupts.h"
#include "platform/screen.h"
#include "screen_state.h"

using namespace gomoku::platform;

namespace {

void DrawPicture() {
  SetGraphicsScreen();
  for (int colour = 0; colour < colourCount; ++colour)
    DrawFilledBox(360 + colour * 16, 300, 360 + colour * 16 + 15, 331, colour);
  for (int d = 0; d <= 19; ++d) {
    DrawLine(30, 30 + d * 16, 334, 30 + d * 16, 7);
    DrawLine(30 + d * 16, 30, 30 + d * 16, 334, 7);
  }
  DrawLine(177, 177, 187, 187, 11);
  DrawLine(178, 177, 188, 187, 11);
  DrawLine(177, 187, 187, 177, 11);
  DrawLine(177, 188, 187, 178, 11);
  DrawCircle(214, 182, 5, 10);
  DrawCircle(214, 182, 6, 10);
  DrawLine(400, 100, 630, 160, 13);
  DrawLine(630, 40, 400, 90, 9);
  DrawCircle(500, 220, 40, 14);
  SetPixel(639, 479, 15);
  SetPixel(0, 0, 12);
  SetTextColour(12);
  SetTextPosition(1, 49);
  PrintText("V U D E R - G O M O K U", true);
  SetTextColour(15);
  SetTextPosition(14, 55);
  PrintText(std::string("Home  ") + '\x18' + "  PgUp", true);
  SetTextPosition(16, 55);
  PrintText(std::string(1, '\x1b') + "\xc4         \xc4" + '\x1a', true);
  SetTextPosition(18, 55);
  PrintText(std::string("End   ") + '\x19' + "  PgDn", true);
  SetTextColour(7);
  SetTextPosition(25, 1);
  PrintText(" New game? (Y/n)" + DecimalText(-12) + DecimalText(345), false);
  // A changed palette entry shows through everything drawn in that colour.
  SetPaletteEntry(5, 0x123456);
}

// The 80 x 25 text screen after the graphics one, as a program ends.
void DrawTextPicture() {
  DrawPicture();
  SetTextScreen();
  for (int colour = 1; colour < colourCount; ++colour) {
    SetTextColour(colour);
    SetTextPosition(colour, colour * 4);
    PrintText("colour" + DecimalText(static_cast<int16_t>(colour)), true);
  }
  SetTextColour(11);
  SetTextPosition(25, 60);
  PrintText("bottom right corner!", false);
}

int WritePpm(const char* path) {
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return 2;
  std::fprintf(out, "P6\n%d %d\n255\n", screenWidth_px, screenHeight_px);
  for (int y = 0; y < screenHeight_px; ++y)
    for (int x = 0; x < screenWidth_px; ++x) {
      const uint32_t v = screen.palette[screen.pixels[y][x]];
      const unsigned char rgb[3] = {static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v)};
      std::fwrite(rgb, 1, 3, out);
    }
  return std::fclose(out) == 0 ? 0 : 2;
}

Registers Call(int number, uint16_t ax, uint16_t dx = 0) {
  Registers in{};
  in.ax = ax;
  in.dx = dx;
  Registers out{};
  CallInterrupt(number, in, out);
  return out;
}

void Report(const char* line) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

int Show(void (*draw)(), double seconds) {
  draw();
  Call(0x33, 1);
  const float start = SecondsSinceMidnight();
  int lastButtons = -1;
  int lastFlags = -1;
  bool ready = false;
  for (;;) {
    const std::string key = ReadKeyNoWait();
    if (!key.empty()) {
      char line[64];
      if (key.size() == 2)
        std::snprintf(line, sizeof line, "key %d %d", static_cast<unsigned char>(key[0]), static_cast<unsigned char>(key[1]));
      else
        std::snprintf(line, sizeof line, "key %d", static_cast<unsigned char>(key[0]));
      Report(line);
      if (key == "\x1b") EndProgram();
    }
    const Registers pointer = Call(0x33, 3);
    if (pointer.bx != lastButtons) {
      char line[64];
      std::snprintf(line, sizeof line, "buttons %d %d %d", pointer.bx, pointer.cx, pointer.dx);
      if (lastButtons >= 0) Report(line);
      lastButtons = pointer.bx;
    }
    const int flags = Call(0x16, 0x0200).ax & 0xFF;
    if (flags != lastFlags) {
      char line[32];
      std::snprintf(line, sizeof line, "flags %d", flags);
      Report(line);
      lastFlags = flags;
    }
    if (!ready) {
      Report("ready");  // the first reads have presented the picture
      ready = true;
    }
    float now = SecondsSinceMidnight();
    if (now < start) now += 86400.0f;
    if (now - start > seconds) std::exit(3);
    WaitBriefly();
  }
}

void ToggleBar(bool& painted, uint8_t saved[12][8]) {
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 8; ++i) {
      if (!painted) saved[j][i] = static_cast<uint8_t>(ReadPixel(179 + i, 177 + j));
      SetPixel(179 + i, 177 + j, painted ? saved[j][i] : 7);
    }
  painted = !painted;
}

int LongWait() {
  DrawPicture();
  ReadKeyNoWait();
  Report("ready");
  Registers in{};
  in.ax = 0x8600;
  in.cx = 0xFFFF;
  in.dx = 0xFFFF;
  Registers out{};
  CallInterrupt(0x15, in, out);
  WaitSecondsOrKey(3600);
  return 3;
}

int ClockLoop(double seconds) {
  DrawPicture();
  Call(0x33, 1);
  bool painted = false;
  uint8_t saved[12][8];
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    ToggleBar(painted, saved);
    Call(0x21, 0x0600, 0xFF);
    Call(0x16, 0x0200);
    Call(0x33, 3);
    const float t0 = SecondsSinceMidnight();
    for (;;) {
      float now = SecondsSinceMidnight();
      if (now < t0) now += 86400.0f;
      if (now - t0 >= 0.1f) break;
      WaitBriefly();
    }
  }
  EndProgram();
}

int KeyLoop(double seconds) {
  DrawPicture();
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) ReadKeyNoWait();
  EndProgram();
}

int PresentCost(int count) {
  DrawPicture();
  PresentIfChanged();
  bool painted = false;
  uint8_t saved[12][8];
  using Clock = std::chrono::steady_clock;
  Clock::duration blink{}, whole{};
  for (int i = 0; i < count; ++i) {
    ToggleBar(painted, saved);
    auto t0 = Clock::now();
    PresentIfChanged();
    blink += Clock::now() - t0;
    SetPaletteEntry(5, (i & 1) ? 0x123456 : 0x654321);
    t0 = Clock::now();
    PresentIfChanged();
    whole += Clock::now() - t0;
  }
  using Micro = std::chrono::duration<double, std::micro>;
  std::printf("present of an 8 x 12 blink: %.1f us\n", Micro(blink).count() / count);
  std::printf("present of the whole frame: %.1f us\n", Micro(whole).count() / count);
  EndProgram();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "dump" && argc == 3) {
    DrawPicture();
    return WritePpm(argv[2]);
  }
  if (mode == "dump-text" && argc == 3) {
    DrawTextPicture();
    return WritePpm(argv[2]);
  }
  if (mode == "show") return Show(DrawPicture, argc > 2 ? std::atof(argv[2]) : 60.0);
  if (mode == "show-text") return Show(DrawTextPicture, argc > 2 ? std::atof(argv[2]) : 60.0);
  if (mode == "long-wait") return LongWait();
  if (mode == "key-loop" && argc == 3) return KeyLoop(std::atof(argv[2]));
  if (mode == "clock-loop" && argc == 3) return ClockLoop(std::atof(argv[2]));
  if (mode == "present-cost" && argc == 3) return PresentCost(std::atoi(argv[2]));
  std::fprintf(stderr, "usage: %s dump FILE | show [SECONDS] | dump-text FILE | show-text [SECONDS] | long-wait | key-loop SECONDS | clock-loop SECONDS | present-cost COUNT\n", argv[0]);
  return 2;
}
