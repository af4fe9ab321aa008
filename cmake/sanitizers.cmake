# Instrumented builds, each configured into a build folder of its own:
#   HARUNAMI_SANITIZE=ON  every library, the program and every test under AddressSanitizer,
#                         LeakSanitizer and UndefinedBehaviorSanitizer; any finding ends the run.
#   HARUNAMI_FUZZ=ON      the same instrumentation plus libFuzzer coverage, and the fuzz/
#                         targets (needs clang).
option(HARUNAMI_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(HARUNAMI_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)

# Extra environment of every test; empty in a normal build.
set(HARUNAMI_TEST_ENVIRONMENT "")

if(HARUNAMI_SANITIZE OR HARUNAMI_FUZZ)
  set(harunami_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${harunami_sanitizers} -fno-omit-frame-pointer)
  add_link_options(${harunami_sanitizers})
  if(HARUNAMI_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      message(FATAL_ERROR "HARUNAMI_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    # The gcc build holds the warnings to -Werror; clang's own extra warnings are shown here
    # but do not stop the fuzzers from building.
    add_compile_options(-fsanitize=fuzzer-no-link -Wno-error)
  endif()
  set(HARUNAMI_TEST_ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
