#!/usr/bin/env bash
# Paginating books of 1,000 to 8,000 shots in Node: time per pass, in total and per shot.
#   BOOK_BENCH_SHOTS=1000,5000 changes the sizes; BOOK_BENCH_SRC=/other/checkout measures that one.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
node "$ROOT/bench/book/paginate.mjs"
