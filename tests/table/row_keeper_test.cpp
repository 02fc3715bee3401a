#include "main/row-keeper.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/devices/scripted/scripted-device.h"
#include "propagation/attenuation.h"
#include "records/row-log.h"
#include "records/shown-row-record.h"
#include "records/standard-streams.h"
#include "support/batch-run.h"
#include "table/main-loop.h"

namespace dunax {
namespace {

// A scripted device that keeps the table's rows or does not, as the page
// keeps them for its "Save table".
class KeepingDevice : public ScriptedDevice {
 public:
  explicit KeepingDevice(bool keeps) : keeps_(keeps) {}
  bool wants_table_rows() const override { return keeps_; }
  void keep_table_row(const std::string& header, const std::string& line) override {
    headers.push_back(header);
    lines.push_back(line);
  }
  std::vector<std::string> headers, lines;

 private:
  bool keeps_;
};

// A mode-G row in miles with a label, done again by R with another
// distance; a row given up by S in a cell; a mode-E row with a result too
// wide for its cell; Q.
const std::string keys =
    "gm"
    "Site \"A\", north\r1\r190\r8\r15\r10\r"
    "r"
    "1\r190\r8\r15\r60\r"
    "\r"
    "1\r190\r"
    "s"
    "em\r"
    "2\r0.1\r100\r1000\r50000\r"
    "\r\r"
    "q";

// The lines of a text whose lines each end in the platform's line end.
std::vector<std::string> lines_of(std::string_view text) {
  const std::string_view line_end = platform_line_end;
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find(line_end, at)) != std::string_view::npos; at = end + line_end.size())
    lines.emplace_back(text.substr(at, end - at));
  return lines;
}

TEST(RowKeeper, KeepsEachRowShownAsTheLogWritesIt) {
  KeepingDevice device(true);
  device.type(keys);
  testing::TextSink log_file;
  RowLog log(log_file, shown_row_header() + platform_line_end, flat_earth,
             [] { ADD_FAILURE() << "a row was not logged"; });
  RowKeeper keeper(flat_earth);
  RowListener* const listeners[] = {&keeper, &log};
  {
    Console console(device);
    EXPECT_EQ(run_dunax(flat_earth, listeners).reason, EndReason::quit);
  }

  const std::vector<std::string> logged = lines_of(log_file.text);
  ASSERT_EQ(logged.size(), 4u) << log_file.text;  // the header and three rows
  ASSERT_EQ(device.lines.size(), 3u);
  for (std::size_t i = 0; i < device.lines.size(); ++i) {
    EXPECT_EQ(device.headers[i], logged[0]) << "row " << i + 1;
    EXPECT_EQ(device.lines[i], logged[i + 1]) << "row " << i + 1;
  }
  // After the run's own id, the same for every row of the run.
  const std::string run = run_id() + ',';
  EXPECT_TRUE(device.lines[0].starts_with(run + "1,1,G,M,\"Site \"\"A\"\", north\",1,190,8,15,10,")) << device.lines[0];
  EXPECT_TRUE(device.lines[1].starts_with(run + "1,1,G,M,\"Site \"\"A\"\", north\",1,190,8,15,60,")) << device.lines[1];
  EXPECT_TRUE(device.lines[2].starts_with(run + "2,1,E,M,,2,")) << device.lines[2];
}

TEST(RowKeeper, KeepsNothingForADeviceThatDoesNotAsk) {
  KeepingDevice device(false);
  device.type(keys);
  RowKeeper keeper(flat_earth);
  RowListener* const listeners[] = {&keeper};
  Console console(device);
  EXPECT_EQ(run_dunax(flat_earth, listeners).reason, EndReason::quit);
  EXPECT_TRUE(device.lines.empty());
}

}  // namespace
}  // namespace dunax
