// Reads the screenshots of the end-to-end tests: compares a window dump with
// the headless picture once the window's scale is undone, counts colours in
// a part of the picture, lists the stones on the board, and saves a PNG.
//   picture_tool compare WINDOW.xwd REFERENCE.ppm|REFERENCE.png [X1 Y1 X2 Y2 ignored]
//   picture_tool count WINDOW.xwd RRGGBB X1 Y1 X2 Y2
//   picture_tool stones WINDOW.xwd
//   picture_tool png WINDOW.xwd OUT.png
//   picture_tool ppm-to-png IN.ppm OUT.png
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "window_picture.h"

namespace {

// The board's top margin is the same 30 pixels: Stones uses this value for both x and y.
constexpr int boardLeft_px = 30;
constexpr int cell_px = 16;
constexpr int boardCells = 19;
constexpr uint32_t black = 0x000000;
constexpr std::size_t maxPaletteColours = 256;

// Returns 2 so that a usage or read error stays distinct from the 1 that Compare returns for
// pictures that differ.
int Fail(const std::string& message) {
  std::fprintf(stderr, "picture_tool: %s\n", message.c_str());
  return 2;
}

// None stands both for a dump that cannot be read and for a window smaller than the game picture,
// so callers report the two alike.
std::optional<ScaledPicture> GamePicture(const std::string& path) {
  const std::optional<RgbPicture> window = ReadXwd(path);
  if (!window) return std::nullopt;
  return UndoWindowScale(*window);
}

// A palette PNG; false when the file cannot be written or the picture has
// more colours than a palette holds. libpng packs 16 colours in 4 bits a pixel.
bool WritePalettePng(const RgbPicture& picture, const std::string& path) {
  // Colours enter the palette in order of first appearance, and each pixel becomes the position of
  // its colour there.
  std::vector<uint32_t> palette;
  std::vector<png_byte> indices;
  indices.reserve(picture.pixels.size());
  for (const uint32_t colour : picture.pixels) {
    auto entry = std::find(palette.begin(), palette.end(), colour);
    if (entry == palette.end()) {
      // Tested before the insert, so a 257th colour ends the call before any file is opened and
      // every index fits in one byte.
      if (palette.size() == maxPaletteColours) return false;
      // The insert may move the vector's storage, so the iterator has to be taken anew from its
      // result.
      entry = palette.insert(palette.end(), colour);
    }
    indices.push_back(static_cast<png_byte>(entry - palette.begin()));
  }
  // Three bytes an entry in the order red, green, blue, as the format set below tells libpng.
  std::vector<png_byte> colourMap;
  for (const uint32_t colour : palette)
    colourMap.insert(colourMap.end(), {static_cast<png_byte>(colour >> 16),
                                       static_cast<png_byte>(colour >> 8), static_cast<png_byte>(colour)});
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(palette.size());
  // The first 0 asks for no 16-bit conversion, and the second, the row stride, means that rows
  // follow each other without padding.
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, indices.data(), 0, colourMap.data()) != 0;
  png_image_free(&image);
  return written;
}

// Reads in two steps: the first call fills in the size from the header, then the caller picks a
// format and supplies a buffer for the second.
std::optional<RgbPicture> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // Asking for plain RGB makes libpng expand palette images too. It must be set before
  // PNG_IMAGE_SIZE, which works out the buffer size from it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  if (!read) return std::nullopt;
  RgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.pixels.reserve(rgb.size() / 3);
  // Each three bytes make one pixel: 0x12, 0x34, 0x56 become 0x123456.
  for (std::size_t at = 0; at + 2 < rgb.size(); at += 3)
    picture.pixels.push_back(uint32_t{rgb[at]} << 16 | uint32_t{rgb[at + 1]} << 8 | rgb[at + 2]);
  return picture;
}

// A reference picture: a PNG by its signature, else a PPM.
std::optional<RgbPicture> ReadReference(const std::string& path) {
  // Zero-filled so that a missing file or one under 8 bytes cannot match the signature. It then
  // goes to ReadPpm, which returns none for it.
  char signature[8] = {};
  std::ifstream(path, std::ios::binary).read(signature, sizeof signature);
  return std::memcmp(signature, "\x89PNG\r\n\x1a\n", sizeof signature) == 0 ? ReadPng(path)
                                                                            : ReadPpm(path);
}

// Rows are stored one after another, so y counts whole widths. Nothing is checked here: x and y
// must lie inside the picture.
uint32_t PixelAt(const RgbPicture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
}

