#pragma once
// A property every input must keep; a broken one stops the run where libFuzzer sees it.
#include <cstdio>
#include <cstdlib>

namespace bc::fuzz {

inline void check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace bc::fuzz
