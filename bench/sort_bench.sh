#!/bin/sh
# Runs the sort benchmark (the sort program, its two floors and GNU sort on
# the same records, in one run) and prints its figures as the table of
# bench/README.md, with the machine and the date. Extra arguments go to the
# benchmark (for instance --benchmark_filter='/100000/').
#   bench/sort_bench.sh [benchmark arguments]
set -e
cd "$(dirname "$0")/.."
make bench >/dev/null
out=build-bench/sort_bench.json
build-bench/bench/sort_bench --benchmark_out="$out" --benchmark_out_format=json "$@"
echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'),"\
 "$(free -g | awk '/Mem:/ {print $2}') GiB; load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u +%Y-%m-%d)"
python3 - "$out" <<'EOF'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
table = {}
sides = ["sort_program", "stable_sort", "io_pass", "gnu_sort"]
for r in runs:
    side, n, length, path, kind = r["name"].split("/")[:5]
    table.setdefault((int(n), length, path, kind), {})[side] = r
print()
print("| records | bytes | key | input | sort_program ms | stable_sort ms | io_pass ms | gnu_sort ms | sort_program / gnu_sort |")
print("|---:|---:|---|---|---:|---:|---:|---:|---:|")
for key in sorted(table):
    row = table[key]
    ms = [row[s]["real_time"] if s in row else None for s in sides]
    ratio = "%.2f" % (ms[0] / ms[3]) if ms[0] and ms[3] else ""
    cells = ["%.1f" % m if m is not None else "" for m in ms]
    print("| %d | %s | %s | %s | %s | %s |" % (key[0], key[1][:-1], key[2], key[3], " | ".join(cells), ratio))
EOF
