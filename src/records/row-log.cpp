#include "records/row-log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "records/printable.h"
#include "records/shown-row-record.h"
#include "records/standard-streams.h"

namespace dunax {
namespace {

// As many of a file's last bytes as a cut line of a log can hold.
constexpr std::size_t tail_bytes = 4096;

const char not_a_log[] = "its first line is not the header of a DUNAX log";

// What the file needs before its next row, read from it now; a pipe or a
// device, which keeps nothing to read, the header before its first row.
std::optional<std::string> owed_now(const SyncedFile& file, bool written_to) {
  if (!file.regular()) return written_to ? "" : owed_before_rows("", "");
  const long long size = file.size();
  if (size == 0) return owed_before_rows("", "");
  const std::string first = file.read(0, shown_row_header().size() + 2);
  if (first.empty()) return std::nullopt;
  const long long from = std::max(0LL, size - static_cast<long long>(tail_bytes));
  return owed_before_rows(first, file.read(from, static_cast<std::size_t>(size - from)));
}

}  // namespace

void RowLog::row_shown(const ShownRow& shown) {
  std::string bytes = owed_;
  (bytes += shown_row_line(shown, attenuation_, paths_)) += platform_line_end;
  if (file_.write(bytes)) {
    owed_.clear();
    return;
  }
  ++unlogged_rows_;
  unlogged_();
}

std::optional<std::string> owed_before_rows(std::string_view first_bytes, std::string_view last_bytes) {
  const std::string header = shown_row_header();
  if (first_bytes.empty()) return header + platform_line_end;
  if (!first_bytes.starts_with(header)) return std::nullopt;
  const std::string_view after = first_bytes.substr(header.size());
  if (!after.empty() && !after.starts_with("\n") && !after.starts_with("\r\n")) return std::nullopt;
  if (last_bytes.ends_with("\n")) return "";
  // A last line cut inside a quoted label: its quote closed first, or the
  // next rows would be read into the label.
  const std::size_t line_start = last_bytes.find_last_of('\n');
  const std::string_view cut = line_start == std::string_view::npos ? last_bytes : last_bytes.substr(line_start + 1);
  const bool in_quotes = std::count(cut.begin(), cut.end(), '"') % 2 == 1;
  return (in_quotes ? "\"" : "") + std::string(platform_line_end);
}

bool LogFile::write(std::string_view record) {
  if (file_->replaced()) {
    std::string why;
    std::unique_ptr<SyncedFile> again = SyncedFile::open(name_, why);
    if (!again) {
      failure_ = why;
      return false;
    }
    file_ = std::move(again);
    reopened_();
  }
  const SyncedFile::Lock lock(*file_);
  const std::optional<std::string> owed = owed_now(*file_, written_to_);
  if (!owed) {
    failure_ = not_a_log;
    return false;
  }
  if (file_->write(*owed + std::string(record))) return written_to_ = true;
  failure_ = std::strerror(file_->error);
  return false;
}

std::unique_ptr<LogFile> open_log_file(const std::string& name, std::function<void()> reopened, std::string& why_not) {
  const std::string named = "cannot log to " + printable_quoted(name, 200) + ": ";
  std::string why;
  std::unique_ptr<SyncedFile> file = SyncedFile::open(name, why);
  if (!file) {
    why_not = named + why;
    return nullptr;
  }
  if (!owed_now(*file, false)) {
    why_not = named + not_a_log;
    return nullptr;
  }
  return std::unique_ptr<LogFile>(new LogFile(name, std::move(file), std::move(reopened)));
}

}  // namespace dunax
