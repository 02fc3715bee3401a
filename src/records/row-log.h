// The log of the table (--log FILE): each row the screen shows, appended to
// a file as its record the moment it is shown, so that a table given up by
// S, by an empty cell or after its 15th row is still kept.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "records/smooth-path-cache.h"
#include "records/synced-file.h"
#include "row/row-listener.h"

namespace dunax {

class RowLog : public RowListener {
 public:
  // The rows go to `file`, each record one write; `owed` goes before the
  // first of them (see owed_before_rows). `unlogged` is told at once of each
  // row that could not be written; the next row tries again.
  RowLog(ByteSink& file, std::string owed, AttenuationFn attenuation, std::function<void()> unlogged)
      : file_(file), owed_(std::move(owed)), attenuation_(attenuation), unlogged_(std::move(unlogged)) {}
  void row_shown(const ShownRow& shown) override;
  int unlogged_rows() const { return unlogged_rows_; }

 private:
  ByteSink& file_;
  std::string owed_;
  AttenuationFn attenuation_;
  std::function<void()> unlogged_;
  int unlogged_rows_ = 0;
  SmoothPathCache paths_;
};

// What a file needs before the next row of a log, from its first bytes (as
// many as the header and a CR LF, or all it has) and its last byte: the
// header for an empty file, a line end after a last line cut short, else
// nothing; none when its first line is not the log's header, for then it is
// no log.
std::optional<std::string> owed_before_rows(std::string_view first_bytes, std::string_view last_byte);

// The log file of that name, made if there is none, with what it owes
// before its next row; none, with the line to show (without "dunax: "), when
// it cannot be opened or is no log.
std::unique_ptr<SyncedFile> open_log_file(const std::string& name, std::string& owed, std::string& why_not);

}  // namespace dunax
