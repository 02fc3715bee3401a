#include "records/row-log.h"

#include "records/printable.h"
#include "records/shown-row-record.h"
#include "records/standard-streams.h"

namespace dunax {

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

std::optional<std::string> owed_before_rows(std::string_view first_bytes, std::string_view last_byte) {
  const std::string header = shown_row_header();
  if (first_bytes.empty()) return header + platform_line_end;
  if (!first_bytes.starts_with(header)) return std::nullopt;
  const std::string_view after = first_bytes.substr(header.size());
  if (!after.empty() && !after.starts_with("\n") && !after.starts_with("\r\n")) return std::nullopt;
  return last_byte == "\n" ? "" : platform_line_end;
}

std::unique_ptr<SyncedFile> open_log_file(const std::string& name, std::string& owed, std::string& why_not) {
  const std::string named = "cannot log to " + printable_quoted(name, 200) + ": ";
  std::string why;
  std::unique_ptr<SyncedFile> file = SyncedFile::open(name, why);
  if (!file) {
    why_not = named + why;
    return nullptr;
  }
  std::optional<std::string> needs = owed_before_rows("", "");
  if (const long long size = file->size(); size > 0) {
    const std::string first = file->read(0, shown_row_header().size() + 2);
    needs = first.empty() ? std::nullopt : owed_before_rows(first, file->read(size - 1, 1));
  }
  if (!needs) {
    why_not = named + "its first line is not the header of a DUNAX log";
    return nullptr;
  }
  owed = *needs;
  return file;
}

}  // namespace dunax
