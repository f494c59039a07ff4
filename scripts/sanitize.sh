#!/usr/bin/env bash
# The sanitizer gates: an AddressSanitizer + UndefinedBehaviorSanitizer build (clang) runs the
# unit and widget tests (not the end-to-end and desktop ones), its libFuzzer target fuzzes the
# settings loader for a bounded time from the kept corpus, and a ThreadSanitizer build runs the
# sound and beep-worker tests. Any finding
# fails the run.
#   FUZZ_SECONDS (default 60) bounds the fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
configure() {  # dir, sanitizers, extra cmake arguments...
  local dir=$1 san=$2
  shift 2
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="-O1 -g1" -DDAWNROOK_SANITIZE="$san" -DDAWNROOK_WERROR=ON \
    "${launcher[@]}" "$@" >/dev/null
}

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
configure build-asan address,undefined -DDAWNROOK_TESTS=ON -DDAWNROOK_FUZZ=ON
cmake --build build-asan -j"${JOBS:-$(nproc)}"
(cd build-asan && ctest --output-on-failure --timeout 600 -j2 -LE 'e2e|desktops|package')

echo "== fuzzing the settings loader"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp core/fuzz_corpus/* "$work/corpus/"
# New inputs go to the copy; the kept corpus changes only by hand.
rc=0
build-asan/core/fuzz_load -max_total_time="${FUZZ_SECONDS:-60}" -print_final_stats=1 \
  -dict=core/fuzz_load.dict -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1 || rc=$?
grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss)' "$work/log" || true
if [ "$rc" -ne 0 ]; then
  tail -n 40 "$work/log"
  echo "fuzzing found a fault (input kept as build-asan/fuzz-crash)"
  cp "$work"/crash-* build-asan/fuzz-crash 2>/dev/null || true
  exit 1
fi

echo "== ThreadSanitizer: sound output and beep worker"
configure build-tsan thread -DDAWNROOK_TESTS=ON
cmake --build build-tsan -j"${JOBS:-$(nproc)}" --target unit_sound
(cd build-tsan && ctest --output-on-failure --timeout 600 -j2 -R '^(SdlDeviceTest|SdlSoundOutputTest|SdlStreamTest|TTBeepTest|SoundFileExistsTest|WavSynthTest|WavGenTest)\.')
