#!/usr/bin/env bash
# The first years of the unattended century, played by the century program CENTURY (the test
# command's optimised one, else this build's), its world beside it.
#   century_test.sh CENTURY WORK YEARS play    plays them into WORK/first and checks the table:
#                                              a line a year, no NaN or infinity, no pop of
#                                              negative size, no treasury below the rules' floor;
#                                              by 1838 every country of five provinces or more
#                                              with an army on the map; in every whole decade
#                                              ten wars or more that start and provinces that
#                                              change owner; over ten years or more, fewer or
#                                              more countries at the end than at the start,
#                                              rebels holding under 3 % of the land on average
#                                              and no war as long as the run; no name in the
#                                              save the text table lacks; and no alliance or
#                                              treaty in the save kept past its expiry.
#   century_test.sh CENTURY WORK YEARS again   plays their first decade again with the same
#                                              seed into WORK/again, beside the first play.
#   century_test.sh CENTURY WORK YEARS same    once both have played: the same table (less the
#                                              day's cost) and the same save, byte for byte,
#                                              for the decade both played.
set -euo pipefail
century=$1
work=$2
years=$3
mode=$4
first_year=1836
to=$((first_year + years))
again_years=$((years < 10 ? years : 10))
again_to=$((first_year + again_years))
if [ ! -x "$century" ]; then
  echo "century_test.sh: no century program at $century" >&2
  exit 2
fi
# The full-size world's land provinces.
land_provinces=1700
# The ledger lets a treasury run into debt no further than this.
treasury_floor=${QZ_CENTURY_TREASURY_FLOOR:-0}

# Each run plays in a folder of its own, so that both can play at once.
play() {
  rm -rf "$1"
  mkdir -p "$1/run"
  (cd "$1" && "$century" --seed 11 --to "$2" --table run/table.tsv --save-prefix run/save \
     --save-every 10 --quiet)
}

case $mode in
play)
  play "$work/first" "$to"
  # Every name in the save is one the text table holds.
  if grep -q 'UNKNOWN STRING WANTED' "$work/first/run/save_$to.qzg"; then
    echo "the save names texts the text table lacks:"
    grep -c 'UNKNOWN STRING WANTED' "$work/first/run/save_$to.qzg"
    exit 1
  fi
  # Alliances and treaties end with the first day past their expiry date: the save, on
  # 1 January, holds none whose expiry lies more than a day back.
  awk '
    function day(line,   f) {
      split(line, f, /[ {}=]+/)
      return (f[3] * 12 + month[f[5]]) * 30 + f[7]
    }
    BEGIN {
      split("january february march april may june july august september october november december", m, " ")
      for (i = 1; i <= 12; ++i) month[m[i]] = i - 1
    }
    !today && /^    startdate = \{/ { sub(/^ *startdate/, ""); today = day($0) }
    /^    (alliance|treaty) = \{ *$/ { kind = $1; next }
    kind && /^        expirydate = \{/ {
      line = $0
      sub(/^ *expirydate/, "", line)
      if (day(line) < today - 1) { ++stale[kind]; bad = 1 }
    }
    /^        \} *$/ { kind = "" }
    END {
      for (k in stale) print stale[k] " " k " blocks kept past their expiry"
      exit bad
    }' "$work/first/run/save_$to.qzg"
  awk -F'\t' -v years="$years" -v first="$first_year" -v floor="$treasury_floor" \
      -v land="$land_provinces" '
    NR == 1 {
      for (i = 1; i <= NF; ++i) column[$i] = i
      next
    }
    {
      if ($1 != first + NR - 2) { print "line " NR " is for year " $1; bad = 1 }
      for (i = 1; i <= NF; ++i)
        if (tolower($i) ~ /nan|inf/) { print $1 ": " i "th field is " $i; bad = 1 }
      if ($column["population"] <= 0) { print $1 ": no population"; bad = 1 }
      if ($column["negative_pops"] != 0) { print $1 ": pops of negative size"; bad = 1 }
      if ($column["min_treasury"] < floor) { print $1 ": a treasury of " $column["min_treasury"]; bad = 1 }
      if ($column["countries"] <= 0) { print $1 ": no country"; bad = 1 }
      if ($1 == first + 1 && $column["armyless"] != 0)
        { print $column["armyless"] " countries of five provinces or more without an army in " $1; bad = 1 }
      decade = int(($1 - first) / 10)
      started[decade] += $column["wars_started"]
      changed[decade] += $column["owner_changes"]
      rebels += $column["rebel_provinces"]
      if (NR == 2) countries = $column["countries"]
      last_countries = $column["countries"]
      oldest = $column["oldest_war_days"]
    }
    END {
      if (NR - 1 != years) { print NR - 1 " lines for " years " years"; bad = 1 }
      for (d = 0; d < int(years / 10); ++d) {
        from = first + 10 * d
        if (started[d] < 10) { print started[d] " wars started in " from "-" from + 9; bad = 1 }
        if (changed[d] == 0) { print "no province changed owner in " from "-" from + 9; bad = 1 }
      }
      if (years >= 10) {
        if (last_countries == countries) { print "as many countries at the end as at the start"; bad = 1 }
        if (rebels / years >= 0.03 * land) { print "rebels held " rebels / years " provinces on average"; bad = 1 }
        if (oldest >= years * 360) { print "a war of " oldest " days, as long as the run"; bad = 1 }
      }
      exit bad
    }' "$work/first/run/table.tsv"
  ;;
again)
  play "$work/again" "$again_to"
  ;;
same)
  # The day's cost is the second column.
  if ! diff <(head -n $((again_years + 1)) "$work/first/run/table.tsv" | cut -f2 --complement) \
            <(cut -f2 --complement "$work/again/run/table.tsv") >"$work/again/table.diff"; then
    echo "the tables differ:"
    head -20 "$work/again/table.diff"
    exit 1
  fi
  # Less the line that names the option file beside the save: its path is the folder's.
  cmp <(grep -v '^ *optionfile = ' "$work/first/run/save_$again_to.qzg") \
      <(grep -v '^ *optionfile = ' "$work/again/run/save_$again_to.qzg")
  ;;
*)
  echo "century_test.sh: unknown mode $mode" >&2
  exit 2
  ;;
esac
