// What the graphics edition shows after a scripted input, as the headless
// backend draws it: the reference the page in the browser is compared with.
// Every distinct picture shown while the program waits after the last action
// is written (the cursor's blink phases), in the colours the palette gives
// them (so the boss screen's black palette shows as black), stacked in one
// 640 x (480 n) PPM.
//   expected_picture OUT.ppm TIME_OF_DAY [ACTION...]
// ACTION: key:HEX (a DOS key: two hex digits, or four for 0 and a scan
// code), boss-key:HEX (a key for the boss screen), click:X,Y,BUTTONS.
// What a screen reader would have been told is printed, a line each.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/screen.h"
#include "program_harness.h"

namespace {

constexpr std::size_t mostPictures = 4;

int Fail(const std::string& message) {
  std::fprintf(stderr, "expected_picture: %s\n", message.c_str());
  return 2;
}

bool ParseKey(const std::string& hex, std::string& key) {
  if (hex.size() != 2 && hex.size() != 4) return false;
  for (std::size_t at = 0; at < hex.size(); at += 2) {
    char* end = nullptr;
    const std::string digits = hex.substr(at, 2);
    const long byte = std::strtol(digits.c_str(), &end, 16);
    if (*end != '\0') return false;
    key += static_cast<char>(byte);
  }
  return true;
}

bool ParseAction(const std::string& text, PlayerAction& action) {
  std::string key;
  if (text.rfind("key:", 0) == 0 && ParseKey(text.substr(4), key)) {
    action = Keys(key);
    return true;
  }
  if (text.rfind("boss-key:", 0) == 0 && ParseKey(text.substr(9), key)) {
    action = BossKeys(key);
    return true;
  }
  int x = 0, y = 0, buttons = 0;
  if (std::sscanf(text.c_str(), "click:%d,%d,%d", &x, &y, &buttons) == 3) {
    action = Click(x, y, buttons);
    return true;
  }
  return false;
}

// The shown colour of every pixel, 0xRRGGBB.
std::vector<uint32_t> ShownPicture() {
  std::vector<uint32_t> shown;
  for (const uint8_t pixel : Picture()) shown.push_back(HeadlessPaletteEntry(pixel));
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: expected_picture OUT.ppm TIME_OF_DAY [ACTION...]");
  std::vector<PlayerAction> actions;
  for (int at = 3; at < argc; ++at) {
    PlayerAction action;
    if (!ParseAction(argv[at], action)) return Fail(std::string("not an action: ") + argv[at]);
    actions.push_back(action);
  }
  ResetEdition(std::atof(argv[2]));
  ScriptPlayer(actions);
  std::vector<std::vector<uint32_t>> pictures;
  ObserveInput([&](InputRead where) {
    if (!PlayerIsDone() || (where != InputRead::ConsoleInput && where != InputRead::ReadKeyNoWait)) return;
    const std::vector<uint32_t> shown = ShownPicture();
    for (const auto& picture : pictures)
      if (picture == shown) return;
    if (pictures.size() < mostPictures) pictures.push_back(shown);
  });
  const RunOutcome outcome = RunProgram();
  if (outcome.ending != Ending::WaitingForInput || !PlayerIsDone()) return Fail("the program did not wait after the script");

  for (const std::string& line : gomoku::platform::HeadlessAnnouncements()) std::puts(line.c_str());
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return Fail(std::string("cannot write ") + argv[1]);
  std::fprintf(out, "P6\n%d %d\n255\n", screenWidth_px, static_cast<int>(screenHeight_px * pictures.size()));
  for (const auto& picture : pictures)
    for (const uint32_t rgb : picture) {
      const unsigned char bytes[3] = {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                                      static_cast<unsigned char>(rgb)};
      std::fwrite(bytes, 1, sizeof bytes, out);
    }
  return std::fclose(out) == 0 ? 0 : Fail(std::string("cannot write ") + argv[1]);
}
