#!/usr/bin/env bash
# Installs the Debian packages Ovorun builds and runs with. Idempotent: when
# everything is present it changes nothing. As root it installs; otherwise it
# prints the command to run and fails.
#
#   --fuzz   also clang and its runtimes (libFuzzer, the sanitizers), for `make fuzz`
#   --web    also emscripten, the tools that build the web libraries and Chromium, for `make web`
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libbullet-dev
  nlohmann-json3-dev libsqlite3-dev libstb-dev fonts-dejavu-core fonts-open-sans fonts-font-awesome
  libfmt-dev libcli11-dev libnotify-dev xvfb xauth
)

# Optional: a few hundred megabytes that only the fuzz targets need.
fuzz_packages=(clang libclang-rt-14-dev)
# The web build: the compiler, what builds SQLite's amalgamation (tclsh) and
# fetches the libraries' sources (dpkg-dev), and the browser of its smoke test.
web_packages=(emscripten dpkg-dev tcl chromium python3)

for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    --web) packages+=("${web_packages[@]}") ;;
    *) echo "install-deps.sh: unknown option '$arg' (known: --fuzz, --web)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Ovorun needs these Debian packages: ${missing[*]}" >&2
  echo "Run as root:  $cmd" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
