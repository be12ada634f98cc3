#!/usr/bin/env bash
# Export of a large set (Item file of 2.5 GB or more, 14 million records) to SQLite:
# triador-cli exportar --sqlite against md5sum over the three data files one after another, same
# run. Prints the ratio (target: at most 4) and the peak memory (target: at most 256 MiB). Each
# run writes a new database (about 4 GB) into a folder of its own; it is deleted after the run.
# usage: bench/exportar.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-3}
source bench/comum.sh
conjunto_grande "$build"
controle=$CONTROLE mestre=$MESTRE item=$ITEM cadastro=$CADASTRO

livre=$(df --output=avail -B1 /tmp | tail -1)
[ "$livre" -gt 6000000000 ] || { echo "/tmp lacks room for the database"; exit 1; }
destino=$(mktemp -d /tmp/triador-bench-exportar.XXXXXX)
trap 'rm -rf "$destino"' EXIT
banco=$destino/banco.db
exporta="bash -c 'rm -f $banco; exec $build/src/cli/triador-cli exportar $controle --sqlite $banco'"
compara "$runs" "$exporta" "md5sum $mestre $item $cadastro"
echo "target: ratio at most 4, peak memory at most 256 MiB"
rm -f "$banco"
/usr/bin/time -v "$build/src/cli/triador-cli" exportar "$controle" --sqlite "$banco" 2>&1 >/dev/null |
  grep -E "Maximum resident set size|exportar:" |
  awk '/Maximum/ {printf "peak memory of triador-cli exportar: %.1f MiB\n", $6/1024; next} {print}'
echo "database: $(stat -c %s "$banco") bytes"
