// Linked into the programs that draw, in sanitizer builds only: Mesa unloads its driver before
// LeakSanitizer looks, so what the driver keeps until exit cannot be told from a leak of ours.
// Memory errors and undefined behaviour are still checked.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
