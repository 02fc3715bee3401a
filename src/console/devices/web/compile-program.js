// The program's WebAssembly, compiled once for the page as soon as its data
// block is parsed, while the browser goes on with the rest of the page; every
// start of the program instantiates the compiled module afresh
// (instantiate-program.js). A compile for each start would leave the
// renderer a little larger each time.
//
// The block #dunax-program holds a character a byte, its code the byte plus
// one (assemble-page.mjs); a byte array keeps each code less one modulo 256.
// Once read, the block leaves the page: the compiled module is all a restart
// needs. The module is compiled here and now, which is quicker than in the
// background; a browser that allows that only for small modules compiles it
// in the background instead.
(() => {
  const block = document.getElementById('dunax-program');
  const text = block.textContent;
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) - 1;
  block.remove();
  window['dunaxProgram'] = new Promise((compiled) => compiled(new WebAssembly.Module(bytes)))
    .catch(() => WebAssembly.compile(bytes));
})();
