/*
 * Both overloads share one template search and differ only in string type and switch literal.
 */
#include "entry/run_mode.hpp"

#include <algorithm>
#include <string_view>

namespace bc {
namespace {

template <typename String, typename Switch>
RunMode choose(std::span<const String> args, Switch service_switch) {
  // An empty list also ends here; begin() + 1 below would be out of range for it.
  if (args.size() < 2) return RunMode::Window;
  const bool service =
      std::any_of(args.begin() + 1, args.end(), [&](const String& arg) { return arg == service_switch; });
  return service ? RunMode::Service : RunMode::Window;
}

}  // namespace

RunMode choose_run_mode(std::span<const std::u16string> args) {
  return choose(args, std::u16string_view(u"--service"));
}

RunMode choose_run_mode(std::span<const std::string> args) { return choose(args, std::string_view("--service")); }

}  // namespace bc
