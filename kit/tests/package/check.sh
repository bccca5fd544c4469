#!/usr/bin/env bash
# Installs the kit from BUILD_DIR into a scratch prefix, then builds and runs a consumer twice: once
# through find_package(TovrinKit), once through pkg-config.
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
cmake -S "$here" -B "$scratch/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
"$scratch/cmake/consumer"

export PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig:$scratch/prefix/lib/x86_64-linux-gnu/pkgconfig"
# shellcheck disable=SC2046
c++ "$here/consumer.cpp" -o "$scratch/consumer-pc" $(pkg-config --cflags --libs tovrinkit)
"$scratch/consumer-pc"
