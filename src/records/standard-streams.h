// The batch's files and standard streams as byte sources and sinks, read
// and written as bytes: the table's line ends are its own, on every platform.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "records/bytes.h"

namespace dunax {

// The platform's line end: CRLF on Windows, LF elsewhere.
#ifdef _WIN32
inline constexpr char platform_line_end[] = "\r\n";
#else
inline constexpr char platform_line_end[] = "\n";
#endif

// A file descriptor read as it comes: a read interrupted by a signal is
// tried again, a non-blocking one waits, and any other failure ends the
// bytes with its errno kept.
class FileSource : public ByteSource {
 public:
  FileSource(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  std::size_t read(char* buffer, std::size_t size) override;
  int read_error() const override { return error_; }

 private:
  int fd_;
  bool owned_;
  int error_ = 0;
};

// Writes straight through, no buffer of its own, each write whole or not at
// all: a write cut short (a full disk) is cut back out of a file, when no one
// else has written to it since; a failed write leaves its errno in `error`.
// After a stop signal (see hold_stop_signals) it takes no more.
class FileSink : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  bool write(std::string_view bytes) override;
  int error = 0;

 private:
  std::FILE* file_;
};

// SIGINT and SIGTERM, from here on, end the output after the write under
// way, so that it ends in a whole row; a second one ends the program at once.
void hold_stop_signals();
// The stop signal that has come, or 0.
int stop_signal();
// Ends the program by the stop signal that came, as it would have at once.
[[noreturn]] void die_of_stop_signal();

// Points each of descriptors 0 to 2 that is closed at the null device, so
// that no file the program opens takes its place and its messages.
void open_standard_descriptors();

// Standard input, output and error as bytes, with no line-end translation.
void use_binary_standard_streams();

// The input of that name, "-" for standard input, or why it cannot be read.
std::unique_ptr<ByteSource> open_input(const std::string& name, std::string& why_not);

// Whether a failed write's errno means that the reader has gone (a closed
// pipe), which ends the output quietly.
bool reader_gone(int error);

}  // namespace dunax
