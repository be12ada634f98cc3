#!/usr/bin/env bash
# Summary of a large 2017 set (Item file of 2.5 GB or more): triador-cli resumo against md5sum
# over the three data files one after another, same run. Prints the ratio (target: at most 1.0)
# and the peak memory (target: at most 64 MiB). The set stays under /tmp for the next run.
# usage: bench/resumo.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
source bench/comum.sh
conjunto_2017 "$build"
mestre=$MESTRE item=$ITEM cadastro=$CADASTRO
a=$("$build/src/cli/triador-cli" resumo "$mestre" --json | grep -o '"md5": "[0-9A-F]*"' | cut -d'"' -f4)
b=$(md5sum "$mestre" "$item" "$cadastro" | cut -c1-32 | tr a-f A-F)
[ "$a" = "$b" ] || { echo "digests differ: $a / $b"; exit 1; }

compara "$runs" "$build/src/cli/triador-cli resumo $mestre" "md5sum $mestre $item $cadastro"
echo "target: ratio at most 1.0, peak memory at most 64 MiB"
/usr/bin/time -v "$build/src/cli/triador-cli" resumo "$mestre" 2>&1 >/dev/null |
  grep "Maximum resident set size" |
  awk '{printf "peak memory of triador-cli resumo: %.1f MiB\n", $6/1024}'
