/*
 * Moves folder handles so that one object at a time holds the descriptor; the source keeps -1 for
 * its own destructor.
 */
#include <utility>

#include "platform/dir_reader.hpp"

namespace bc::platform {

void release(DirHandle& dir);  // per OS

DirHandle::DirHandle(DirHandle&& other) noexcept
    : path(std::move(other.path)),
      fd(std::exchange(other.fd, -1)),
      dev(other.dev),
      ino(other.ino),
      root_dev(other.root_dev) {}

DirHandle& DirHandle::operator=(DirHandle&& other) noexcept {
  if (this != &other) {
    // Must come before fd is overwritten, or the descriptor held so far would be lost.
    release(*this);
    path = std::move(other.path);
    fd = std::exchange(other.fd, -1);
    dev = other.dev;
    ino = other.ino;
    root_dev = other.root_dev;
  }
  return *this;
}

DirHandle::~DirHandle() { release(*this); }

}  // namespace bc::platform
