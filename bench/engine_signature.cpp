// Prints the signature of the fixed-seed games (the one engine_bench
// --signature prints) and nothing else: built for the browser too, so the
// games played there can be checked against the desktop's.
#include <cstdio>

#include "engine/autoplay.h"

using namespace gomoku::engine;

int main() {
  std::printf("%016llx\n", static_cast<unsigned long long>(AutoplaySignature(signatureGameCount)));
  return 0;
}
