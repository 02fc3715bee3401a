// The real terminal, on ncursesw. The only place that knows terminfo and
// signals; what it reads goes through the key decoder, and its curses
// headers stay inside terminal.cpp.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "console/device.h"
#include "console/devices/platform-device.h"

namespace dunax {

class Terminal : public Device {
 public:
  // Takes over the terminal on standard input and output, or explains in one
  // line why it cannot (not a terminal, unknown type, no cursor addressing).
  static std::unique_ptr<Terminal> open(std::string& why_not);
  ~Terminal() override;  // gives the terminal back exactly as it was

  void show(const Screen& screen) override;
  int read_key() override;
  void bell() override;
  Date today() override;
  void pause(std::chrono::milliseconds length) override;

  struct State;

 private:
  explicit Terminal(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace dunax
