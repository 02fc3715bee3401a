// The bytes a terminal sends for its keys, turned into the console's key
// codes. Pure: bytes in, codes out, no terminal; the terminal device feeds it
// what it reads and tells it when no more bytes came at once.
//
// A control sequence is read by its standard grammar (ECMA-48): CSI is Esc [,
// then parameter bytes 0x30 to 0x3F, intermediate bytes 0x20 to 0x2F and one
// final byte 0x40 to 0x7E; SS3 is Esc O and a final byte, with parameter
// bytes before it where a terminal sends a modified key so. An X10 mouse
// report is Esc [ M and three bytes of any value. The sequences that name a
// key of the PC keyboard become it; every other one, a mouse report among
// them, is taken whole and dropped, so that none of it is typed.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace dunax {

// What a key asks of its reader: a key code for the program, or a repaint of
// the whole screen (Ctrl-L), which is the terminal's own affair.
struct DecodedKey {
  enum class Kind { code, repaint };
  Kind kind = Kind::code;
  int code = 0;  // Kind::code: 0 to 255, an extended key as 0 and then its second code
  bool operator==(const DecodedKey&) const = default;
};

class KeyDecoder {
 public:
  // One byte as the terminal sent it.
  void byte(unsigned char b);
  // No further byte came at once: a lone Esc is the Esc key, and a sequence
  // cut short is dropped.
  void idle();
  // A key the terminal named itself (from its own key table): a plain code,
  // or an extended key by its second code. It ends any sequence before it.
  void key(int code);
  void extended_key(int second_code);

  // Inside an escape sequence: the next bytes, if they come at once, belong
  // to it.
  bool in_sequence() const { return state_ != State::ground; }
  // The next decoded key, oldest first.
  std::optional<DecodedKey> take();

 private:
  enum class State { ground, escape, csi, ss3, linux_function_key, x10_mouse };
  void outside_sequence(unsigned char b);  // a byte outside any sequence: a key, an Esc, or nothing
  void finish_sequence();
  void push_code(int code) { out_.push_back({DecodedKey::Kind::code, code}); }

  State state_ = State::ground;
  bool after_cr_ = false;  // the last byte was a CR: a LF now is the same Enter
  // The sequence so far, from its introducer ("[" or "O") on; a longer one
  // than fits names no key, but is still taken whole.
  char sequence_[16] = {};
  std::size_t length_ = 0;
  bool overlong_ = false;
  bool intermediate_seen_ = false;  // an intermediate byte came: no parameter byte may follow
  int mouse_bytes_left_ = 0;
  std::deque<DecodedKey> out_;  // decoded, not yet taken
};

// The keypad's sequences in application mode (Esc O and one byte), which
// this decoder reads as the characters the keys show. A terminal's own key
// table names these keys by where they sit (ka1, the upper left), so the
// terminal device leaves them to this decoder.
std::vector<std::string> keypad_sequences();

// How long an Esc waits for the rest of a key sequence, in milliseconds: the
// ESCDELAY setting when it is a whole number of 0 to 10000, else 25 (long
// enough for a sequence sent at once, short enough not to be felt).
int escape_delay_ms(const char* setting);

}  // namespace dunax
