// Writes the start-up picture of the graphics edition as drawn on the
// headless backend, as a PPM in the standard palette's colours: the
// reference that the window's screenshot is compared with.
//   headless_start_picture OUT.ppm
#include <cstdio>

#include "graphic/main_loop.h"
#include "window_picture.h"
#include "platform/headless.h"
#include "platform/screen.h"

using namespace gomoku::platform;
using namespace gomoku::graphic;

namespace {

// Thrown from the first input read: the picture is complete by then.
struct FirstInputRead {};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: headless_start_picture OUT.ppm\n");
    return 2;
  }
  HeadlessReset();
  HeadlessSetInputHook([](InputRead where) {
    if (where == InputRead::ConsoleInput) throw FirstInputRead{};
  });
  try {
    StartGraphicsEdition();
  } catch (const FirstInputRead&) {
  }
  RgbPicture picture{screenWidth_px, screenHeight_px, {}};
  const uint8_t* pixels = HeadlessPixels();
  for (int at = 0; at < screenWidth_px * screenHeight_px; ++at)
    picture.pixels.push_back(HeadlessPaletteEntry(pixels[at]));
  if (!WritePpm(picture, argv[1])) {
    std::fprintf(stderr, "headless_start_picture: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
