/*
 * Holds the texts of the table's messages and shows them through data_err on the cursor's row. A
 * Message value is itself the index into err_msg, so the enumerators and the texts must keep the
 * same order, and a new message needs its place in both.
 */
#include "table/messages.h"

#include <string>

#include "console/console.h"
#include "console/error-line.h"

namespace dunax {
namespace {

constexpr int message_count = 11;
constexpr int message_slot = 80;

// err_msg[m]: the text of message m, at most 63 characters so that the error
// line around it ends by column 79.
constexpr char err_msg[message_count][message_slot] = {
    "DUNAX  last update: 9/10/91",
    "ENTER the FREQuency -- .5 mHz and 2.0 mHz.",
    "ENTER the EFFECTIVE RADIATED FIELD -- 0.1 to 5000 mv/m@(mi/km).",
    "ENTER the ground CONDUCTIVITY -- 0.1 to 5000 mmho/ms.",
    "ENTER the DIELECTRIC CONSTANT -- 1.0 to 100.0.",
    "ENTER the DISTANCE -- from .1mi/.16km to 1000mi/1609km.",
    "ENTER the FIELD STRENGTH to find EFFECTIVE RADIATED FIELD.",
    "  CALCULATION OF NUMERICAL DISTANCE (P) DID NOT CONVERGE!!! ",
    "  THE DISTANCE EXCEEDS THE FLAT EARTH DISTANCE  ",
    "  THE LOG FILE CANNOT BE WRITTEN  ",
    "  THE LOG FILE WAS REPLACED: ROWS GO TO THE NEW ONE  ",
};

// Checks lengths only: a slot left without a text is an empty string and passes.
constexpr bool every_message_fits() {
  for (const auto& text : err_msg)
    if (std::char_traits<char>::length(text) > error_text_limit) return false;
  return true;
}
static_assert(every_message_fits(), "a message must fit the error line");
// Ties the last enumerator to the last slot; two texts in each other's places would still compile.
static_assert(static_cast<int>(Message::log_reopened) == message_count - 1);

}  // namespace

const char* message_text(Message m) { return err_msg[static_cast<int>(m)]; }

void show_message(Message m) { data_err(message_text(m), wherey()); }

void show_message_in_place(Message m) {
  // Read before the message is shown, because showing it may move the cursor.
  const int x = wherex(), y = wherey();
  show_message(m);
  gotoxy(x, y);
}

}  // namespace dunax
