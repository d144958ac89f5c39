#include "graphic/kurs/kurs.h"

// False until the main program says a pointer driver is there.
int16_t pointerDriverPresent = 0;
