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

# The large set is shared with the validation benchmark: made once, reused while it is whole.
grande=/tmp/triador-bench-grande
controle=$grande/SP0011207NC.001
if [ ! -f "$controle" ] || [ "$(stat -c %s "$grande/SP0011207NI.001" 2>/dev/null || echo 0)" -lt 2500000000 ]; then
  livre=$(df --output=avail -B1 /tmp | tail -1)
  [ "$livre" -gt 9000000000 ] || { echo "/tmp has less than 9 GB free"; df -h /tmp; exit 1; }
  rm -rf "$grande.novo"
  "$build/tools/gera-volume" "$grande.novo" -n 2000000 -i 5 -v v_02 >/dev/null
  rm -rf "$grande" && mv "$grande.novo" "$grande"
fi
ls -l "$grande"
df -h /tmp | tail -1

# Each run writes a new set into a folder of its own (replacing an earlier set would add the
# freeing of its 3.6 GB to the run); all of them are deleted at the end.
livre=$(df --output=avail -B1 /tmp | tail -1)
[ "$livre" -gt $(( (runs + 2) * 3700000000 )) ] || { echo "/tmp lacks room for $((runs + 1)) sets"; exit 1; }
destino=$(mktemp -d /tmp/triador-bench-extracao.XXXXXX)
trap 'rm -rf "$destino"' EXIT
fontes="$grande/SP0011207NM.001 $grande/SP0011207NI.001 $grande/SP0011207ND.001"
extrai="bash -c 'exec $build/src/extraction/extrai-uf $controle $uf \$(mktemp -d -p $destino)'"
compara "$runs" "$extrai" "md5sum $fontes"
if [ "${SUBSTITUI:-0}" = 1 ]; then
  echo "-- replacing the set of the previous run:"
  compara "$runs" "$build/src/extraction/extrai-uf $controle $uf $destino" "md5sum $fontes"
fi
