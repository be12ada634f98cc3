#!/usr/bin/env bash
# Totals by group of a large set (Item file of 2.5 GB or more): triador-cli totais against
# md5sum over the three data files one after another, same run, for an Item grouping (the
# whole Item file) and a Mestre one. Prints the ratios (target: at most 0.5) and the peak
# memory (target: at most 64 MiB).
# usage: bench/totais.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
source bench/comum.sh
conjunto_grande "$build"
controle=$CONTROLE mestre=$MESTRE item=$ITEM cadastro=$CADASTRO
for por in cfop uf; do
  "$build/src/cli/triador-cli" totais "$controle" --por "$por" >/dev/null || {
    echo "the groups by $por do not add up"
    exit 1
  }
  compara "$runs" "$build/src/cli/triador-cli totais $controle --por $por" \
    "md5sum $mestre $item $cadastro"
  /usr/bin/time -v "$build/src/cli/triador-cli" totais "$controle" --por "$por" 2>&1 >/dev/null |
    grep "Maximum resident set size" |
    awk -v por="$por" '{printf "peak memory of triador-cli totais --por %s: %.1f MiB\n", por, $6/1024}'
done
echo "target: ratio at most 0.5, peak memory at most 64 MiB"
