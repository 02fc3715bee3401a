// Key codes as the console delivers them. An extended key comes as two codes:
// extended_key (0), then the second code below.
#pragma once

namespace dunax::keys {

inline constexpr int extended_key = 0;
inline constexpr int ctrl_c = 3;
inline constexpr int backspace = 8;
inline constexpr int enter = 13;
inline constexpr int esc = 27;

// Second codes of the extended keys (the PC keyboard's scan codes).
inline constexpr int f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr int home = 71;
inline constexpr int up = 72;
inline constexpr int pgup = 73;
inline constexpr int left = 75;
inline constexpr int right = 77;
inline constexpr int end = 79;
inline constexpr int down = 80;
inline constexpr int pgdn = 81;
inline constexpr int ins = 82;
inline constexpr int del = 83;
inline constexpr int f11 = 133;
inline constexpr int f12 = 134;

}  // namespace dunax::keys
