#!/bin/sh
# Installs the Debian packages the project builds and tests with, when they
# are missing: as root with apt-get, otherwise it prints the command to run.
set -e
# Packages named as arguments are wanted too (the benchmark scripts ask for python3).
PACKAGES="g++ cmake ninja-build make libgtest-dev libgmock-dev libbenchmark-dev tmux sqlite3 libsqlite3-dev $*"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = "0" ]; then
  echo "Installing:$missing"
  DEBIAN_FRONTEND=noninteractive apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
else
  echo "These Debian packages are missing:$missing"
  echo "Install them with:  sudo apt-get install -y$missing"
  exit 1
fi
