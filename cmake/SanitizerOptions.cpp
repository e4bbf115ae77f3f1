// Linked into every test program. Memory that a program has let go waits in the address sanitiser's quarantine, 256 MB
// of it by default, where a test that measures the peak of what the game or the server holds would count it as held. A
// small quarantine keeps those figures near a plain build's and still catches a use after free of what was freed last.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
// What the desktop's libraries keep until the process ends, which SDL does not ask them to free, as a test that opens a
// window under X has them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
#endif
