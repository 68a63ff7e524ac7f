#!/usr/bin/env bash
# Measures the match balance and writes docs/match-balance.md (or the file given) with its picture
# docs/images/match-balance-coins-per-minute.png: 40 seeds of `arena autoplay --room R --skill S`
# for every room and skill (a fresh profile with enough coins for the fee, the starting weapons),
# 40 seeds of a player who gives no input (--skill idle) and of one who hides (--skill hide) in
# every room, and the weapon tables of content/items.toml. The matches run in parallel, one process
# per core (JOBS=N runs N at once). Every section of the page this script does not write is kept as
# it stands, where it stood: the hundred-match campaign's, between "<!-- campaign -->" and
# "<!-- /campaign -->" (scripts/bench/campaign-balance.sh measures it), and any hand-written "## "
# section, such as the match's cost.
# Usage: scripts/match-balance.sh [ARENA_BINARY] [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."
arena=${1:-build/arena}
out=${2:-docs/match-balance.md}
picture=docs/images/match-balance-coins-per-minute.png
seeds=40
idleSeeds=40
skills="novice median expert"
started=$(date +%s.%N)
cores=${JOBS:-$(nproc)} # matches at once, one a core unless JOBS says fewer

# The picture's plotting tool, from Debian's packages.
if ! command -v gnuplot >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq gnuplot-nox >/dev/null
fi

rooms=$(grep -c '^\[\[rooms\]\]' content/rooms.toml)
fees=$(grep '^GoldWaste' content/rooms.toml | awk '{printf "%s%s", (NR > 1 ? " " : ""), $3}')
counts=$(grep '^count' content/rooms.toml | awk '{printf "%s%s", (NR > 1 ? " " : ""), $3}')
names=$(grep '^RoomName' content/rooms.toml | sed 's/RoomName = "\(.*\)"/\1/' |
    awk '{printf "%s%d %s", (NR > 1 ? ", " : ""), NR - 1, $0}')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One job a line: "kind skill room seed"; each writes its lines, prefixed with the job, to a file of
# its own, so that no two jobs' lines mix.
{
    for skill in $skills; do
        for ((room = 0; room < rooms; room++)); do
            for ((seed = 1; seed <= seeds; seed++)); do echo "match $skill $room $seed"; done
        done
    done
    for ((room = 0; room < rooms; room++)); do
        for ((seed = 1; seed <= idleSeeds; seed++)); do echo "idle idle $room $seed"; echo "idle hide $room $seed"; done
    done
} >"$work/jobs"
export arena work
xargs -P "$cores" -L 1 sh -c '
    kind=$0 skill=$1 room=$2 seed=$3
    "$arena" autoplay --profile :memory: --seed "$seed" --room "$room" --coins 100000 --skill "$skill" 2>&1 >/dev/null |
        grep -E "^match:" | sed "s/^/$kind $skill $room $seed /" >"$work/job.$kind.$skill.$room.$seed"
' <"$work/jobs"
cat "$work"/job.* | sort -k1,1 -k2,2 -k3,3n -k4,4n -s >"$work/lines"

