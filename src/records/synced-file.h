// A file that records are appended to, each write whole and on the disk
// when it returns: what a record needs to outlive a closed terminal, a signal
// or the power going a moment later. The one place that knows each
// platform's calls for it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "records/bytes.h"

namespace dunax {

class SyncedFile : public ByteSink {
 public:
  // Opens `name` to read and to append to, made if there is none; none, with
  // the reason in `why_not`, when it cannot be. A FIFO or a device is opened
  // to write only and never blocks: a FIFO that no program reads is refused,
  // and a write it cannot take at once fails.
  static std::unique_ptr<SyncedFile> open(const std::string& name, std::string& why_not);
  ~SyncedFile() override;
  SyncedFile(const SyncedFile&) = delete;
  SyncedFile& operator=(const SyncedFile&) = delete;

  // Held around each write and what it reads before it: an advisory lock that
  // every run of DUNAX on the file takes, so that their records never mix.
  class Lock {
   public:
    explicit Lock(SyncedFile& file);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    SyncedFile& file_;
  };

  // Whether its name now leads to another file or to none: the file was
  // replaced under it (an editor's save) or removed.
  bool replaced() const;
  // A file on a disk, not a device or a pipe.
  bool regular() const { return regular_; }
  // The bytes it holds: 0 for a device or a pipe.
  long long size() const;
  // Up to `count` bytes from `offset`.
  std::string read(long long offset, std::size_t count) const;
  // Appends `bytes` at the end and syncs them to the disk. On failure the
  // file is cut back to what it held before, unless another writer has
  // added to it since, and `error` holds the errno.
  bool write(std::string_view bytes) override;
  int error = 0;

 private:
  SyncedFile(std::string name, int fd, bool regular) : name_(std::move(name)), fd_(fd), regular_(regular) {}
  bool failed(long long size_before, long long left_at);

  std::string name_;
  int fd_;
  bool regular_;  // a file on a disk, not a device or a pipe: what there is to sync
};

}  // namespace dunax
