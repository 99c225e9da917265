#!/bin/sh
# Several stations, each a process with its own station number, at work on
# one file at once: each adds ADDS records and deletes every second one
# (the record manager with three indexes, through tests/tools/record_station).
# Prints for 1, 2, 4 and 8 stations the wall time, the operations a second
# and the processor time each operation cost (lock waits sleep, so time spent
# waiting is not burnt), then runs the checker over the file.
#
#   bench/stations.sh [ADDS]     ADDS per station, default 2000
set -e
cd "$(dirname "$0")/.."
ADDS="${1:-2000}"
make bench >/dev/null
bin=build-bench/bench/storage_bench
station=build-bench/tests/record_station
checker=build-bench/bin/checker
printf "%-9s %10s %12s %14s %s\n" "stations" "seconds" "ops/second" "cpu us/op" "checker"
for k in 1 2 4 8; do
  dir=$(mktemp -d)/
  $bin --write-station-files "$dir" $((k * ADDS + 10))
  start=$(date +%s.%N)
  s=1
  while [ $s -le $k ]; do
    TUSER="$dir" $station "station $s" "open QVTS 01 1" "add $ADDS S$s" "delete_half" "cpu" "exit" \
      >"$dir/station$s.out" &
    s=$((s + 1))
  done
  wait
  end=$(date +%s.%N)
  cpu=$(cat "$dir"/station*.out | awk '/^@ 0 cpu / { ms += $4 } END { print ms }')
  failed=$(cat "$dir"/station*.out | awk '/^@ / && $2 != "0" { n++ } END { print n + 0 }')
  verdict=$($checker --quiet "${dir}QVTS01FR.DAT" | tail -1 | sed 's/.*: //')
  awk -v k=$k -v a=$ADDS -v s=$start -v e=$end -v c="$cpu" -v f=$failed -v v="$verdict" 'BEGIN {
    ops = k * (a + a / 2); t = e - s
    printf "%-9d %10.2f %12.0f %14.1f %s%s\n", k, t, ops / t, 1000 * c / ops, v, (f > 0 ? " (failures: " f ")" : "")
  }'
  rm -rf "$dir"
done
