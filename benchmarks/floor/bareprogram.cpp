// The floor as a program of its own, for what is measured of a whole process.

#include "floor/bareloop.h"

int main() { bench::FullScreenPicture().Show(); }
