// The test harness library of the sample game.

extern "C" void TestHook(const char** commandLine) { *commandLine = "options=windowtitle=Hooked"; }
