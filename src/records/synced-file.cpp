#include "records/synced-file.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace dunax {
namespace {

#ifdef _WIN32
int open_file(const char* name, int exclusive) {
  return _open(name, _O_RDWR | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT | exclusive, _S_IREAD | _S_IWRITE);
}
constexpr int only_new = _O_EXCL;
int open_not_regular(const char*) { return -1; }
bool is_regular(int fd) {
  struct _stat64 st;
  return _fstat64(fd, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG;
}
bool names_another_file(const std::string&, int) { return false; }  // Windows lets no one replace an open file
long long end_of(int fd) { return _lseeki64(fd, 0, SEEK_END); }
long long read_at(int fd, char* bytes, std::size_t count, long long offset) {
  return _lseeki64(fd, offset, SEEK_SET) < 0 ? -1 : _read(fd, bytes, static_cast<unsigned>(count));
}
long long write_some(int fd, const char* bytes, std::size_t count) {
  return _write(fd, bytes, static_cast<unsigned>(count));
}
int sync_file(int fd) { return _commit(fd); }  // FlushFileBuffers
void cut_to(int fd, long long size) { _chsize_s(fd, size); }
void sync_directory_of(const std::string&) {}  // NTFS keeps a new file's name in its own journal
void close_file(int fd) { _close(fd); }
// Windows' locks are mandatory: the lock is on one byte far beyond any log's
// end, which every run of DUNAX takes and no reader ever touches.
OVERLAPPED lock_place() {
  OVERLAPPED at{};
  at.OffsetHigh = 0x40000000;
  return at;
}
void lock_file(int fd) {
  OVERLAPPED at = lock_place();
  LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at);
}
void unlock_file(int fd) {
  OVERLAPPED at = lock_place();
  UnlockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), 0, 1, 0, &at);
}
#else
int open_file(const char* name, int exclusive) {
  return ::open(name, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | exclusive, 0666);
}
constexpr int only_new = O_EXCL;
// A FIFO, a pipe or a device: written only, so that DUNAX is never the
// reader of its own pipe, and never waited on.
int open_not_regular(const char* name) {
  struct stat st;
  if (stat(name, &st) != 0 || S_ISREG(st.st_mode)) return -1;
  return ::open(name, O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
}
bool is_regular(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}
// Whether the name no longer leads to the open file: an editor, `sed -i` or
// a sync tool wrote a new file under it, or it was removed.
bool names_another_file(const std::string& name, int fd) {
  struct stat open_file, named;
  if (fstat(fd, &open_file) != 0) return false;
  if (open_file.st_nlink == 0 || stat(name.c_str(), &named) != 0) return true;
  return open_file.st_dev != named.st_dev || open_file.st_ino != named.st_ino;
}
long long end_of(int fd) { return lseek(fd, 0, SEEK_END); }
long long read_at(int fd, char* bytes, std::size_t count, long long offset) { return pread(fd, bytes, count, offset); }
// A pipe whose reader has gone fails the write with EPIPE; the SIGPIPE that
// comes with it is held back and taken, so that it never ends the program.
long long write_some(int fd, const char* bytes, std::size_t count) {
  sigset_t pipe_signal, before;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigset_t pending;
  const bool was_pending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
  const long long written = ::write(fd, bytes, count);
  const int error = errno;
  if (written < 0 && error == EPIPE && !was_pending) {
    const timespec now{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  return written;
}
int sync_file(int fd) { return fsync(fd); }
void cut_to(int fd, long long size) { static_cast<void>(ftruncate(fd, size)); }
// A new file's name is on the disk once its directory is synced too.
void sync_directory_of(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
void close_file(int fd) { close(fd); }
void lock_file(int fd) {
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}
void unlock_file(int fd) { flock(fd, LOCK_UN); }
#endif

}  // namespace

std::unique_ptr<SyncedFile> SyncedFile::open(const std::string& name, std::string& why_not) {
  errno = 0;
  int fd = open_not_regular(name.c_str());
  if (fd < 0 && errno == ENXIO) {
    why_not = "it is a pipe that no program reads";
    return nullptr;
  }
  bool made = false;
  if (fd < 0) {
    errno = 0;
    fd = open_file(name.c_str(), only_new);
    made = fd >= 0;
    if (!made && errno == EEXIST) fd = open_file(name.c_str(), 0);
  }
  if (fd < 0) {
    why_not = std::strerror(errno);
    return nullptr;
  }
  const bool regular = is_regular(fd);
  if (made && regular) sync_directory_of(name);
  return std::unique_ptr<SyncedFile>(new SyncedFile(name, fd, regular));
}

SyncedFile::~SyncedFile() { close_file(fd_); }

bool SyncedFile::replaced() const { return regular_ && names_another_file(name_, fd_); }

long long SyncedFile::size() const {
  const long long end = regular_ ? end_of(fd_) : 0;
  return end < 0 ? 0 : end;
}

std::string SyncedFile::read(long long offset, std::size_t count) const {
  std::string bytes(count, '\0');
  const long long got = read_at(fd_, bytes.data(), count, offset);
  bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return bytes;
}

SyncedFile::Lock::Lock(SyncedFile& file) : file_(file) {
  if (file_.regular_) lock_file(file_.fd_);
}

SyncedFile::Lock::~Lock() {
  if (file_.regular_) unlock_file(file_.fd_);
}

bool SyncedFile::write(std::string_view bytes) {
  const long long before = size();
  long long left_at = before;  // where this write has put the end
  while (!bytes.empty()) {
    errno = 0;
    const long long written = write_some(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return failed(before, left_at);
    bytes.remove_prefix(static_cast<std::size_t>(written));
    left_at += written;
  }
  errno = 0;
  return !regular_ || sync_file(fd_) == 0 || failed(before, left_at);
}

// No part of a record is left; but what another writer has added since is
// theirs, and stays.
bool SyncedFile::failed(long long size_before, long long left_at) {
  error = errno != 0 ? errno : EIO;
  if (regular_ && size() == left_at) cut_to(fd_, size_before);
  return false;
}

}  // namespace dunax
