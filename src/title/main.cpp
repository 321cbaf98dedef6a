#include "host/system/process.h"
#include "title/entry.h"

int main(int argc, char** argv) { return RunGame(host::JoinCommandLine(argc, argv).c_str()); }
