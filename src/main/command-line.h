// The program's options: the full screen with no options, the batch for
// scripts, the fit of a measured radial, the log of the screen's rows, help
// and version.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/fit-run.h"

namespace dunax {

enum class Action { interactive, batch, fit, help, version, misuse };

struct CommandLine {
  Action action = Action::interactive;
  bool full_precision = false;          // --full-precision
  bool integral = false;                // --integral
  std::optional<std::string> log_file;  // --log FILE
  std::vector<std::string> files;
  // --fit: the earth, the fitted range and the radial's constants, as typed
  FitCommand fit;
  std::optional<std::string> plot_file;  // --plot FILE.svg
  std::string misuse;                    // what was wrong, for Action::misuse
};

CommandLine parse_command_line(int argc, char** argv);

// The texts of --help and --version, and the line that follows a misuse.
extern const char usage_text[];
extern const char version_text[];
extern const char try_help_text[];

// The exit status of a misuse or of an input that cannot be used.
inline constexpr int misuse_status = 2;

}  // namespace dunax
