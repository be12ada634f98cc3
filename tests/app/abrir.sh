#!/usr/bin/env bash
# triador-cli abrir: a generated set opens (34 fields and the layout), a set without its Item
# file is refused with the " ERRO: " text exactly as the box shows it, a missing control file
# fails on stderr.
set -euo pipefail
cli=$1
gera=$2
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
"$gera" "$pasta" -n 5 -i 2 > /dev/null
controle=$(ls "$pasta"/*C.*)

"$cli" abrir "$controle" --json > "$pasta/saida.json"
python3 - "$pasta/saida.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert len(d) == 35, len(d)
assert d["VersaoLayout"] == "v_02", d["VersaoLayout"]
assert "SÃO PAULO" in d["EdEEmitente"], d["EdEEmitente"]
assert d["EdValControle"] == "   consistente"
assert d["EdVersao"] == "          2.09"
assert d["EdFaixaNumeracao"] == "Faixa de numeração: 000.000.001 a 000.000.005"
PY
"$cli" abrir "$controle" | grep -qx "EdFuncaoItem: Detalhamento" || { echo "plain output"; exit 1; }

item=$(ls "$pasta"/*I.*)
rm "$item"
set +e
"$cli" abrir "$controle" --json > "$pasta/recusa.json"
status=$?
set -e
[ $status -eq 3 ] || { echo "refusal: exit status $status, expected 3"; exit 1; }
python3 - "$pasta/recusa.json" "$(basename "$item")" <<'PY'
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
esperado = " ERRO: \r\n\r\nArquivo de Itens (" + sys.argv[2] + ") não localizado...\r\n\r\n"
assert d == {"recusa": esperado}, d
PY

set +e
"$cli" abrir "$pasta/NAOEXISTEC.001" > "$pasta/saida" 2> "$pasta/erro"
status=$?
set -e
[ $status -eq 4 ] || { echo "failure: exit status $status, expected 4"; exit 1; }
grep -q "NAOEXISTEC.001" "$pasta/erro" || { echo "stderr does not name the file"; exit 1; }
echo ok
