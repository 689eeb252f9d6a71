#pragma once
// Comparing scan results whatever produced them: a walk or the file table.
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "tree/tree.hpp"

namespace bc::test {

struct ChildFacts {
  std::uint64_t size = 0;
  bool is_dir = false;
  friend bool operator==(const ChildFacts&, const ChildFacts&) = default;
  friend std::ostream& operator<<(std::ostream& os, const ChildFacts& c) {
    return os << "{" << c.size << (c.is_dir ? ", dir}" : ", file}");
  }
};

// Children by display name, for comparisons that ignore the order among equals.
inline std::map<std::string, ChildFacts> by_name(const ScanResult& r) {
  std::map<std::string, ChildFacts> out;
  for (const auto& c : r.children) out[c.name] = {c.size, c.is_dir};
  return out;
}

}  // namespace bc::test
