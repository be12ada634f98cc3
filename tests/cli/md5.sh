#!/usr/bin/env bash
# triador-cli md5 against md5sum: empty file, exact multiple of 4096, odd size; a missing file.
set -euo pipefail
cli=$1
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
: > "$pasta/vazio"
head -c $((4096 * 5)) /dev/urandom > "$pasta/multiplo"
head -c 100003 /dev/urandom > "$pasta/impar"
for f in vazio multiplo impar; do
  esperado="$(md5sum "$pasta/$f" | cut -c1-32 | tr a-f A-F)  $pasta/$f"
  obtido=$("$cli" md5 "$pasta/$f")
  [ "$obtido" = "$esperado" ] || { echo "md5 $f: '$obtido' != '$esperado'"; exit 1; }
done
set +e
"$cli" md5 "$pasta/impar" "$pasta/nao-existe" > "$pasta/saida" 2> "$pasta/erro"
status=$?
set -e
[ $status -eq 4 ] || { echo "exit status $status, expected 4"; exit 1; }
grep -q "nao-existe" "$pasta/erro" || { echo "stderr does not name the file"; exit 1; }
[ "$(wc -l < "$pasta/saida")" -eq 1 ] || { echo "the readable file was not digested"; exit 1; }
echo ok
