#!/usr/bin/env bash
# Measures what a long autoplayed session keeps: the peak resident memory of `arena autoplay
# --matches N` (one profile, median skill) for a short and a long campaign, and the growth a match
# between them. A session whose kept state stops growing shows a growth of a few bytes a match at
# most (the allocator's pages); a record kept for every match shows as hundreds.
# Usage: scripts/bench/session-memory.sh [ARENA_BINARY] [SHORT] [LONG]
set -euo pipefail
cd "$(dirname "$0")/../.."
arena=${1:-build/arena}
short=${2:-100}
long=${3:-1000}

# The peak resident memory in kB of a campaign of that many matches, read from /proc as it runs.
peak() {
    "$arena" autoplay --profile :memory: --seed 1 --matches "$1" >/dev/null 2>&1 &
    local pid=$! most=0 now
    while kill -0 "$pid" 2>/dev/null; do
        now=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        if [ -n "$now" ] && [ "$now" -gt "$most" ]; then most=$now; fi
        sleep 0.1
    done
    if ! wait "$pid"; then
        echo "session-memory: the campaign of $1 matches failed" >&2
        exit 1
    fi
    echo "$most"
}

first=$(peak "$short")
last=$(peak "$long")
awk -v s="$short" -v l="$long" -v a="$first" -v b="$last" 'BEGIN {
    printf "%d matches: %.1f MB; %d matches: %.1f MB; %.3f kB a match between them\n",
           s, a / 1024, l, b / 1024, (b - a) / (l - s)
}'
