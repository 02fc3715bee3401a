;; Turns the program's data block back into the program's WebAssembly, in
;; place, quicker than a loop of JavaScript would. compile-program.js puts the
;; block's text into the memory as UTF-8 from address 0; each character of the
;; text is one byte of the program plus one, modulo 256 (assemble-page.mjs).
;; Its codes are all below 2048, so a character is one byte of UTF-8 (below
;; 128) or two, 110xxxxx 10yyyyyy. A byte written never passes the next one
;; to be read, so the decoded bytes can overwrite the text from address 0.
(module
  (import "block" "memory" (memory 1))
  ;; $length bytes of UTF-8 in; the count of the program's bytes out.
  (func (export "decode") (param $length i32) (result i32)
    (local $in i32) (local $out i32) (local $code i32)
    (block $done
      (loop $next
        (br_if $done (i32.ge_u (local.get $in) (local.get $length)))
        (local.set $code (i32.load8_u (local.get $in)))
        (local.set $in (i32.add (local.get $in) (i32.const 1)))
        (if (i32.ge_u (local.get $code) (i32.const 128))
          (then
            (local.set $code (i32.or (i32.shl (i32.and (local.get $code) (i32.const 31)) (i32.const 6))
                                     (i32.and (i32.load8_u (local.get $in)) (i32.const 63))))
            (local.set $in (i32.add (local.get $in) (i32.const 1)))))
        ;; the byte is the code less one, its low eight bits (a code 256 higher gives the same byte)
        (i32.store8 (local.get $out) (i32.sub (local.get $code) (i32.const 1)))
        (local.set $out (i32.add (local.get $out) (i32.const 1)))
        (br $next)))
    (local.get $out)))
