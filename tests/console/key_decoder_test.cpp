#include "console/devices/terminal/key-decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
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

std::vector<int> decode(const std::vector<std::string_view>& bursts, KeyDecoder decoder = {}) {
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
    // Enter and Backspace, as the different terminals send them
    {"cr", {"\r"}, {enter}},
    {"lf", {"\n"}, {enter}},
    {"cr_lf_is_one_enter", {"1\r\n2\r\n"}, {'1', enter, '2', enter}},
    {"cr_then_a_late_lf", {"\r", "\n"}, {enter, enter}},
    {"cr_then_a_late_lf_amid_digits", {"1\r", "\n2"}, {'1', enter, enter, '2'}},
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
    // Esc alone; Esc and a key at once is the key typed with Alt, dropped whole
    {"lone_esc", {"\x1b"}, {keys::esc}},
    {"two_escs_apart", {"\x1b", "\x1b"}, {keys::esc, keys::esc}},
    {"esc_then_a_late_key", {"\x1b", "q"}, {keys::esc, 'q'}},
    {"esc_then_later_bracket", {"\x1b", "[A"}, {keys::esc, '[', 'A'}},
    {"alt_q", {"\x1bq"}, {}},
    {"alt_s_amid_digits", {"1\x1bs2"}, {'1', '2'}},
    {"alt_capital_letter", {"\x1bG"}, {}},
    {"alt_enter", {"\x1b\r"}, {}},
    {"alt_enter_then_lf", {"\x1b\r\n"}, {enter}},
    {"alt_backspace", {"\x1b\x7f"}, {}},
    {"alt_ctrl_c", {"\x1b\x03"}, {}},
    {"alt_ctrl_l", {"\x1b\f"}, {}},
    {"alt_esc", {"\x1b\x1b"}, {}},
    {"alt_esc_then_esc", {"\x1b\x1b\x1b"}, {keys::esc}},
    {"alt_pgdn_urxvt", {"\x1b\x1b[6~1"}, {'1'}},
    {"alt_delete", {"\x1b\x1b[3~"}, {}},
    {"alt_up_application_mode", {"\x1b\x1bOA1"}, {'1'}},
    {"alt_f5", {"\x1b\x1b[15~"}, {}},
    {"alt_modified_arrow", {"\x1b\x1b[1;3A1"}, {'1'}},
    {"alt_keypad_digit", {"\x1b\x1bOq"}, {}},
    {"alt_non_ascii_letter",
     {"\x1b\xc3\xbc"
      "1"},
     {'1'}},
    // Keys of the PC keyboard
    {"up_normal_mode", {"\x1b[A"}, {x, keys::up}},
    {"down_application_mode", {"\x1bOB"}, {x, keys::down}},
    {"left_right", {"\x1b[D\x1bOC"}, {x, keys::left, x, keys::right}},
    {"pgup_pgdn", {"\x1b[5~\x1b[6~"}, {x, keys::pgup, x, keys::pgdn}},
    {"find_and_select_as_home_and_end", {"\x1b[1~\x1b[4~"}, {x, keys::home, x, keys::end}},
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
    // PuTTY's - * / + in application mode are what xterm's entry names F4,
    // F3, F2 and the keypad's comma: the terminal keeps its keypad numeric,
    // where they send their characters.
    {"putty_application_keypad",
     {"\x1bOS\x1bOR\x1bOQ\x1bOl"},
     {x, keys::f1 + 3, x, keys::f1 + 2, x, keys::f1 + 1, ','}},
    {"putty_numeric_keypad", {"-*/+"}, {'-', '*', '/', '+'}},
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
    // Control strings: a terminal's replies, up to BEL or ST, while their
    // bytes come at once; a pause ends one, and what follows is typed
    {"osc_colour_reply_ended_by_bel", {"\x1b]11;rgb:0000/0000/0000\x07g"}, {'g'}},
    {"osc_ended_by_st", {"\x1b]11;rgb:ffff/ffff/ffff\x1b\\1"}, {'1'}},
    {"dcs_reply_ended_by_st", {"\x1bP1$r0m\x1b\\m"}, {'m'}},
    {"dcs_ended_by_bel",
     {"\x1bP1$r0m\x07"
      "1"},
     {'1'}},
    {"sos_pm_apc", {"\x1bXa\x1b\\\x1b^b\x07\x1b_c\x1b\\1"}, {'1'}},
    {"osc_with_a_utf8_title",
     {"\x1b]2;Z\xc3\xbcrich \xe2\x82\xac\x07"
      "1"},
     {'1'}},
    {"eight_bit_osc_and_st",
     {"\x9d"
      "11;rgb:0/0/0\x9c"
      "1"},
     {'1'}},
    {"eight_bit_dcs_ended_by_bel",
     {"\x90"
      "1$r0m\x07"
      "2"},
     {'2'}},
    {"alt_bracket_drops_only_itself", {"1", "\x1b]", "5\r"}, {'1', '5', enter}},
    {"alt_bracket_in_an_empty_cell", {"\x1b]", "1\r"}, {'1', enter}},
    {"alt_shift_p_x_caret_underscore", {"\x1bP", "1", "\x1bX", "2", "\x1b^", "3", "\x1b_", "4"}, {'1', '2', '3', '4'}},
    {"eight_bit_introducer_alone", {"\x9d", "1"}, {'1'}},
    {"reply_cut_by_a_pause", {"\x1b]11;rgb:00", "12"}, {'1', '2'}},
    {"reply_cut_by_a_pause_after_its_esc", {"\x1bP1$r0m\x1b", "\\1"}, {keys::esc, '\\', '1'}},
    {"string_cut_short_by_enter", {"\x1b]11;rgb12\r"}, {enter}},
    {"string_cut_short_by_ctrl_c", {"\x1bPq\x03"}, {keys::ctrl_c}},
    {"string_cut_short_by_a_sequence", {"\x1b]0;title\x1b[A"}, {x, keys::up}},
    {"string_cut_short_by_a_late_esc", {"\x1b]0;ti", "\x1b", "q"}, {keys::esc, 'q'}},
    // 8-bit controls: from replies, never keys
    {"eight_bit_csi_a", {"\x9b\x41"}, {}},
    {"eight_bit_csi_reply_then_a_key",
     {"\x9b"
      "12;40R1"},
     {'1'}},
    {"eight_bit_ss3", {"\x8fP1"}, {'1'}},
    {"eight_bit_controls_alone",
     {"\x80\x85\x9a\x9c"
      "1"},
     {'1'}},
    // A character beyond ASCII in UTF-8: one key, its code page 437 code or the stand-in
    {"utf8_letters", {"\xc3\xbc\xc3\xa9"}, {0x81, 0x82}},
    {"utf8_box_drawing", {"\xe2\x94\x80"}, {0xc4}},
    {"utf8_no_break_space", {"\xc2\xa0"}, {0xff}},
    {"utf8_euro_not_in_code_page_437",
     {"\xe2\x82\xac"
      "1"},
     {0xfe, '1'}},
    {"utf8_emoji",
     {"\xf0\x9f\x98\x80"
      "1"},
     {0xfe, '1'}},
    {"utf8_cut_short_by_a_key",
     {"\xc3"
      "1"},
     {'1'}},
    {"utf8_cut_short_by_a_pause",
     {"\xe2\x94",
      "\x80"
      "1"},
     {'1'}},
    {"utf8_overlong_slash",
     {"\xe0\x80\xaf"
      "1"},
     {'1'}},
    {"utf8_surrogate",
     {"\xed\xa0\x80"
      "1"},
     {'1'}},
    {"utf8_beyond_unicode",
     {"\xf4\x90\x80\x80"
      "1"},
     {'1'}},
    {"utf8_stray_continuation",
     {"\xbc"
      "1"},
     {'1'}},
    {"latin1_letter_then_a_digit",
     {"\xe9"
      "1"},
     {'1'}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, KeyDecoding, ::testing::ValuesIn(cases),
                         [](const auto& row) { return std::string(row.param.name); });

// The key strings of a terminal's own terminfo entry, read before the
// built-in ones and before the grammar.
struct OwnKeysCase {
  const char* name;
  std::vector<std::pair<std::string_view, PcKey>> key_strings;
  std::vector<std::string_view> bursts;
  std::vector<int> expected;
};

void PrintTo(const OwnKeysCase& c, std::ostream* os) { *os << c.name; }

class OwnKeyStrings : public ::testing::TestWithParam<OwnKeysCase> {};

TEST_P(OwnKeyStrings, ComeFirst) {
  const OwnKeysCase& c = GetParam();
  KeyDecoder decoder;
  for (const auto& [bytes, key] : c.key_strings) decoder.add_key_string(bytes, key);
  EXPECT_EQ(decode(c.bursts, decoder), c.expected);
}

constexpr PcKey ext(int second_code) { return {second_code, true}; }

const OwnKeysCase own_keys_cases[] = {
    {"vt52_arrows_not_alt",
     {{"\x1b"
       "A",
       ext(keys::up)},
      {"\x1b"
       "B",
       ext(keys::down)}},
     {"\x1b"
      "A\x1b"
      "B"},
     {x, keys::up, x, keys::down}},
    {"vt52_f1_not_a_control_string", {{"\x1bP", ext(keys::f1)}}, {"\x1bP1"}, {x, keys::f1, '1'}},
    {"cons25_f1_not_a_mouse_report", {{"\x1b[M", ext(keys::f1)}}, {"\x1b[M12"}, {x, keys::f1, '1', '2'}},
    {"xterm_8bit_keys",
     {{"\x9b"
       "5~",
       ext(keys::pgup)},
      {"\x8f"
       "A",
       ext(keys::up)}},
     {"\x9b"
      "5~\x8f"
      "A"},
     {x, keys::pgup, x, keys::up}},
    {"interix_f1",
     {{"\x1b"
       "F1",
       ext(keys::f1)}},
     {"\x1b"
      "F1\x1b"
      "F"},
     {x, keys::f1}},
    {"own_meaning_before_the_built_in", {{"\x1bOP", ext(keys::f1 + 4)}}, {"\x1bOP"}, {x, keys::f1 + 4}},
    {"vt52_alt_up",
     {{"\x1b"
       "A",
       ext(keys::up)}},
     {"\x1b\x1b"
      "A1"},
     {'1'}},
    {"own_string_that_begins_a_longer_one",
     {{"\x1b[2", ext(keys::pgup)}},
     {"\x1b[2~", "\x1b[2x", "\x1b[2"},
     {x, keys::ins, x, keys::pgup, 'x', x, keys::pgup}},
    {"adm11_f1_begins_with_ctrl_a",
     {{"\x01@\r", ext(keys::f1)}},
     {"\x01@\r", "\x01", "\x01x"},
     {x, keys::f1, 1, 1, 'x'}},
    {"ansi_sys_keys_begin_with_nul", {{"\x80H", ext(keys::up)}}, {"\0H"sv, "\0"sv}, {x, keys::up}},
    {"hazeltine_keys_begin_with_a_printable", {{"~\x12", ext(keys::up)}}, {"~\x12"}, {'~', 18}},
    {"vt100_keypad_named_as_function_keys",
     {{"\x1bOt", ext(keys::f1 + 4)}, {"\x1bOu", ext(keys::f1 + 5)}, {"\x1bOl", ext(keys::f1 + 7)}},
     {"\x1bOt\x1bOu\x1bOl"},
     {'4', '5', ','}},
    {"real_keys_beside_the_keypad",
     {{"\x1bOX", ext(keys::f1 + 8)}, {"\x1bOj", ext(keys::f1 + 7)}, {"\x1bOl", {keys::backspace, false}}},
     {"\x1bOX\x1bOj\x1bOl"},
     {x, keys::f1 + 8, x, keys::f1 + 7, keys::backspace}},
    {"single_bytes_keep_their_meaning",
     {{"\x7f", ext(keys::del)}, {"\b", ext(keys::left)}},
     {"\x7f\b"},
     {keys::backspace, keys::backspace}},
};

INSTANTIATE_TEST_SUITE_P(Terminals, OwnKeyStrings, ::testing::ValuesIn(own_keys_cases),
                         [](const auto& row) { return std::string(row.param.name); });

// What the terminal device waits the escape delay for, and what it waits for
// as long as it takes.
TEST(KeyDecoder, TellsWhatMustComeAtOnce) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.expects_more());
  decoder.byte(keys::esc);
  EXPECT_TRUE(decoder.expects_more());
  EXPECT_FALSE(decoder.take().has_value());  // an Esc waits for what follows
  decoder.byte('[');
  decoder.byte('5');
  EXPECT_TRUE(decoder.expects_more());
  decoder.byte('~');
  EXPECT_FALSE(decoder.expects_more());
  decoder.byte('\r');
  EXPECT_TRUE(decoder.expects_more());  // the LF of a CR LF
  decoder.idle();
  EXPECT_FALSE(decoder.expects_more());
  decoder.byte(0xc3);
  EXPECT_TRUE(decoder.expects_more());  // the rest of a UTF-8 character
  decoder.idle();
  for (char c : std::string_view("\x1b]11;rgb")) decoder.byte(static_cast<unsigned char>(c));
  EXPECT_TRUE(decoder.expects_more());  // the rest of a terminal's reply
  decoder.idle();                       // or Alt and ], which ends here
  EXPECT_FALSE(decoder.expects_more());
  decoder.byte('2');
  std::vector<int> got;
  while (const auto k = decoder.take()) got.push_back(k->code);
  EXPECT_EQ(got, (std::vector<int>{x, keys::pgup, enter, '2'}));
}

struct DelayCase {
  const char* setting;
  int milliseconds;
};

void PrintTo(const DelayCase& c, std::ostream* os) {
  if (c.setting == nullptr)
    *os << "unset";
  else
    *os << '"' << c.setting << '"';
}

class EscapeDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(EscapeDelay, IsTheSettingOrTheUsualDelay) {
  EXPECT_EQ(escape_delay_ms(GetParam().setting), GetParam().milliseconds);
}

INSTANTIATE_TEST_SUITE_P(Settings, EscapeDelay,
                         ::testing::Values(DelayCase{nullptr, 100}, DelayCase{"", 100}, DelayCase{"soon", 100},
                                           DelayCase{"25", 25}, DelayCase{"0", 0}, DelayCase{"1000", 1000},
                                           DelayCase{"10000", 10000}, DelayCase{"10001", 100}, DelayCase{"-5", 100},
                                           DelayCase{"+5", 100}, DelayCase{"10x", 100}, DelayCase{" 5", 100},
                                           DelayCase{"99999", 100}, DelayCase{"99999999999999999999", 100}));

}  // namespace
}  // namespace dunax
