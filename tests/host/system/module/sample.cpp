extern "C" int Twice(int value) { return 2 * value; }
