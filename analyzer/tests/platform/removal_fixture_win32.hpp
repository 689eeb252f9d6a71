#pragma once
// Small trees on the disk for the removal tests, made and read through the
// \\?\ form so names with a trailing dot or blank and long paths stay exact.
#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/trash.hpp"

namespace bc::test {

inline std::wstring exact(const std::wstring& path) { return L"\\\\?\\" + path; }

inline bool make_folder(const std::wstring& path) { return CreateDirectoryW(exact(path).c_str(), nullptr) != 0; }

inline bool write_bytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(exact(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  return ok;
}

inline std::optional<std::string> read_bytes(const std::wstring& exact_path) {
  HANDLE file = CreateFileW(exact_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string out;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) out.append(buffer, got);
  CloseHandle(file);
  return out;
}

inline bool exists(const std::wstring& path) {
  return GetFileAttributesW(exact(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Everything at and below path as name -> what it holds, links not entered:
// "file:<bytes>", "folder", "link:<tag>"; read-only entries are marked so.
inline std::map<std::wstring, std::string> snapshot(const std::wstring& path) {
  std::map<std::wstring, std::string> out;
  std::vector<std::wstring> pending{L""};
  while (!pending.empty()) {
    const std::wstring name = pending.back();
    pending.pop_back();
    WIN32_FIND_DATAW found;
    HANDLE handle = FindFirstFileW(exact(path + name).c_str(), &found);
    if (handle == INVALID_HANDLE_VALUE) continue;
    FindClose(handle);
    std::string what;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      what = "link:" + std::to_string(found.dwReserved0);
    } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      what = "folder";
      handle = FindFirstFileW(exact(path + name + L"\\*").c_str(), &found);
      if (handle != INVALID_HANDLE_VALUE) {
        do {
          const std::wstring child = found.cFileName;
          if (child != L"." && child != L"..") pending.push_back(name + L"\\" + child);
        } while (FindNextFileW(handle, &found));
        FindClose(handle);
      }
    } else {
      what = "file:" + read_bytes(exact(path + name)).value_or("<unreadable>");
    }
    if (GetFileAttributesW(exact(path + name).c_str()) & FILE_ATTRIBUTE_READONLY) what += " read-only";
    out[name] = what;
  }
  return out;
}

// A junction (a folder's mount-point reparse point) at link naming target;
// false where the system cannot make one.
inline bool make_junction(const std::wstring& link, const std::wstring& target) {
  if (!make_folder(link)) return false;
  const std::wstring substitute = L"\\??\\" + target;
  const std::size_t names_bytes = (substitute.size() + 1 + target.size() + 1) * sizeof(wchar_t);
  // The mount-point reparse buffer: tag, data length, reserved, four name offsets and
  // lengths, then both names each ended by a NUL.
  std::vector<unsigned char> buffer(8 + 8 + names_bytes);
  const auto put16 = [&](std::size_t at, std::size_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    std::memcpy(buffer.data() + at, &v, 2);
  };
  const std::uint32_t tag = IO_REPARSE_TAG_MOUNT_POINT;
  std::memcpy(buffer.data(), &tag, 4);
  put16(4, 8 + names_bytes);
  put16(8, 0);
  put16(10, substitute.size() * sizeof(wchar_t));
  put16(12, (substitute.size() + 1) * sizeof(wchar_t));
  put16(14, target.size() * sizeof(wchar_t));
  std::memcpy(buffer.data() + 16, substitute.c_str(), (substitute.size() + 1) * sizeof(wchar_t));
  std::memcpy(buffer.data() + 16 + (substitute.size() + 1) * sizeof(wchar_t), target.c_str(),
              (target.size() + 1) * sizeof(wchar_t));
  HANDLE handle = CreateFileW(exact(link).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  const bool ok = DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                                  nullptr, 0, &returned, nullptr) != 0;
  CloseHandle(handle);
  if (!ok) RemoveDirectoryW(exact(link).c_str());
  return ok;
}

// Whether this system makes junctions at all (Wine 8 does not).
inline bool junctions_work(const std::wstring& dir) {
  const std::wstring probe = dir + L"\\junction-probe";
  const bool made = make_junction(probe, dir);
  if (made) RemoveDirectoryW(exact(probe).c_str());
  return made;
}

inline bool make_hard_link(const std::wstring& link, const std::wstring& existing) {
  return CreateHardLinkW(exact(link).c_str(), exact(existing).c_str(), nullptr) != 0;
}

inline bool rename_exact(const std::wstring& from, const std::wstring& to) {
  return MoveFileExW(exact(from).c_str(), exact(to).c_str(), 0) != 0;
}

// Who the entry at path is, the last name taken as itself; none when nothing is there.
inline std::optional<platform::EntryIdentity> identity_of(const std::wstring& path) {
  HANDLE handle =
      CreateFileW(exact(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  if (!ok) return std::nullopt;
  return platform::EntryIdentity{info.dwVolumeSerialNumber,
                                 (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// Wine 8 answers success and makes nothing: only a link that is there counts.
inline bool make_symlink(const std::wstring& link, const std::wstring& target, bool folder) {
  constexpr DWORD UNPRIVILEGED = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  const DWORD flags = (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | UNPRIVILEGED;
  return CreateSymbolicLinkW(link.c_str(), target.c_str(), flags) != 0 &&
         (GetFileAttributesW(exact(link).c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) &&
         GetFileAttributesW(exact(link).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Removes path and everything below it, entering no link, whatever its names:
// std::filesystem cannot remove a name with a trailing dot.
inline void remove_exact(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(exact(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  SetFileAttributesW(exact(path).c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    DeleteFileW(exact(path).c_str());
    return;
  }
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE handle = FindFirstFileW(exact(path + L"\\*").c_str(), &found);
    if (handle != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
      } while (FindNextFileW(handle, &found));
      FindClose(handle);
    }
    for (const std::wstring& name : names) remove_exact(path + L"\\" + name);
  }
  RemoveDirectoryW(exact(path).c_str());
}

// Removes a test's folder at the end of its scope, before its TempDir would try.
class RemovedAfterwards {
 public:
  explicit RemovedAfterwards(std::wstring path) : path_(std::move(path)) {}
  RemovedAfterwards(const RemovedAfterwards&) = delete;
  RemovedAfterwards& operator=(const RemovedAfterwards&) = delete;
  ~RemovedAfterwards() { remove_exact(path_); }

 private:
  std::wstring path_;
};

inline bool under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace bc::test
