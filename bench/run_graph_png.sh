#!/usr/bin/env bash
# Builds and runs the graph PNG benchmark, first installing gnuplot
# (Debian's gnuplot-nox, whose pngcairo terminal it is compared with).
# Only the benchmark needs it.  Usage: bench/run_graph_png.sh [benchmark args]
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v gnuplot >/dev/null; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends gnuplot-nox
fi
BUILD_DIR="${LUMBREL_BUILD_DIR:-build}"
# The benchmarks are built only when asked; a build folder keeps its type.
if [ -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -DLUMBREL_BENCH=ON >/dev/null
else
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMBREL_BENCH=ON
fi
cmake --build "$BUILD_DIR" --target bench_graph_png
export LUMBREL_PROFILE="${LUMBREL_PROFILE:-$(mktemp)}"
"$BUILD_DIR/bench_graph_png" "$@"
