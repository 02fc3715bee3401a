#include "records/row-log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "records/batch.h"
#include "records/csv.h"
#include "records/shown-row-record.h"
#include "records/standard-streams.h"
#include "support/screens.h"
#include "support/session.h"
#include "table/analysis-row.h"
#include "table/messages.h"
#include "table/table-layout.h"

#ifndef _WIN32
#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dunax {
namespace {

using testing::Session;

std::string temp_path(const std::string& name) { return ::testing::TempDir() + "dunax-row-log-" + name; }

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t n = text_.copy(buffer, size, at_);
    at_ += n;
    return n;
  }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

// Takes what it is given, but fails the writes of the numbers listed (from 1).
class TextSink : public ByteSink {
 public:
  explicit TextSink(std::set<int> failing = {}) : failing_(std::move(failing)) {}
  bool write(std::string_view bytes) override {
    if (failing_.contains(++writes_)) return false;
    text.append(bytes);
    return true;
  }
  std::string text;

 private:
  std::set<int> failing_;
  int writes_ = 0;
};

// The records of a CSV text, its header first.
std::vector<CsvRecord> records_of(const std::string& text) {
  TextSource source(text);
  CsvReader reader(source);
  std::vector<CsvRecord> records;
  for (CsvRecord r; reader.next(r);) records.push_back(r);
  return records;
}

// The lines of a text written with the platform's line ends, each one whole.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  const std::string_view end = platform_line_end;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = text.find(end, at);
    if (next == std::string::npos) {
      ADD_FAILURE() << "a last line without its line end: " << text.substr(at);
      break;
    }
    lines.push_back(text.substr(at, next - at));
    at = next + end.size();
  }
  return lines;
}

