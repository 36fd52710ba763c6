// The desktop tests run without the end-of-run leak check. They draw with Mesa's software renderer, whose
// worker threads the leak checker must stop at exit; under ctest that stop can crash the checker itself
// (a fault of the tool, reported as a failed test). AddressSanitizer's and UndefinedBehaviorSanitizer's own
// checks still run in every desktop test, and every other test program keeps the leak check.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BM_DESKTOP_TESTS_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BM_DESKTOP_TESTS_UNDER_ASAN 1
#endif

#ifdef BM_DESKTOP_TESTS_UNDER_ASAN
extern "C" int __lsan_is_turned_off() {  // NOLINT: the sanitizer runtime's name
  return 1;
}
#endif
