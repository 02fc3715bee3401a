#include "console/devices/terminal/key-decoder.h"

#include <charconv>
#include <cstring>

#include "console/devices/cp437.h"
#include "console/keys.h"

namespace dunax {
namespace {

// Key sequences that terminal emulators send whatever their terminfo entry
// says: a serial console or an old TERM such as vt100 lists no PgUp, PgDn,
// Home, End or F5 and up, yet the emulator behind it sends them anyway. Each
// is written from its introducer on, the Esc left out.
struct KnownSequence {
  std::string_view sequence;
  PcKey key;
};
constexpr PcKey extended(int second_code) { return {second_code, true}; }
constexpr PcKey plain(int code) { return {code, false}; }
// clang-format off
constexpr KnownSequence known_sequences[] = {
    // Cursor keys, in normal and in application mode.
    {"[A", extended(keys::up)}, {"[B", extended(keys::down)}, {"[C", extended(keys::right)},
    {"[D", extended(keys::left)}, {"OA", extended(keys::up)}, {"OB", extended(keys::down)},
    {"OC", extended(keys::right)}, {"OD", extended(keys::left)},
    // The editing keys: VT220 style (Find and Select, where Home and End sit
    // on the PC), rxvt's Home and End, xterm's.
    {"[5~", extended(keys::pgup)}, {"[6~", extended(keys::pgdn)}, {"[2~", extended(keys::ins)},
    {"[3~", extended(keys::del)}, {"[1~", extended(keys::home)}, {"[4~", extended(keys::end)},
    {"[7~", extended(keys::home)}, {"[8~", extended(keys::end)}, {"[H", extended(keys::home)},
    {"[F", extended(keys::end)}, {"OH", extended(keys::home)}, {"OF", extended(keys::end)},
    // Function keys: xterm's F1 to F4, the VT220 numbers, the linux console's F1 to F5.
    {"OP", extended(keys::f1)}, {"OQ", extended(keys::f1 + 1)}, {"OR", extended(keys::f1 + 2)},
    {"OS", extended(keys::f1 + 3)}, {"[11~", extended(keys::f1)}, {"[12~", extended(keys::f1 + 1)},
    {"[13~", extended(keys::f1 + 2)}, {"[14~", extended(keys::f1 + 3)}, {"[15~", extended(keys::f1 + 4)},
    {"[17~", extended(keys::f1 + 5)}, {"[18~", extended(keys::f1 + 6)}, {"[19~", extended(keys::f1 + 7)},
    {"[20~", extended(keys::f1 + 8)}, {"[21~", extended(keys::f1 + 9)}, {"[23~", extended(keys::f11)},
    {"[24~", extended(keys::f12)}, {"[[A", extended(keys::f1)}, {"[[B", extended(keys::f1 + 1)},
    {"[[C", extended(keys::f1 + 2)}, {"[[D", extended(keys::f1 + 3)}, {"[[E", extended(keys::f1 + 4)},
    // The numeric keypad in application mode, where a terminal was left in
    // it: the characters its keys show.
    {"Op", plain('0')}, {"Oq", plain('1')}, {"Or", plain('2')}, {"Os", plain('3')}, {"Ot", plain('4')},
    {"Ou", plain('5')}, {"Ov", plain('6')}, {"Ow", plain('7')}, {"Ox", plain('8')}, {"Oy", plain('9')},
    {"On", plain('.')}, {"Ol", plain(',')}, {"Ok", plain('+')}, {"Om", plain('-')}, {"Oj", plain('*')},
    {"Oo", plain('/')}, {"OX", plain('=')}, {"OM", plain(keys::enter)},
};
// clang-format on

constexpr bool is_parameter(unsigned char b) { return b >= 0x30 && b <= 0x3f; }
constexpr bool is_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x2f; }
constexpr bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7e; }
constexpr bool is_utf8_continuation(unsigned char b) { return (b & 0xc0) == 0x80; }

