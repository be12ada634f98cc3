# Shared by the benchmark scripts: the large set, and paired timing of two commands.

# The set with a 2.5 GB Item file, made once under /tmp and reused while it is whole.
# usage: conjunto_grande BUILD_DIR  -> sets GRANDE (folder) and CONTROLE, MESTRE, ITEM, CADASTRO
conjunto_grande() {
  GRANDE=/tmp/triador-bench-grande
  CONTROLE=$GRANDE/SP0011207NC.001
  MESTRE=$GRANDE/SP0011207NM.001 ITEM=$GRANDE/SP0011207NI.001 CADASTRO=$GRANDE/SP0011207ND.001
  if [ ! -f "$CONTROLE" ] || [ "$(stat -c %s "$ITEM" 2>/dev/null || echo 0)" -lt 2500000000 ]; then
    local livre
    livre=$(df --output=avail -B1 /tmp | tail -1)
    [ "$livre" -gt 9000000000 ] || { echo "/tmp has less than 9 GB free"; df -h /tmp; exit 1; }
    rm -rf "$GRANDE.novo"
    "$1/tools/gera-volume" "$GRANDE.novo" -n 2000000 -i 5 -v v_02 >/dev/null
    rm -rf "$GRANDE" && mv "$GRANDE.novo" "$GRANDE"
  fi
  echo "Item file: $(stat -c %s "$ITEM") bytes"
}

# The 2017 set (no control file) with an Item file of 2.5 GB or more, made once under /tmp and
# reused while it is whole; where /tmp cannot hold it, the largest set that fits, said so.
# usage: conjunto_2017 BUILD_DIR  -> sets GRANDE2017 (folder) and MESTRE, ITEM, CADASTRO
conjunto_2017() {
  GRANDE2017=/tmp/triador-bench-2017
  local nome=SP12345678000195220011701N01
  MESTRE=$GRANDE2017/${nome}M.001 ITEM=$GRANDE2017/${nome}I.001 CADASTRO=$GRANDE2017/${nome}D.001
  if [ ! -f "$MESTRE" ] || [ ! -f "$CADASTRO" ] ||
    [ "$(stat -c %s "$ITEM" 2>/dev/null || echo 0)" -lt 2500000000 ]; then
    # About 2,400 bytes a document over the three files (five lines each), and 1 GB to spare.
    local documentos=1500000 livre
    livre=$(df --output=avail -B1 /tmp | tail -1)
    if [ "$livre" -lt $((documentos * 2400 + 1000000000)) ]; then
      documentos=$(((livre - 1000000000) / 2400))
      [ "$documentos" -gt 1000 ] || { echo "/tmp has no room for a set"; df -h /tmp; exit 1; }
      echo "/tmp cannot hold an Item file of 2.5 GB: a set of $documentos documents instead"
    fi
    rm -rf "$GRANDE2017.novo"
    "$1/tools/gera-volume" "$GRANDE2017.novo" -n "$documentos" -i 5 -v 2017 >/dev/null
    rm -rf "$GRANDE2017" && mv "$GRANDE2017.novo" "$GRANDE2017"
  fi
  local total=$(($(stat -c %s "$MESTRE") + $(stat -c %s "$ITEM") + $(stat -c %s "$CADASTRO")))
  echo "Item file: $(stat -c %s "$ITEM") bytes; the three files: $total bytes"
}

# usage: compara RUNS "COMMAND A" "COMMAND B"  -> prints the medians and the ratio A/B
compara() {
  local runs=$1 a=$2 b=$3
  python3 - "$runs" "$a" "$b" <<'PY'
import shlex, statistics, subprocess, sys, time, resource
runs, a, b = int(sys.argv[1]), sys.argv[2], sys.argv[3]
def run(cmd):
    t = time.perf_counter()
    subprocess.run(cmd, shell=True, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - t
run(a); run(b)  # warm-up: files in the page cache
ta, tb, ratios = [], [], []
for _ in range(runs):
    x = run(a); y = run(b)
    ta.append(x); tb.append(y); ratios.append(x / y)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"A: {a}\n   median {statistics.median(ta):.3f} s")
print(f"B: {b}\n   median {statistics.median(tb):.3f} s")
print(f"ratio A/B: median {statistics.median(ratios):.3f} (min {min(ratios):.3f}, max {max(ratios):.3f})")
print(f"peak memory of the largest child: {peak:.1f} MiB")
PY
}

# The 2017 set (data files only, 33-character names) with an Item file of 2.5 GB or more, made
# once under /tmp and reused while it is whole. Where /tmp cannot hold it, the largest set that
# fits, said so.
# usage: conjunto_2017 BUILD_DIR  -> sets GRANDE2017 (folder) and MESTRE, ITEM, CADASTRO
conjunto_2017() {
  GRANDE2017=/tmp/triador-bench-2017
  if ! conjunto_2017_inteiro "$GRANDE2017"; then
    # About 2,440 bytes a document: Mestre 427, Destinatário 289, 5.17 lines of 333.
    local documentos=1500000 livre cabem novo
    livre=$(df --output=avail -B1 /tmp | tail -1)
    cabem=$(((livre - 1000000000) / 2440))
    if [ "$cabem" -lt "$documentos" ]; then
      [ "$cabem" -gt 0 ] || { echo "/tmp has no room for a set"; df -h /tmp; exit 1; }
      documentos=$cabem
      echo "/tmp holds only $documentos documents: the Item file will be under 2.5 GB"
    fi
    novo=$(mktemp -d "$GRANDE2017.novo.XXXXXX")
    "$1/tools/gera-volume" "$novo" -n "$documentos" -i 5 -v 2017 --negativos >/dev/null
    # Another run may have made it meanwhile.
    if conjunto_2017_inteiro "$GRANDE2017"; then
      rm -rf "$novo"
    else
      rm -rf "$GRANDE2017" && mv "$novo" "$GRANDE2017"
    fi
  fi
  local nomes=("$GRANDE2017"/*M.001 "$GRANDE2017"/*I.001 "$GRANDE2017"/*D.001)
  MESTRE=${nomes[0]} ITEM=${nomes[1]} CADASTRO=${nomes[2]}
  echo "Item file: $(stat -c %s "$ITEM") bytes"
}

# True when the folder holds one 2017 Mestre, Item and Destinatário file each, of whole
# records, with an Item file of 2.5 GB or more.
conjunto_2017_inteiro() {
  local m i d
  shopt -s nullglob
  m=("$1"/*M.001) i=("$1"/*I.001) d=("$1"/*D.001)
  shopt -u nullglob
  [ ${#m[@]} -eq 1 ] && [ ${#i[@]} -eq 1 ] && [ ${#d[@]} -eq 1 ] &&
    [ "$(basename "${m[0]}" | wc -c)" -eq 34 ] &&
    [ $(($(stat -c %s "${m[0]}") % 427)) -eq 0 ] &&
    [ $(($(stat -c %s "${i[0]}") % 333)) -eq 0 ] &&
    [ $(($(stat -c %s "${d[0]}") % 289)) -eq 0 ] &&
    [ "$(stat -c %s "${i[0]}")" -ge 2500000000 ]
}
