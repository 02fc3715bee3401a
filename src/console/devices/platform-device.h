// The device of the platform this program is built for: the terminal on
// Unix, the page in a web browser, the console window on Windows. Exactly one
// device file of the build defines these two.
#pragma once

#include <memory>
#include <string>

#include "console/device.h"

namespace dunax {

// Takes over the platform's screen and keyboard, or explains in one line why
// it cannot. Destroying the device gives them back exactly as they were.
std::unique_ptr<Device> open_platform_device(std::string& why_not);

// Once the device is given back: the keyboard break ends the program as the
// platform's own Ctrl-C would.
[[noreturn]] void die_of_keyboard_break();

}  // namespace dunax
