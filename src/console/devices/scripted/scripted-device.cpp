/*
 * Queues scripted keys at the back and hands them out from the front.
 */
#include "console/devices/scripted/scripted-device.h"

namespace dunax {

ScriptedDevice& ScriptedDevice::type(std::string_view text) {
  // Without the cast, a signed char 0xFF would become -1, which is end_of_input.
  for (char c : text) keys_.push_back(static_cast<unsigned char>(c));
  return *this;
}

ScriptedDevice& ScriptedDevice::press(int code) {
  keys_.push_back(code);
  return *this;
}

ScriptedDevice& ScriptedDevice::extended(int second_code) {
  keys_.push_back(0);
  keys_.push_back(second_code);
  return *this;
}

// Only the address is kept, so the screen must outlive later reads and pauses.
void ScriptedDevice::show(const Screen& screen) { shown_ = &screen; }

int ScriptedDevice::read_key() {
  // Runs before the empty check, so a key added here is still read.
  if (on_read && shown_ != nullptr) on_read(*shown_);
  if (keys_.empty()) return end_of_input;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

void ScriptedDevice::pause(std::chrono::milliseconds length) {
  ++pause_count_;
  if (keep_pause_screens) pauses_.push_back({length, shown_ != nullptr ? *shown_ : Screen{}});
}

}  // namespace dunax
