// What the browser's C library declares but does not define.
#include <fcntl.h>

#include <cerrno>

// Taking room ahead only matters to a real disk; here it is plain allocation.
extern "C" int fallocate(int fd, int mode, off_t offset, off_t length) {
  if (mode != 0) {
    errno = EOPNOTSUPP;
    return -1;
  }
  if (const int error = ::posix_fallocate(fd, offset, length); error != 0) {
    errno = error;
    return -1;
  }
  return 0;
}
