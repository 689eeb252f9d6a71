#include <windows.h>

#include <string>

#include "entry/failure.hpp"

namespace bc {

int report_failure(std::string_view kind, std::string_view text) {
  const std::string line = std::string(kind) + " error: " + std::string(text) + "\n";
  // A windowed program has a standard error only when its starter handed one over.
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (err != nullptr && err != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
  return 1;
}

}  // namespace bc
