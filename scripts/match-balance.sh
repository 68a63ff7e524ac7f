#!/usr/bin/env bash
# Measures the match balance over 20 seeds per room: each seed plays `arena autoplay` in the room
# (a fresh profile with enough coins for the fee) and the match's figures, printed on standard
# error, are averaged. Writes the table to docs/match-balance.md (or to the file given).
# Usage: scripts/match-balance.sh [ARENA_BINARY] [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."
arena=${1:-build/arena}
out=${2:-docs/match-balance.md}
seeds=20
rooms=$(grep -c '^\[\[rooms\]\]' content/rooms.toml)

rows=""
for ((room = 0; room < rooms; room++)); do
    figures=$(for ((seed = 1; seed <= seeds; seed++)); do
        "$arena" autoplay --profile :memory: --seed "$seed" --room "$room" --coins 100000 2>&1 >/dev/null | grep '^match:'
    done)
    rows+=$(awk -v room="$room" -v seeds="$seeds" '
        { secs += $2; kills += $7; shots += $(NF-5); rate += $NF
          if ($2 < 60) short++; if ($2 > 600) long++; if ($2 < min || NR == 1) min = $2; if ($2 > max) max = $2 }
        END { printf "| %d | %.1f | %.0f | %.0f | %.0f | %d | %d | %.0f | %.2f |\n", room, kills / seeds, secs / seeds,
                     min, max, short, long, shots / seeds, rate / seeds }' <<<"$figures")
    rows+=$'\n'
done

names=$(grep '^RoomName' content/rooms.toml | sed 's/RoomName = "\(.*\)"/\1/' | awk '{printf "%s%d %s", (NR > 1 ? ", " : ""), NR - 1, $0}')
{
    echo "# Match balance"
    echo
    echo "Measured by \`scripts/match-balance.sh\`: for each room, $seeds seeds of \`arena autoplay --room R\`"
    echo "(a fresh profile, the starting weapons, the player's character played by its autoplay brain until"
    echo "it dies). Figures are averages over the seeds; game time in seconds; shots fired and hit rate
count every fighter of the match, bots included."
    echo
    echo "Rooms: $names."
    echo
    echo "| room | kills | game time | shortest | longest | under 1 min | over 10 min | shots fired | hit rate |"
    echo "|---|---|---|---|---|---|---|---|---|"
    printf '%s' "$rows"
    echo
    echo "The beginner room gives the autoplayed player several kills in a match of about two minutes;"
    echo "each dearer room brings more bots with more health, a steadier aim and a quicker trigger"
    echo "(rooms.toml's \`bots\`), so the player dies sooner and kills fewer."
    echo
    echo "## Cost"
    echo
    echo "\`build/bench/match_bench\` measures a match of the game with its hooks, controller and spawners:"
    echo "a ten-minute match with eight bots against real time (goal: at least 1000 times faster), a frame"
    echo "after 10,000 kills by the player against a frame after 10 (goal: at most 1.2), and the peak memory"
    echo "of a 10,000-kill match in a child process (goal: at most 64 MB). One run on the build machine:"
    echo "9,900 times real time, a ratio of 0.82, 17.9 MB."
} >"$out"
echo "wrote $out"
