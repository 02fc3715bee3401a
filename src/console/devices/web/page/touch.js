// Touch screens and pointers: the box that brings up a touch screen's
// keyboard and forwards what it types, the keys that keyboard lacks, and
// where a click or a tap puts the keys.

const typing = document.getElementById('typing');
const touchKeys = document.getElementById('touch-keys');

// What an on-screen keyboard types into the box, which forwards it. Keys
// with a name (Enter, Backspace, a hardware keyboard's) come as keydown
// (keys.js), and keep the box empty; a keyboard that names none types text,
// line breaks and deletions. A composition (or a correction, a paste)
// reaches the program as it changes: its new characters, and a Backspace
// for each one taken back; once it is done, the box is emptied.
const edits = { insertLineBreak: 'enter', insertParagraph: 'enter', deleteContentBackward: 'backspace' };
typing.addEventListener('beforeinput', (event) => {
  if (event.isComposing || !event.cancelable) return;
  const { inputType, data } = event;
  if (inputType === 'insertText' && data) forward(() => textCodes(data));
  else if (edits[inputType]) forward(() => [codes.get(edits[inputType])]);
  else return;
  event.preventDefault();
});
let forwarded = '';
function forwardChange(done) {
  const now = typing.value;
  let same = 0;
  while (same < forwarded.length && forwarded[same] === now[same]) ++same;
  const taken = [...forwarded.slice(same)].length;
  const added = now.slice(same);
  forward(() => [...Array(taken).fill(codes.get('backspace')), ...textCodes(added)]);
  forwarded = now;
  if (done) {
    typing.value = '';
    forwarded = '';
  }
}
typing.addEventListener('input', (event) => forwardChange(!event.isComposing));
typing.addEventListener('compositionend', () => forwardChange(true));

// The keys a phone's keyboard lacks, as buttons that leave the focus where it is.
touchKeys.addEventListener('pointerdown', (event) => event.preventDefault());
touchKeys.addEventListener('click', (event) => {
  const key = event.target.closest('button');
  if (!key) return;
  const name = key.dataset.key;
  forward(() => (name === 'esc' ? [codes.get('esc')] : [codes.get('extended'), codes.get(name)]));
});

// A click gives the screen the keys, on a control too (after it has done
// its work), unless the keyboard made it: then the control keeps the focus.
// A tap on a touch screen (or with a pen) gives them to the box that
// brings up its keyboard; a tap on a control leaves the focus there.
let lastPointer = 'mouse';
document.addEventListener('pointerdown', (event) => { lastPointer = event.pointerType; }, true);
document.addEventListener('click', (event) => {
  const onControl = event.target.closest('button, input, label');
  if (lastPointer === 'touch' || lastPointer === 'pen') {
    if (!onControl) typing.focus();
  } else if (event.detail > 0 || !onControl) {
    focusScreen();
  }
});
