// Fuzz target: the key decoder on any bytes. The first byte is the pause
// mark: wherever it comes again in the rest, the terminal had nothing more to
// give at once. Whatever the bytes, every key code is 0 to 255, the
// extended-key prefix 0 is always followed by the second code of a key of the
// PC keyboard, and a pause leaves no sequence waiting for its rest. A control
// string never yields a key, nor takes one when a pause cuts it short (Alt
// and ]): the same bytes with a terminal's reply after each pause, and then
// the beginning of another cut short by a pause, decode to the same keys.
// Bytes without an Esc and below 128 must decode as their plain reading: each
// byte its own key, but for NUL (none), Ctrl-L (a repaint), CR and LF (Enter,
// a LF straight after a CR, with no pause between, none) and 8 and 127
// (Backspace).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/devices/terminal/key-decoder.h"
#include "console/keys.h"

namespace {

using dunax::DecodedKey;
namespace keys = dunax::keys;

constexpr int repaint = -1;

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "key decoder: %s\n", why);
  std::abort();
}

bool is_second_code(int code) {
  constexpr int named[] = {keys::up,   keys::down, keys::left, keys::right, keys::pgup, keys::pgdn,
                           keys::home, keys::end,  keys::ins,  keys::del,   keys::f11,  keys::f12};
  return std::find(std::begin(named), std::end(named), code) != std::end(named) ||
         (code >= keys::f1 && code < keys::f1 + 10);
}

// The keys as the decoder gave them, the repaint as -1; checks each.
void take_all(dunax::KeyDecoder& decoder, std::vector<int>& got, bool& want_second_code) {
  while (const auto k = decoder.take()) {
    if (k->kind == DecodedKey::Kind::repaint) {
      if (want_second_code) fail("a repaint between an extended key's two codes");
      got.push_back(repaint);
      continue;
    }
    if (k->code < 0 || k->code > 255) fail("a key code out of 0 to 255");
    if (want_second_code && !is_second_code(k->code)) fail("the extended-key prefix before no key's second code");
    want_second_code = !want_second_code && k->code == keys::extended_key;
    got.push_back(k->code);
  }
}

std::vector<int> plain_reading(const std::uint8_t* data, std::size_t size, std::uint8_t pause) {
  std::vector<int> keys_read;
  bool after_cr = false;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    if (b == pause) after_cr = false;
    if (b == pause || b == 0) continue;
    const bool folded = after_cr && b == '\n';
    after_cr = b == '\r';
    if (b == '\f')
      keys_read.push_back(repaint);
    else if (b == '\r' || b == '\n') {
      if (!folded) keys_read.push_back(keys::enter);
    } else if (b == 8 || b == 127)
      keys_read.push_back(keys::backspace);
    else
      keys_read.push_back(b);
  }
  return keys_read;
}

// A terminal's reply, as the bytes after `at` choose it: its kind, its
// introducer and terminator in 7 or 8 bits, and its text; `whole` false, its
// beginning only.
std::string control_string(const std::uint8_t* data, std::size_t size, std::size_t at, bool whole) {
  const auto pick = [&](std::size_t i) -> std::uint8_t { return at + i < size ? data[at + i] : 0; };
  constexpr char introducers[] = {'P', ']', 'X', '^', '_'};
  constexpr char eight_bit[] = {'\x90', '\x9d', '\x98', '\x9e', '\x9f'};
  const std::uint8_t kind = pick(1) % 5;
  std::string bytes = pick(2) % 2 == 0 ? std::string("\033") + introducers[kind] : std::string(1, eight_bit[kind]);
  for (std::size_t i = 0, n = pick(3) % 24; i < n; ++i) bytes += static_cast<char>(0x20 + pick(4 + i) % 95);
  if (!whole) return bytes;
  static const char* const terminators[] = {"\a", "\033\\", "\x9c"};
  return bytes + terminators[pick(4) % 3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t pause = data[0];
  ++data;
  --size;
  // The decoder on the bytes, and beside it one that also gets replies after
  // each pause.
  dunax::KeyDecoder decoder, with_replies;
  std::vector<int> got, got_with_replies;
  bool want_second_code = false, want_second_code_with_replies = false;
  bool plain = true;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == pause) {
      decoder.idle();
      with_replies.idle();
      if (decoder.expects_more()) fail("a sequence still waiting for its rest after a pause");
      for (char c : control_string(data, size, i, true)) with_replies.byte(static_cast<unsigned char>(c));
      if (with_replies.expects_more()) fail("a reply not taken whole");
      for (char c : control_string(data, size, i + 1, false)) with_replies.byte(static_cast<unsigned char>(c));
      with_replies.idle();
    } else {
      plain = plain && data[i] != keys::esc && data[i] < 0x80;
      decoder.byte(data[i]);
      with_replies.byte(data[i]);
    }
    take_all(decoder, got, want_second_code);
    take_all(with_replies, got_with_replies, want_second_code_with_replies);
  }
  decoder.idle();
  take_all(decoder, got, want_second_code);
  with_replies.idle();
  take_all(with_replies, got_with_replies, want_second_code_with_replies);
  if (want_second_code) fail("an extended-key prefix with no second code");
  if (got_with_replies != got) fail("a control string yielded a key");
  if (plain && got != plain_reading(data, size, pause)) fail("plain bytes decoded otherwise than plainly");
  return 0;
}
