#!/usr/bin/env bash
# Extraction of one UF from a set with a 2.5 GB Item file, against md5sum over the three
# source files, same run. usage: bench/extracao.sh [BUILD_DIR] [RUNS] [UF]
# SUBSTITUI=1 also times runs that replace the set written by the previous run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
uf=${3:-RJ}
source bench/comum.sh
ninja -C "$build" extrai-uf gera-volume >/dev/null

conjunto_grande "$build"
grande=$GRANDE
controle=$CONTROLE

# Each run writes a new set into a folder of its own (replacing an earlier set would add the
# freeing of its 3.6 GB to the run); all of them are deleted at the end.
livre=$(df --output=avail -B1 /tmp | tail -1)
[ "$livre" -gt $(( (runs + 2) * 3700000000 )) ] || { echo "/tmp lacks room for $((runs + 1)) sets"; exit 1; }
destino=$(mktemp -d /tmp/triador-bench-extracao.XXXXXX)
trap 'rm -rf "$destino"' EXIT
fontes="$MESTRE $ITEM $CADASTRO"
extrai="bash -c 'exec $build/src/extraction/extrai-uf $controle $uf \$(mktemp -d -p $destino)'"
compara "$runs" "$extrai" "md5sum $fontes"
if [ "${SUBSTITUI:-0}" = 1 ]; then
  echo "-- replacing the set of the previous run:"
  compara "$runs" "$build/src/extraction/extrai-uf $controle $uf $destino" "md5sum $fontes"
fi
