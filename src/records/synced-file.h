// A file that records are appended to, each write whole and on the disk
// when it returns: what a record needs to outlive a closed terminal, a signal
// or the power going a moment later. The one place that knows each
// platform's calls for it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "records/bytes.h"

namespace dunax {

class SyncedFile : public ByteSink {
 public:
  // Opens `name` to read and to append to, made if there is none; none, with
  // the reason in `why_not`, when it cannot be.
  static std::unique_ptr<SyncedFile> open(const std::string& name, std::string& why_not);
  ~SyncedFile() override;
  SyncedFile(const SyncedFile&) = delete;
  SyncedFile& operator=(const SyncedFile&) = delete;

  // The bytes it holds: 0 for a device or a pipe.
  long long size() const;
  // Up to `count` bytes from `offset`.
  std::string read(long long offset, std::size_t count) const;
  // Appends `bytes` at the end and syncs them to the disk. On failure the
  // file is cut back to what it held before, and `error` holds the errno.
  bool write(std::string_view bytes) override;
  int error = 0;

 private:
  SyncedFile(int fd, bool regular) : fd_(fd), regular_(regular) {}
  bool failed(long long size_before);

  int fd_;
  bool regular_;  // a file on a disk, not a device or a pipe: what there is to sync
};

}  // namespace dunax
