// Mesa keeps a few allocations for the life of the process once a GL context was made; the leak
// checker would fail every drawing test on them. Other sanitizer checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
