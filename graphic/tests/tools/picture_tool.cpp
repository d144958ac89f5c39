// Reads the screenshots of the end-to-end tests: compares a window dump with
// the headless picture once the window's scale is undone (each colour as the
// dump's display can show it), counts colours in
// a part of the picture, lists the stones on the board, and saves a PNG.
//   picture_tool compare WINDOW.xwd REFERENCE.ppm|REFERENCE.png [X1 Y1 X2 Y2 ignored]
//   picture_tool compare-shrunk SCREEN.xwd REFERENCE X1 Y1 X2 Y2 (ignored, in picture pixels)
//   picture_tool fractional WINDOW.xwd even|nearest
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

constexpr int boardLeft_px = 30;
constexpr int cell_px = 16;
constexpr int boardCells = 19;
constexpr uint32_t black = 0x000000;
constexpr std::size_t maxPaletteColours = 256;
constexpr uint32_t standardColours[] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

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

int Compare(const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 6) return Fail("compare needs 2 or 6 arguments");
  const std::optional<ScaledPicture> game = GamePicture(args[0]);
  const std::optional<RgbPicture> reference = ReadReference(args[1]);
  if (!game || !reference) return Fail("cannot read " + args[0] + " or " + args[1]);
  int ignored[4] = {-1, -1, -2, -2};
  for (std::size_t i = 2; i < args.size(); ++i) ignored[i - 2] = std::atoi(args[i].c_str());
  long differing = 0;
  for (int y = 0; y < reference->height; ++y)
    for (int x = 0; x < reference->width; ++x) {
      if (x >= ignored[0] && x <= ignored[2] && y >= ignored[1] && y <= ignored[3]) continue;
      const uint32_t expected = Displayed(PixelAt(*reference, x, y), game->picture);
      if (PixelAt(game->picture, x, y) != expected) {
        if (differing < 5)
          std::printf("differs at (%d, %d): window %06x, reference %06x\n", x, y,
                      PixelAt(game->picture, x, y), expected);
        ++differing;
      }
    }
  std::printf("scale %d, offset (%d, %d), %ld blocks not one colour, %ld pixels differ\n",
              game->scale, game->offsetX, game->offsetY, game->mixedBlocks, differing);
  return differing == 0 && game->mixedBlocks == 0 ? 0 : 1;
}

// A dump smaller than the picture shows it shrunk to fit, centred: each
// dump pixel should be the mean colour of the picture pixels it covers.
// Rounding may differ by one step a channel.
int CompareShrunk(const std::vector<std::string>& args) {
  if (args.size() != 6) return Fail("compare-shrunk needs 6 arguments");
  const std::optional<RgbPicture> dump = ReadXwd(args[0]);
  const std::optional<RgbPicture> reference = ReadReference(args[1]);
  if (!dump || !reference) return Fail("cannot read " + args[0] + " or " + args[1]);
  const int ignored[4] = {std::atoi(args[2].c_str()), std::atoi(args[3].c_str()), std::atoi(args[4].c_str()),
                          std::atoi(args[5].c_str())};
  const int w = reference->width, h = reference->height;
  int shownW = dump->width, shownH = dump->width * h / w;
  if (shownH > dump->height) shownH = dump->height, shownW = dump->height * w / h;
  const int left = (dump->width - shownW) / 2, top = (dump->height - shownH) / 2;
  long differing = 0;
  for (int fy = 0; fy < shownH; ++fy)
    for (int fx = 0; fx < shownW; ++fx) {
      const int x0 = fx * w / shownW, x1 = ((fx + 1) * w + shownW - 1) / shownW;
      const int y0 = fy * h / shownH, y1 = ((fy + 1) * h + shownH - 1) / shownH;
      if (x1 > ignored[0] && x0 <= ignored[2] && y1 > ignored[1] && y0 <= ignored[3]) continue;
      long sum[3] = {0, 0, 0};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          for (int channel = 0; channel < 3; ++channel) sum[channel] += (PixelAt(*reference, x, y) >> (16 - 8 * channel)) & 0xFF;
      const long count = static_cast<long>(x1 - x0) * (y1 - y0);
      const uint32_t seen = PixelAt(*dump, left + fx, top + fy);
      bool near = true;
      for (int channel = 0; channel < 3; ++channel) {
        const long mean = (sum[channel] + count / 2) / count;
        near = near && std::labs(mean - static_cast<long>((seen >> (16 - 8 * channel)) & 0xFF)) <= 1;
      }
      if (!near && differing++ < 5) std::printf("differs at (%d, %d): %06x\n", left + fx, top + fy, seen);
    }
  std::printf("shrunk to %d x %d at (%d, %d), %ld pixels differ\n", shownW, shownH, left, top, differing);
  return differing == 0 ? 0 : 1;
}

