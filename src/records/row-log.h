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
// many as the header and a CR LF, or all it has) and its last bytes (up to a
// few kB): the header for an empty file, a line end after a last line cut
// short, with a quote first when it was cut inside a quoted label, else
// nothing; none when its first line is not the log's header, for then it is
// no log.
std::optional<std::string> owed_before_rows(std::string_view first_bytes, std::string_view last_bytes);

// The log's file by its name: each record written under the file's lock,
// after what the file owes then (the header while it is empty, whoever else
// writes to it); and, when the name has come to lead to another file (an
// editor's save, `sed -i`), that file opened and written to instead.
class LogFile : public ByteSink {
 public:
  bool write(std::string_view record) override;
  // Why the last record could not be written.
  const std::string& failure() const { return failure_; }

 private:
  friend std::unique_ptr<LogFile> open_log_file(const std::string&, std::function<void()>, std::string&);
  LogFile(std::string name, std::unique_ptr<SyncedFile> file, std::function<void()> reopened)
      : name_(std::move(name)), file_(std::move(file)), reopened_(std::move(reopened)) {}

  std::string name_;
  std::unique_ptr<SyncedFile> file_;
  std::function<void()> reopened_;
  std::string failure_;
  bool written_to_ = false;  // a record has gone in: a pipe has had its header
};

// The log file of that name, made if there is none; `reopened` is told when
// the name is opened again. None, with the line to show (without "dunax: "),
// when it cannot be opened or is no log.
std::unique_ptr<LogFile> open_log_file(const std::string& name, std::function<void()> reopened, std::string& why_not);

}  // namespace dunax
