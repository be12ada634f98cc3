#!/usr/bin/env bash
# Validation of a large set (Item file of 2.5 GB or more): triador-cli validar against md5sum
# over the three data files one after another, same run. Prints the ratio and the peak memory.
# usage: bench/validacao.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
source bench/comum.sh
pasta=/tmp/triador-bench-grande
# The set is made once and kept; another benchmark reuses it.
if ! ls "$pasta"/*C.* >/dev/null 2>&1; then
  df -h /tmp
  temporaria=$(mktemp -d /tmp/triador-bench-grande.XXXXXX)
  "$build/tools/gera-volume" "$temporaria" -n 2000000 -i 5 -v v_02 >/dev/null
  mv -T "$temporaria" "$pasta" 2>/dev/null || rm -rf "$temporaria"
fi
controle=$(ls "$pasta"/*C.* | head -1)
base=${controle%C.*}
volume=${controle##*.}
mestre=${base}M.$volume item=${base}I.$volume cadastro=${base}D.$volume
tamanho=$(stat -c %s "$item")
echo "Item file: $tamanho bytes"
[ "$tamanho" -ge 2500000000 ] || { echo "Item file smaller than 2.5 GB"; exit 1; }
"$build/src/cli/triador-cli" validar "$controle" >/dev/null || { echo "the set does not validate"; exit 1; }

compara "$runs" "$build/src/cli/triador-cli validar $controle" \
  "md5sum $mestre $item $cadastro"
/usr/bin/time -v "$build/src/cli/triador-cli" validar "$controle" 2>&1 >/dev/null |
  grep "Maximum resident set size" | awk '{printf "peak memory of triador-cli validar: %.1f MiB\n", $6/1024}'