// The result as the screen shows it on `line`, between the cell's bars.
std::string result_on_screen(const Screen& screen, int line, Mode mode) {
  const std::string row = screen.row_text(line);
  const auto from = static_cast<std::size_t>(result_column(mode));
  std::string text = row.substr(from, row.find('|', from) - from);
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A row's cells as typed, each with its Enter.
std::string cells(std::initializer_list<const char*> values) {
  std::string keys;
  for (const char* v : values) (keys += v) += '\r';
  return keys;
}

// Fifteen mode-G rows in kilometres across the cells' ranges, one far beyond
// the flat earth; each followed by Enter, so that the table starts again.
std::string fifteen_rows() {
  const auto text = [](double v) {
    char s[16];
    std::snprintf(s, sizeof s, "%g", v);
    return std::string(s);
  };
  std::string keys;
  for (int i = 0; i < 15; ++i) {
    const std::string dist = i == 7 ? "1609" : text(0.2 + 3.3 * i * i);
    keys += cells({text(0.5 + 0.1 * i).c_str(), text(0.1 + 350 * i).c_str(), text(0.1 + 300 * i).c_str(),
                   text(1 + 7 * i).c_str(), dist.c_str()}) +
            '\r';
  }
  return keys;
}

// What a user sees at each key the program reads, and each pause with its screen.
struct Seen {
  std::vector<Screen> at_keys;
  std::vector<ScriptedDevice::Pause> pauses;
};

void expect_same_seen(const Seen& a, const Seen& b) {
  ASSERT_EQ(a.at_keys.size(), b.at_keys.size());
  for (std::size_t i = 0; i < a.at_keys.size(); ++i)
    EXPECT_TRUE(testing::same_screen(a.at_keys[i], b.at_keys[i])) << "at key " << i + 1;
  ASSERT_EQ(a.pauses.size(), b.pauses.size());
  for (std::size_t i = 0; i < a.pauses.size(); ++i) {
    EXPECT_EQ(a.pauses[i].length, b.pauses[i].length);
    EXPECT_TRUE(testing::same_screen(a.pauses[i].screen, b.pauses[i].screen)) << "pause " << i + 1;
  }
}

// Runs the keys with these listeners; `at_key` is called at each key read.
Seen run_keys(const std::string& keys, std::vector<RowListener*> listeners,
              const std::function<void(const Screen&)>& at_key = nullptr) {
  Session s;
  s.listeners = std::move(listeners);
  Seen seen;
  s.device.on_read = [&](const Screen& screen) {
    seen.at_keys.push_back(screen);
    if (at_key) at_key(screen);
  };
  s.device.type(keys);
  EXPECT_EQ(s.run().reason, EndReason::quit);
  seen.pauses = s.device.pauses();
  return seen;
}

// A redo, a row given up by S in a cell, a wide result in mode E, a table
// given up by an empty cell, a full table of fifteen rows, Q.
const std::string whole_run = "gm" + cells({"Site \"A\", north", "1", "190", "8", "15", "10"}) + "r" +
                              cells({"1", "190", "8", "15", "60"}) + "\r" + cells({"1", "190"}) + "s" + "em\r" +
                              cells({"2", "0.1", "100", "1000", "50000"}) + "\r\r" + "gk\r" + fifteen_rows() + "q";

TEST(RowLog, KeepsEachRowShownAsTheBatchComputesItAndTheScreenAsItWas) {
  const std::string path = temp_path("shown.csv");
  std::remove(path.c_str());
  std::string why_not;
  const std::unique_ptr<LogFile> file = open_log_file(
      path, [] { ADD_FAILURE() << "reopened"; }, why_not);
  ASSERT_TRUE(file) << why_not;
  RowLog log(*file, "", flat_earth, [] { ADD_FAILURE() << "a row was not logged"; });

  // At each key, the rows the file holds by then, with the result the screen showed.
  std::vector<std::pair<CsvRecord, std::string>> logged;
  int screen_column = -1;
  const auto read_log = [&](const Screen& screen) {
    const std::vector<CsvRecord> records = records_of(file_text(path));
    if (records.empty()) return;
    screen_column = static_cast<int>(std::find(records[0].fields.begin(), records[0].fields.end(), "screen") -
                                     records[0].fields.begin());
    for (std::size_t i = logged.size() + 1; i < records.size(); ++i) {
      const CsvRecord& r = records[i];
      const int line = first_line + std::stoi(r.fields[2]) - 1;
      logged.emplace_back(r, result_on_screen(screen, line, r.fields[3] == "G" ? Mode::field : Mode::effective));
    }
  };
  const Seen with_log = run_keys(whole_run, {&log}, read_log);
  EXPECT_EQ(log.unlogged_rows(), 0);
  expect_same_seen(with_log, run_keys(whole_run, {}));

  std::vector<std::pair<int, int>> passes_and_rows, expected = {{1, 1}, {1, 1}, {2, 1}};
  for (int row = 1; row <= 15; ++row) expected.emplace_back(3, row);
  for (const auto& [record, shown] : logged) {
    EXPECT_EQ(record.fields[0], run_id());
    passes_and_rows.emplace_back(std::stoi(record.fields[1]), std::stoi(record.fields[2]));
    EXPECT_EQ(record.fields[static_cast<std::size_t>(screen_column)], shown) << "row " << record.line;
  }
  EXPECT_EQ(passes_and_rows, expected);
  EXPECT_EQ(logged[0].first.fields[5], "Site \"A\", north");
  EXPECT_EQ(logged[2].first.fields[static_cast<std::size_t>(screen_column)], "3.34e+10");

  // The log read back by the batch: the same records, after the log's own columns.
  const std::string text = file_text(path);
  TextSink out, errors;
  const std::string names[] = {path};
  const BatchOutcome outcome = run_batch(
      names, {NumberStyle::six_digits, platform_line_end},
      [&](const std::string&, std::string&) { return std::make_unique<TextSource>(text); }, out, errors);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(errors.text, "");
  const std::vector<std::string> log_lines = lines_of(text), batch_lines = lines_of(out.text);
  ASSERT_EQ(log_lines.size(), 19u);
  ASSERT_EQ(batch_lines.size(), log_lines.size());
  EXPECT_EQ(log_lines[0], "run,pass,row," + batch_lines[0]);
  for (std::size_t i = 1; i < log_lines.size(); ++i) {
    const std::string prefix = run_id() + "," + std::to_string(passes_and_rows[i - 1].first) + "," +
                               std::to_string(passes_and_rows[i - 1].second) + ",";
    EXPECT_EQ(log_lines[i], prefix + batch_lines[i]);
  }
}

TEST(RowLog, ARowNotWrittenShowsTheNoticeAndTheNextRowTriesAgain) {
  // The first row and the fifteenth fail: the header goes with the second,
  // and the fifteenth row's note stays where it belongs.
  TextSink sink({1, 15});
  RowLog log(sink, shown_row_header() + platform_line_end, flat_earth,
             [] { show_message_in_place(Message::log_not_written); });
  const std::string keys = "gk\r" + fifteen_rows() + "q";
  const Seen failing = run_keys(keys, {&log}), plain = run_keys(keys, {});

  EXPECT_EQ(log.unlogged_rows(), 2);
  const std::vector<std::string> lines = lines_of(sink.text);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], shown_row_header());
  EXPECT_TRUE(lines[1].starts_with(run_id() + ",1,2,G,K,"));
  EXPECT_TRUE(lines[13].starts_with(run_id() + ",1,14,G,K,"));

  // The notice stands on each failed row's bottom border for a moment; all
  // else the user sees is as without the log.
  const std::string notice =
      testing::full_row(std::string("* DATA ERROR: ") + message_text(Message::log_not_written) + " *");
  std::vector<ScriptedDevice::Pause> rest;
  std::vector<int> notice_rows;
  for (const ScriptedDevice::Pause& p : failing.pauses) {
    int row = 0;
    for (int r = 1; r <= 25; ++r)
      if (p.screen.row_text(r) == notice) row = r;
    if (row != 0)
      notice_rows.push_back(row);
    else
      rest.push_back(p);
  }
  EXPECT_EQ(notice_rows, (std::vector<int>{first_line + 1, last_line + 1}));
  expect_same_seen({failing.at_keys, rest}, plain);
}