# Per skill and room: "skill room matches medianTime kills coins payback coinsPerMinute playerRate botsRate damage
# zoneDeaths shareUnder60s nearestSpawn shortest longest"
awk -v fees="$fees" '
    ($1 == "match" || $1 == "idle") && $5 == "match:" {
        key = $2 " " $3
        line = $0; sub(/^[^:]*: /, "", line)
        n = split(line, part, ", ")
        split(part[1], a, " "); time = a[1]
        split(part[2], a, " "); kills = a[1]
        sides = split(part[3], a, " "); botDeaths = 0
        for (i = 4; i <= sides; i++) if (a[i] ~ /^1:/) { sub(/^1:/, "", a[i]); botDeaths = a[i] }
        split(part[6], a, " "); player = a[4]
        split(part[7], a, " "); bots = a[4]
        split(part[8], a, " "); damage = a[3]
        split(part[10], a, " "); coins = a[2]
        split(part[12], a, " "); closeRate = a[7]
        split(part[13], a, " "); coverTime[key] += a[3]; coverDamage[key] += a[6]
        split(part[14], a, " "); openTime[key] += a[4]; openDamage[key] += a[7]
        split(part[11], a, " "); if (a[3] != "none" && (!(key in nearest) || a[3] + 0 < nearest[key])) nearest[key] = a[3] + 0
        short[key] += time < 60
        count[key]++; times[key, count[key]] = time; sumTime[key] += time; sumKills[key] += kills
        sumClose[key] += closeRate; sumCoins[key] += coins; sumPlayer[key] += player; sumBots[key] += bots; sumDamage[key] += damage
        zone[key] += botDeaths - kills
        if (!(key in seen)) { seen[key] = 1; order[++keys] = key }
    }
    END {
        split(fees, fee, " ")
        for (k = 1; k <= keys; k++) {
            key = order[k]; c = count[key]
            for (i = 1; i <= c; i++) sorted[i] = times[key, i]
            for (i = 2; i <= c; i++)
                for (j = i; j > 1 && (sorted[j - 1] > sorted[j]); j--) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
            median = c % 2 ? sorted[(c + 1) / 2] : (sorted[c / 2] + sorted[c / 2 + 1]) / 2
            split(key, sr, " "); f = fee[sr[2] + 1]
            printf "%s %d %.1f %.1f %.0f %.2f %.1f %.2f %.3f %.0f %d %.3f %.1f %.0f %.0f %.3f %.2f %.2f\n", key, c, median, sumKills[key] / c,
                   sumCoins[key] / c, (f > 0 ? sumCoins[key] / c / f : 0), 60 * sumCoins[key] / sumTime[key],
                   sumPlayer[key] / c, sumBots[key] / c, sumDamage[key] / c, zone[key], short[key] / c,
                   (key in nearest ? nearest[key] : -1), sorted[1], sorted[c], sumClose[key] / c,
                   (coverTime[key] > 0 ? coverDamage[key] / coverTime[key] : -1),
                   (openTime[key] > 0 ? openDamage[key] / openTime[key] : -1)
        }
    }' "$work/lines" >"$work/rooms"

roomTable() { # skill
    echo "| room | fee | bots | median game time (s) | under 60 s | kills | coins | coins / fee | coins a minute | player hit rate | bots' hit rate | bots' hit rate within 20 m | bot deaths in the fire | nearest spawn (m) |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
    awk -v skill="$1" -v fees="$fees" -v counts="$counts" 'BEGIN { split(fees, fee, " "); split(counts, count, " ") }
        $1 == skill { printf "| %d | %d | %d | %.0f | %.0f%% | %.1f | %.0f | %s | %.0f | %.2f | %.3f | %.3f | %d | %.1f |\n", $2, fee[$2 + 1],
                      count[$2 + 1], $4, 100 * $13, $5, $6, $2 == 0 ? "free" : sprintf("%.2f", $7), $8, $9, $10, $17, $12, $14 }' "$work/rooms"
}

idleTable() { # skill: idle or hide
    echo "| room | bots | median time to death (s) | shortest | longest | bots' hit rate within 20 m | damage a second in cover | in the open | nearest spawn (m) |"
    echo "|---|---|---|---|---|---|---|---|---|"
    awk -v skill="$1" -v counts="$counts" 'BEGIN { split(counts, count, " ") }
        function rate(value) { return value < 0 ? "-" : sprintf("%.1f", value) }
        $1 == skill { printf "| %d | %d | %.0f | %.0f | %.0f | %.3f | %s | %s | %.1f |\n", $2, count[$2 + 1], $4, $15, $16, $17,
                      rate($18), rate($19), $14 }' "$work/rooms"
}

