// Inside the program's module: its wasm is compiled once for the page, which
// keeps the compiled module, and every start instantiates it afresh. A
// compile for each start would leave the renderer a little larger each time.
// The wasm is the page's data block #dunax-program, a character a byte, its
// code the byte plus one (assemble-page.mjs); a byte array keeps each code
// less one modulo 256. Once read, the block leaves the page: the compiled
// module is all a restart needs.
// readyPromiseReject, emscripten's own, fails the start if the wasm does.
Module['instantiateWasm'] = function (imports, receive) {
  var page = Module['page'];
  if (!page['compiled']) {
    var block = document.getElementById('dunax-program');
    var text = block.textContent;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) - 1;
    block.remove();
    page['compiled'] = WebAssembly.compile(bytes);
  }
  page['compiled']
    .then(function (compiled) { return WebAssembly.instantiate(compiled, imports); })
    .then(function (instance) { receive(instance); }, readyPromiseReject);
  return {};
};