constexpr unsigned char bel = 7;
constexpr unsigned char esc = keys::esc;
constexpr unsigned char ctrl_l = 12;
constexpr unsigned char line_feed = 10;
constexpr unsigned char carriage_return = 13;
constexpr unsigned char rub_out = 127;
// The 8-bit controls a terminal may send: the introducers of control
// sequences and control strings, and the string terminator.
constexpr unsigned char csi_8bit = 0x9b;
constexpr unsigned char ss3_8bit = 0x8f;
constexpr unsigned char st_8bit = 0x9c;
constexpr bool begins_control_string(unsigned char b) {  // DCS, SOS, OSC, PM, APC
  return b == 0x90 || b == 0x98 || b == 0x9d || b == 0x9e || b == 0x9f;
}
constexpr bool is_printable(unsigned char b) { return b >= 0x20 && b <= 0x7e; }
// vt100's entry, and others after it, name the keypad's keys in application
// mode as the function keys the VT100 lacks: its kf5 to kf10 are the keypad's
// 4 to 8 and comma. Such a key types what it shows. The strings are the
// VT100's own keypad (digits, comma, minus, point, Enter), not the keys that
// xterm added, which other terminals send for their real F7 to F9.
bool is_function_key_on_the_keypad(std::string_view bytes, PcKey key) {
  constexpr std::string_view vt100_keypad_finals = "pqrstuvwxylmnM";
  const bool function_key = key.extended && ((key.code >= keys::f1 && key.code < keys::f1 + 10) ||
                                             key.code == keys::f11 || key.code == keys::f12);
  return function_key && bytes.size() == 3 && bytes[0] == esc && bytes[1] == 'O' &&
         vt100_keypad_finals.find(bytes[2]) != std::string_view::npos;
}

// terminfo writes a NUL in a string as 0x80.
constexpr unsigned char terminfo_nul = 0x80;
constexpr int x10_report_bytes = 3;  // button, column, row

}  // namespace

const std::vector<TerminfoKey> terminfo_keys = {
    {"kcuu1", extended(keys::up)},   {"kcud1", extended(keys::down)},
    {"kcub1", extended(keys::left)}, {"kcuf1", extended(keys::right)},
    {"kpp", extended(keys::pgup)},   {"knp", extended(keys::pgdn)},
    {"khome", extended(keys::home)}, {"kend", extended(keys::end)},
    {"kfnd", extended(keys::home)},  // Find sits where the PC has Home
    {"kslt", extended(keys::end)},   // Select, where it has End
    {"kich1", extended(keys::ins)},  {"kdch1", extended(keys::del)},
    {"kf1", extended(keys::f1)},     {"kf2", extended(keys::f1 + 1)},
    {"kf3", extended(keys::f1 + 2)}, {"kf4", extended(keys::f1 + 3)},
    {"kf5", extended(keys::f1 + 4)}, {"kf6", extended(keys::f1 + 5)},
    {"kf7", extended(keys::f1 + 6)}, {"kf8", extended(keys::f1 + 7)},
    {"kf9", extended(keys::f1 + 8)}, {"kf10", extended(keys::f1 + 9)},
    {"kf11", extended(keys::f11)},   {"kf12", extended(keys::f12)},
    {"kent", plain(keys::enter)},    {"kbs", plain(keys::backspace)},
};

KeyDecoder::KeyDecoder() {
  for (const KnownSequence& k : known_sequences) {
    // Appended rather than "\033" + string: GCC 12 warns falsely of an
    // overlapping copy (-Wrestrict) in the inlined operator+.
    std::string bytes(1, static_cast<char>(esc));
    bytes += k.sequence;
    table_.push_back({std::move(bytes), k.key});
  }
  for (unsigned char b : {esc, csi_8bit, ss3_8bit}) begins_key_string_[b] = true;
}

void KeyDecoder::add_key_string(std::string_view bytes, PcKey key) {
  if (bytes.size() < 2 || is_printable(static_cast<unsigned char>(bytes[0])) ||
      is_function_key_on_the_keypad(bytes, key))
    return;
  std::string sent(bytes);
  for (char& c : sent)
    if (static_cast<unsigned char>(c) == terminfo_nul) c = '\0';
  begins_key_string_[static_cast<unsigned char>(sent[0])] = true;
  table_.insert(table_.begin(), {std::move(sent), key});
}

