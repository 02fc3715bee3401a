#include "console/field-input.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/devices/scripted/scripted-device.h"
#include "console/keys.h"
#include "console/program-end.h"

namespace dunax {
namespace {

constexpr int E = keys::enter;
constexpr int BS = keys::backspace;
constexpr int X = keys::extended_key;

constexpr SAndH C = SAndH::commands;
constexpr SAndH L = SAndH::letters;

struct EditCase {
  const char* name;
  int row;
  int limit;
  SAndH s_and_h;
  std::vector<int> keys;
  std::string buffer;  // the `limit` characters the editor hands back
  std::string echo;    // what stands on screen from the starting column
  int bells;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class LineEditor : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditor, GivesTheBufferAndTheScreen) {
  const EditCase& c = GetParam();
  ScriptedDevice device;
  for (int k : c.keys) device.press(k);
  Console console(device);
  gotoxy(3, c.row);
  char inputs[input_buffer_size];
  std::fill(std::begin(inputs), std::end(inputs), '#');
  get_kybrd(inputs, c.limit, c.s_and_h);

  EXPECT_EQ(std::string(inputs, c.limit), c.buffer);
  EXPECT_EQ(inputs[c.limit], '\0');
  EXPECT_EQ(console.screen().row_text(c.row).substr(2, c.echo.size()), c.echo);
  EXPECT_EQ(device.bells(), c.bells);
  EXPECT_EQ(device.keys_left(), 0u) << "every key is read, no more";
}

const std::string label_full(55, 'a');

INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditor,
    ::testing::Values(
        EditCase{"EnterFirst", 10, 7, C, {E}, "       ", "       ", 0},
        EditCase{"Digits", 10, 7, C, {'1', '.', '5', E}, "1.5    ", "1.5    ", 0},
        EditCase{"EighthCharacterRingsAndIsDropped", 10, 7, C,
                 {'1', '2', '3', '4', '5', '6', '7', '8', E}, "1234567", "1234567 ", 1},
        EditCase{"BackspaceFreesRoomAgain", 10, 7, C,
                 {'1', '2', '3', '4', '5', '6', '7', '8', BS, '9', E}, "1234569", "1234569 ", 1},
        EditCase{"BackspaceOnNothingDoesNothing", 10, 7, C, {BS, BS, '4', E}, "4      ", "4 ", 0},
        EditCase{"BackspaceRubsOut", 10, 7, C, {'1', '2', BS, BS, '3', E}, "3      ", "3  ", 0},
        EditCase{"SDropsEverything", 10, 7, C, {'1', '2', 's'}, "       ", "12", 0},
        EditCase{"SWithAFullBuffer", 10, 7, C, {'1', '2', '3', '4', '5', '6', '7', 'S'}, "       ", "1234567",
                 0},
        EditCase{"ExtendedKeysTypeNothing", 10, 7, C, {X, keys::up, X, keys::pgdn, '1', X, keys::f1, E}, "1      ",
                 "1 ", 0},
        EditCase{"ExtendedKeyOnAFullBufferRingsOnce", 10, 7, C,
                 {'1', '2', '3', '4', '5', '6', '7', X, keys::up, X, 'S', E}, "1234567", "1234567", 2},
        EditCase{"HighCodesAndControlCodesAreIgnored", 10, 7, C, {200, 255, 128, 9, 27, 1, 26, '5', E}, "5      ",
                 "5 ", 0},
        EditCase{"ZeroLimitTakesNothing", 10, 0, C, {BS, 'a', BS, E}, "", "  ", 1},
        EditCase{"Code127IsStored", 10, 7, C, {127, E}, "\x7f      ", "\x7f ", 0},
        EditCase{"LabelTakesSAndHAsLetters", 4, 55, L, {'S', 'h', 's', 'H', E},
                 "ShsH" + std::string(51, ' '), "ShsH ", 0},
        // The caller says what S and H are, wherever the entry stands.
        EditCase{"LettersOnATableRow", 12, 7, L, {'s', 'H', E}, "sH     ", "sH ", 0},
        EditCase{"CommandsOnRow4", 4, 7, C, {'1', 'S'}, "       ", "1", 0},
        EditCase{"FullLabelRingsForSAndH", 4, 55, L,
                 [] {
                   std::vector<int> k(55, 'a');
                   k.insert(k.end(), {'S', 'H', E});
                   return k;
                 }(),
                 label_full, label_full, 2}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(LineEditor, HelpComesBackToTheSameEntry) {
  ScriptedDevice device;
  device.type("12").press('H').press(keys::pgdn).press(keys::esc).type("3").press(E);
  Console console(device);
  gotoxy(3, 12);
  char inputs[input_buffer_size];
  get_kybrd(inputs, 7, SAndH::commands);
  EXPECT_EQ(std::string(inputs, 7), "123    ");
  EXPECT_EQ(console.screen().row_text(12).substr(2, 4), "123 ");
}

TEST(LineEditor, CtrlCWhileWaitingIsTheKeyboardBreak) {
  ScriptedDevice device;
  device.type("12").press(keys::ctrl_c).type("3");
  Console console(device);
  gotoxy(3, 12);
  char inputs[input_buffer_size];
  try {
    get_kybrd(inputs, 7, SAndH::commands);
    FAIL() << "the entry went on after Ctrl-C";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::keyboard_break);
  }
  EXPECT_EQ(device.keys_left(), 1u);
}

TEST(LineEditor, RunningOutOfKeysEndsTheRunAsAClosedTerminal) {
  ScriptedDevice device;
  device.type("12");
  Console console(device);
  char inputs[input_buffer_size];
  try {
    get_kybrd(inputs, 7, SAndH::commands);
    FAIL() << "the entry returned without Enter";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason, EndReason::input_closed);
  }
}

struct DataCase {
  const char* typed;
  double value;
};

void PrintTo(const DataCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class NumericEntry : public ::testing::TestWithParam<DataCase> {};

TEST_P(NumericEntry, StoresTheValueOfTheText) {
  ScriptedDevice device;
  device.type(GetParam().typed).press(E);
  Console console(device);
  double v = 99.0;
  get_data(22, 14, &v);
  EXPECT_EQ(v, GetParam().value) << '"' << GetParam().typed << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, NumericEntry,
                         ::testing::Values(DataCase{"", -1.0}, DataCase{" 5", -1.0}, DataCase{"1.5x", 1.5},
                                           DataCase{"abc", 0.0}, DataCase{"5e3", 5000.0}, DataCase{"-3", -3.0},
                                           DataCase{"1234567", 1234567.0}, DataCase{"12\b\b", -1.0}));

TEST(NumericEntry, SGivesMinusOne) {
  ScriptedDevice device;
  device.type("12s");
  Console console(device);
  double v = 99.0;
  get_data(22, 14, &v);
  EXPECT_EQ(v, -1.0);
}

TEST(NumericEntry, WipesTheCellAndDrawsItsBar) {
  ScriptedDevice device;
  device.type("42").press(E);
  Console console(device);
  gotoxy(1, 14);
  print("%s", "abcdefghijklmnopqrstuvwxyz");
  double v = 0;
  get_data(3, 14, &v);
  EXPECT_EQ(console.screen().row_text(14).substr(0, 14), "ab| 42      mn");
}

}  // namespace
}  // namespace dunax
