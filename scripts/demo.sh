#!/bin/sh
# Starts the system on the demo installation, on station 0, in this terminal.
#   scripts/demo.sh <build directory> <demo directory>
set -e
build=$(cd "$1" && pwd)
mkdir -p "$2"
demo=$(cd "$2" && pwd)
mkdir -p "$demo/user" "$demo/files" "$demo/reports"
export TPROGS="$build/bin/"
export TUSER="$demo/user/"
export TFILES="$demo/files/"
export TERMNO="${TERMNO:-0}"
unset OSTYPE
echo "Starting the general-ledger module menu on station $TERMNO (the main menu is not built yet)."
cd "$demo"
exec "$TPROGS/QVGL0002.EXE"