TEST(RowLog, WhatAFileOwesBeforeItsNextRow) {
  const std::string header = shown_row_header();
  const std::string end = platform_line_end;
  struct Case {
    std::string first, last;
    std::optional<std::string> owed;
  };
  const Case cases[] = {
      {"", "", header + end},                                  // new or empty
      {header + "\n", "\n", ""},                               // a log
      {header + "\r\n", "\n", ""},                             // a log written on Windows
      {header, ",", end},                                      // the header alone, its line end lost
      {header + "\n1", "5", end},                              // its last row cut short
      {header + "\n1", "\n1,1,G,M,\"Site \"\"A", "\"" + end},  // cut inside a quoted label
      {header + "\n1", "\n1,1,G,M,\"Site\",1", end},           // cut after it
      {header + ",more\n", "\n", std::nullopt},                // a wider table
      {header.substr(0, 20) + "\n", "\n", std::nullopt},       // a narrower one
      {"\xEF\xBB\xBF" + header, "\n", std::nullopt},           // saved again by a spreadsheet
      {"mode,units,freq\r\n", "\n", std::nullopt},             // a batch's input
  };
  for (const Case& c : cases)
    EXPECT_EQ(owed_before_rows(c.first.substr(0, header.size() + 2), c.last), c.owed) << c.first;
}

TEST(RowLog, OpensANewLogAppendsToALogAndRefusesAnyOtherFile) {
  const std::string header = shown_row_header() + platform_line_end;
  const std::string row = "1,1,G,M,,1,190,8,15,10,10.7007" + std::string(platform_line_end);
  struct Case {
    const char* name;
    std::optional<std::string> before;  // none: no such file
    std::string owed, refusal;
  };
  const Case cases[] = {
      {"new.csv", std::nullopt, header, ""},
      {"empty.csv", "", header, ""},
      {"log.csv", header + row, "", ""},
      {"notes.txt", "Remember the milk\n", "", "its first line is not the header of a DUNAX log"},
      {"missing/log.csv", std::nullopt, "", "No such file or directory"},
  };
  for (const Case& c : cases) {
    const std::string path = temp_path(c.name);
    std::remove(path.c_str());
    if (c.before) write_file(path, *c.before);
    std::string why_not;
    const std::unique_ptr<LogFile> file = open_log_file(
        path, [] {}, why_not);
    if (!c.refusal.empty()) {
      EXPECT_FALSE(file) << c.name;
      EXPECT_EQ(why_not, "cannot log to '" + path + "': " + c.refusal);
      EXPECT_EQ(file_text(path), c.before.value_or("")) << c.name;
      continue;
    }
    ASSERT_TRUE(file) << c.name << ": " << why_not;
    EXPECT_TRUE(file->write(row));
    EXPECT_EQ(file_text(path), c.before.value_or("") + c.owed + row) << c.name;
  }
}

// Two runs that open one new log before either writes: the header once, by
// whichever writes first, and each run's rows under it.
TEST(LogFile, TwoRunsOnANewLogWriteTheHeaderOnce) {
  const std::string path = temp_path("two-runs.csv");
  std::remove(path.c_str());
  std::string why_not;
  const std::unique_ptr<LogFile> first = open_log_file(
      path, [] {}, why_not);
  const std::unique_ptr<LogFile> second = open_log_file(
      path, [] {}, why_not);
  ASSERT_TRUE(first && second) << why_not;
  const std::string end = platform_line_end;
  EXPECT_TRUE(second->write("b" + end));
  EXPECT_TRUE(first->write("a" + end));
  EXPECT_EQ(file_text(path), shown_row_header() + end + "b" + end + "a" + end);
}

