/*
 * Judges a terminal's background as light or dark, either from a text value that ends in a colour
 * number or from a reported red, green and blue. Apart from that, it sorts terminal types by name
 * prefix. The functions keep no state; the text route can end in Unknown, while the colour route
 * always decides.
 */
#include "text/terminal/background_shade.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace gomoku::text {

namespace {

// tmux answers for its pane where it knows the pane's colour; screen may
// not, and is asked all the same.
constexpr const char* multiplexers[] = {"tmux", "screen"};
constexpr const char* answeringFamilies[] = {"xterm", "vte",       "gnome", "rxvt",  "kitty",
                                             "foot",  "alacritty", "tmux",  "screen"};

template <std::size_t count>
bool OfFamily(const char* terminalType, const char* const (&families)[count]) {
  if (terminalType == nullptr) return false;
  for (const char* family : families) {
    // A prefix is enough: "xterm-256color" belongs to "xterm".
    if (std::strncmp(terminalType, family, std::strlen(family)) == 0) return true;
  }
  return false;
}

constexpr long white = 7;
constexpr long brightWhite = 15;

// An sRGB channel as linear light.
double LinearLight(uint16_t channel) {
  const double value = channel / 65535.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

BackgroundShade ShadeOfColorFgBg(const char* value) {
  if (value == nullptr) return BackgroundShade::Unknown;
  const char* last = std::strrchr(value, ';');
  if (last == nullptr) return BackgroundShade::Unknown;
  ++last;
  char* end = nullptr;
  const long colour = std::strtol(last, &end, 10);
  // "15;0" gives 0, so Dark, and "0;15" gives Light; "0;default" leaves end at last and is
  // Unknown.
  if (end == last || *end != '\0' || colour < 0) return BackgroundShade::Unknown;
  return colour == white || colour == brightWhite ? BackgroundShade::Light : BackgroundShade::Dark;
}

bool TypeAnswersBackgroundQuery(const char* terminalType) { return OfFamily(terminalType, answeringFamilies); }

bool TypeIsMultiplexer(const char* terminalType) { return OfFamily(terminalType, multiplexers); }

BackgroundShade ShadeOfColour(const ReportedColour& colour) {
  const double luminance =
      0.2126 * LinearLight(colour.red) + 0.7152 * LinearLight(colour.green) + 0.0722 * LinearLight(colour.blue);
  // The weights sum to 1, so luminance runs from 0 to 1. It is linear light: a grey of 0x8080 in
  // each channel comes to about 0.22 and counts as Dark.
  return luminance > 0.5 ? BackgroundShade::Light : BackgroundShade::Dark;
}

}  // namespace gomoku::text
