#include "graphic/klav/klav.h"

namespace gomoku::KLAV {


// Letters first, lower and upper case of each key side by side, then the
// punctuation keys that carry Cyrillic letters or move punctuation around.
// clang-format off
const std::array<LayoutPair, 69> cyrillicLayout = {{
    {'a', 228}, {'A', 148}, {'b', 168}, {'B', 136}, {'c', 225}, {'C', 145},
    {'d', 162}, {'D', 130}, {'e', 227}, {'E', 147}, {'f', 160}, {'F', 128},
    {'g', 175}, {'G', 143}, {'h', 224}, {'H', 144}, {'i', 232}, {'I', 152},
    {'j', 174}, {'J', 142}, {'k', 171}, {'K', 139}, {'l', 164}, {'L', 132},
    {'m', 236}, {'M', 156}, {'n', 226}, {'N', 146}, {'o', 233}, {'O', 153},
    {'p', 167}, {'P', 135}, {'q', 169}, {'Q', 137}, {'r', 170}, {'R', 138},
    {'s', 235}, {'S', 155}, {'t', 165}, {'T', 133}, {'u', 163}, {'U', 131},
    {'v', 172}, {'V', 140}, {'w', 230}, {'W', 150}, {'x', 231}, {'X', 151},
    {'y', 173}, {'Y', 141}, {'z', 239}, {'Z', 159},
    {'"', 157}, {'#', ':'}, {'$', ';'}, {'&', '.'}, {'\'', 237}, {',', 161},
    {'.', 238}, {':', 134}, {';', 166}, {'<', 129}, {'>', 158}, {'@', '"'},
    {'[', 229}, {']', 234}, {'^', ','}, {'{', 149}, {'}', 154},
}};
// clang-format on

}  // namespace gomoku::KLAV
