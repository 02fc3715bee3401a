// A device for tests: keys from a script, a fixed date, pauses that take no
// time, and a record of what the user would have seen and heard. A script
// that runs out ends the run as a closed terminal does.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "console/device.h"
#include "console/row-plot.h"
#include "console/screen.h"

namespace dunax {

class ScriptedDevice : public Device {
 public:
  struct Pause {
    std::chrono::milliseconds length;
    Screen screen;  // what stood on the terminal while the pause lasted
  };

  explicit ScriptedDevice(Date date = {2027, 1, 5}) : date_(date) {}

  // The script: plain text, single codes, and extended keys (0, then code).
  ScriptedDevice& type(std::string_view text);
  ScriptedDevice& press(int code);
  ScriptedDevice& extended(int second_code);

  void set_date(Date date) { date_ = date; }
  std::size_t keys_left() const { return keys_.size(); }
  int bells() const { return bells_; }
  // Every pause with the screen it showed; a long run can keep counts only.
  const std::vector<Pause>& pauses() const { return pauses_; }
  std::size_t pause_count() const { return pause_count_; }
  bool keep_pause_screens = true;

  // Called before each key is handed out: a test can look at the screen as
  // the user sees it while the program waits, or add keys.
  std::function<void(const Screen&)> on_read;

  // Whether the device asks for the plot of each row, and the plots it got.
  bool plots_rows = false;
  const std::vector<RowPlot>& row_plots() const { return row_plots_; }

  void show(const Screen& screen) override;
  int read_key() override;
  void bell() override { ++bells_; }
  Date today() override { return date_; }
  void pause(std::chrono::milliseconds length) override;
  bool wants_row_plot() const override { return plots_rows; }
  void show_row_plot(const RowPlot& plot) override { row_plots_.push_back(plot); }

 private:
  std::deque<int> keys_;
  Date date_;
  int bells_ = 0;
  std::vector<Pause> pauses_;
  std::size_t pause_count_ = 0;
  const Screen* shown_ = nullptr;
  std::vector<RowPlot> row_plots_;
};

}  // namespace dunax
