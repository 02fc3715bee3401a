#include "console/devices/terminal/key-decoder.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "console/keys.h"

namespace dunax {
namespace {

// Key sequences that terminal emulators send whatever their terminfo entry
// says: a serial console or an old TERM such as vt100 lists no PgUp, PgDn,
// Home, End or F5 and up, yet the emulator behind it sends them anyway. Each
// is written from its introducer on, the Esc left out.
struct KnownSequence {
  std::string_view sequence;
  int code;
  bool extended;  // code is the second code of an extended key
};
// clang-format off
constexpr KnownSequence known_sequences[] = {
    // Cursor keys, in normal and in application mode.
    {"[A", keys::up, true}, {"[B", keys::down, true}, {"[C", keys::right, true}, {"[D", keys::left, true},
    {"OA", keys::up, true}, {"OB", keys::down, true}, {"OC", keys::right, true}, {"OD", keys::left, true},
    // The editing keys: VT220 style, rxvt's Home and End, xterm's.
    {"[5~", keys::pgup, true}, {"[6~", keys::pgdn, true}, {"[2~", keys::ins, true}, {"[3~", keys::del, true},
    {"[1~", keys::home, true}, {"[4~", keys::end, true}, {"[7~", keys::home, true}, {"[8~", keys::end, true},
    {"[H", keys::home, true}, {"[F", keys::end, true}, {"OH", keys::home, true}, {"OF", keys::end, true},
    // Function keys: xterm's F1 to F4, the VT220 numbers, the linux console's F1 to F5.
    {"OP", keys::f1, true}, {"OQ", keys::f1 + 1, true}, {"OR", keys::f1 + 2, true}, {"OS", keys::f1 + 3, true},
    {"[11~", keys::f1, true}, {"[12~", keys::f1 + 1, true}, {"[13~", keys::f1 + 2, true},
    {"[14~", keys::f1 + 3, true}, {"[15~", keys::f1 + 4, true}, {"[17~", keys::f1 + 5, true},
    {"[18~", keys::f1 + 6, true}, {"[19~", keys::f1 + 7, true}, {"[20~", keys::f1 + 8, true},
    {"[21~", keys::f1 + 9, true}, {"[23~", keys::f11, true}, {"[24~", keys::f12, true},
    {"[[A", keys::f1, true}, {"[[B", keys::f1 + 1, true}, {"[[C", keys::f1 + 2, true},
    {"[[D", keys::f1 + 3, true}, {"[[E", keys::f1 + 4, true},
    // The numeric keypad in application mode: the characters its keys show.
    {"Op", '0', false}, {"Oq", '1', false}, {"Or", '2', false}, {"Os", '3', false}, {"Ot", '4', false},
    {"Ou", '5', false}, {"Ov", '6', false}, {"Ow", '7', false}, {"Ox", '8', false}, {"Oy", '9', false},
    {"On", '.', false}, {"Ol", ',', false}, {"Ok", '+', false}, {"Om", '-', false}, {"Oj", '*', false},
    {"Oo", '/', false}, {"OX", '=', false}, {"OM", keys::enter, false},
};
// clang-format on

constexpr bool is_parameter(unsigned char b) { return b >= 0x30 && b <= 0x3f; }
constexpr bool is_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x2f; }
constexpr bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7e; }

constexpr unsigned char esc = keys::esc;
constexpr unsigned char ctrl_l = 12;
constexpr unsigned char line_feed = 10;
constexpr unsigned char carriage_return = 13;
constexpr unsigned char rub_out = 127;
constexpr int x10_report_bytes = 3;  // button, column, row

}  // namespace

