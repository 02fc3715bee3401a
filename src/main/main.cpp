// DUNAX: the flat-earth ground-wave field strength of MF waves, in a
// terminal or a Windows console; and the same rows for scripts, as CSV.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/devices/platform-device.h"
#include "main/command-line.h"
#include "propagation/attenuation.h"
#include "records/batch.h"
#include "records/fit-run.h"
#include "records/printable.h"
#include "records/row-log.h"
#include "records/standard-streams.h"
#include "table/main-loop.h"
#include "table/messages.h"

namespace {

void say(const std::string& line) { std::fputs(("dunax: " + line + '\n').c_str(), stderr); }

// The log of --log: its file and the listener that writes the rows shown
// into it.
struct Log {
  std::string name;
  std::unique_ptr<dunax::LogFile> file;
  std::optional<dunax::RowLog> rows;
};

// Opens the log, with the notices of a row it cannot take and of a file
// replaced under it shown on the error line; false, with the reason in
// `why_not`, when the file cannot be used.
bool open_log(const std::string& name, Log& log, std::string& why_not) {
  log.name = name;
  log.file = dunax::open_log_file(
      name, [] { dunax::show_message_in_place(dunax::Message::log_reopened); }, why_not);
  if (!log.file) return false;
  log.rows.emplace(*log.file, "", dunax::flat_earth,
                   [] { dunax::show_message_in_place(dunax::Message::log_not_written); });
  return true;
}

// The status once the screen is given back: 1 at least, and a line that
// says so, when a row shown is not in the log.
int logged_status(const Log& log, int status) {
  if (!log.rows || log.rows->unlogged_rows() == 0) return status;
  say("the log " + dunax::printable_quoted(log.name, 200) + " lacks " + std::to_string(log.rows->unlogged_rows()) +
      " of the rows shown: " + log.file->failure());
  return std::max(status, 1);
}

int interactive(const std::optional<std::string>& log_name) {
  // The terminal first: a program that cannot start makes no log.
  std::string why_not;
  auto device = dunax::open_platform_device(why_not);
  if (!device) {
    std::fputs((why_not + '\n').c_str(), stderr);
    return 1;
  }
  Log log;
  if (log_name && !open_log(*log_name, log, why_not)) {
    device.reset();
    say(why_not);
    return dunax::misuse_status;
  }
  std::vector<dunax::RowListener*> listeners;
  if (log.rows) listeners.push_back(&*log.rows);
  dunax::RunResult result{};
  {
    dunax::Console console(*device);
    result = dunax::run_dunax(dunax::flat_earth, listeners);
  }
  device.reset();  // the device is given back before the program ends
  result.status = logged_status(log, result.status);
  if (result.reason == dunax::EndReason::keyboard_break) dunax::die_of_keyboard_break();
  return result.status;
}

int batch(const dunax::CommandLine& command) {
  dunax::use_binary_standard_streams();
  dunax::hold_stop_signals();
  dunax::FileSink out(stdout), errors(stderr);
  const dunax::BatchOptions options{
      command.full_precision ? dunax::NumberStyle::full_precision : dunax::NumberStyle::six_digits,
      dunax::platform_line_end, command.integral};
  const dunax::BatchOutcome outcome = dunax::run_batch(command.files, options, dunax::open_input, out, errors);
  if (dunax::stop_signal() != 0) dunax::die_of_stop_signal();
  if (outcome.output_failed && !dunax::reader_gone(out.error)) {
    say(std::string("standard output: ") + std::strerror(out.error));
    return dunax::misuse_status;
  }
  return outcome.status;
}

// Prints the help or the version: 0, or 1 with a line that says why it could
// not be written (a full disk, a closed pipe).
int print(const char* text) {
  errno = 0;
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  say(std::string("standard output: ") + std::strerror(errno != 0 ? errno : EIO));
  return 1;
}

// Writes the plot's text to the file `name`, or says why it cannot.
bool write_plot(const std::string& name, const std::string& text) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  int error = errno;
  bool written = file != nullptr;
  if (file) {
    written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (!written) error = errno;
    if (std::fclose(file) != 0 && written) written = false, error = errno;
  }
  if (!written) say(dunax::printable_quoted(name, 200) + ": " + std::strerror(error));
  return written;
}

// The fit of a radial, its plot written to the file named when there is one.
int fit(const dunax::CommandLine& command) {
  dunax::use_binary_standard_streams();
  dunax::FileSink out(stdout), errors(stderr);
  dunax::FitCommand fit_command = command.fit;
  fit_command.line_end = dunax::platform_line_end;
  const dunax::FitOutcome outcome = dunax::run_fit(command.files, fit_command, dunax::open_input, out, errors);
  if (outcome.output_failed && !dunax::reader_gone(out.error)) {
    say(std::string("standard output: ") + std::strerror(out.error));
    return dunax::misuse_status;
  }
  if (command.plot_file && !outcome.svg.empty() && !write_plot(*command.plot_file, outcome.svg))
    return dunax::misuse_status;
  return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
  dunax::open_standard_descriptors();
  const dunax::CommandLine command = dunax::parse_command_line(argc, argv);
  switch (command.action) {
    case dunax::Action::help: return print(dunax::usage_text);
    case dunax::Action::version: return print(dunax::version_text);
    case dunax::Action::misuse:
      say(command.misuse);
      std::fputs(dunax::try_help_text, stderr);
      return dunax::misuse_status;
    case dunax::Action::batch: return batch(command);
    case dunax::Action::fit: return fit(command);
    case dunax::Action::interactive: break;
  }
  return interactive(command.log_file);
}
