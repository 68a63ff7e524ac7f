#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitizer build (the "asan" preset: clang with AddressSanitizer
# and UndefinedBehaviorSanitizer, in build-asan, the build the sanitized tests run from) and runs
# each for a bounded time: ./scripts/fuzz.sh [seconds per target, default 60]
# A target that finds a fault stops, leaves the input that shows it in build-asan/findings/ and
# the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/deps.sh

cmake --preset asan >/dev/null
cmake --build --preset asan --target arena driver_line_fuzz content_file_fuzz profile_file_fuzz

# Seeds: the committed driver lines, the game's content files (the first byte picks which file the
# rest replaces: 0 items, 1 rooms, 2 strings), and profile files made by the game itself and by hand.
seeds=build-asan/seeds
rm -rf "$seeds" && mkdir -p "$seeds/driver" "$seeds/content" "$seeds/profile" build-asan/findings
cp fuzz/corpus/driver/* "$seeds/driver/"
for pick in 0:items 1:rooms 2:strings; do
    { printf "\\x0${pick%%:*}"; cat "content/${pick#*:}.toml"; } > "$seeds/content/${pick#*:}"
done
mkdir -p "$seeds/made"
printf '%s\n' '{"op":"setpref","key":"COINS","type":"int","value":250}' '{"op":"frames","n":2}' '{"op":"quit"}' |
    ./build-asan/arena drive --profile "$PWD/$seeds/made/profile.sqlite" >/dev/null
cp "$seeds/made/profile.sqlite" "$seeds/profile/game-made"
sqlite3 "$seeds/profile/other-columns" "CREATE TABLE prefs(key TEXT, value TEXT NOT NULL); INSERT INTO prefs VALUES('COINS','x')"
sqlite3 "$seeds/profile/newer-version" "PRAGMA user_version = 2; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,
    type TEXT NOT NULL CHECK(type = 'int' OR type = 'float' OR type = 'string'), value NOT NULL)"
: > "$seeds/profile/empty"
cp "$seeds/profile/game-made" "$seeds/profile/readonly-header"
printf '\x03' | dd of="$seeds/profile/readonly-header" bs=1 seek=18 conv=notrunc status=none

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run() { # target, corpus, extra libFuzzer options
    local target="$1" corpus="$2"
    shift 2
    echo "== fuzzing $target for ${seconds}s"
    mkdir -p "build-asan/corpus/$target"
    "./build-asan/fuzz/$target" "build-asan/corpus/$target" "$corpus" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="build-asan/findings/$target-" -print_final_stats=1 "$@"
}
run driver_line_fuzz "$seeds/driver" -max_len=2048
run content_file_fuzz "$seeds/content" -max_len=65536
# Profiles are synced at every save: on a memory file system the target runs many times faster.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
run profile_file_fuzz "$seeds/profile" -max_len=32768