void KeyDecoder::byte(unsigned char b) {
  switch (state_) {
    case State::ground: outside_sequence(b); return;
    case State::escape:
      if (b == '[') {
        state_ = State::csi;
      } else if (b == 'O') {
        state_ = State::ss3;
      } else {
        // Esc and a key typed with it (Alt and the key): the Esc key, then
        // that key.
        push_code(keys::esc);
        state_ = State::ground;
        byte(b);
        return;
      }
      length_ = 0;
      overlong_ = false;
      intermediate_seen_ = false;
      sequence_[length_++] = static_cast<char>(b);
      return;
    case State::csi:
      if (length_ == 1 && b == '[') {
        state_ = State::linux_function_key;
        sequence_[length_++] = static_cast<char>(b);
        return;
      }
      if (length_ == 1 && b == 'M') {  // an X10 mouse report: three bytes of any value follow
        state_ = State::x10_mouse;
        mouse_bytes_left_ = x10_report_bytes;
        return;
      }
      [[fallthrough]];
    case State::ss3:
    case State::linux_function_key: {
      // Parameter bytes, then intermediate bytes, then the final byte; the
      // linux console's function keys have the final byte alone.
      const bool in_grammar =
          state_ != State::linux_function_key && (is_intermediate(b) || (is_parameter(b) && !intermediate_seen_));
      if (is_final(b) || in_grammar) {
        if (length_ < sizeof sequence_)
          sequence_[length_++] = static_cast<char>(b);
        else
          overlong_ = true;
        if (is_intermediate(b)) intermediate_seen_ = true;
        if (is_final(b)) finish_sequence();
      } else {
        // No byte of a control sequence: the sequence was cut short. It is
        // dropped, and the byte read afresh.
        state_ = State::ground;
        byte(b);
      }
      return;
    }
    case State::x10_mouse:
      if (--mouse_bytes_left_ == 0) state_ = State::ground;
      return;
  }
}

void KeyDecoder::outside_sequence(unsigned char b) {
  const bool folded_lf = after_cr_ && b == line_feed;
  if (b != 0) after_cr_ = b == carriage_return;
  switch (b) {
    case 0: return;  // Ctrl-@ would fake the extended-key prefix
    case esc: state_ = State::escape; return;
    case ctrl_l: out_.push_back({DecodedKey::Kind::repaint, 0}); return;
    case line_feed:
      if (!folded_lf) push_code(keys::enter);  // a LF straight after a CR is the same Enter
      return;
    case carriage_return: push_code(keys::enter); return;
    case keys::backspace:
    case rub_out: push_code(keys::backspace); return;
    default: push_code(b);
  }
}

void KeyDecoder::finish_sequence() {
  state_ = State::ground;
  if (overlong_) return;
  const std::string_view sequence(sequence_, length_);
  for (const KnownSequence& k : known_sequences) {
    if (k.sequence != sequence) continue;
    if (k.extended) {
      extended_key(k.code);
    } else {
      key(k.code);
    }
    return;
  }
}

void KeyDecoder::idle() {
  if (state_ == State::escape) push_code(keys::esc);
  state_ = State::ground;
}

void KeyDecoder::key(int code) {
  if (state_ != State::ground) idle();
  after_cr_ = false;
  push_code(code);
}

void KeyDecoder::extended_key(int second_code) {
  if (state_ != State::ground) idle();
  after_cr_ = false;
  push_code(keys::extended_key);
  push_code(second_code);
}

std::optional<DecodedKey> KeyDecoder::take() {
  if (out_.empty()) return std::nullopt;
  const DecodedKey k = out_.front();
  out_.pop_front();
  return k;
}

std::vector<std::string> keypad_sequences() {
  std::vector<std::string> sequences;
  for (const KnownSequence& k : known_sequences)
    if (!k.extended) sequences.push_back("\033" + std::string(k.sequence));
  return sequences;
}

int escape_delay_ms(const char* setting) {
  constexpr int usual = 25;
  constexpr int longest = 10000;
  if (setting == nullptr) return usual;
  const char* end = setting + std::strlen(setting);
  int value = 0;
  const auto [stop, error] = std::from_chars(setting, end, value);
  if (setting == end || error != std::errc{} || stop != end || value < 0 || value > longest) return usual;
  return value;
}

}  // namespace dunax
