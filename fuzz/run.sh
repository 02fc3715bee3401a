#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a while on its corpus.
#
#   fuzz/run.sh [SECONDS_PER_TARGET [TARGET...]]     (default: 150 s, all)
#
# New inputs go to build/fuzz/corpus/TARGET; the committed seeds in
# fuzz/corpus/TARGET are read only. A failure leaves its input in build/fuzz
# (replay it with build/fuzz/fuzz/fuzz-TARGET FILE); the other targets still run,
# and the script fails at the end. FUZZ_FLAGS adds libFuzzer options.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh clang cmake ninja-build libncurses-dev
seconds=${1:-150}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(atof line-editor key-decoder)

out=build/fuzz
# The targets and the libraries they test come from the CMake build, with
# AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-g -O1" -DDUNAX_SANITIZE=ON -DDUNAX_LIBFUZZER=ON -DDUNAX_TESTS=OFF \
  -DDUNAX_BENCH=OFF >/dev/null
cmake --build "$out" --target "${targets[@]/#/fuzz-}"

failed=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  echo "== $t: $seconds s"
  # shellcheck disable=SC2086
  (cd "$out" && "fuzz/fuzz-$t" -max_total_time="$seconds" -max_len=1024 -timeout=10 -print_final_stats=1 \
    ${FUZZ_FLAGS:-} "corpus/$t" "../../fuzz/corpus/$t") || failed+=("$t")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: no failure in ${targets[*]}"
