#!/usr/bin/env bash
# The shot strip's store with 5,000 shots (STRIP_BENCH_SHOTS to change): load, time update, wheel step.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
node "$ROOT/bench/strip/strip.mjs"
