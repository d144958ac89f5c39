// Reads the screenshots of the end-to-end tests: compares a window dump with
// the headless picture once the window's scale is undone, counts colours in
// a part of the picture, lists the stones on the board, and saves a PNG.
//   picture_tool compare WINDOW.xwd REFERENCE.ppm [X1 Y1 X2 Y2 ignored]
//   picture_tool count WINDOW.xwd RRGGBB X1 Y1 X2 Y2
//   picture_tool stones WINDOW.xwd
//   picture_tool png WINDOW.xwd OUT.png
//   picture_tool ppm-to-png IN.ppm OUT.png
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "png_writer.h"
#include "window_picture.h"

namespace {

constexpr int boardLeft_px = 30;
constexpr int cell_px = 16;
constexpr int boardCells = 19;
constexpr uint32_t black = 0x000000;

int Fail(const std::string& message) {
  std::fprintf(stderr, "picture_tool: %s\n", message.c_str());
  return 2;
}

std::optional<ScaledPicture> GamePicture(const std::string& path) {
  const std::optional<RgbPicture> window = ReadXwd(path);
  if (!window) return std::nullopt;
  return UndoWindowScale(*window);
}

uint32_t PixelAt(const RgbPicture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
}

int Compare(const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 6) return Fail("compare needs 2 or 6 arguments");
  const std::optional<ScaledPicture> game = GamePicture(args[0]);
  const std::optional<RgbPicture> reference = ReadPpm(args[1]);
  if (!game || !reference) return Fail("cannot read " + args[0] + " or " + args[1]);
  int ignored[4] = {-1, -1, -2, -2};
  for (std::size_t i = 2; i < args.size(); ++i) ignored[i - 2] = std::atoi(args[i].c_str());
  long differing = 0;
  for (int y = 0; y < reference->height; ++y)
    for (int x = 0; x < reference->width; ++x) {
      if (x >= ignored[0] && x <= ignored[2] && y >= ignored[1] && y <= ignored[3]) continue;
      if (PixelAt(game->picture, x, y) != PixelAt(*reference, x, y)) {
        if (differing < 5)
          std::printf("differs at (%d, %d): window %06x, reference %06x\n", x, y,
                      PixelAt(game->picture, x, y), PixelAt(*reference, x, y));
        ++differing;
      }
    }
  std::printf("scale %d, offset (%d, %d), %ld blocks not one colour, %ld pixels differ\n",
              game->scale, game->offsetX, game->offsetY, game->mixedBlocks, differing);
  return differing == 0 && game->mixedBlocks == 0 ? 0 : 1;
}

int Count(const std::vector<std::string>& args) {
  if (args.size() != 6) return Fail("count needs 6 arguments");
  const std::optional<ScaledPicture> game = GamePicture(args[0]);
  if (!game) return Fail("cannot read " + args[0]);
  const uint32_t colour = static_cast<uint32_t>(std::strtoul(args[1].c_str(), nullptr, 16));
  long count = 0;
  for (int y = std::atoi(args[3].c_str()); y <= std::atoi(args[5].c_str()); ++y)
    for (int x = std::atoi(args[2].c_str()); x <= std::atoi(args[4].c_str()); ++x)
      count += PixelAt(game->picture, x, y) == colour;
  std::printf("%ld\n", count);
  return 0;
}

int Stones(const std::vector<std::string>& args) {
  if (args.size() != 1) return Fail("stones needs 1 argument");
  const std::optional<ScaledPicture> game = GamePicture(args[0]);
  if (!game) return Fail("cannot read " + args[0]);
  for (int column = 1; column <= boardCells; ++column)
    for (int row = 1; row <= boardCells; ++row) {
      const int left = boardLeft_px + cell_px * (column - 1);
      const int top = boardLeft_px + cell_px * (boardCells - row);
      std::set<uint32_t> colours;
      for (int y = top + 1; y < top + cell_px; ++y)
        for (int x = left + 1; x < left + cell_px; ++x) colours.insert(PixelAt(game->picture, x, y));
      colours.erase(black);
      if (colours.empty()) continue;
      std::printf("%d %d", column, row);
      for (const uint32_t colour : colours) std::printf(" %06x", colour);
      std::printf("\n");
    }
  return 0;
}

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
  if (command == "count") return Count(args);
  if (command == "stones") return Stones(args);
  if (command == "png") return Png(args, false);
  if (command == "ppm-to-png") return Png(args, true);
  return Fail("unknown command " + command);
}
