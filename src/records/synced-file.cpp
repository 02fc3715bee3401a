#include "records/synced-file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace dunax {
namespace {

#ifdef _WIN32
int open_file(const char* name, int exclusive) {
  return _open(name, _O_RDWR | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT | exclusive, _S_IREAD | _S_IWRITE);
}
constexpr int only_new = _O_EXCL;
bool is_regular(int fd) {
  struct _stat64 st;
  return _fstat64(fd, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG;
}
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
#else
int open_file(const char* name, int exclusive) {
  return ::open(name, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | exclusive, 0666);
}
constexpr int only_new = O_EXCL;
bool is_regular(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}
long long end_of(int fd) { return lseek(fd, 0, SEEK_END); }
long long read_at(int fd, char* bytes, std::size_t count, long long offset) { return pread(fd, bytes, count, offset); }
long long write_some(int fd, const char* bytes, std::size_t count) { return ::write(fd, bytes, count); }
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
#endif

}  // namespace

std::unique_ptr<SyncedFile> SyncedFile::open(const std::string& name, std::string& why_not) {
  errno = 0;
  int fd = open_file(name.c_str(), only_new);
  const bool made = fd >= 0;
  if (!made && errno == EEXIST) fd = open_file(name.c_str(), 0);
  if (fd < 0) {
    why_not = std::strerror(errno);
    return nullptr;
  }
  const bool regular = is_regular(fd);
  if (made && regular) sync_directory_of(name);
  return std::unique_ptr<SyncedFile>(new SyncedFile(fd, regular));
}

SyncedFile::~SyncedFile() { close_file(fd_); }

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

bool SyncedFile::write(std::string_view bytes) {
  const long long before = size();
  while (!bytes.empty()) {
    errno = 0;
    const long long written = write_some(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return failed(before);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  errno = 0;
  return !regular_ || sync_file(fd_) == 0 || failed(before);
}

bool SyncedFile::failed(long long size_before) {
  error = errno != 0 ? errno : EIO;
  if (regular_) cut_to(fd_, size_before);  // no part of a record is left
  return false;
}

}  // namespace dunax
