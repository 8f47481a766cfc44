#pragma once
// Writing a whole buffer to a descriptor, past interrupted and short writes.

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace tiva::core {

// False with errno set when the bytes could not all be written (ENOSPC for a write that took none).
inline bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace tiva::core
