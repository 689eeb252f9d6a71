/*
 * Percent-encodes a path byte by byte, so a multi-byte character becomes several escapes.
 */
#include "platform/file_uri.hpp"

namespace bc::platform {
namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string file_uri(std::string_view path_bytes) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // Room for the worst case, three characters per byte.
  uri.reserve(uri.size() + path_bytes.size() * 3);
  for (char ch : path_bytes) {
    // A negative char would shift to a negative index into hex.
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      uri += ch;
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 0x0F];
    }
  }
  return uri;
}

}  // namespace bc::platform
