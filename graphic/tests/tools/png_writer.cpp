/*
 * Encodes a picture as a PNG entirely in memory and writes the file in one go at the end.
 * WritePalettePng turns pixels into palette indices, packs two to a byte, and passes the rows
 * through Deflate before PutChunk frames each part with its length and checksum. The compressed
 * bits all go through one BitWriter, whose half-filled byte carries over from call to call, so the
 * order of the Put calls is the order of the stream. A picture with too many colours is refused
 * before the file is opened.
 */
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// As many colours as a 4-bit index can tell apart.
constexpr std::size_t maxPaletteColours = 16;
// Deflate has no code for a match shorter than 3 or longer than 258 bytes.
constexpr int minMatch = 3;
constexpr int maxMatch = 258;

// Bits collect in buffer from the low end. Between calls used is 0 to 7, so a last partial byte
// stays here until Deflate flushes it.
struct BitWriter {
  std::vector<uint8_t> bytes;
  uint32_t buffer = 0;
  int used = 0;
};

// Sends the lowest bit first, as deflate wants for plain numbers. Writing 1 in one bit and then 1
// in two bits leaves buffer at binary 011 with 3 bits used.
void PutBits(BitWriter& out, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) {
    out.buffer |= ((value >> i) & 1u) << out.used;
    if (++out.used == 8) {
      out.bytes.push_back(static_cast<uint8_t>(out.buffer));
      out.buffer = 0;
      out.used = 0;
    }
  }
}

// Huffman codes go most significant bit first.
void PutCode(BitWriter& out, uint32_t code, int length) {
  for (int i = length - 1; i >= 0; --i) PutBits(out, (code >> i) & 1u, 1);
}

// The fixed code of deflate, with lengths of 7 to 9 bits by range. Literal 65 becomes 0x30 + 65 =
// 0x71 in 8 bits, and the end mark 256 is seven zero bits.
void PutLiteralOrLength(BitWriter& out, int symbol) {
  if (symbol < 144) PutCode(out, 0x30 + symbol, 8);
  else if (symbol < 256) PutCode(out, 0x190 + (symbol - 144), 9);
  else if (symbol < 280) PutCode(out, symbol - 256, 7);
  else PutCode(out, 0xC0 + (symbol - 280), 8);
}

// The shortest length of each length code, counted from symbol 257. The table below gives how many
// extra bits pick the exact length.
constexpr int lengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int lengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The same scheme for distances. The last code starts at 24577 and with 13 extra bits reaches
// 32768, the farthest a match can point back.
constexpr int distanceBase[] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int distanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Finds the last entry not above value, which must be at least base[0]. Length 20 gives index 12,
// whose base is 19.
template <std::size_t N>
int CodeIndex(const int (&base)[N], int value) {
  int index = 0;
  while (index + 1 < static_cast<int>(N) && base[index + 1] <= value) ++index;
  return index;
}

// Length 20 is sent as symbol 269 and the remainder 1 in 2 bits. Distance 321 is code 16 and the
// remainder 64 in 7 bits.
void PutMatch(BitWriter& out, int length, int distance) {
  const int l = CodeIndex(lengthBase, length);
  PutLiteralOrLength(out, 257 + l);
  PutBits(out, static_cast<uint32_t>(length - lengthBase[l]), lengthExtra[l]);
  const int d = CodeIndex(distanceBase, distance);
  PutCode(out, static_cast<uint32_t>(d), 5);
  PutBits(out, static_cast<uint32_t>(distance - distanceBase[d]), distanceExtra[d]);
}

// The match may run past its own start: at distance 1 a single byte repeats as often as needed,
// because a decoder copies bytes it has just written.
int MatchLength(const std::vector<uint8_t>& data, std::size_t at, std::size_t distance) {
  // Nothing lies that far back yet. This also keeps the index below from going under zero.
  if (distance > at) return 0;
  int length = 0;
  while (length < maxMatch && at + length < data.size() &&
         data[at + length] == data[at + length - distance])
    ++length;
  return length;
}