void KeyDecoder::byte(unsigned char b) {
  switch (state_) {
    case State::ground: outside_sequence(b); return;
    case State::matching:
      matched_ += static_cast<char>(b);
      match();
      return;
    case State::escape: after_escape(b); return;
    case State::csi:
    case State::ss3:
    case State::linux_function_key: in_control_sequence(b); return;
    case State::x10_mouse:
      if (--bytes_left_ == 0) back_to_ground();
      return;
    case State::control_string:
    case State::control_string_escape: in_control_string(b); return;
    case State::utf8: in_utf8(b); return;
  }
}

void KeyDecoder::outside_sequence(unsigned char b, bool may_begin_key_string) {
  const bool folded_lf = after_cr_ && b == line_feed;
  if (b != 0) after_cr_ = b == carriage_return && !silent_;
  if (may_begin_key_string && begins_key_string_[b]) {
    state_ = State::matching;
    matched_.assign(1, static_cast<char>(b));
    match();
    return;
  }
  if (b >= 0xc2 && b <= 0xf4) {  // the first byte of a UTF-8 character of two, three or four
    state_ = State::utf8;
    bytes_left_ = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : 1;
    character_ = b & (b >= 0xf0 ? 0x07 : b >= 0xe0 ? 0x0f : 0x1f);
    least_character_ = b >= 0xf0 ? 0x10000 : b >= 0xe0 ? 0x800 : 0x80;
    return;
  }
  if (begins_control_string(b)) {
    state_ = State::control_string;
    return;
  }
  switch (b) {
    case 0: break;  // Ctrl-@ would fake the extended-key prefix
    case ctrl_l:
      if (!silent_) out_.push_back({DecodedKey::Kind::repaint, 0});
      break;
    case line_feed:
      if (!folded_lf) push_key(plain(keys::enter));  // a LF straight after a CR is the same Enter
      break;
    case carriage_return: push_key(plain(keys::enter)); break;
    case keys::backspace:
    case rub_out: push_key(plain(keys::backspace)); break;
    default:
      // Any other 8-bit control, and a byte that begins no UTF-8 character,
      // is no key.
      if (b < 0x80) push_key(plain(b));
  }
  back_to_ground();
}

// The table first: bytes that may still become one of its key strings wait
// for the rest; bytes that become none are read by the grammar.
void KeyDecoder::match() {
  std::optional<PcKey> exact;
  bool longer = false;
  for (const KeyString& k : table_) {
    if (!k.bytes.starts_with(matched_)) continue;
    if (k.bytes.size() > matched_.size())
      longer = true;
    else if (!exact)
      exact = k.key;
  }
  if (longer) {
    exact_so_far_ = exact;
    return;
  }
  if (exact) {
    push_key(*exact);
    back_to_ground();
    return;
  }
  if (exact_so_far_) {  // a key string ended before this byte, which is read afresh
    const PcKey key = *exact_so_far_;
    const auto last = static_cast<unsigned char>(matched_.back());
    push_key(key);
    back_to_ground();
    byte(last);
    return;
  }
  read_by_the_grammar();
}

void KeyDecoder::read_by_the_grammar() {
  const std::string bytes = std::move(matched_);
  matched_.clear();
  exact_so_far_.reset();
  const auto introducer = static_cast<unsigned char>(bytes[0]);
  if (introducer == esc) {
    state_ = State::escape;
  } else if (introducer == csi_8bit || introducer == ss3_8bit) {
    // 8-bit controls come from a terminal's replies, never from its keys.
    silent_ = true;
    begin_control_sequence(introducer == csi_8bit ? State::csi : State::ss3);
  } else {
    outside_sequence(introducer, false);  // the byte as it means alone
  }
  for (std::size_t i = 1; i < bytes.size(); ++i) byte(static_cast<unsigned char>(bytes[i]));
}

void KeyDecoder::after_escape(unsigned char b) {
  switch (b) {
    case '[': begin_control_sequence(State::csi); return;
    case 'O': begin_control_sequence(State::ss3); return;
    case 'P':
    case ']':
    case 'X':
    case '^':
    case '_': state_ = State::control_string; return;
    case esc:
      if (!silent_) {  // Alt and Esc, or Alt and a key sequence
        silent_ = true;
        return;
      }
      back_to_ground();  // a third Esc begins afresh
      byte(b);
      return;
    default:
      // Esc and a key at once: the key typed with Alt, dropped whole (a
      // character of several bytes too).
      silent_ = true;
      state_ = State::ground;
      outside_sequence(b);
  }
}

