#!/usr/bin/env bash
# Fails on an #include that crosses a layer the wrong way, printing each one as
#   file:line: #include "..."   (the rule it breaks)
# CMake keeps the engine from linking the game; this keeps the headers honest
# too, inside the game as well, where every subsystem is one library.
#   usage: scripts/check-includes.sh [source root]   (default: the repository)
set -euo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

failures=0
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'

# Every include line under a folder, as "file:line:text".
includes_in() {
    [[ -d $1 ]] || return 0
    grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
        "$include_re" "$1" || true
}

# forbid FOLDER TARGET-REGEX RULE [ALLOWED-REGEX]: no file under FOLDER includes a
# path matching TARGET-REGEX unless the whole path matches ALLOWED-REGEX.
forbid() {
    local folder=$1 target=$2 rule=$3 allowed=${4:-}
    local hits
    hits=$(includes_in "$folder" | grep -E "#[[:space:]]*include[[:space:]]*[<\"]($target)" || true)
    if [[ -n $allowed && -n $hits ]]; then
        hits=$(grep -vE "#[[:space:]]*include[[:space:]]*[<\"]($allowed)[\">]" <<<"$hits" || true)
    fi
    [[ -n $hits ]] || return 0
    local hit file rest line text
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        text=${rest#*:}
        text=${text#"${text%%[![:space:]]*}"}
        printf '%s:%s: %s   (%s)\n' "$file" "$line" "$text" "$rule"
        failures=$((failures + 1))
    done <<<"$hits"
}

# The engine knows nothing of the game or the apps.
forbid engine 'game/|app/' 'engine must not include game/ or app/'

# The game runs headless: window, GL and SDL audio backends are the app's business.
forbid game 'engine/(render/gl|audio/sdl|platform/sdl)/' 'game must not include a window backend'
forbid game 'app/' 'game must not include app/'

# Core is the floor of the game: events, data, services, the game manager.
# Nothing above it (flow, player, level, screens, ui, meta, ...) may be pulled in.
forbid game/core 'game/|app/' 'game/core may include only game/core/ of the game' 'game/core/[^">]*'

# The level meets the runner through the Runner interface and a few plain
# headers, never through PlayerController or the runner's other internals:
#   Runner.h          what traps do to the runner and what the boss reads from it
#   CharacterType.h   the kinds enum; DNA.h, Shape.h: plain data (a kind, a material, part refs)
#   Character.h       the base the boss shares with the runner (hit points, the hit
#                     rule, attack values); it includes only the engine and holds no runner state
#   CharacterShape.h  the part-visibility component every creature model carries, the
#                     boss's too; again engine-only, no runner state
forbid game/level 'game/player/' 'game/level may include only the runner interface and plain data of game/player' \
    'game/player/(Runner|CharacterType|DNA|Shape|Character|CharacterShape)\.h'

if ((failures > 0)); then
    echo "check-includes: $failures forbidden include(s)" >&2
    exit 1
fi
echo "check-includes: ok"
