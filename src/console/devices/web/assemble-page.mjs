// After the link: puts the page together as one file. The linker wrote the
// page from page.html (PAGE.html), the program's JavaScript (PAGE.js) and
// its WebAssembly (PAGE.wasm); this puts the page script in place of
// @page_script@, and in place of the linker's script tag the WebAssembly as a
// data block, the script that compiles it (compile-program.js, with the
// block's decoder, DECODER.wasm, put in) and the program's JavaScript, in
// that order: the compile starts as soon as the block is parsed. The page
// script is its parts (page/*.js) joined in the order given, inside one
// function, whose scope they share. The two page scripts are minified, given
// the closure compiler.
//
// The data block holds one character a byte, the character whose code is
// the byte's plus one (modulo 256): in UTF-8 that is one byte for the codes
// below 128 and two above, which compresses better than base64 and needs no
// decoding but the character codes. The HTML parser would turn NUL into
// U+FFFD and CR into LF, and '<' could end the block: those three codes are
// written 256 higher (U+0100, U+010D, U+013C), which a byte array takes
// modulo 256 all the same. The plus one spares NUL, among the commonest
// bytes of wasm, that longer form.
//
// usage: node assemble-page.mjs [--closure CLOSURE-COMPILER] PAGE.html compile-program.js DECODER.wasm
//          PAGE-SCRIPT-PART...
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';

const options = process.argv.slice(2);
const closure = options[0] === '--closure' ? options.splice(0, 2)[1] : undefined;
const [page, compileScript, decoder, ...pageScriptParts] = options;
if (pageScriptParts.length === 0) throw new Error('no page script part given');
const stem = page.replace(/\.html$/, '');

// A page script as it stands, or without its comments and with short
// local names (the simple level renames no property: the program's calls
// into the page keep their names).
const minified = (file) => (closure
  ? execFileSync(closure, ['--compilation_level', 'SIMPLE', '--language_out', 'NO_TRANSPILE',
    '--warning_level', 'QUIET', '--emit_use_strict', '--js', file], { encoding: 'utf8' })
  : readFileSync(file, 'utf8'));

// The page script: its parts inside one function, so that their names are
// its own, not the window's, and the minifier shortens them.
function pageScriptOf(parts) {
  const work = mkdtempSync(join(tmpdir(), 'dunax-page-'));
  try {
    const file = join(work, 'page.js');
    writeFileSync(file, `'use strict';\n(() => {\n${parts.map((part) => readFileSync(part, 'utf8')).join('\n')}})();\n`);
    return minified(file);
  } finally {
    rmSync(work, { recursive: true });
  }
}
const script = pageScriptOf(pageScriptParts);
const compilerUnfilled = minified(compileScript);
if (compilerUnfilled.split('@block_decoder@').length !== 2) throw new Error(`${compileScript}: not one @block_decoder@`);
const compiler = compilerUnfilled.replace('@block_decoder@', readFileSync(decoder).toString('base64'));
const program = readFileSync(`${stem}.js`, 'utf8');
const wasm = readFileSync(`${stem}.wasm`);

const altered = new Set([0x00, 0x0d, 0x3c]);  // NUL, CR, '<'
let text = '';
for (const byte of wasm) {
  const code = (byte + 1) % 256;
  text += String.fromCharCode(altered.has(code) ? code + 256 : code);
}

// Each placeholder once, each script unable to end its element early.
let html = readFileSync(page, 'utf8');
function put(placeholder, content) {
  if (html.split(placeholder).length !== 2) throw new Error(`${page}: not one ${placeholder}`);
  html = html.replace(placeholder, () => content);
}
for (const [name, content] of [['the page script', script], [compileScript, compiler], [`${stem}.js`, program]]) {
  if (/<\/script/i.test(content)) throw new Error(`${name}: would end its script element`);
}
put('@page_script@', script);
put(`<script async type="text/javascript" src="${basename(stem)}.js"></script>`,
  `<script type="application/wasm" id="dunax-program">${text}</script>\n<script>\n${compiler}</script>\n` +
  `<script>\n${program}\n</script>`);
writeFileSync(page, html, 'utf8');
