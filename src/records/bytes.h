// The batch's and the log's two ends: where bytes come from and where they
// go. The table, the batch and the log know no file: the program's entry
// hands them these.
#pragma once

#include <cstddef>
#include <string_view>

namespace dunax {

// Where bytes come from: a file, standard input, a test's text.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`; 0 at the end, or when a read failed.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
  // The errno of the read that failed, or 0 when the bytes ended as they should.
  virtual int read_error() const { return 0; }
};

// Where bytes go: standard output, standard error, a test's text.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False when the bytes could not be written.
  virtual bool write(std::string_view bytes) = 0;
};

}  // namespace dunax
