#!/usr/bin/env bash
# Paginating a 1,000-shot book in Node (BOOK_BENCH_SHOTS to change): time per pass and in total.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
node "$ROOT/bench/book/paginate.mjs"