# The targets, each answered yes or no from the figures above.
targets=$(awk -v rooms="$rooms" '
    { time[$1, $2] = $4; perMinute[$1, $2] = $8; short[$1, $2] = $13; nearest[$1, $2] = $14; within20[$1, $2] = $17; kills[$1, $2] = $5
      inCover[$1, $2] = $18; inOpen[$1, $2] = $19 }
    END {
        ok = 1; for (r = 0; r < rooms; r++) if (time["median", r] < 90 || time["median", r] > 300) ok = 0
        printf "- median skill, every room'"'"'s median match lasts 90 to 300 s: %s\n", ok ? "yes" : "no"
        ok = 1; for (r = 0; r < rooms; r++) if (short["median", r] > 0.05) ok = 0
        printf "- median skill, at most 5%% of the matches of each room end in under 60 s: %s\n", ok ? "yes" : "no"
        ok = 1; for (r = 1; r < rooms; r++) if (perMinute["median", r] <= perMinute["median", r - 1]) ok = 0
        printf "- median skill, each dearer room pays more coins a minute than the one below it: %s\n", ok ? "yes" : "no"
        ok = 1; for (r = 0; r < rooms; r++) if (time["idle", r] < 60 || time["idle", r] > 180) ok = 0
        printf "- a player who gives no input is found and dies within 60 to 180 s in every room (median): %s\n", ok ? "yes" : "no"
        ok = 1; for (r = 0; r < rooms; r++) if (time["hide", r] < 60 || time["hide", r] > 300) ok = 0
        printf "- a player who hides is found and dies within 60 to 300 s in every room (median): %s\n", ok ? "yes" : "no"
        ok = 1; for (r = 0; r < rooms; r++) if (kills["median", r] < 8 || kills["median", r] > 30) ok = 0
        printf "- median skill, every room'"'"'s matches average 8 to 30 kills: %s\n", ok ? "yes" : "no"
        ok = 1; for (r = 1; r < rooms; r++) if (within20["idle", r] <= within20["idle", r - 1]) ok = 0
        printf "- at a player who stands, the bots'"'"' hit rate within 20 m rises room by room: %s\n", ok ? "yes" : "no"
        ok = 1; for (r = 0; r < rooms; r++) if (time["hide", r] <= time["idle", r]) ok = 0
        printf "- a player who hides lives longer than one who gives no input in every room (median): %s\n", ok ? "yes" : "no"
        ok = 1; for (r = 0; r < rooms; r++) if (inCover["hide", r] < 0 || inOpen["idle", r] < 0 || inCover["hide", r] >= inOpen["idle", r]) ok = 0
        printf "- a player who hides behind cover takes less damage a second there than one who stands in the open, in every room: %s\n", ok ? "yes" : "no"
        ok = 1
        for (key in nearest) if (nearest[key] >= 0 && nearest[key] < 15) ok = 0
        printf "- no bot appears within 15 m of the player: %s\n", ok ? "yes" : "no"
    }' "$work/rooms")

# Each category in shop order: price, figures, damage per second (in a burst and with reloads) and
# the gain over the item before it.
weaponTable() { # category key in items.toml
    echo "| item | name | price | damage | interval (s) | spread (degrees) | damage a second | with reloads | gain |"
    echo "|---|---|---|---|---|---|---|---|---|"
    awk -v key="[[$1]]" '
        function flush() {
            if (code == "") return
            burst = damage / interval
            sustained = magazine > 0 ? damage * magazine / (magazine * interval + reload) : burst
            gain = previous > 0 ? sprintf("%+.0f%% dps, %+.1f spread", 100 * (sustained / previous - 1), spread - lastSpread) : "-"
            printf "| %s | %s | %d | %g | %g | %g | %.0f | %.0f | %s |\n", code, name, price, damage, interval, spread, burst,
                   sustained, gain
            previous = sustained; lastSpread = spread; code = ""
        }
        $0 == key { flush(); inside = 1; next }
        /^\[\[/ { flush(); inside = 0 }
        inside && $1 == "code" { code = $3; gsub(/"/, "", code) }
        inside && $1 == "SkinName" { name = $0; sub(/^[^"]*"/, "", name); sub(/".*$/, "", name) }
        inside && $1 == "Valor" { price = $3 }
        inside && $1 == "damage" { damage = $3 }
        inside && $1 == "fireInterval" { interval = $3 }
        inside && $1 == "spread" { spread = $3 }
        inside && $1 == "magazine" { magazine = $3 }
        inside && $1 == "reload" { reload = $3 }
        END { flush() }' content/items.toml
}

# Coins a minute against the room, one line per skill, on a log scale.
for skill in $skills; do awk -v skill="$skill" '$1 == skill { print $2, $8 }' "$work/rooms" >"$work/plot-$skill"; done
mkdir -p "$(dirname "$picture")"
gnuplot <<EOF
set terminal png size 900,540
set output "$picture"
set title "Coins a minute by room, $seeds seeds each, starting weapons"
set xlabel "room"
set ylabel "coins a minute"
set logscale y
set xtics 1
set grid
set key top left
plot "$work/plot-novice" with linespoints lw 2 title "novice", \
     "$work/plot-median" with linespoints lw 2 title "median", \
     "$work/plot-expert" with linespoints lw 2 title "expert"
EOF

# Writes the new page with every section of the old one it does not produce kept as it stands: the
# campaign's (between its markers) and any other "## " section, each after the section it followed.
keepSections() { # old page, new page
    local old=$1
    [ -f "$old" ] || old=/dev/null
    awk -v old="$old" '
        # A page in units: the lead (before the first heading), each "## " section, the campaign block
        # and whatever follows that block before the next heading.
        FILENAME != file { file = FILENAME; unit = "lead"; campaign = 0 }
        {
            if ($0 == "<!-- campaign -->") { unit = "campaign"; campaign = 1 }
            else if (!campaign && /^## /) unit = $0
            if (FILENAME == old) {
                if (!(unit in oldText)) oldOrder[++olds] = unit
                oldText[unit] = oldText[unit] $0 "\n"
            } else {
                if (!(unit in newText)) newOrder[++news] = unit
                newText[unit] = newText[unit] $0 "\n"
            }
            if ($0 == "<!-- /campaign -->") { campaign = 0; unit = "after the campaign" }
        }
        function trimmed(text) { sub(/\n+$/, "\n", text); return text }
        END {
            # Each old unit the new page lacks goes after the last unit before it that the new page has.
            anchor = "lead"
            for (i = 1; i <= olds; i++) {
                u = oldOrder[i]
                if (u in newText) anchor = u
                else if (oldText[u] !~ /^\n*$/) kept[anchor] = kept[anchor] trimmed(oldText[u]) "\n"
            }
            for (i = 1; i <= news; i++) {
                u = newOrder[i]
                if (newText[u] !~ /^\n*$/) page = page trimmed(newText[u]) "\n"
                page = page kept[u]
            }
            sub(/\n+$/, "\n", page)
            printf "%s", page
        }' "$old" "$2"
}

seconds=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')
{
    echo "# Match balance"
    echo
    echo "Measured by \`scripts/match-balance.sh\` ($seconds s of wall time on $cores cores, the matches run in"
    echo "parallel): for each room and each skill of the player's autoplay brain, $seeds seeds of"
    echo "\`arena autoplay --room R --skill S\` (a fresh profile with coins for the fee, the starting weapons,"
    echo "the player's character played until it dies). Figures are averages over the seeds but for the"
    echo "median game time; coins are the coins the kills paid, before the fee; hit rates are the shots"
    echo "that landed of those fired by the player's character and by the bots, and of the bots' shots aimed"
    echo "at a point within 20 m of them. Friendly fire is off, so a bot dies only by the player's hand or"
    echo "in the fire pit. A dearer room's bots aim steadier and fire fewer shots (\`aimError\` and"
    echo "\`fireInterval\` in content/rooms.toml): they hit more often without killing sooner."
    echo
    echo "Rooms: $names."
    echo
    echo "Skills: novice (aim error 6 degrees, 0.6 s to react, stands in the open), median (2.5 degrees,"
    echo "0.25 s, strafes and takes cover when hurt), expert (1.2 degrees, 0.12 s). The nearest spawn is the"
    echo "least distance between a bot as it appeared and the player over the room's matches."
    echo
    for skill in $skills; do
        echo "## $skill"
        echo
        roomTable "$skill"
        echo
    done
    echo "## A player who gives no input"
    echo
    echo "$idleSeeds seeds of \`arena autoplay --room R --skill idle\`: the player's character stands where it"
    echo "started and never fires; the bots hunt it down."
    echo
    idleTable idle
    echo
    echo "## A player who hides"
    echo
    echo "$idleSeeds seeds of \`arena autoplay --room R --skill hide\`: the player's character runs to the spot"
    echo "behind cover that the fewest bots see and stays there without firing, looking for such a spot again"
    echo "while a bot sees it; the bots suppress it, go round its cover one at a time while the others hold,"
    echo "search where they saw it last and hunt it down. Damage a second is the damage the player's character"
    echo "took next to cover (within 1 m of a cover box) over the seconds it stood there, and the same in the"
    echo "open, over the room's matches."
    echo
    idleTable hide
    echo
    echo "![coins a minute against the room](images/$(basename "$picture"))"
    echo
    echo "## Targets"
    echo
    echo "$targets"
    echo
    echo "## Weapons"
    echo
    echo "Each price step of a category buys more damage a second, a tighter spread, or both (the gain"
    echo "column: damage a second with reloads, and spread, against the item before)."
    echo
    for category in pistols rifles knives; do
        echo "### $category"
        echo
        weaponTable "$category"
        echo
    done
    # Where the campaign's section goes while the page has none yet.
    grep -qx '<!-- campaign -->' "$out" 2>/dev/null ||
        printf '%s\n' '<!-- campaign -->' '`scripts/bench/campaign-balance.sh` writes the hundred-match campaign here.' \
            '<!-- /campaign -->'
} >"$work/page"
keepSections "$out" "$work/page" >"$work/merged"
cat "$work/merged" >"$out"
echo "wrote $out and $picture in $seconds s"
