// Draws, on the headless platform, the two pictures a window waiting in the
// probe must alternate between, as PPM files:
//   cursor_input_reference BACKGROUND.ppm BAR.ppm
#include <cstdio>

#include "probe_picture.h"
#include "platform/headless.h"
#include "platform/screen.h"

using namespace gomoku::platform;

namespace {

bool WritePpm(const char* path) {
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  std::fprintf(out, "P6\n%d %d\n255\n", screenWidth_px, screenHeight_px);
  const uint8_t* pixels = HeadlessPixels();
  for (int n = 0; n < screenWidth_px * screenHeight_px; ++n) {
    const uint32_t v = HeadlessPaletteEntry(pixels[n]);
    const unsigned char rgb[3] = {static_cast<unsigned char>(v >> 16),
                                  static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    std::fwrite(rgb, 1, 3, out);
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cursor_input_reference BACKGROUND.ppm BAR.ppm\n");
    return 2;
  }
  HeadlessReset();
  probe::DrawBackground();
  if (!WritePpm(argv[1])) return 1;
  // The bar spans x - 3 to x + 4 and rises 12 rows from 6 below the anchor.
  DrawFilledBox(probe::anchorX_px - 3, probe::anchorY_px - 5, probe::anchorX_px + 4,
                probe::anchorY_px + 6, probe::barColour);
  return WritePpm(argv[2]) ? 0 : 1;
}
