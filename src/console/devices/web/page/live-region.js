// What a screen reader hears, in a polite live region: the row of a prompt
// or cell when the cursor lands there (not as it moves along with typing),
// the row of a message while the program pauses for it to be read, and,
// once a row is computed, that row with its result, as the cursor leaves
// it for the key box.
let cursorPlace = null;
let computedRow = null;
const spoken = document.getElementById('spoken');

function sayRow(row) {
  const text = rows[row - 1] ? rows[row - 1].textContent.replace(/\s+/g, ' ').trim() : '';
  if (text) spoken.textContent = text;
}

function sayWhereTheCursorLands(col, row) {
  const landed = !cursorPlace || cursorPlace.row !== row || Math.abs(cursorPlace.col - col) > 1;
  cursorPlace = { col, row };
  if (!landed) return;
  sayRow(computedRow || row);
  computedRow = null;
}
