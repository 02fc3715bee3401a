// DUNAX: the flat-earth ground-wave field strength of MF waves, in a
// terminal or a Windows console; and the same rows for scripts, as CSV.
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/devices/platform-device.h"
#include "propagation/attenuation.h"
#include "table/batch.h"
#include "table/command-line.h"
#include "table/main-loop.h"
#include "table/standard-streams.h"

namespace {

int interactive() {
  std::string why_not;
  auto device = dunax::open_platform_device(why_not);
  // With no device there is no screen to report on, so the reason goes to stderr and the exit
  // status is 1.
  if (!device) {
    std::fputs((why_not + '\n').c_str(), stderr);
    return 1;
  }
  dunax::RunResult result{};
  {
    // The inner block ends the Console's life before the device it was built on is reset.
    dunax::Console console(*device);
    result = dunax::run_dunax(dunax::flat_earth);
  }
  device.reset();  // the device is given back before the program ends
  if (result.reason == dunax::EndReason::keyboard_break) dunax::die_of_keyboard_break();
  return result.status;
}

int batch(const dunax::CommandLine& command) {
  // Comes before the sinks are made and written to, as the options name the line end explicitly.
  dunax::use_binary_standard_streams();
  dunax::FileSink out(stdout), errors(stderr);
  const dunax::BatchOptions options{
      command.full_precision ? dunax::NumberStyle::full_precision : dunax::NumberStyle::six_digits,
      dunax::platform_line_end};
  const dunax::BatchOutcome outcome = dunax::run_batch(command.files, options, dunax::open_input, out, errors);
  // When the reader of the output has gone, no message is written and the batch's own status
  // stands; another output failure is reported on stderr and replaces that status with
  // misuse_status.
  if (outcome.output_failed && !dunax::reader_gone(out.error)) {
    errors.write(std::string("dunax: standard output: ") + std::strerror(out.error) + "\n");
    return dunax::misuse_status;
  }
  return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
  const dunax::CommandLine command = dunax::parse_command_line(argc, argv);
  switch (command.action) {
    case dunax::Action::help: std::fputs(dunax::usage_text, stdout); return 0;
    case dunax::Action::version: std::fputs(dunax::version_text, stdout); return 0;
    // The cause comes first and the hint after it, both on stderr, so stdout stays empty for a
    // script reading it.
    case dunax::Action::misuse:
      std::fputs(("dunax: " + command.misuse + "\n").c_str(), stderr);
      std::fputs(dunax::try_help_text, stderr);
      return dunax::misuse_status;
    case dunax::Action::batch: return batch(command);
    case dunax::Action::interactive: break;
  }
  return interactive();
}
