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

class FileSource : public ByteSource {
 public:
  explicit FileSource(std::FILE* file, bool owned) : file_(file), owned_(owned) {}
  ~FileSource() override;
  std::size_t read(char* buffer, std::size_t size) override;

 private:
  std::FILE* file_;
  bool owned_;
};

// Writes straight through, no buffer of its own; a failed write leaves its
// errno in `error`.
class FileSink : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  bool write(std::string_view bytes) override;
  int error = 0;

 private:
  std::FILE* file_;
};

// Standard input, output and error as bytes, with no line-end translation.
void use_binary_standard_streams();

// The input of that name, "-" for standard input, or why it cannot be read.
std::unique_ptr<ByteSource> open_input(const std::string& name, std::string& why_not);

// Whether a failed write's errno means that the reader has gone (a closed
// pipe), which ends the output quietly.
bool reader_gone(int error);

}  // namespace dunax