// Greedy: at each position it tries a run of the previous byte and a repeat of the row above, and
// takes the longer. On a tie distance 1 stays, which needs no extra bits.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data, std::size_t rowBytes) {
  BitWriter out;
  PutBits(out, 1, 1);  // the last block
  PutBits(out, 1, 2);  // fixed codes
  std::size_t at = 0;
  while (at < data.size()) {
    int bestLength = 0;
    std::size_t bestDistance = 0;
    for (const std::size_t distance : {std::size_t{1}, rowBytes}) {
      const int length = MatchLength(data, at, distance);
      if (length > bestLength) {
        bestLength = length;
        bestDistance = distance;
      }
    }
    if (bestLength >= minMatch) {
      PutMatch(out, bestLength, static_cast<int>(bestDistance));
      at += static_cast<std::size_t>(bestLength);
    } else {
      PutLiteralOrLength(out, data[at]);
      ++at;
    }
  }
  // Symbol 256 ends the block, and the unused high bits of the last byte remain zero.
  PutLiteralOrLength(out, 256);
  if (out.used > 0) out.bytes.push_back(static_cast<uint8_t>(out.buffer));
  return out.bytes;
}

// Returns the running value without the final inversion, which PutChunk applies. The subtraction
// makes a mask of all ones when the low bit is set, so the polynomial is applied without a branch.
uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0xFFFFFFFFu) {
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

// Both sums are reduced at each byte, so they stay below 65521 and fit the two 16-bit halves.
uint32_t Adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (const uint8_t byte : data) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the body alone, while the checksum covers the four type letters and the body.
void PutChunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& body) {
  PutBigEndian(file, static_cast<uint32_t>(body.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  file.insert(file.end(), typed.begin(), typed.end());
  PutBigEndian(file, Crc32(typed.data(), typed.size()) ^ 0xFFFFFFFFu);
}

}  // namespace

bool WritePalettePng(const RgbPicture& picture, const std::string& path) {
  std::vector<uint32_t> palette;
  for (const uint32_t colour : picture.pixels) {
    if (std::find(palette.begin(), palette.end(), colour) != palette.end()) continue;
    if (palette.size() == maxPaletteColours) return false;
    palette.push_back(colour);
  }
  // Four bits a pixel, each row led by the filter byte 0.
  const std::size_t rowBytes = 1 + (static_cast<std::size_t>(picture.width) + 1) / 2;
  std::vector<uint8_t> raw;
  raw.reserve(rowBytes * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < picture.width; x += 2) {
      auto index = [&](int at) -> uint8_t {
        // An odd width leaves half a byte at the end of the row, filled with index 0.
        if (at >= picture.width) return 0;
        const uint32_t colour = picture.pixels[static_cast<std::size_t>(y) * picture.width + at];
        return static_cast<uint8_t>(std::find(palette.begin(), palette.end(), colour) -
                                    palette.begin());
      };
      // The left pixel takes the high half: indices 3 and 10 give 0x3A.
      raw.push_back(static_cast<uint8_t>(index(x) << 4 | index(x + 1)));
    }
  }

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(picture.width));
  PutBigEndian(header, static_cast<uint32_t>(picture.height));
  header.insert(header.end(), {4, 3, 0, 0, 0});  // 4-bit palette, no interlace
  PutChunk(file, "IHDR", header);
  std::vector<uint8_t> entries;
  for (const uint32_t colour : palette) {
    entries.insert(entries.end(), {static_cast<uint8_t>(colour >> 16),
                                   static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)});
  }
  // The palette has to come before the image data that refers to it.
  PutChunk(file, "PLTE", entries);
  std::vector<uint8_t> zlib = {0x78, 0x01};
  const std::vector<uint8_t> deflated = Deflate(raw, rowBytes);
  zlib.insert(zlib.end(), deflated.begin(), deflated.end());
  // The checksum is taken over the rows before compression, not over the deflated bytes.
  PutBigEndian(zlib, Adler32(raw));
  PutChunk(file, "IDAT", zlib);
  PutChunk(file, "IEND", {});

  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // The file is closed even after a short write, and a failed close counts as failure because
  // buffered bytes may be lost there.
  return std::fclose(out) == 0 && written;
}
