#pragma once
// Sets or removes environment variables for one test and puts them back after.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bc::test {

inline void set_env(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
  // An empty value removes the variable; the C runtime passes it on to the process environment.
  _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
#endif
}

class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) set_env(it->first, it->second);
  }

  void set(const std::string& name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    set_env(name, value);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Points every cache location at folders below base, so no test touches the real ones.
inline void isolate_cache(ScopedEnv& env, const std::string& program_data) {
  env.set("ProgramData", program_data);
  env.set("XDG_CACHE_HOME", std::nullopt);
  env.set("HOME", std::nullopt);
}

}  // namespace bc::test