void KeyDecoder::begin_control_sequence(State state) {
  state_ = state;
  introducer_only_ = true;
  intermediate_seen_ = false;
}

void KeyDecoder::in_control_sequence(unsigned char b) {
  const bool first = introducer_only_;
  introducer_only_ = false;
  if (state_ == State::csi && first && b == '[') {
    state_ = State::linux_function_key;
    return;
  }
  if (state_ == State::csi && first && b == 'M') {  // an X10 mouse report: three bytes of any value follow
    state_ = State::x10_mouse;
    bytes_left_ = x10_report_bytes;
    return;
  }
  if (is_final(b)) {  // a sequence the table does not know: no key
    back_to_ground();
    return;
  }
  // Parameter bytes, then intermediate bytes; the linux console's function
  // keys have the final byte alone.
  const bool in_grammar =
      state_ != State::linux_function_key && (is_intermediate(b) || (is_parameter(b) && !intermediate_seen_));
  if (in_grammar) {
    intermediate_seen_ = intermediate_seen_ || is_intermediate(b);
    return;
  }
  // No byte of a control sequence: the sequence was cut short. It is
  // dropped, and the byte read afresh.
  back_to_ground();
  byte(b);
}

void KeyDecoder::in_control_string(unsigned char b) {
  if (state_ == State::control_string_escape) {
    back_to_ground();
    if (b == '\\') return;  // ST
    // Any other sequence ends the string and begins afresh.
    byte(esc);
    byte(b);
    return;
  }
  if (b == bel || b == st_8bit) {
    back_to_ground();
  } else if (b == esc) {
    state_ = State::control_string_escape;
  } else if (b < 0x20 || b == rub_out) {
    // No reply holds a control code: a key the user pressed (Enter, Ctrl-C)
    // cuts the string short, and is read afresh.
    back_to_ground();
    byte(b);
  }
}

void KeyDecoder::in_utf8(unsigned char b) {
  if (!is_utf8_continuation(b)) {  // the character was cut short: dropped, the byte read afresh
    back_to_ground();
    byte(b);
    return;
  }
  character_ = (character_ << 6) | (b & 0x3f);
  if (--bytes_left_ > 0) return;
  // An overlong form, a surrogate or a code beyond Unicode is no character.
  const bool surrogate = character_ >= 0xd800 && character_ < 0xe000;
  if (character_ >= least_character_ && character_ <= 0x10ffff && !surrogate)
    push_key(plain(cp437_from_unicode(character_)));
  back_to_ground();
}

void KeyDecoder::idle() {
  switch (state_) {
    case State::ground: after_cr_ = false; return;
    case State::matching:
      if (exact_so_far_) {
        push_key(*exact_so_far_);
        back_to_ground();
      } else {
        read_by_the_grammar();
        idle();
      }
      return;
    case State::escape:
      if (!silent_) push_code(keys::esc);  // a lone Esc is the Esc key; Alt and Esc is none
      break;
    case State::control_string_escape:  // the Esc that cut the string short is the Esc key
      back_to_ground();
      byte(esc);
      idle();
      return;
    default: break;  // a sequence, a control string or a character cut short: dropped
  }
  back_to_ground();
}

bool KeyDecoder::expects_more() const { return state_ != State::ground || after_cr_; }

void KeyDecoder::back_to_ground() {
  state_ = State::ground;
  silent_ = false;
  matched_.clear();
  exact_so_far_.reset();
}

void KeyDecoder::push_key(PcKey key) {
  if (silent_) return;
  if (key.extended) push_code(keys::extended_key);
  push_code(key.code);
}

std::optional<DecodedKey> KeyDecoder::take() {
  if (out_.empty()) return std::nullopt;
  const DecodedKey k = out_.front();
  out_.pop_front();
  return k;
}

int escape_delay_ms(const char* setting) {
  constexpr int usual = 100;
  constexpr int longest = 10000;
  if (setting == nullptr) return usual;
  const char* end = setting + std::strlen(setting);
  int value = 0;
  const auto [stop, error] = std::from_chars(setting, end, value);
  if (setting == end || error != std::errc{} || stop != end || value < 0 || value > longest) return usual;
  return value;
}

}  // namespace dunax
