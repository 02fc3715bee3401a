// Copying the screen.

// Where a selection's boundary falls in a row's text: its offset there, or
// the row's start or end when the boundary lies before or after the row.
function offsetIn(row, container, offset, outside) {
  if (container === row.firstChild) return offset;
  if (container === row) return offset === 0 ? 0 : row.textContent.length;
  return outside;
}

// A copy of the screen is its plain text, one line a row without its
// trailing blanks, and only the screen's rows even when the selection takes
// in the whole page.
document.addEventListener('copy', (event) => {
  const selection = document.getSelection();
  if (!selection || selection.isCollapsed || !selection.containsNode(screen, true)) return;
  const range = selection.getRangeAt(0);
  const text = rows.filter((row) => range.intersectsNode(row)).map((row) => row.textContent.slice(
    offsetIn(row, range.startContainer, range.startOffset, 0),
    offsetIn(row, range.endContainer, range.endOffset, row.textContent.length)).replace(/ +$/, '')).join('\n');
  event.clipboardData.setData('text/plain', text);
  event.preventDefault();
});
