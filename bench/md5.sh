#!/usr/bin/env bash
# MD5 of a 1 GiB file: triador-cli md5 against md5sum, same file, same run.
# usage: bench/md5.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-7}
source bench/comum.sh
arquivo=/tmp/triador-bench-md5-1GiB.bin
if [ ! -f "$arquivo" ] || [ "$(stat -c %s "$arquivo")" -ne 1073741824 ]; then
  head -c 1073741824 /dev/urandom > "$arquivo"
fi
a=$("$build/src/cli/triador-cli" md5 "$arquivo" | cut -c1-32)
b=$(md5sum "$arquivo" | cut -c1-32 | tr a-f A-F)
[ "$a" = "$b" ] || { echo "digests differ: $a $b"; exit 1; }
compara "$runs" "$build/src/cli/triador-cli md5 $arquivo" "md5sum $arquivo"
