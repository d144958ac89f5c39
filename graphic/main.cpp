#include "graphic/main_loop.h"

using namespace gomoku::graphic;

int main() { StartGraphicsEdition(); }
