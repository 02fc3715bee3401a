// Inside the program's module: each start instantiates the module that the
// page compiled once (compile-program.js). readyPromiseReject, emscripten's
// own, fails the start if the module does not compile or instantiate.
Module['instantiateWasm'] = function (imports, receive) {
  window['dunaxProgram']
    .then(function (compiled) { return WebAssembly.instantiate(compiled, imports); })
    .then(function (instance) { receive(instance); }, readyPromiseReject);
  return {};
};
