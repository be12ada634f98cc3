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
