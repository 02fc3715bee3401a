#include "records/standard-streams.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace dunax {

FileSource::~FileSource() {
  if (owned_) std::fclose(file_);
}

std::size_t FileSource::read(char* buffer, std::size_t size) { return std::fread(buffer, 1, size, file_); }

bool FileSink::write(std::string_view bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() && std::fflush(file_) == 0) return true;
  error = errno;
  return false;
}

void use_binary_standard_streams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

std::unique_ptr<ByteSource> open_input(const std::string& name, std::string& why_not) {
  if (name == "-") return std::make_unique<FileSource>(stdin, false);
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (!file) {
    why_not = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<FileSource>(file, true);
}

bool reader_gone(int error) {
#ifdef _WIN32
  return error == EPIPE || error == EINVAL;  // the C runtime's word for a closed pipe
#else
  return error == EPIPE;
#endif
}

}  // namespace dunax
