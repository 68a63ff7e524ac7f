#!/usr/bin/env bash
# Measures a hundred-match campaign and writes its section of docs/match-balance.md (between the
# lines "<!-- campaign -->" and "<!-- /campaign -->") with its picture
# docs/images/match-balance-campaign.png: `arena autoplay --matches 100` from a new profile (500
# coins) at median and at expert skill on SEEDS seeds, a novice's 60-match campaign and a novice's
# ten matches in the beginner room on as many, and whether the progression meets its goals. The campaigns run in parallel, one process per core (JOBS=N runs N
# at once); a campaign takes a minute or more, which is why this is no part of
# scripts/match-balance.sh.
# Usage: scripts/bench/campaign-balance.sh [ARENA_BINARY] [FIRST_SEED] [SEEDS] [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/../.."
arena=${1:-build/arena}
firstSeed=${2:-1}
seeds=${3:-12}
out=${4:-docs/match-balance.md}
picture=docs/images/match-balance-campaign.png
matches=100
noviceMatches=60
started=$(date +%s.%N)
jobs=${JOBS:-$(nproc)} # campaigns at once, one a core unless JOBS says fewer

if ! command -v gnuplot >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq gnuplot-nox >/dev/null
fi
grep -q '^<!-- campaign -->$' "$out" || { echo "$out has no line <!-- campaign -->" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lastSeed=$((firstSeed + seeds - 1))
{
    for ((seed = firstSeed; seed <= lastSeed; seed++)); do
        echo "campaign median $matches $seed"
        echo "campaign expert $matches $seed"
        echo "campaign novice $noviceMatches $seed"
        echo "beginner novice 10 $seed"
    done
} >"$work/jobs"
export arena work
xargs -P "$jobs" -L 1 sh -c '
    kind=$0 skill=$1 count=$2 seed=$3
    room=""; [ "$kind" = beginner ] && room="--room 0"
    "$arena" autoplay --profile :memory: --seed "$seed" $room --matches "$count" --skill "$skill" 2>&1 >/dev/null |
        grep -E "^(match|campaign):" | sed "s/^/$kind $skill $seed /" >"$work/job.$kind.$skill.$seed"
' <"$work/jobs"

# Rifles in shop order: "index price name".
awk '/^\[\[rifles\]\]/ { rifle = 1; i++; next } /^\[\[/ { rifle = 0 }
     rifle && $1 == "Valor" { price[i - 1] = $3 }
     rifle && $1 == "SkinName" { n = $0; sub(/^[^"]*"/, "", n); sub(/".*$/, "", n); name[i - 1] = n }
     END { for (k = 0; k < i; k++) print k, price[k], name[k] }' content/items.toml >"$work/rifles"
fees=$(grep '^GoldWaste' content/rooms.toml | awk '{printf "%s%s", (NR > 1 ? " " : ""), $3}')

# One line per match of a campaign: "kind skill seed match room kills net coins level rifleIndex nextPrice
# gameSeconds matchCoins", the match's figures joined to its campaign line.
for file in "$work"/job.*; do
    awk -v riflesFile="$work/rifles" '
        BEGIN { while ((getline line < riflesFile) > 0) { split(line, f, " "); n = f[1]; price[n] = f[2]
                    name = line; sub(/^[0-9]+ [0-9]+ /, "", name); index_[name] = n; count = n + 1 } }
        $4 == "match:" { time = $5; match($0, /, coins [0-9]+/); coins = substr($0, RSTART + 8, RLENGTH - 8); next }
        $4 == "campaign:" {
            line = $0; sub(/^.*campaign: match /, "", line); split(line, part, ", ")
            split(part[1], m, "/"); split(part[2], r, " "); split(part[3], k, " "); split(part[4], net, " ")
            split(part[5], c, " "); split(part[6], l, " "); rifle = part[7]; sub(/^rifle /, "", rifle)
            i = index_[rifle]; next_ = i + 1 < count ? price[i + 1] : 0
            print $1, $2, $3, m[1], r[2], k[1], net[1], c[1], l[2], i, next_, time, coins
        }' "$file"
done | sort -k1,1 -k2,2 -k3,3n -k4,4n >"$work/lines"

# Pacing of each campaign of a skill: "seed firstRifle room1 room2 room3 room4 bought every lastRifle worst", a
# room never played and a rifle never bought as "-".
pacingFigures() { # skill
    awk -v skill="$1" -v top="$(($(wc -l <"$work/rifles") - 1))" '$1 == "campaign" && $2 == skill {
        s = $3; if (!(s in seen)) { seen[s] = 1; order[++seedCount] = s; lastRifle[s] = 0; buys[s] = 0 }
        if ($10 != lastRifle[s]) { buys[s] += $10 - lastRifle[s]; if (!(s in first)) first[s] = $4 - 1 }
        lastRifle[s] = $10
        if (!((s, $5) in entered)) entered[s, $5] = $4
        if ($11 > 0 && $8 / $11 > worst[s]) worst[s] = $8 / $11
        if ($10 == top && !(s in last)) last[s] = $4
        matches[s] = $4 }
    END {
        for (k = 1; k <= seedCount; k++) {
            s = order[k]
            printf "%d %s", s, (s in first) ? first[s] : "-"
            for (r = 1; r <= 4; r++) printf " %s", ((s, r) in entered) ? entered[s, r] : "-"
            printf " %d %.1f %s %.2f\n", buys[s], buys[s] ? matches[s] / buys[s] : 0, (s in last) ? last[s] : "-", worst[s]
        }
    }' "$work/lines"
}
pacingTable() { # skill
    echo "| seed | first rifle bought after | room 1 from | room 2 from | room 3 from | room 4 from | rifles bought | a purchase every | last rifle at | most coins / next price |"
    echo "|---|---|---|---|---|---|---|---|---|---|"
    awk '{ printf "| %d | %s | %s | %s | %s | %s | %d | %s | %s | %s |\n", $1, ($2 == "-" ? "-" : $2 " matches"),
                                 $3, $4, $5, $6, $7, $8, ($9 == "-" ? "never" : $9), $10 }' "$work/pacing.$1"
}
for skill in median expert novice; do pacingFigures "$skill" >"$work/pacing.$skill"; done

# Each room as the median campaigns played it, with the rifles they held there.
rooms=$(awk -v fees="$fees" 'BEGIN { split(fees, fee, " ") }
    $1 == "campaign" && $2 == "median" { r = $5; n[r]++; t[r, n[r]] = $12; sumT[r] += $12; sumC[r] += $13
        short[r] += $12 < 60; lo = (r in low) ? low[r] : 99; if ($10 < lo) low[r] = $10; if ($10 > high[r]) high[r] = $10 }
    END {
        print "| room | fee | matches | rifles held | median game time (s) | under 60 s | coins a match | payback | coins a minute |"
        print "|---|---|---|---|---|---|---|---|---|"
        for (r = 0; r <= 4; r++) { if (!n[r]) continue
            for (i = 1; i <= n[r]; i++) v[i] = t[r, i]
            for (i = 2; i <= n[r]; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { x = v[j]; v[j] = v[j - 1]; v[j - 1] = x }
            median = n[r] % 2 ? v[(n[r] + 1) / 2] : (v[n[r] / 2] + v[n[r] / 2 + 1]) / 2
            f = fee[r + 1]
            printf "| %d | %d | %d | R%02d-R%02d | %.0f | %.0f%% | %.0f | %s | %.0f |\n", r, f, n[r], low[r], high[r], median,
                   100 * short[r] / n[r], sumC[r] / n[r], (f > 0 ? sprintf("%.2f", sumC[r] / n[r] / f) : "free"), 60 * sumC[r] / sumT[r] }
    }' "$work/lines")

# The novice: the first rifle in the beginner room, its own campaign's first dear rooms, and the
# median match's coins net in each room it played.
novice=$(awk -v fees="$fees" -v matches="$noviceMatches" 'BEGIN { split(fees, fee, " ") }
    $1 == "beginner" { s = $3; seeds[s] = 1; if ($10 > 0 && !(s in bought)) bought[s] = $4 - 1 }
    $1 == "campaign" && $2 == "novice" {
        s = $3; if ($5 == 1) { if (!(s in reached)) reached[s] = $4; paid1 += $13; played1++ }
        if ($5 >= 2 && !(s in reached2)) reached2[s] = $4
        n[$5]++; net[$5, n[$5]] = $7; if ($5 > rooms) rooms = $5 }
    END {
        for (s in seeds) { total++; if (s in bought && bought[s] <= 10) within++; if (s in reached && reached[s] <= 20) early++
                           if (s in reached2) { second++; if (reached2[s] > latest) latest = reached2[s] } }
        printf "- in the beginner room, a novice has bought the first rifle within 10 matches on %d of %d seeds\n", within, total
        printf "- a novice campaign plays room 1 by match 20 on %d of %d seeds; its room-1 matches pay back %.2fx the fee on average (%d matches)\n",
               early, total, played1 ? paid1 / played1 / fee[2] : 0, played1
        printf "- a novice campaign plays room 2 within %d matches on %d of %d seeds (the last of them from match %d)\n", matches, second, total, latest
        for (r = 0; r <= rooms; r++) {
            c = n[r]; if (!c) continue
            for (i = 1; i <= c; i++) sorted[i] = net[r, i]
            for (i = 2; i <= c; i++) for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
            median = c % 2 ? sorted[(c + 1) / 2] : (sorted[c / 2] + sorted[c / 2 + 1]) / 2
            printf "- the novice'"'"'s matches in room %d: %d, the median one %+.0f coins net of the fee\n", r, c, median
        } }' "$work/lines")

# The rifle curve, a line a tier: the starting rifle, then tiers of four, each with its frame, its
# figures from first to last, its damage a second over a magazine and its reload, the gain of its
# first rifle over the rifle before it and of each other one over the one before, and its prices.
curve=$(awk '
    function flush() {
        if (code == "") return
        n++; sustained = damage * rounds / (rounds * interval + reload)
        tier = n == 1 ? 0 : int((n - 2) / 4) + 1
        if (!(tier in first)) { first[tier] = code; gain[tier] = n > 1 ? sprintf("%+.0f%%", 100 * (sustained / last - 1)) : "-"
                                lowD[tier] = damage; lowI[tier] = interval; lowM[tier] = rounds; lowS[tier] = spread
                                lowDps[tier] = sustained; lowP[tier] = price; frame[tier] = stock ", " shape ", " sight }
        else { g = 100 * (sustained / last - 1); if (!(tier in within) || g < within[tier]) within[tier] = g
               if (g > withinMost[tier]) withinMost[tier] = g }
        lastCode[tier] = code; highD[tier] = damage; highI[tier] = interval; highM[tier] = rounds; highS[tier] = spread
        highDps[tier] = sustained; highP[tier] = price; last = sustained; tiers = tier; code = ""
    }
    function spread_(a, b) { return sprintf("%+.1f%%", a) (sprintf("%+.1f%%", a) == sprintf("%+.1f%%", b) ? "" : " to " sprintf("%+.1f%%", b)) }
    function range(a, b, format) { return sprintf(format, a) (sprintf(format, a) == sprintf(format, b) ? "" : "-" sprintf(format, b)) }
    $0 == "[[rifles]]" { flush(); inside = 1; next }
    /^\[\[/ { flush(); inside = 0 }
    inside && $1 == "code" { code = $3; gsub(/"/, "", code) }
    inside && $1 == "Valor" { price = $3 }
    inside && $1 == "damage" { damage = $3 }
    inside && $1 == "fireInterval" { interval = $3 }
    inside && $1 == "spread" { spread = $3 }
    inside && $1 == "magazine" { rounds = $3 }
    inside && $1 == "reload" { reload = $3 }
    inside && $1 == "parts" { stock = $0; sub(/.*stock = "/, "", stock); sub(/".*/, "", stock)
                              shape = $0; sub(/.*magazine = "/, "", shape); sub(/".*/, "", shape)
                              sight = $0; sub(/.*sight = "/, "", sight); sub(/".*/, "", sight) }
    END {
        flush()
        print "| tier | rifles | stock, magazine, sight | damage | interval (s) | magazine | spread (degrees) | damage a second with reloads | its first over the rifle before | each other over the one before | price |"
        print "|---|---|---|---|---|---|---|---|---|---|---|"
        for (t = 0; t <= tiers; t++)
            printf "| %d | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", t, first[t] (first[t] == lastCode[t] ? "" : "-" lastCode[t]),
                   frame[t], range(lowD[t], highD[t], "%g"), range(lowI[t], highI[t], "%g"), range(lowM[t], highM[t], "%d"),
                   range(lowS[t], highS[t], "%g"), range(lowDps[t], highDps[t], "%.0f"), gain[t],
                   (t in within) ? spread_(within[t], withinMost[t]) : "-", range(lowP[t], highP[t], "%d")
    }' content/items.toml)

# The progression's goals, each answered yes or no from the figures above.
goals=$(awk -v matches="$noviceMatches" '
    FILENAME ~ /pacing.median$/ { seeds++; if ($2 != "-" && $2 >= 2 && $2 <= 4) firstOk++
        if ($10 <= 3) coinsOk++; if ($10 > worst) worst = $10
        if ($9 == "-" || $9 >= 90) lastOk++; if ($9 != "-" && (earliest == "" || $9 < earliest)) earliest = $9; next }
    FILENAME ~ /pacing.novice$/ { noviceSeeds++; if ($4 != "-" && $4 <= matches) second++; next }
    $1 == "campaign" && $2 == "novice" { n[$5]++; net[$5, n[$5]] = $7; if ($5 > rooms) rooms = $5 }
    END {
        losing = 0
        for (r = 0; r <= rooms; r++) {
            c = n[r]; if (!c) continue
            for (i = 1; i <= c; i++) v[i] = net[r, i]
            for (i = 2; i <= c; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            if ((c % 2 ? v[(c + 1) / 2] : (v[c / 2] + v[c / 2 + 1]) / 2) < 0) losing++
        }
        yes = "yes"; no = "no"
        printf "- median skill, the first rifle is bought after 2 to 4 matches: %s (%d of %d seeds)\n", firstOk == seeds ? yes : no, firstOk, seeds
        printf "- median skill, the coins held never reach more than 3 times the next rifle'"'"'s price: %s (at most %.2f)\n",
               coinsOk == seeds ? yes : no, worst
        printf "- median skill, the last rifle is bought at match 90 or later, or not at all: %s (%s)\n", lastOk == seeds ? yes : no,
               earliest == "" ? "never" : "the earliest at match " earliest
        printf "- a novice plays room 2 within %d matches: %s (%d of %d seeds)\n", matches, second == noviceSeeds ? yes : no, second, noviceSeeds
        printf "- no room a novice plays loses coins on its median match: %s\n", losing ? no : yes
    }' "$work/pacing.median" "$work/pacing.novice" "$work/lines")

# The curve of the first seed: coins held and the next rifle's price on a log scale, room and level.
awk -v seed="$firstSeed" '$1 == "campaign" && $2 == "median" && $3 == seed { print $4, ($8 > 0 ? $8 : 1), ($11 > 0 ? $11 : "NaN"), $5, $9 }' \
    "$work/lines" >"$work/curve"
mkdir -p "$(dirname "$picture")"
gnuplot <<EOF
set terminal png size 1000,600
set output "$picture"
set title "A median campaign from a new profile (seed $firstSeed)"
set xlabel "match"
set ylabel "coins"
set logscale y
set y2label "room, level / 5"
set y2range [0:5]
set y2tics 1
set ytics nomirror
set grid
set key top left
plot "$work/curve" using 1:2 with lines lw 2 title "coins held", \
     "$work/curve" using 1:3 with steps lw 2 title "next rifle's price", \
     "$work/curve" using 1:4 axes x1y2 with steps lw 2 title "room", \
     "$work/curve" using 1:(\$5 / 5) axes x1y2 with lines lw 1 title "level / 5"
EOF

everyTenth=$(awk -v seed="$firstSeed" -v riflesFile="$work/rifles" '
    BEGIN { while ((getline line < riflesFile) > 0) { split(line, f, " "); n = line; sub(/^[0-9]+ [0-9]+ /, "", n); name[f[1]] = n }
            print "| match | room | kills | coins net | coins held | next rifle | level | rifle |"; print "|---|---|---|---|---|---|---|---|" }
    $1 == "campaign" && $2 == "median" && $3 == seed && ($4 == 1 || $4 % 5 == 0) {
        printf "| %d | %d | %d | %d | %d | %s | %d | %s |\n", $4, $5, $6, $7, $8, ($11 > 0 ? $11 : "-"), $9, name[$10] }' "$work/lines")

seconds=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')
{
    echo "<!-- campaign -->"
    echo "## The rifle curve"
    echo
    echo "After the starting rifle the rifles come in tiers of four, each tier built on a frame of its own"
    echo "(stock, magazine and sight), so that a new tier is seen as well as felt. The rule, which"
    echo "\`BuiltInContent.EachRifleTierIsAStepAPlayerFeels\` holds content/items.toml to: a tier's first rifle"
    echo "deals 10 to 15% more damage a second (over a magazine and its reload) than the rifle before it, each"
    echo "other rifle of a tier 1.5 to 5% more than the one before, and every rifle holds more rounds and aims"
    echo "tighter than the one before it. Most of the gain is in the rate of fire; a shot's damage grows from 16"
    echo "to 21 only, so that the bots, who draw their rifles among the first 32 and fire no faster than their"
    echo "room lets them, hit as hard on average as before (18.5 a shot). Prices follow the rooms where a"
    echo "campaign buys them: each stays at most the difference between the fee of the room it is bought in"
    echo "and the next room's, so that a player buys its room's rifles before moving up, and the tier the"
    echo "Citadel pays for starts at 84,000 and rises by about 8.5% a rifle, so that a median campaign buys"
    echo "the last one after match 90, if at all."
    echo
    echo "$curve"
    echo
    echo "## A hundred matches"
    echo
    echo "Measured by \`scripts/bench/campaign-balance.sh\` ($seconds s, $jobs at once): \`arena autoplay --matches $matches\`"
    echo "on seeds $firstSeed to $lastSeed, from a new profile (500 coins) at median and at expert skill, and"
    echo "$noviceMatches matches at novice skill. Before each match the player buys the next rifle, and the one"
    echo "after it, while the coins left cover the fee of the room it played last, then pays the dearest room"
    echo "the coins cover."
    echo
    echo "![coins held, the next rifle's price, the room and the level, match by match](images/$(basename "$picture"))"
    echo
    echo "### Goals"
    echo
    echo "$goals"
    echo
    echo "### Pacing"
    echo
    echo "$(pacingTable median)"
    echo
    echo "### Pacing at expert skill"
    echo
    echo "$(pacingTable expert)"
    echo
    echo "### Pacing at novice skill, $noviceMatches matches"
    echo
    echo "$(pacingTable novice)"
    echo
    echo "### Each room as the campaigns played it"
    echo
    echo "With the rifles the campaigns held there; coins are those the kills paid, before the fee."
    echo
    echo "$rooms"
    echo
    echo "### The novice"
    echo
    echo "$novice"
    echo
    echo "### Seed $firstSeed, every fifth match"
    echo
    echo "$everyTenth"
    echo "<!-- /campaign -->"
} >"$work/section"
awk -v section="$work/section" '
    $0 == "<!-- campaign -->" { while ((getline line < section) > 0) print line; skip = 1; next }
    $0 == "<!-- /campaign -->" { skip = 0; next }
    !skip' "$out" >"$work/out" && cat "$work/out" >"$out"
echo "wrote the campaign of $out and $picture in $seconds s"
