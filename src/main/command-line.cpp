#include "main/command-line.h"

#include <getopt.h>

#include "records/printable.h"

namespace dunax {
namespace {

enum LongOnly { full_precision_option = 256, log_option, version_option };

constexpr option long_options[] = {
    {"batch", no_argument, nullptr, 'b'},
    {"full-precision", no_argument, nullptr, full_precision_option},
    {"log", required_argument, nullptr, log_option},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, version_option},
    {nullptr, 0, nullptr, 0},
};

CommandLine misused(std::string why) {
  CommandLine c;
  c.action = Action::misuse;
  c.misuse = std::move(why);
  return c;
}

// The option as it was typed, for a message about it.
std::string typed_option(char** argv, int optopt_seen) {
  if (optopt_seen != 0 && optopt_seen < full_precision_option) return std::string("-") + static_cast<char>(optopt_seen);
  const std::string arg = argv[optind - 1];
  return arg.substr(0, arg.find('='));
}

}  // namespace

const char usage_text[] =
    "Usage: dunax [--log FILE]\n"
    "       dunax --batch [--full-precision] [FILE...]\n"
    "The flat-earth ground-wave field strength of MF waves (0.5 to 2 MHz) by the\n"
    "Sommerfeld-Norton numerical-distance method. With no option, the full-screen\n"
    "table in this terminal.\n"
    "\n"
    "  -b, --batch           read rows as CSV from the FILEs, or from standard input\n"
    "                        when there are none or a FILE is -, and write them with\n"
    "                        their results as CSV to standard output\n"
    "      --full-precision  with --batch: numbers as the shortest decimal that reads\n"
    "                        back to the same double, not to 6 significant digits\n"
    "      --log FILE        append each row of the table to FILE as CSV, the moment\n"
    "                        its result is shown\n"
    "  -h, --help            print this help and exit\n"
    "      --version         print the version and exit\n"
    "\n"
    "A batch row has the columns mode (G, E or D), units (K or M), freq, sigma and\n"
    "epsilon, and two of effective, field and distance; it gets the third: the\n"
    "field (G), the effective field (E) or the distance the field falls to (D).\n"
    "Exit status: 0 done; 1 a row has no result or a shown row was not logged;\n"
    "2 misuse, or an input or log file that cannot be used. See dunax(1).\n";

const char version_text[] = "dunax " DUNAX_VERSION
                            "\n"
                            "Copyright (c) 2026 The DUNAX developers. Free software under the MIT licence:\n"
                            "no warranty, as the licence says.\n";

const char try_help_text[] = "Try 'dunax --help'.\n";

CommandLine parse_command_line(int argc, char** argv) {
  CommandLine c;
  bool batch = false;
  opterr = 0;  // the messages are the program's own
  optind = 1;
  for (int opt; (opt = getopt_long(argc, argv, ":bh", long_options, nullptr)) != -1;) {
    switch (opt) {
      case 'b': batch = true; break;
      case full_precision_option: c.full_precision = true; break;
      case log_option: c.log_file = optarg; break;
      case 'h': c.action = Action::help; return c;
      case version_option: c.action = Action::version; return c;
      case ':': return misused("option " + printable_quoted(typed_option(argv, optopt)) + " needs an argument");
      default: return misused("unknown option " + printable_quoted(typed_option(argv, optopt)));
    }
  }
  c.files.assign(argv + optind, argv + argc);
  if (batch) {
    if (c.log_file) return misused("--log is for the full screen, not for --batch");
    c.action = Action::batch;
    return c;
  }
  if (c.full_precision) return misused("--full-precision is for --batch");
  if (!c.files.empty())
    return misused("unexpected argument " + printable_quoted(c.files.front()) + " (a FILE is for --batch)");
  return c;
}

}  // namespace dunax
