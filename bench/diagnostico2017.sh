#!/usr/bin/env bash
# Diagnosis of a large 2017 set (Item file of 2.5 GB or more, no control file), opened by its
# Mestre file: triador-cli diagnosticar against md5sum over the three data files one after
# another, same run. Prints the ratio (target: at most 0.5) and the peak memory (target: at most
# 64 MiB).
# usage: bench/diagnostico2017.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
source bench/comum.sh
conjunto_2017 "$build"
mestre=$MESTRE item=$ITEM cadastro=$CADASTRO
"$build/src/cli/triador-cli" diagnosticar "$mestre" >/dev/null || {
  echo "the set has findings"
  exit 1
}

compara "$runs" "$build/src/cli/triador-cli diagnosticar $mestre" \
  "md5sum $mestre $item $cadastro"
echo "target: ratio at most 0.5, peak memory at most 64 MiB"
/usr/bin/time -v "$build/src/cli/triador-cli" diagnosticar "$mestre" 2>&1 >/dev/null |
  grep "Maximum resident set size" |
  awk '{printf "peak memory of triador-cli diagnosticar: %.1f MiB\n", $6/1024}'
