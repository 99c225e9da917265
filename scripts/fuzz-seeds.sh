#!/bin/sh
# Seeds for the fuzz targets, from the demo installation (compiled from
# suite/install by the build's compiler) and the layouts of tests/fuzz/seeds:
#   scripts/fuzz-seeds.sh <fuzz build directory>
# makes <build>/seeds/<target>/ for every target.
set -e
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
demo="$build/demo"
seeds="$build/seeds"
rm -rf "$demo" "$seeds"
"$build/bin/qvdef" compile "$root/suite/install" "$demo" >/dev/null
"$build/bin/qvdef" compile "$root/tests/fuzz/seeds" "$build/seed-layouts" >/dev/null
for t in dictionary data_file screens messages help layouts sort_request work_file; do mkdir -p "$seeds/$t"; done
cp "$demo"/user/*FR.DAT "$seeds/dictionary/"
cp "$demo"/files/*SCFM.DAT "$seeds/screens/"
cp "$demo"/files/UTMESSAG.DAT "$seeds/messages/"
cp "$demo"/files/*HELP.DAT "$seeds/help/"
cp "$build"/seed-layouts/files/*PL.DAT "$seeds/layouts/"
# A data file's input: the dictionary's length (4 bytes, high byte first),
# the file number, the dictionary, the data file. The small files only.
byte() { printf "\\$(printf %03o "$1")"; }
for dictionary in "$demo"/user/*FR.DAT; do
  base=$(basename "$dictionary" FR.DAT)
  for data in "$demo"/user/"$base"[0-9][0-9].DAT; do
    [ -f "$data" ] || continue
    [ "$(wc -c < "$data")" -le 20000 ] || continue
    n=$(basename "$data" .DAT | cut -c7-8)
    size=$(wc -c < "$dictionary")
    out="$seeds/data_file/$(basename "$data")"
    { byte $((size >> 24 & 255)); byte $((size >> 16 & 255)); byte $((size >> 8 & 255)); byte $((size & 255))
      byte $((1$n - 100)); cat "$dictionary" "$data"; } > "$out"
  done
done
echo "Seeds in $seeds (and the corpus in tests/fuzz/corpus)."
