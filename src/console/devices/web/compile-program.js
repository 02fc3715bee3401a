// The program's WebAssembly, compiled once for the page as soon as its data
// block is parsed, while the browser goes on with the rest of the page; every
// start of the program instantiates the compiled module afresh
// (instantiate-program.js). A compile for each start would leave the
// renderer a little larger each time.
//
// The block #dunax-program holds a character a byte (assemble-page.mjs);
// the small decoder of block-decoder.wat turns its UTF-8 back into the
// program's bytes. Once read, the block leaves the page: the compiled module
// is all a restart needs. The module is compiled here and now, which is
// quicker than in the background; a browser that allows that only for small
// modules compiles it in the background instead.
(() => {
  const decoder = '@block_decoder@';  // base64, put in by assemble-page.mjs
  const block = document.getElementById('dunax-program');
  const text = block.textContent;
  const memory = new WebAssembly.Memory({ initial: Math.ceil((2 * text.length) / 65536) });
  const utf8Length = new TextEncoder().encodeInto(text, new Uint8Array(memory.buffer)).written;
  const decode = new WebAssembly.Instance(
    new WebAssembly.Module(Uint8Array.from(atob(decoder), (c) => c.charCodeAt(0))),
    { 'block': { 'memory': memory } }).exports['decode'];
  const bytes = new Uint8Array(memory.buffer, 0, decode(utf8Length));
  block.remove();
  window['dunaxProgram'] = new Promise((compiled) => compiled(new WebAssembly.Module(bytes)))
    .catch(() => WebAssembly.compile(bytes));
})();
