#!/bin/sh
# Atomic operations side by side: the storage benchmark's operations with
# our journal unsynced (TSYNC=0) and synced, against SQLite with its
# rollback journal (journal_mode=DELETE) at synchronous=OFF and FULL; then
# 10,000 posting units of 20 operations with and without group commit.
#
#   bench/journal_vs_sqlite.sh [SIZES [UNITS]]
#     SIZES  default "1000 10000"
#     UNITS  posting units per run, default 10000
set -e
cd "$(dirname "$0")/.."
SIZES="${1:-1000 10000}"
UNITS="${2:-10000}"
make bench >/dev/null
off=$(mktemp)
full=$(mktemp)
build-bench/bench/storage_bench --journal off --sizes "$SIZES" --benchmark_format=csv >"$off" 2>/dev/null
build-bench/bench/storage_bench --journal full --sizes "$SIZES" --benchmark_format=csv >"$full" 2>/dev/null

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) CPUs; $(uname -sr)"
echo "date:    $(date -u '+%Y-%m-%d %H:%M UTC'); load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
awk -F, '
  FNR == 1 { file++; for (c = 1; c <= NF; c++) { h = $c; gsub(/"/, "", h); column[h] = c }; next }
  {
    gsub(/"/, "", $1)
    split($1, part, "/"); side = part[1]; op = part[2]; n = substr(part[3], 3)
    time[file, side, op, n] = $3
    if (side == "ours") writes[file, op, n] = $column["writes"]
    if (!(n in seen)) { seen[n] = 1; sizes[++size_count] = n }
  }
  END {
    split("add0 add1 add3 search step change delete", ops, " ")
    other["add0"] = "add"; other["add1"] = "add"; other["add3"] = "add"
    label["add0"] = "add, no index"; label["add1"] = "add, 1 index"; label["add3"] = "add, 3 indexes"
    label["search"] = "exact search"; label["step"] = "next key"
    label["change"] = "change key field"; label["delete"] = "delete"
    printf "%-17s %6s | %9s %9s %7s | %9s %9s %7s\n", "", "", "unsynced", "sqlite", "", "synced", "sqlite", ""
    printf "%-17s %6s | %9s %9s %7s | %9s %9s %7s\n", "operation", "N", "ours us", "OFF us", "writes", "ours us", "FULL us", "writes"
    for (i = 1; i <= 7; i++) {
      op = ops[i]; them = (op in other) ? other[op] : op
      for (j = 1; j <= size_count; j++) {
        n = sizes[j]
        if (!((1, "ours", op, n) in time)) continue
        printf "%-17s %6s | %9.1f %9.1f %7.1f | %9.1f %9.1f %7.1f\n", label[op], n,
               time[1, "ours", op, n], time[1, "sqlite", them, n], writes[1, op, n],
               time[2, "ours", op, n], time[2, "sqlite", them, n], writes[2, op, n]
      }
    }
  }' "$off" "$full"
echo
echo "posting units of 20 operations, $UNITS units (microseconds per unit):"
for sync in 0 1; do
  TSYNC=$sync build-bench/bench/units_bench --units "$UNITS" --benchmark_format=csv 2>/dev/null |
    awk -F, -v sync="$sync" 'NR > 1 { gsub(/"/, "", $1); printf "  %-9s %-28s %10.1f\n", (sync == 0 ? "unsynced" : "synced"), $1, $3 }'
done
rm -f "$off" "$full"
