// After the link: makes the linked page one file. The linker wrote the page
// (PAGE.html), its program's JavaScript (PAGE.js) and its WebAssembly
// (PAGE.wasm); this puts both inside the page, the JavaScript in place of
// the linker's script tag, the WebAssembly as a data block before it, which
// compile-once.js reads.
//
// The data block holds one character a byte, the character whose code is the
// byte's: in UTF-8 that is one byte for the codes below 128 and two above,
// which compresses better than base64 and needs no decoding but the
// character codes. The HTML parser would turn NUL into U+FFFD and CR into
// LF, and '<' could end the block: those three bytes are written 256 higher
// (U+0100, U+010D, U+013C), which a byte array takes modulo 256 all the same.
//
// usage: node embed-program.mjs build/web/dunax.html
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';

const [page] = process.argv.slice(2);
const stem = page.replace(/\.html$/, '');
const scriptTag = `<script async type="text/javascript" src="${basename(stem)}.js"></script>`;

const html = readFileSync(page, 'utf8');
const program = readFileSync(`${stem}.js`, 'utf8');
const wasm = readFileSync(`${stem}.wasm`);

if (html.split(scriptTag).length !== 2) throw new Error(`${page}: not one ${scriptTag}`);
if (/<\/script/i.test(program)) throw new Error(`${stem}.js: would end its script element`);

const altered = new Set([0x00, 0x0d, 0x3c]);  // NUL, CR, '<'
let text = '';
for (const byte of wasm) text += String.fromCharCode(altered.has(byte) ? byte + 256 : byte);

const embedded = `<script type="application/wasm" id="dunax-program">${text}</script>\n` +
  `<script>\n${program}\n</script>`;
writeFileSync(page, html.replace(scriptTag, () => embedded), 'utf8');
