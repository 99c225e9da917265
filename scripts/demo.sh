#!/bin/sh
# Starts the system on the demo installation, on station 0, in this terminal.
#   scripts/demo.sh <build directory> <demo directory>
# The installation is compiled from suite/install by the build's definition
# compiler whenever a source or the compiler is newer than the installation;
# what was entered in the demo is then replaced. Report files and printer
# output (reports/, spool/) are kept.
set -e
build=$(cd "$1" && pwd)
mkdir -p "$2"
demo=$(cd "$2" && pwd)
sources=$(cd "$(dirname "$0")/../suite/install" && pwd)
compiler="$build/bin/qvdef"
stamp="$demo/.compiled"
if [ ! -f "$stamp" ] || [ -n "$(find "$sources" "$compiler" -newer "$stamp" | head -n 1)" ]; then
  echo "Compiling the demo installation from $sources into $demo."
  rm -rf "$demo/files" "$demo/user" "$stamp"
  "$compiler" compile "$sources" "$demo"
  touch "$stamp"
fi
# The path table names the programs' directory as programs/ of the
# installation: there the build's program directory stands.
ln -sfn "$build/bin" "$demo/programs"
export TPROGS="$demo/programs/"
export TUSER="$demo/user/"
export TFILES="$demo/files/"
export TERMNO="${TERMNO:-0}"
unset OSTYPE
echo "Starting the main menu on station $TERMNO."
cd "$demo"
exec "$TPROGS/QVORN.EXE"
