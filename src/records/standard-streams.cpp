/*
 * Moves bytes between descriptors and the program, and lets a stop signal end that at a row's end.
 * The signal handler only sets a flag; reads then report the end of input and writes refuse, until
 * the caller ends the program with die_of_stop_signal. The small functions for each platform hide
 * its calls, so the two loops in FileSource and FileSink are shared. open_standard_descriptors
 * must run before any file is opened, and before open_input, which relies on what it noted about
 * descriptor 0.
 */
#include "records/standard-streams.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace dunax {

namespace {

volatile std::sig_atomic_t stop_signal_seen = 0;
bool standard_input_closed = false;  // descriptor 0 was closed when the program started

// Only sets the flag, as little else may be done inside a signal handler.
extern "C" void note_stop_signal(int sig) { stop_signal_seen = sig; }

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
  // Waits without a time limit. A signal that breaks the wait counts as success, so that the
  // caller's loop looks at the stop flag before it reads again.
  return poll(&ready, 1, -1) >= 0 || errno == EINTR;
}
void close_fd(int fd) { close(fd); }
#endif

}  // namespace

FileSource::~FileSource() {
  if (owned_) close_fd(fd_);
}

// Returns 0 at the end of input, after a stop signal and on failure; only failure sets error_, and
// every later read then returns 0 at once.
std::size_t FileSource::read(char* buffer, std::size_t size) {
  if (error_ != 0) return 0;
  for (;;) {
    if (stop_signal_seen != 0) return 0;  // stopped: the rows read so far are the table
    errno = 0;
    const long long got = read_some(fd_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR || wait_for_bytes(fd_)) continue;
    error_ = errno != 0 ? errno : EIO;
    return 0;
  }
}

namespace {

#ifdef _WIN32
long long write_some(int fd, const char* bytes, std::size_t count) {
  // The cap keeps the count within the int that _write returns; the loop in FileSink::write sends
  // the rest.
  return _write(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(count, 1U << 30)));
}
long long place_of(int fd) { return _lseeki64(fd, 0, SEEK_CUR); }
bool regular_file(int fd) {
  struct _stat64 st;
  return _fstat64(fd, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG;
}
long long end_of(int fd) { return _lseeki64(fd, 0, SEEK_END); }
void cut_back(int fd, long long size) {
  _chsize_s(fd, size);
  _lseeki64(fd, size, SEEK_SET);
}
#else
long long write_some(int fd, const char* bytes, std::size_t count) { return ::write(fd, bytes, count); }
long long place_of(int fd) { return lseek(fd, 0, SEEK_CUR); }
bool regular_file(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}
long long end_of(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? st.st_size : -1;
}
void cut_back(int fd, long long size) {
  static_cast<void>(ftruncate(fd, size));
  lseek(fd, size, SEEK_SET);
}
#endif

}  // namespace

bool FileSink::write(std::string_view bytes) {
  if (stop_signal_seen != 0) {
    error = EINTR;
    return false;
  }
  // The write below goes past stdio's buffer, so whatever that still holds must leave first to
  // keep its order.
  std::fflush(file_);
  const int fd = fileno(file_);
  // Negative on a pipe, which has no position; nothing is cut back then.
  const long long start = place_of(fd);
  long long done = 0;
  while (done < static_cast<long long>(bytes.size())) {
    errno = 0;
    const long long written = write_some(fd, bytes.data() + done, bytes.size() - static_cast<std::size_t>(done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // With start at 1000 and 300 of 500 bytes written, an end at 1300 shows that no one else has
      // added, and the file goes back to 1000.
      error = errno != 0 ? errno : EIO;
      // Half a row is no row: out of a file, unless another writer has added since.
      if (done > 0 && start >= 0 && regular_file(fd) && end_of(fd) == start + done) cut_back(fd, start);
      return false;
    }
    done += written;
  }
  return true;
}

void hold_stop_signals() {
#ifdef _WIN32
  std::signal(SIGINT, note_stop_signal);
  std::signal(SIGTERM, note_stop_signal);
#else
  struct sigaction action {};
  action.sa_handler = note_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // not restarted: a read that waits for input is stopped
  for (const int sig : {SIGINT, SIGTERM}) {
    struct sigaction before {};
    // A signal that was ignored at the start, as under nohup, stays ignored.
    if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) sigaction(sig, &action, nullptr);
  }
#endif
}

int stop_signal() { return stop_signal_seen; }

// Needs a signal to have come. The default action is put back first, so that raise ends the
// program and its parent sees which signal did it.
void die_of_stop_signal() {
  const int sig = stop_signal_seen;
  std::signal(sig, SIG_DFL);
  std::raise(sig);
  // Reached only if raise returns; SIGINT, 2, then gives the shell's customary status 130.
  std::_Exit(128 + sig);
}

void open_standard_descriptors() {
#ifndef _WIN32
  // Goes upwards because open takes the lowest free descriptor: with 0 and 1 closed, 0 must be
  // filled before 1 can be.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    if (fd == 0) standard_input_closed = true;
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
  if (name == "-" && standard_input_closed) {
    why_not = std::strerror(EBADF);  // the null device put in its place is not what was given
    return nullptr;
  }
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
