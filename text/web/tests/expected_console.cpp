// What the text edition shows after scripted keys, on the in-memory console,
// drawn as the page draws its console: the reference the text page in the
// browser is compared with. One 640 x 400 PGM of colour numbers.
//   expected_console OUT.pgm SEED [KEY...]
// KEY: a key code, or 0,SCAN for a key without a character; each is typed
// once the program waits for a key, as a player types after seeing the screen.
// What a screen reader would have been told is printed, a line each.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "console_picture.h"
#include "text/memory_console.h"
#include "text/text_edition.h"

using namespace gomoku::engine;
using namespace gomoku::text;

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "expected_console: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: expected_console OUT.pgm SEED [--block-cursor] [KEY...]");
  const bool block = argc > 3 && std::string(argv[3]) == "--block-cursor";
  OpenConsole();
  for (int at = block ? 4 : 3; at < argc; ++at) {
    std::vector<int> codes;
    for (const char* text = argv[at]; *text != '\0';) {
      char* end = nullptr;
      codes.push_back(static_cast<int>(std::strtol(text, &end, 10)));
      if (end == text || (*end != '\0' && *end != ',')) return Fail(std::string("not a key: ") + argv[at]);
      text = *end == ',' ? end + 1 : end;
    }
    TypeKeys(codes);
  }
  const auto edition = std::make_unique<TextEdition>(CreateTextEdition());
  SplitMixRandom random = SeededSplitMix(std::strtoull(argv[2], nullptr, 10));
  try {
    RunTextEdition(*edition, random);
    return Fail("the program ended");
  } catch (const KeyScriptEnded&) {
  }
  for (const std::string& line : Announcements()) std::puts(line.c_str());
  const auto picture = std::make_unique<ConsolePicture>();
  ResetPicture(*picture);
  SetCursorShape(*picture, block ? CursorShape::Block : CursorShape::Underline);
  UpdatePicture(*picture, ConsoleScreen());
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return Fail(std::string("cannot write ") + argv[1]);
  std::fprintf(out, "P5\n%d %d\n15\n", consoleWidth_px, consoleHeight_px);
  std::fwrite(picture->pixels, 1, sizeof picture->pixels, out);
  return std::fclose(out) == 0 ? 0 : Fail(std::string("cannot write ") + argv[1]);
}
