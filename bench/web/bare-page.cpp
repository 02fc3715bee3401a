// The yardstick of the page's measurements: the least an emscripten page
// does of what DUNAX's page does. It paints an 80 x 25 grid of rows with a
// prompt, reads a key through Asyncify and echoes it; q ends it, and Enter
// then starts it again, as on DUNAX's page.
#include <emscripten.h>

// clang-format off
EM_JS(void, bare_paint, (const char16_t* cells, int count), {
  Module['page']['paint'](HEAPU16.subarray(cells >> 1, (cells >> 1) + count));
});

EM_ASYNC_JS(int, bare_next_key, (), {
  return await Module['page']['nextKey']();
});
// clang-format on

namespace {

constexpr int columns = 80;
constexpr int rows = 25;
char16_t cells[columns * rows];

}  // namespace

int main() {
  const char16_t prompt[] = u" Key: ";
  for (char16_t& cell : cells) cell = u' ';
  for (int i = 0; prompt[i] != 0; ++i) cells[i] = prompt[i];
  for (;;) {
    bare_paint(cells, columns * rows);
    const int key = bare_next_key();
    if (key == 'q') return 0;
    cells[6] = key >= ' ' ? static_cast<char16_t>(key) : u' ';
  }
}
