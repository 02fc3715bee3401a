// The messages the table shows on the error line: one for each input and
// its range, and the notices about the calculation.
#pragma once

namespace dunax {

enum class Message {
  version,    // the version line, for a frequency of 61379
  frequency,  // the ranges of the inputs, one message each
  effective_field,
  conductivity,
  dielectric,
  distance,
  field_strength,
  no_convergence,     // the attenuation gave no result
  beyond_flat_earth,  // the distance exceeds the flat-earth distance
  log_not_written,    // a row shown could not be written to the log file
  log_reopened,       // the log's name led to a new file, which the rows now go to
};

// The text of a message, exactly as stored, blanks included.
const char* message_text(Message m);

// Shows the message on the cursor's row, the row being entered, and then
// puts the row back as it was.
void show_message(Message m);

// The same, with the cursor put back where it stood.
void show_message_in_place(Message m);

}  // namespace dunax
