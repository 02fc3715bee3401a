#include "records/standard-streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace dunax {

namespace {

#ifdef _WIN32
constexpr int standard_input_fd = 0;
int open_to_read(const char* name) { return _open(name, _O_RDONLY | _O_BINARY | _O_NOINHERIT); }
long long read_some(int fd, char* buffer, std::size_t size) {
  return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30)));
}
bool wait_for_bytes(int) { return false; }
void close_fd(int fd) { _close(fd); }
#else
constexpr int standard_input_fd = STDIN_FILENO;
int open_to_read(const char* name) { return ::open(name, O_RDONLY | O_CLOEXEC); }
long long read_some(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }
// A descriptor left non-blocking (by a shell, or a producer that shares it)
// has no bytes yet: waits for them, as a blocking read would.
bool wait_for_bytes(int fd) {
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, -1) >= 0 || errno == EINTR;
}
void close_fd(int fd) { close(fd); }
#endif

}  // namespace

FileSource::~FileSource() {
  if (owned_) close_fd(fd_);
}

std::size_t FileSource::read(char* buffer, std::size_t size) {
  if (error_ != 0) return 0;
  for (;;) {
    errno = 0;
    const long long got = read_some(fd_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR || wait_for_bytes(fd_)) continue;
    error_ = errno != 0 ? errno : EIO;
    return 0;
  }
}

bool FileSink::write(std::string_view bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() && std::fflush(file_) == 0) return true;
  error = errno;
  return false;
}

void open_standard_descriptors() {
#ifndef _WIN32
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) close(null);  // the lowest free descriptor is fd itself
  }
#endif
}

void use_binary_standard_streams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

std::unique_ptr<ByteSource> open_input(const std::string& name, std::string& why_not) {
  if (name == "-") return std::make_unique<FileSource>(standard_input_fd, false);
  errno = 0;
  const int fd = open_to_read(name.c_str());
  if (fd < 0) {
    why_not = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<FileSource>(fd, true);
}

bool reader_gone(int error) {
#ifdef _WIN32
  return error == EPIPE || error == EINVAL;  // the C runtime's word for a closed pipe
#else
  return error == EPIPE;
#endif
}

}  // namespace dunax
