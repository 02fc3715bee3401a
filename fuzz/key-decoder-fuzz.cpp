// Fuzz target: the key decoder on any bytes. The first byte is the pause
// mark: wherever it comes again in the rest, the terminal had nothing more to
// give at once. Whatever the bytes, every key code is 0 to 255, the
// extended-key prefix 0 is always followed by the second code of a key of the
// PC keyboard, and a pause leaves no sequence open. Bytes without an Esc must
// decode as their plain reading: each byte its own key, but for NUL (none),
// Ctrl-L (a repaint), CR and LF (Enter, a LF straight after a CR none) and
// 8 and 127 (Backspace).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t pause = data[0];
  ++data;
  --size;
  dunax::KeyDecoder decoder;
  std::vector<int> got;
  bool want_second_code = false;
  bool has_esc = false;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == pause) {
      decoder.idle();
      if (decoder.in_sequence()) fail("a sequence still open after a pause");
    } else {
      has_esc = has_esc || data[i] == keys::esc;
      decoder.byte(data[i]);
    }
    take_all(decoder, got, want_second_code);
  }
  decoder.idle();
  take_all(decoder, got, want_second_code);
  if (want_second_code) fail("an extended-key prefix with no second code");
  if (!has_esc && got != plain_reading(data, size, pause)) fail("bytes without an Esc decoded otherwise than plainly");
  return 0;
}
