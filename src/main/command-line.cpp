/*
 * Turns argv into a CommandLine: the action to run with its options and files, or the reason for
 * refusing. parse_command_line walks the arguments with getopt_long, storing most values as text
 * and noting in flags which tasks were named. Combinations are checked only after the loop, so
 * those checks don't depend on the order of the options. Refusals go through misused, worded with
 * what typed_option recovers from argv. The parse uses getopt's global state, so two must not run
 * at once.
 */
#include "main/command-line.h"

#include <getopt.h>

#include "records/printable.h"

namespace dunax {
namespace {

// Codes for long options without a letter. They start at 256, above every character code, so none
// collides with a letter such as 'b'. typed_option compares with full_precision_option to tell the
// kinds apart, so it must stay the lowest.
enum LongOnly {
  full_precision_option = 256,
  log_option,
  version_option,
  fit_option,
  earth_option,
  from_option,
  to_option,
  plot_option,
  units_option,
  freq_option,
  epsilon_option,
  sigma_option,
  effective_option,
  integral_option,
};

// An option that also has a letter returns that letter, so -b and --batch reach the same case.
// getopt_long finds the end by the zero entry, which must stay last.
constexpr option long_options[] = {
    {"batch", no_argument, nullptr, 'b'},
    {"full-precision", no_argument, nullptr, full_precision_option},
    {"log", required_argument, nullptr, log_option},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, version_option},
    {"fit", no_argument, nullptr, fit_option},
    {"earth", required_argument, nullptr, earth_option},
    {"from", required_argument, nullptr, from_option},
    {"to", required_argument, nullptr, to_option},
    {"plot", required_argument, nullptr, plot_option},
    {"units", required_argument, nullptr, units_option},
    {"freq", required_argument, nullptr, freq_option},
    {"epsilon", required_argument, nullptr, epsilon_option},
    {"sigma", required_argument, nullptr, sigma_option},
    {"effective", required_argument, nullptr, effective_option},
    {"integral", no_argument, nullptr, integral_option},
    {nullptr, 0, nullptr, 0},
};

// Starts from a fresh CommandLine, so options read before the error don't reach the result.
CommandLine misused(std::string why) {
  CommandLine c;
  c.action = Action::misuse;
  c.misuse = std::move(why);
  return c;
}

// The option as it was typed, for a message about it.
std::string typed_option(char** argv, int optopt_seen) {
  // Only a letter can be rebuilt from its code. For --log without a value optopt is 257, and for
  // an unknown long option 0, so those are read from argv, where optind is already one past the
  // refused argument.
  if (optopt_seen != 0 && optopt_seen < full_precision_option) return std::string("-") + static_cast<char>(optopt_seen);
  const std::string arg = argv[optind - 1];
  // Without an '=' find gives npos and the whole argument is kept.
  return arg.substr(0, arg.find('='));
}

// Whether the option just refused was a known long one given an argument
// (--batch=1), as getopt says with '?' too.
bool given_an_argument(char** argv) {
  const std::string arg = argv[optind - 1];
  if (!arg.starts_with("--") || arg.find('=') == std::string::npos) return false;
  // In --batch=1 the '=' is at 7, so the 5 characters from position 2 give batch.
  const std::string name = arg.substr(2, arg.find('=') - 2);
  // The null check keeps the closing entry out of the comparison.
  for (const option& o : long_options)
    if (o.name != nullptr && name == o.name && o.has_arg == no_argument) return true;
  return false;
}

}  // namespace

// Nothing ties this text to long_options: an option changed there has to be changed here by hand.
const char usage_text[] =
    "Usage: dunax [--log FILE]\n"
    "       dunax --batch [--full-precision] [--integral] [FILE...]\n"
    "       dunax --fit [--earth flat|smooth] [--from D] [--to D] [--plot FILE.svg]\n"
    "               [--units K|M] [--freq F] [--epsilon E]\n"
    "               [--sigma S | --effective E] [--full-precision] [FILE...]\n"
    "The flat-earth ground-wave field strength of MF waves (0.5 to 2 MHz) by the\n"
    "Sommerfeld-Norton numerical-distance method. With no option, the full-screen\n"
    "table in this terminal.\n"
    "\n"
    "  -b, --batch           read rows as CSV from the FILEs, or from standard input\n"
    "                        when there are none or a FILE is -, and write them with\n"
    "                        their results as CSV to standard output\n"
    "      --full-precision  with --batch or --fit: numbers as the shortest decimal\n"
    "                        that reads back to the same double, not to 6 digits\n"
    "      --integral        with --batch: rows over several grounds also by the\n"
    "                        path's integral equation, in four more columns\n"
    "      --fit             read a measured radial (distance, field) as CSV, fit\n"
    "                        the ground's conductivity and effective field to it\n"
    "                        with their 68 % intervals, and write both as CSV; the\n"
    "                        radial's constants as columns or as --units, --freq,\n"
    "                        --epsilon (15 unless given), --sigma or --effective\n"
    "                        (either held fixed)\n"
    "      --earth flat|smooth\n"
    "                        with --fit: the earth fitted over (flat)\n"
    "      --from D, --to D  with --fit: the fitted distances (from 1 km to the\n"
    "                        flat-earth distance; over the smooth earth to 1000 mi)\n"
    "      --plot FILE.svg   with --fit: write the points and the fit as SVG\n"
    "      --log FILE        append each row of the table to FILE as CSV, the moment\n"
    "                        its result is shown\n"
    "  -h, --help            print this help and exit\n"
    "      --version         print the version and exit\n"
    "\n"
    "A batch row has the columns mode (G, E or D), units (K or M), freq, sigma and\n"
    "epsilon, and two of effective, field and distance; it gets the third: the\n"
    "field (G), the effective field (E) or the distance the field falls to (D).\n"
    "Exit status: 0 done; 1 a row has no result, a radial no fit, or a shown row\n"
    "was not logged;\n"
    "2 misuse, or an input or log file that cannot be used. See dunax(1).\n";