// Another run's lock holds a write back until it is given up.
TEST(LogFile, WritesUnderTheFilesLock) {
  const std::string path = temp_path("locked.csv");
  std::remove(path.c_str());
  std::string why_not;
  const std::unique_ptr<SyncedFile> other = SyncedFile::open(path, why_not);
  const std::unique_ptr<LogFile> log = open_log_file(
      path, [] {}, why_not);
  ASSERT_TRUE(other && log) << why_not;
  std::optional<SyncedFile::Lock> lock;
  lock.emplace(*other);
  std::thread writer([&] { EXPECT_TRUE(log->write("mine\n")); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(file_text(path), "");  // waiting for the lock
  const std::string theirs = shown_row_header() + platform_line_end + "theirs" + platform_line_end;
  ASSERT_TRUE(other->write(theirs));
  lock.reset();
  writer.join();
  EXPECT_EQ(file_text(path), theirs + "mine\n");
}

#ifndef _WIN32
// A log replaced under the program (an editor's save, `sed -i`): the next
// row goes to the file that now has the name, with the header when it is
// new, and the run is told.
TEST(LogFile, ALogReplacedUnderItIsOpenedAgain) {
  const std::string path = temp_path("replaced.csv");
  std::remove(path.c_str());
  std::string why_not;
  int reopened = 0;
  const std::unique_ptr<LogFile> log = open_log_file(
      path, [&] { ++reopened; }, why_not);
  ASSERT_TRUE(log) << why_not;
  const std::string header = shown_row_header() + "\n";
  ASSERT_TRUE(log->write("one\n"));
  write_file(path + ".new", header + "one, edited\n");
  ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
  EXPECT_TRUE(log->write("two\n"));
  EXPECT_EQ(file_text(path), header + "one, edited\ntwo\n");
  std::remove(path.c_str());
  EXPECT_TRUE(log->write("three\n"));
  EXPECT_EQ(file_text(path), header + "three\n");
  EXPECT_EQ(reopened, 2);
  EXPECT_TRUE(log->write("four\n"));
  EXPECT_EQ(reopened, 2);
}

// A FIFO whose reader takes nothing: the rows it cannot take at once fail,
// and no write waits for the reader (the screen would freeze).
TEST(SyncedFile, AFullPipeFailsTheRowAndNeverBlocks) {
  const std::string path = temp_path("full.fifo");
  std::remove(path.c_str());
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::string why_not;
  EXPECT_FALSE(SyncedFile::open(path, why_not));
  EXPECT_EQ(why_not, "it is a pipe that no program reads");
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::unique_ptr<SyncedFile> file = SyncedFile::open(path, why_not);
  ASSERT_TRUE(file) << why_not;
  const std::string row(300, 'x');
  int failed = 0;
  for (int i = 0; i < 1000; ++i) failed += file->write(row) ? 0 : 1;
  EXPECT_GT(failed, 0);
  EXPECT_EQ(file->error, EAGAIN);
  close(reader);
  std::remove(path.c_str());
}

// A log on a pipe: the header before the first row only.
TEST(LogFile, APipeGetsTheHeaderOnce) {
  const std::string path = temp_path("header.fifo");
  std::remove(path.c_str());
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string why_not;
  const std::unique_ptr<LogFile> log = open_log_file(
      path, [] {}, why_not);
  ASSERT_TRUE(log) << why_not;
  const std::string end = platform_line_end;
  EXPECT_TRUE(log->write("one" + end));
  EXPECT_TRUE(log->write("two" + end));
  char bytes[4096];
  const ssize_t got = read(reader, bytes, sizeof bytes);
  EXPECT_EQ(std::string(bytes, got > 0 ? static_cast<std::size_t>(got) : 0),
            shown_row_header() + end + "one" + end + "two" + end);
  close(reader);
  std::remove(path.c_str());
}

// A write cut short (here by the file size limit, as by a full disk) leaves
// no part of its record behind.
TEST(SyncedFile, AWriteCutShortLeavesTheFileAsItWas) {
  const std::string path = temp_path("cut-short.csv");
  write_file(path, "before\n");
  std::string why_not;
  const std::unique_ptr<SyncedFile> file = SyncedFile::open(path, why_not);
  ASSERT_TRUE(file) << why_not;
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit low{10, limit.rlim_max};
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &low);
  const bool written = file->write(std::string(100, 'x'));
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(written);
  EXPECT_EQ(file->error, EFBIG);
  EXPECT_EQ(file_text(path), "before\n");
  EXPECT_TRUE(file->write("after\n"));
  EXPECT_EQ(file_text(path), "before\nafter\n");
}
#endif

}  // namespace
}  // namespace dunax
