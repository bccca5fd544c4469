#!/usr/bin/env bash
# Installs BUILD-DIR into a scratch prefix and moves the installation elsewhere, then checks that
# it still finds everything relative to itself:
# - its tovrin-widgets draws with the kit's faces (the build tree's picture exactly), and without
#   them draws in the system face and says so;
# - a consumer built with CMake (find_package(TovrinUI), GCC) and one built with pkg-config
#   (tovrinui, clang 16) use the kit's faces through the installed libraries;
# - the examples, built with find_package(TovrinWidgets), run against the installed demo service.
# Usage: installed_check.sh BUILD-DIR LIBDIR (LIBDIR relative to the prefix)
set -euo pipefail
build=$1 libdir=$2
here=$(cd "$(dirname "$0")" && pwd)
source=$(dirname "$here")
scratch=$(mktemp -d)
service=
trap '[ -z "$service" ] || kill "$service"; rm -rf "$scratch"' EXIT
fail() { echo "$*"; exit 1; }

cmake --install "$build" --prefix "$scratch/installed" >/dev/null
mv "$scratch/installed" "$scratch/moved"
prefix=$scratch/moved
# Nothing installed elsewhere on this machine may stand in for what the installation lacks.
export XDG_DATA_DIRS=$scratch/no-data

exec 3< <(exec "$prefix/libexec/tovrin/tovrin-demo-service" --now 1735689600)
service=$!
read -r line <&3
url=${line##* }

render() { # program output: the server widget of the fixed moment
  "$1" --service "$url" render server --family systemSmall --scheme light -o "$2"
}
render "$prefix/bin/tovrin-widgets" "$scratch/installed.png" 2>"$scratch/errors"
[ ! -s "$scratch/errors" ] || fail "the installed tovrin-widgets said: $(cat "$scratch/errors")"
render "$build/bin/tovrin-widgets" "$scratch/built.png"
cmp -s "$scratch/installed.png" "$scratch/built.png" ||
  fail "the installed tovrin-widgets draws otherwise than the build tree's"

mv "$prefix/share/tovrin/faces" "$scratch/faces"
render "$prefix/bin/tovrin-widgets" "$scratch/fallback.png" 2>"$scratch/errors"
grep -q "^warning: the UI kit's faces are missing from \"$prefix/share/tovrin/faces\" (" "$scratch/errors" ||
  fail "no warning about the missing faces: $(cat "$scratch/errors")"
! cmp -s "$scratch/installed.png" "$scratch/fallback.png" || fail "the faces made no difference"
mv "$scratch/faces" "$prefix/share/tovrin/faces"

cmake -S "$here/consumer" -B "$scratch/consumer" -G Ninja -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/consumer" >/dev/null
"$scratch/consumer/consumer"

export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
# shellcheck disable=SC2046
clang++-16 "$here/consumer/consumer.cpp" -o "$scratch/consumer-pc" $(pkg-config --cflags --libs tovrinui) \
  -Wl,-rpath,"$prefix/$libdir"
"$scratch/consumer-pc"

cmake -S "$source/examples" -B "$scratch/examples" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/examples" >/dev/null
"$source/examples/check.sh" "$scratch/examples/server-status" "$scratch/examples/draw-widget" \
  "$prefix/libexec/tovrin/tovrin-demo-service" >/dev/null
echo "the moved installation works"
