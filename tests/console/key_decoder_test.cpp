#include "console/devices/terminal/key-decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace dunax {
namespace {

constexpr int repaint = -1;  // in the expected codes: the repaint request

// Bytes as they reach the terminal: each burst is what came at once, with a
// pause (nothing more to read) after it.
struct Case {
  const char* name;
  std::vector<std::string_view> bursts;
  std::vector<int> expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<int> decode(const std::vector<std::string_view>& bursts) {
  KeyDecoder decoder;
  std::vector<int> got;
  for (std::string_view burst : bursts) {
    for (char c : burst) decoder.byte(static_cast<unsigned char>(c));
    decoder.idle();
    while (const auto k = decoder.take()) got.push_back(k->kind == DecodedKey::Kind::repaint ? repaint : k->code);
  }
  return got;
}

class KeyDecoding : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoding, GivesTheKeyCodesOfTheBytes) {
  const Case& c = GetParam();
  EXPECT_EQ(decode(c.bursts), c.expected);
}

using namespace std::string_view_literals;
constexpr int x = keys::extended_key;
constexpr int enter = keys::enter;

const Case cases[] = {
    {"printable", {"a1.+"}, {'a', '1', '.', '+'}},
    {"codes_128_to_255_each_a_key", {"\xc3\xa9"}, {0xc3, 0xa9}},
    // Enter and Backspace, as the different terminals send them
    {"cr", {"\r"}, {enter}},
    {"lf", {"\n"}, {enter}},
    {"cr_lf_is_one_enter", {"1\r\n2\r\n"}, {'1', enter, '2', enter}},
    {"cr_lf_in_two_reads", {"\r", "\n"}, {enter}},
    {"cr_nul", {"\r\0"sv}, {enter}},
    {"cr_nul_lf", {"\r\0\n"sv}, {enter}},
    {"cr_cr", {"\r\r"}, {enter, enter}},
    {"lf_lf", {"\n\n"}, {enter, enter}},
    {"lf_cr", {"\n\r"}, {enter, enter}},
    {"lf_after_cr_and_a_key", {"\rx\n"}, {enter, 'x', enter}},
    {"lf_after_cr_and_an_arrow", {"\r\x1b[A\n"}, {enter, x, keys::up, enter}},
    {"backspace_8_and_127", {"\b\x7f"}, {keys::backspace, keys::backspace}},
    {"nul_dropped", {"1\0002"sv}, {'1', '2'}},
    {"ctrl_c", {"\x03"}, {keys::ctrl_c}},
    {"ctrl_l_repaints", {"1\f2"}, {'1', repaint, '2'}},
    // Esc alone, and Esc with a key (Alt and the key)
    {"lone_esc", {"\x1b"}, {keys::esc}},
    {"two_escs", {"\x1b\x1b"}, {keys::esc, keys::esc}},
    {"esc_then_a_key", {"\x1bx"}, {keys::esc, 'x'}},
    {"esc_then_enter", {"\x1b\r"}, {keys::esc, enter}},
    {"esc_then_later_bracket", {"\x1b", "[A"}, {keys::esc, '[', 'A'}},
    // Keys of the PC keyboard
    {"up_normal_mode", {"\x1b[A"}, {x, keys::up}},
    {"down_application_mode", {"\x1bOB"}, {x, keys::down}},
    {"left_right", {"\x1b[D\x1bOC"}, {x, keys::left, x, keys::right}},
    {"pgup_pgdn", {"\x1b[5~\x1b[6~"}, {x, keys::pgup, x, keys::pgdn}},
    {"home_end_three_ways",
     {"\x1b[1~\x1b[7~\x1b[H\x1b[4~\x1b[8~\x1bOF"},
     {x, keys::home, x, keys::home, x, keys::home, x, keys::end, x, keys::end, x, keys::end}},
    {"ins_del", {"\x1b[2~\x1b[3~"}, {x, keys::ins, x, keys::del}},
    {"f1_xterm_vt220_linux", {"\x1bOP\x1b[11~\x1b[[A"}, {x, keys::f1, x, keys::f1, x, keys::f1}},
    {"f5_f10_f11_f12",
     {"\x1b[15~\x1b[21~\x1b[23~\x1b[24~"},
     {x, keys::f1 + 4, x, keys::f1 + 9, x, keys::f11, x, keys::f12}},
    // The keypad in application mode
    {"keypad_digits",
     {"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy"},
     {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}},
    {"keypad_point_and_operators", {"\x1bOn\x1bOk\x1bOm\x1bOj\x1bOo\x1bOl\x1bOX"}, {'.', '+', '-', '*', '/', ',', '='}},
    {"keypad_enter", {"\x1bOM"}, {enter}},
    {"keypad_enter_then_lf", {"\x1bOM\n"}, {enter, enter}},
    // Sequences that name no key: taken whole, nothing typed
    {"modified_arrow", {"\x1b[1;5A1"}, {'1'}},
    {"unknown_ss3", {"\x1bOz1"}, {'1'}},
    {"unknown_tilde_key", {"\x1b[99~1"}, {'1'}},
    {"intermediate_byte", {"\x1b[1 q1"}, {'1'}},
    {"sgr_mouse_press_release", {"\x1b[<0;10;5M\x1b[<0;10;5m1"}, {'1'}},
    {"sgr_mouse_far_corner", {"\x1b[<35;1000;999M1"}, {'1'}},
    {"x10_mouse", {"\x1b[M !!1"}, {'1'}},
    {"x10_mouse_any_bytes", {"\x1b[M\x1b\xff\r1"}, {'1'}},
    {"x10_mouse_after_a_key", {"2\x1b[M#!!3"}, {'2', '3'}},
    {"urxvt_mouse", {"\x1b[32;10;5M1"}, {'1'}},
    {"focus_report", {"\x1b[I\x1b[O1"}, {'1'}},
    {"overlong_sequence", {"\x1b[1111111111111111111111111111111111111111~1"}, {'1'}},
    // A sequence cut short is dropped; the byte that cut it is read afresh
    {"cut_short_by_a_pause", {"\x1b[1", "2"}, {'2'}},
    {"cut_short_ss3", {"\x1bO", "2"}, {'2'}},
    {"cut_short_by_enter", {"\x1b[1\r"}, {enter}},
    {"cut_short_by_esc", {"\x1b[1\x1b[B"}, {x, keys::down}},
    {"parameter_after_intermediate", {"\x1b[1 2~"}, {'2', '~'}},
    {"modified_ss3_key", {"\x1bO5P1"}, {'1'}},
    {"x10_mouse_cut_short", {"\x1b[M ", "1"}, {'1'}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, KeyDecoding, ::testing::ValuesIn(cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(KeyDecoder, TakesKeysTheTerminalNamedItself) {
  KeyDecoder decoder;
  decoder.byte(keys::esc);  // a lone Esc before a named key is the Esc key
  decoder.extended_key(keys::pgdn);
  decoder.key(keys::enter);
  std::vector<DecodedKey> got;
  while (const auto k = decoder.take()) got.push_back(*k);
  const std::vector<DecodedKey> expected = {{DecodedKey::Kind::code, keys::esc},
                                            {DecodedKey::Kind::code, x},
                                            {DecodedKey::Kind::code, keys::pgdn},
                                            {DecodedKey::Kind::code, keys::enter}};
  EXPECT_EQ(got, expected);
}

TEST(KeyDecoder, TellsWhenTheNextBytesBelongToASequence) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.in_sequence());
  decoder.byte(keys::esc);
  EXPECT_TRUE(decoder.in_sequence());
  EXPECT_FALSE(decoder.take().has_value());  // an Esc waits for what follows
  decoder.byte('[');
  decoder.byte('5');
  EXPECT_TRUE(decoder.in_sequence());
  decoder.byte('~');
  EXPECT_FALSE(decoder.in_sequence());
}

struct DelayCase {
  const char* setting;
  int milliseconds;
};

void PrintTo(const DelayCase& c, std::ostream* os) {
  *os << (c.setting == nullptr ? "unset" : "\"" + std::string(c.setting) + "\"");
}

class EscapeDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(EscapeDelay, IsTheSettingOrTheUsualDelay) {
  EXPECT_EQ(escape_delay_ms(GetParam().setting), GetParam().milliseconds);
}

INSTANTIATE_TEST_SUITE_P(Settings, EscapeDelay,
                         ::testing::Values(DelayCase{nullptr, 25}, DelayCase{"", 25}, DelayCase{"soon", 25},
                                           DelayCase{"100", 100}, DelayCase{"0", 0}, DelayCase{"1000", 1000},
                                           DelayCase{"-5", 25}, DelayCase{"+5", 25}, DelayCase{"10x", 25},
                                           DelayCase{" 5", 25}, DelayCase{"99999", 25},
                                           DelayCase{"99999999999999999999", 25}));

}  // namespace
}  // namespace dunax
