#!/usr/bin/env bash
# The headless autoplayer plays a few levels of the real game: every level must
# end in a win or a loss (never stuck), the totals must add up and nothing may
# be logged as an error.
set -euo pipefail
bin=${1:-build/debug/app/ovorun}
levels=${2:-3}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$("$bin" --headless --bot --levels "$levels" --seed 7 --summary --data-dir "$dir" 2>&1)
echo "$out"
ended=$(grep -cE '^level [0-9]+: (Win|GameOver),' <<<"$out" || true)
if [ "$ended" -ne "$levels" ]; then echo "bot-check: $ended of $levels levels ended" >&2; exit 1; fi
if ! grep -qE "^total: $levels levels, [0-9]+ wins" <<<"$out"; then echo "bot-check: no totals line" >&2; exit 1; fi
if grep -q '\[error\]' <<<"$out"; then echo "bot-check: errors were logged" >&2; exit 1; fi
echo "bot-check: ok"
