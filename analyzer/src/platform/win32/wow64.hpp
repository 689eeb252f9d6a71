#pragma once
// Whether this is a 32-bit program on 64-bit Windows, whose file access below
// System32 the system redirects.

namespace bc::platform {

bool runs_under_wow64();

}  // namespace bc::platform