// Returns 0 when the pictures match, 1 when they differ and 2 when the arguments or files are
// unusable.
int Compare(const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 6) return Fail("compare needs 2 or 6 arguments");
  const std::optional<ScaledPicture> game = GamePicture(args[0]);
  const std::optional<RgbPicture> reference = ReadReference(args[1]);
  if (!game || !reference) return Fail("cannot read " + args[0] + " or " + args[1]);
  // The default rectangle is empty, since no x is both at least -1 and at most -2, so without the
  // four extra arguments every pixel counts.
  int ignored[4] = {-1, -1, -2, -2};
  // Arguments 2 to 5 land in the order X1, Y1, X2, Y2. Both corners belong to the ignored part.
  for (std::size_t i = 2; i < args.size(); ++i) ignored[i - 2] = std::atoi(args[i].c_str());
  long differing = 0;
  for (int y = 0; y < reference->height; ++y)
    for (int x = 0; x < reference->width; ++x) {
      if (x >= ignored[0] && x <= ignored[2] && y >= ignored[1] && y <= ignored[3]) continue;
      if (PixelAt(game->picture, x, y) != PixelAt(*reference, x, y)) {
        // Only the first five differences are printed, but all of them are counted.
        if (differing < 5)
          std::printf("differs at (%d, %d): window %06x, reference %06x\n", x, y,
                      PixelAt(game->picture, x, y), PixelAt(*reference, x, y));
        ++differing;
      }
    }
  std::printf("scale %d, offset (%d, %d), %ld blocks not one colour, %ld pixels differ\n",
              game->scale, game->offsetX, game->offsetY, game->mixedBlocks, differing);
  // Mixed blocks fail the comparison too. UndoWindowScale keeps just the top left pixel of a
  // block, so a flaw elsewhere in the block would not show up in the pixel count.
  return differing == 0 && game->mixedBlocks == 0 ? 0 : 1;
}

// Prints the count alone on stdout and returns 0 even when it is zero, leaving the judgement to
// the caller.
int Count(const std::vector<std::string>& args) {
  if (args.size() != 6) return Fail("count needs 6 arguments");
  const std::optional<ScaledPicture> game = GamePicture(args[0]);
  if (!game) return Fail("cannot read " + args[0]);
  // Parsed as hexadecimal without a prefix, so FF0000 is pure red in the picture's own 0xRRGGBB
  // form.
  const uint32_t colour = static_cast<uint32_t>(std::strtoul(args[1].c_str(), nullptr, 16));
  long count = 0;
  // Both corners are included: 0 0 9 9 covers 100 pixels.
  for (int y = std::atoi(args[3].c_str()); y <= std::atoi(args[5].c_str()); ++y)
    for (int x = std::atoi(args[2].c_str()); x <= std::atoi(args[4].c_str()); ++x)
      count += PixelAt(game->picture, x, y) == colour;
  std::printf("%ld\n", count);
  return 0;
}

// Prints a line for each cell that holds a colour other than black: column, row, then the colours
// in ascending order, as the set keeps them.
int Stones(const std::vector<std::string>& args) {
  if (args.size() != 1) return Fail("stones needs 1 argument");
  const std::optional<ScaledPicture> game = GamePicture(args[0]);
  if (!game) return Fail("cannot read " + args[0]);
  for (int column = 1; column <= boardCells; ++column)
    for (int row = 1; row <= boardCells; ++row) {
      const int left = boardLeft_px + cell_px * (column - 1);
      // Rows count from the bottom while y grows downwards. Row 19 starts at y = 30, and row 1 at
      // 30 + 16 * 18 = 318.
      const int top = boardLeft_px + cell_px * (boardCells - row);
      std::set<uint32_t> colours;
      // Starts one pixel in and stops before the next cell, so 15 x 15 pixels are examined and the
      // cell's first row and column are left out.
      for (int y = top + 1; y < top + cell_px; ++y)
        for (int x = left + 1; x < left + cell_px; ++x) colours.insert(PixelAt(game->picture, x, y));
      // Black does not count as content, so a cell with nothing but black is skipped as empty.
      colours.erase(black);
      if (colours.empty()) continue;
      std::printf("%d %d", column, row);
      for (const uint32_t colour : colours) std::printf(" %06x", colour);
      std::printf("\n");
    }
  return 0;
}

// With fromPpm the picture is taken at its own size. Otherwise the input is a window dump and its
// scale is undone first.
int Png(const std::vector<std::string>& args, bool fromPpm) {
  if (args.size() != 2) return Fail("png needs 2 arguments");
  std::optional<RgbPicture> picture;
  if (fromPpm) {
    picture = ReadPpm(args[0]);
  } else if (const std::optional<ScaledPicture> game = GamePicture(args[0])) {
    picture = game->picture;
  }
  if (!picture) return Fail("cannot read " + args[0]);
  if (!WritePalettePng(*picture, args[1])) return Fail("cannot write " + args[1]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("usage: picture_tool compare|count|stones|png|ppm-to-png ...");
  const std::string command = argv[1];
  // With the command alone this list is empty, and each command then rejects it by its own
  // argument count.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "compare") return Compare(args);
  if (command == "count") return Count(args);
  if (command == "stones") return Stones(args);
  if (command == "png") return Png(args, false);
  if (command == "ppm-to-png") return Png(args, true);
  return Fail("unknown command " + command);
}
