// The bytes a terminal sends for its keys, turned into the console's key
// codes. Pure: bytes in, codes out, no terminal; the terminal device feeds it
// every byte it reads, tells it when no more bytes came at once, and gives it
// the key strings of the terminal's terminfo entry at the start.
//
// A key string of the table (the terminal's own, then the ones terminal
// emulators send whatever their entry says) is its key. Any other escape
// sequence is read by its standard grammar (ECMA-48) and dropped whole, so
// that none of it is typed:
// - a control sequence: CSI (Esc [ or 0x9b), parameter bytes 0x30 to 0x3F,
//   intermediate bytes 0x20 to 0x2F and one final byte 0x40 to 0x7E; SS3
//   (Esc O or 0x8f) and a final byte, with parameter bytes before it where a
//   terminal sends a modified key so; an X10 mouse report, Esc [ M and three
//   bytes of any value;
// - a control string (DCS, OSC, SOS, PM, APC: Esc P, Esc ], Esc X, Esc ^,
//   Esc _ or their 8-bit forms), up to BEL or ST (Esc \ or 0x9c): a
//   terminal's reply to a query, while its bytes come at once; a pause ends
//   it, so that Alt and ] (or P, X, ^, _), which begin one, drop only
//   themselves, and what follows the pause is typed keys again;
// - Esc and a key that came at once: the key typed with Alt, which on the PC
//   is a key the program does not know;
// - any other 8-bit control.
// A character beyond ASCII, in UTF-8, is one key: its code page 437 code, or
// none when the PC's character set has no such character.
#pragma once

#include <bitset>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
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

// A key of the PC keyboard: a plain code, or an extended key by its second code.
struct PcKey {
  int code;
  bool extended;
};

class KeyDecoder {
 public:
  KeyDecoder();
  // A key string of the terminal's own, read before the built-in ones. A
  // single byte keeps its plain meaning (Enter, Backspace, a letter), and so
  // does a printable character that begins a string, and a keypad key in
  // application mode that the entry names as a function key.
  void add_key_string(std::string_view bytes, PcKey key);

  // One byte as the terminal sent it.
  void byte(unsigned char b);
  // No further byte came at once: a lone Esc is the Esc key, a sequence or a
  // control string cut short is dropped, and a LF no longer joins the CR
  // before it. No reply holds a control code, so one the user types (Enter,
  // Ctrl-C) cuts a control string short and acts; an Esc ends it too, and
  // begins a sequence of its own.
  void idle();

  // The next bytes, if they come at once, belong to what came before: the
  // rest of a key sequence or of a terminal's reply, or the LF of a CR LF.
  bool expects_more() const;
  // The next decoded key, oldest first.
  std::optional<DecodedKey> take();

 private:
  enum class State {
    ground,
    matching,  // bytes that begin a key string of the table
    escape,
    csi,
    ss3,
    linux_function_key,
    x10_mouse,
    control_string,
    control_string_escape,  // an Esc inside a control string: ST if a backslash follows
    utf8,
  };
  struct KeyString {
    std::string bytes;
    PcKey key;
  };
  // A byte outside any sequence: a key, a start, or nothing.
  void outside_sequence(unsigned char b, bool may_begin_key_string = true);
  void after_escape(unsigned char b);
  void in_control_sequence(unsigned char b);
  void in_control_string(unsigned char b);
  void in_utf8(unsigned char b);
  void match();
  void read_by_the_grammar();
  void begin_control_sequence(State state);
  void back_to_ground();
  void push_key(PcKey key);
  void push_code(int code) { out_.push_back({DecodedKey::Kind::code, code}); }

  std::vector<KeyString> table_;
  std::bitset<256> begins_key_string_;  // the first bytes of the table's strings
  State state_ = State::ground;
  std::string matched_;                // State::matching: the bytes so far
  std::optional<PcKey> exact_so_far_;  // the key string they are, should no longer one come
  bool after_cr_ = false;              // the last key was a CR: a LF now, at once, is the same Enter
  bool silent_ = false;                // the key being read types nothing: it came with Alt, or in 8-bit controls
  bool introducer_only_ = false;       // a control sequence has no byte after its introducer yet
  bool intermediate_seen_ = false;     // an intermediate byte came: no parameter byte may follow
  int bytes_left_ = 0;                 // of an X10 mouse report, or of a UTF-8 character
  char32_t character_ = 0;             // a UTF-8 character so far
  char32_t least_character_ = 0;       // the least of its length: below it, an overlong form
  std::deque<DecodedKey> out_;         // decoded, not yet taken
};

// The terminfo capabilities that name keys of the PC keyboard, with the key
// each names: the terminal device loads their strings into the decoder.
struct TerminfoKey {
  const char* capability;
  PcKey key;
};
extern const std::vector<TerminfoKey> terminfo_keys;

// How long an Esc waits for the rest of a key sequence, in milliseconds: the
// ESCDELAY setting when it is a whole number of 0 to 10000, else 100 (what
// vim waits: long enough for a key whose bytes a slow link spreads out, and
// felt only on Esc, which just closes the help pager).
int escape_delay_ms(const char* setting);

}  // namespace dunax
