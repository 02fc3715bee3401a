// Inside the program's module: its wasm is compiled once for the page, which
// keeps the compiled module, and every start instantiates it afresh. A
// compile for each start would leave the renderer a little larger each time.
Module['instantiateWasm'] = function (imports, receive) {
  var page = Module['page'];
  page['compiled'] = page['compiled'] || WebAssembly.compile(getBinary(wasmBinaryFile));
  page['compiled']
    .then(function (compiled) { return WebAssembly.instantiate(compiled, imports); })
    .then(function (instance) { receive(instance); }, readyPromiseReject);
  return {};
};
