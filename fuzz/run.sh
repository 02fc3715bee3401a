#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a while on its corpus.
#
#   fuzz/run.sh [SECONDS_PER_TARGET [TARGET...]]     (default: 150 s, all)
#
# New inputs go to build/fuzz/corpus/TARGET; the committed seeds in
# fuzz/corpus/TARGET are read only. A failure leaves its input in build/fuzz
# (replay it with build/fuzz/TARGET-fuzz FILE); the other targets still run,
# and the script fails at the end. FUZZ_FLAGS adds libFuzzer options.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh clang
seconds=${1:-150}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(atof line-editor key-decoder)

out=build/fuzz
mkdir -p "$out/obj"
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all -Isrc -Itests)
objects=()
for src in src/console/*.cpp; do
  [ "$(basename "$src")" = terminal.cpp ] && continue  # the curses terminal: not needed
  obj="$out/obj/$(basename "$src" .cpp).o"
  clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj"
  objects+=("$obj")
done

failed=()
for t in "${targets[@]}"; do
  clang++ "${flags[@]}" -fsanitize=fuzzer "fuzz/$t-fuzz.cpp" "${objects[@]}" -o "$out/$t-fuzz"
  mkdir -p "$out/corpus/$t"
  echo "== $t: $seconds s"
  # shellcheck disable=SC2086
  (cd "$out" && "./$t-fuzz" -max_total_time="$seconds" -max_len=1024 -timeout=10 -print_final_stats=1 \
    ${FUZZ_FLAGS:-} "corpus/$t" "../../fuzz/corpus/$t") || failed+=("$t")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: no failure in ${targets[*]}"
