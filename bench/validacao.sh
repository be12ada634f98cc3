#!/usr/bin/env bash
# Validation of a large set (Item file of 2.5 GB or more): triador-cli validar against md5sum
# over the three data files one after another, same run. Prints the ratio and the peak memory.
# usage: bench/validacao.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
source bench/comum.sh
conjunto_grande "$build"
controle=$CONTROLE mestre=$MESTRE item=$ITEM cadastro=$CADASTRO
"$build/src/cli/triador-cli" validar "$controle" >/dev/null || { echo "the set does not validate"; exit 1; }

compara "$runs" "$build/src/cli/triador-cli validar $controle" \
  "md5sum $mestre $item $cadastro"
/usr/bin/time -v "$build/src/cli/triador-cli" validar "$controle" 2>&1 >/dev/null |
  grep "Maximum resident set size" | awk '{printf "peak memory of triador-cli validar: %.1f MiB\n", $6/1024}'