// DUNAX_VERSION must expand to a string literal, since it is joined to its neighbours by literal
// concatenation.
const char version_text[] = "dunax " DUNAX_VERSION
                            "\n"
                            "Copyright (c) 2026 The DUNAX developers. Free software under the MIT licence:\n"
                            "no warranty, as the licence says.\n";

const char try_help_text[] = "Try 'dunax --help'.\n";

CommandLine parse_command_line(int argc, char** argv) {
  CommandLine c;
  bool batch = false, fit = false, fit_option_seen = false;
  // Keeps the argument as unparsed text and records that an option meant for --fit was seen, for
  // the check after the loop. Given twice, the later value replaces the earlier.
  const auto fit_text = [&](std::optional<std::string>& text) {
    text = optarg;
    fit_option_seen = true;
  };
  opterr = 0;  // the messages are the program's own
  optind = 1;
  // The leading colon makes getopt_long answer ':' rather than '?' for a missing argument, so that
  // it can have its own message.
  for (int opt; (opt = getopt_long(argc, argv, ":bh", long_options, nullptr)) != -1;) {
    switch (opt) {
      case 'b': batch = true; break;
      case full_precision_option: c.full_precision = true; break;
      case integral_option: c.integral = true; break;
      case log_option: c.log_file = optarg; break;
      case fit_option: fit = true; break;
      case earth_option:
        fit_option_seen = true;
        // The std::string makes this compare the characters and not two pointers.
        if (std::string(optarg) == "flat")
          c.fit.earth = Earth::flat;
        else if (std::string(optarg) == "smooth")
          c.fit.earth = Earth::smooth;
        else
          return misused("--earth " + printable_quoted(optarg) + " is not flat or smooth");
        break;
      case from_option: fit_text(c.fit.from); break;
      case to_option: fit_text(c.fit.to); break;
      case plot_option: fit_text(c.plot_file); break;
      case units_option: fit_text(c.fit.constants.units); break;
      case freq_option: fit_text(c.fit.constants.freq); break;
      case epsilon_option: fit_text(c.fit.constants.epsilon); break;
      case sigma_option: fit_text(c.fit.constants.sigma); break;
      case effective_option: fit_text(c.fit.constants.effective); break;
      // Returns at once, so later arguments go unread and the combination checks are skipped; an
      // error before it still wins, as in --bogus --help.
      case 'h': c.action = Action::help; return c;
      case version_option: c.action = Action::version; return c;
      // The unwanted argument is tested first, because neither return code identifies it alone.
      // typed_option gets 0 there to force the text from argv: for --batch=1 optopt could be 'b',
      // and the message would name -b.
      default:
        // glibc says '?' for an argument given to an option that takes none, mingw-w64 ':'.
        if (given_an_argument(argv))
          return misused("option " + printable_quoted(typed_option(argv, 0)) + " doesn't allow an argument");
        if (opt == ':') return misused("option " + printable_quoted(typed_option(argv, optopt)) + " needs an argument");
        return misused("unknown option " + printable_quoted(typed_option(argv, optopt)));
    }
  }
  // getopt_long by default moves operands behind the options, so what remains from optind on is
  // the files, in their given order.
  c.files.assign(argv + optind, argv + argc);
  // Tested before the tasks part ways, so --fit --integral is refused here too.
  if (c.integral && !batch) return misused("--integral is for --batch");
  if (fit) {
    if (batch) return misused("--fit and --batch are two tasks: give one");
    if (c.log_file) return misused("--log is for the full screen, not for --fit");
    c.fit.style = c.full_precision ? NumberStyle::full_precision : NumberStyle::six_digits;
    c.fit.plot = c.plot_file.has_value();
    c.action = Action::fit;
    return c;
  }
  // A fit has returned by now, so any of its options seen here came without --fit, with or without
  // --batch.
  if (fit_option_seen) return misused("--earth, --from, --to, --plot and the radial's constants are for --fit");
  if (batch) {
    if (c.log_file) return misused("--log is for the full screen, not for --batch");
    c.action = Action::batch;
    return c;
  }
  // Only the full screen is left from here on, and it takes neither this option nor files.
  if (c.full_precision) return misused("--full-precision is for --batch and --fit");
  if (!c.files.empty())
    return misused("unexpected argument " + printable_quoted(c.files.front()) + " (a FILE is for --batch)");
  // The action stays as CommandLine initialises it; a log file is accepted on this path alone.
  return c;
}

}  // namespace dunax
