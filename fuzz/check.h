// What the fuzz targets share: a property that must hold, checked in every build.
#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer, which then keeps the input that broke the property.
#define FUZZ_CHECK(condition)                                                             \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)
