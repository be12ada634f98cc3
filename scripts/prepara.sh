#!/usr/bin/env bash
# Installs what is missing on a Debian machine and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

pacotes=(cmake ninja-build g++ qt6-base-dev libgl1-mesa-dev libcli11-dev libgtest-dev
         fonts-liberation2 fontconfig python3 xvfb xauth imagemagick poppler-utils
         qt6-translations-l10n appstream dpkg-dev file clang-format libsqlite3-dev sqlite3)
faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || faltam+=("$p")
done
if [ ${#faltam[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${faltam[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTRIADOR_AVISOS_COMO_ERROS="${TRIADOR_AVISOS_COMO_ERROS:-OFF}"
cmake --build build
