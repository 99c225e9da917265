#!/bin/sh
# Runs the storage benchmark once, the record manager and SQLite side by
# side, and prints per operation and size the wall time of each side, the
# ratio (ours / SQLite) and our reads, writes and locks per operation.
#
#   bench/storage_vs_sqlite.sh [SIZES [SHAPES]]
#     SIZES   default "1000 10000 100000"; add 1000000 for the long run
#     SHAPES  the size of the tree-shape runs (keys per node 4, 16 and 50,
#             ascending and scattered keys; ours only), default 30000 (the
#             deepest a fan-out of 4 allows); 0 leaves them out
# Set QV_BENCH_CSV to a file name to keep the raw figures.
set -e
cd "$(dirname "$0")/.."
SIZES="${1:-1000 10000 100000}"
SHAPES="${2:-30000}"
make bench >/dev/null
csv="${QV_BENCH_CSV:-$(mktemp)}"
build-bench/bench/storage_bench --sizes "$SIZES" --shapes "$SHAPES" --benchmark_format=csv >"$csv" 2>/dev/null

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) CPUs; $(uname -sr)"
echo "date:    $(date -u '+%Y-%m-%d %H:%M UTC'); load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "sizes:   $SIZES"
echo
awk -F, '
  NR == 1 { for (c = 1; c <= NF; c++) { h = $c; gsub(/"/, "", h); column[h] = c }; next }
  {
    gsub(/"/, "", $1)
    if ($1 ~ /^shape\//) {
      split($1, part, "/"); what = part[2]; n = substr(part[3], 3)
      op = substr(what, 1, index(what, "_") - 1); shape = substr(what, index(what, "_") + 1)
      if (!(shape in shape_seen)) { shape_seen[shape] = 1; shapes[++shape_count] = shape }
      stime[op, shape] = $3; shape_n = n
      if (op == "add") { split($column["label"], l, " "); sdepth[shape] = l[2]; sfill[shape] = l[4]
                         sreads[shape] = $column["reads"]; swrites[shape] = $column["writes"] }
      next
    }
    split($1, part, "/")             # side, operation, n:N
    side = part[1]; op = part[2]; n = substr(part[3], 3)
    key = op SUBSEP n
    time[side, key] = $3
    if (side == "ours") { reads[key] = $column["reads"]; writes[key] = $column["writes"]; locks[key] = $column["locks"] }
    if (!(n in seen)) { seen[n] = 1; sizes[++size_count] = n }
  }
  END {
    split("add0 add1 add3 search step change delete", ops, " ")
    other["add0"] = "add"; other["add1"] = "add"; other["add3"] = "add"
    label["add0"] = "add, no index"; label["add1"] = "add, 1 index"; label["add3"] = "add, 3 indexes"
    label["search"] = "exact search"; label["step"] = "next key"
    label["change"] = "change key field"; label["delete"] = "delete"
    printf "%-18s %9s %10s %10s %7s %7s %7s %6s\n", "operation", "N", "ours us", "sqlite us", "ratio", "reads", "writes", "locks"
    for (i = 1; i <= 7; i++) {
      op = ops[i]; them = (op in other) ? other[op] : op
      for (j = 1; j <= size_count; j++) {
        n = sizes[j]; key = op SUBSEP n; theirs = them SUBSEP n
        if (!(("ours", key) in time)) continue
        t = time["ours", key]; s = time["sqlite", theirs]
        printf "%-18s %9s %10.2f %10.2f %7.2f %7.1f %7.1f %6.1f\n", label[op], n, t, s, (s > 0 ? t / s : 0), reads[key], writes[key], locks[key]
      }
    }
    if (shape_count == 0) exit
    printf "\ntree shapes, ours only, one index, filled from empty to N = %s by the adds timed:\n", shape_n
    printf "%-16s %10s %10s %6s %10s %7s %7s\n", "keys per node", "add us", "search us", "depth", "keys/node", "reads", "writes"
    for (i = 1; i <= shape_count; i++) {
      sh = shapes[i]
      printf "%-16s %10.2f %10.2f %6d %10.1f %7.1f %7.1f\n", sh, stime["add", sh], stime["search", sh], sdepth[sh], sfill[sh], sreads[sh], swrites[sh]
    }
  }' "$csv"
[ -n "$QV_BENCH_CSV" ] || rm -f "$csv"
