#pragma once
// A 32-bit program on 64-bit Windows has its file access below System32 sent to
// SysWOW64, so a walk would count SysWOW64 twice and the real System32 never.
// Each thread that walks holds this scope for the length of its walk to see the
// disk as it is. It affects the holding thread only, and nothing but folder
// listing may run under it: a system library loaded meanwhile would be the
// 64-bit one. Where there is no such redirection it does nothing.

namespace bc::platform {

class NativeFilesScope {
 public:
  NativeFilesScope();
  ~NativeFilesScope();
  NativeFilesScope(const NativeFilesScope&) = delete;
  NativeFilesScope& operator=(const NativeFilesScope&) = delete;

 private:
  void* saved_ = nullptr;
  bool active_ = false;
};

}  // namespace bc::platform
