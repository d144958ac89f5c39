#include "graphic/main_loop.h"

int main() { StartGraphicsEdition(); }
