#!/usr/bin/env bash
# Sets everything up, writes the demo volume set into demo/ (once) and starts Triador.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/prepara.sh
if [ ! -f demo/SP0011207NC.001 ]; then
  build/tools/gera-volume demo --documentos 300 --itens 4 > /dev/null
fi
exec build/triador "$@"
