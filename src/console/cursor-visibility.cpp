/*
 * Each call reads the current shape, changes one bit and writes the shape back, so calling it
 * twice equals calling once.
 */
#include "console/cursor-visibility.h"

#include "console/console.h"

namespace dunax {

void curoff() {
  CursorShape shape = read_cursor_shape();
  shape.start = static_cast<unsigned char>(shape.start | cursor_hidden_bit);
  set_cursor_shape(shape);
}

void curon() {
  CursorShape shape = read_cursor_shape();
  shape.start = static_cast<unsigned char>(shape.start & ~cursor_hidden_bit);
  set_cursor_shape(shape);
}

}  // namespace dunax
