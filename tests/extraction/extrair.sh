#!/usr/bin/env bash
# triador-cli extrair: two UFs extracted (the issuer's own refused, the summary printed) and the
# new sets validate; an inconsistent set gives its verdict and writes nothing; a control record
# that is not authentic is refused; a missing control file fails on stderr.
set -euo pipefail
cli=$1
gera=$2
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
"$gera" "$pasta/origem" -n 60 -i 3 > /dev/null
controle=$(ls "$pasta"/origem/*C.*)
falha() { echo "$1"; exit 1; }

"$cli" extrair "$controle" --uf sp,RJ,BA --destino "$pasta/saida" > "$pasta/saida.txt" 2> /dev/null
grep -qx "Não é possível gerar os arquivos do Convênio ICMS 52/05 para a UF de localização do emissor!" \
  "$pasta/saida.txt" || falha "issuer refusal missing"
grep -qx "Extração de arquivos concluída!" "$pasta/saida.txt" || falha "summary missing"
grep -q "^Processo de extração iniciado às : ..:..:.. e concluído às : ..:..:.. duração: ..:..:..$" \
  "$pasta/saida.txt" || falha "summary times"
[ "$(ls "$pasta/saida" | wc -l)" -eq 8 ] || falha "expected the four files of RJ and of BA"
for uf in RJ BA; do
  novo=$(ls "$pasta"/saida/${uf}*C.*)
  [ "$(stat -c %s "$novo")" -eq 908 ] || falha "$novo is not 908 bytes"
  "$cli" validar "$novo" > /dev/null || falha "$novo does not validate"
done

# A changed description in the Item file: the validation finds it, nothing is extracted.
python3 - "$(ls "$pasta"/origem/*I.*)" <<'PY'
import sys
with open(sys.argv[1], "r+b") as f:
    f.seek(256 + 70)
    f.write(b"X")
PY
set +e
"$cli" extrair "$controle" --uf RJ --destino "$pasta/nada" > "$pasta/inconsistente.txt"
status=$?
set -e
[ $status -eq 1 ] || falha "inconsistent set: exit status $status, expected 1"
grep -qx "Veredicto: Inconsistente" "$pasta/inconsistente.txt" || falha "verdict missing"
[ ! -e "$pasta/nada" ] || falha "something was written for an inconsistent set"

# A control record that is not authentic: the Open refuses it.
python3 - "$controle" <<'PY'
import sys
with open(sys.argv[1], "r+b") as f:
    f.seek(40)
    f.write(b"#")
PY
set +e
"$cli" extrair "$controle" --uf RJ --destino "$pasta/nada" > /dev/null
status=$?
"$cli" extrair "$pasta/nao-existe" --uf RJ --destino "$pasta/nada" > /dev/null 2> "$pasta/erro.txt"
status4=$?
set -e
[ $status -eq 3 ] || falha "refused Open: exit status $status, expected 3"
[ $status4 -eq 4 ] || falha "missing control file: exit status $status4, expected 4"
[ -s "$pasta/erro.txt" ] || falha "no message on stderr"
[ ! -e "$pasta/nada" ] || falha "something was written"
echo ok