// The light (red, green and blue added up) of the window's pixels in a
// rectangle given in game pixels, the edges taken as the window's pixels
// that hold them.
long Light(const RgbPicture& window, const ScaledPicture& game, double x1, double y1, double x2, double y2) {
  const double scaleX = static_cast<double>(game.width) / game.picture.width;
  const double scaleY = static_cast<double>(game.height) / game.picture.height;
  long light = 0;
  for (int y = game.offsetY + static_cast<int>(y1 * scaleY); y <= game.offsetY + static_cast<int>(y2 * scaleY); ++y)
    for (int x = game.offsetX + static_cast<int>(x1 * scaleX); x <= game.offsetX + static_cast<int>(x2 * scaleX); ++x) {
      const uint32_t rgb = PixelAt(window, x, y);
      light += (rgb >> 16) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF);
    }
  return light;
}

// A window that shows the picture at a fractional scale: black around it,
// and either (even) each of the board's 40 grid lines carries the same light
// across its profile, within 10 %, or (nearest: a display that shows no
// blends) every pixel has one of the 16 colours.
int Fractional(const std::vector<std::string>& args) {
  if (args.size() != 2 || (args[1] != "even" && args[1] != "nearest")) return Fail("fractional needs WINDOW.xwd even|nearest");
  const std::optional<RgbPicture> window = ReadXwd(args[0]);
  if (!window) return Fail("cannot read " + args[0]);
  const std::optional<ScaledPicture> game = UndoWindowScale(*window);
  if (!game) return Fail("the window is smaller than the picture");
  long border = 0, blended = 0;
  for (int y = 0; y < window->height; ++y)
    for (int x = 0; x < window->width; ++x) {
      const uint32_t rgb = PixelAt(*window, x, y);
      const bool inside = x >= game->offsetX && x < game->offsetX + game->width && y >= game->offsetY &&
                          y < game->offsetY + game->height;
      if (!inside) {
        border += rgb != black;
      } else if (std::none_of(std::begin(standardColours), std::end(standardColours),
                              [&](uint32_t colour) { return Displayed(colour, *window) == rgb; })) {
        ++blended;
      }
    }
  // Each line's profile reaches half a game pixel past the line on both
  // sides, along the middle half of every cell beside it.
  long least = -1, most = 0;
  for (int line = 0; line <= boardCells; ++line) {
    const double at = boardLeft_px + cell_px * line;
    long vertical = 0, horizontal = 0;
    for (int cell = 0; cell < boardCells; ++cell) {
      const double middle = boardLeft_px + cell_px * cell + cell_px / 4.0;
      vertical += Light(*window, *game, at - 0.5, middle, at + 1.5, middle + cell_px / 2.0);
      horizontal += Light(*window, *game, middle, at - 0.5, middle + cell_px / 2.0, at + 1.5);
    }
    for (const long light : {vertical, horizontal}) {
      least = least < 0 ? light : std::min(least, light);
      most = std::max(most, light);
    }
  }
  std::printf("picture %d x %d at (%d, %d) in %d x %d; grid lines' light %ld to %ld; %ld pixels of blended colours, "
              "%ld non-black border pixels\n",
              game->width, game->height, game->offsetX, game->offsetY, window->width, window->height, least, most,
              blended, border);
  const bool fills = game->width == window->width || game->height == window->height;
  const bool even = most * 10 <= least * 11;
  return game->scale == 0 && fills && border == 0 && (args[1] == "even" ? even : blended == 0) ? 0 : 1;
}

int Count(const std::vector<std::string>& args) {
  if (args.size() != 6) return Fail("count needs 6 arguments");
  const std::optional<ScaledPicture> game = GamePicture(args[0]);
  if (!game) return Fail("cannot read " + args[0]);
  const uint32_t colour = Displayed(static_cast<uint32_t>(std::strtoul(args[1].c_str(), nullptr, 16)), game->picture);
  long count = 0;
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
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "compare") return Compare(args);
  if (command == "compare-shrunk") return CompareShrunk(args);
  if (command == "fractional") return Fractional(args);
  if (command == "count") return Count(args);
  if (command == "stones") return Stones(args);
  if (command == "png") return Png(args, false);
  if (command == "ppm-to-png") return Png(args, true);
  return Fail("unknown command " + command);
}
