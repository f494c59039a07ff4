#!/usr/bin/env bash
# The sanitizer gates: an AddressSanitizer + UndefinedBehaviorSanitizer build (clang) runs the
# unit, engine and widget tests (not the end-to-end and desktop ones), then its program under
# LeakSanitizer through a ring, a snooze and the dialog (tests/e2e/leak_run.sh), and its
# libFuzzer targets (the settings loader, the state file, the command line, the socket's
# request line, the decoding of what D-Bus services send) each for a bounded time from its
# kept corpus; a ThreadSanitizer build runs the sound and beep-worker tests. Any finding fails
# the run.
#   FUZZ_SECONDS bounds each fuzz run (default 25, the settings loader's 60); JOBS=N limits
#   the builds to N jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths below the repository are hashed relative to it, so another clone hits too.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
fi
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

echo "== the real program under LeakSanitizer: a ring, a snooze, the dialog"
bash tests/e2e/leak_run.sh build-asan/out

# Each target from its kept corpus, for a bounded time: FUZZ_SECONDS each (default 25, so
# about two and a half minutes for all five). The settings loader's default is 60: its corpus
# holds files of thousands of alarms, and reading them all again takes it about 25 s. New
# inputs go to a copy; the kept corpora change only by hand (-merge=1, see the README).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fuzz() {  # seconds, target binary, kept corpus, libFuzzer options...
  local seconds=${FUZZ_SECONDS:-$1} target=$2 corpus=$3 name rc=0
  shift 3
  name=$(basename "$target")
  echo "== fuzzing: $name"
  mkdir "$work/$name"
  cp "$corpus"/* "$work/$name/"
  "$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$work/$name-" \
    "$@" "$work/$name" >"$work/$name.log" 2>&1 || rc=$?
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss)' "$work/$name.log" || true
  if [ "$rc" -ne 0 ]; then
    tail -n 40 "$work/$name.log"
    cp "$work/$name"-crash-* "build-asan/$name-crash" 2>/dev/null || true
    echo "fuzzing $name found a fault (input kept as build-asan/$name-crash)"
    exit 1
  fi
}
fuzz 60 build-asan/core/fuzz_load core/fuzz_corpus -dict=core/fuzz_load.dict
fuzz 25 build-asan/core/fuzz_state core/fuzz_state_corpus
fuzz 25 build-asan/desktop/fuzz_command_line desktop/fuzz_command_line_corpus -dict=desktop/fuzz_command_line.dict
fuzz 25 build-asan/desktop/fuzz_request desktop/fuzz_request_corpus
fuzz 25 build-asan/platform/dbus/fuzz_decode platform/dbus/fuzz_decode_corpus

echo "== ThreadSanitizer: sound output and beep worker"
configure build-tsan thread -DDAWNROOK_TESTS=ON
cmake --build build-tsan -j"${JOBS:-$(nproc)}" --target unit_sound
(cd build-tsan && ctest --output-on-failure --timeout 600 -j2 -R '^(SdlDeviceTest|SdlSoundOutputTest|SdlStreamTest|TTBeepTest|SoundFileExistsTest|WavSynthTest|WavGenTest)\.')
