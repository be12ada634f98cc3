# Shared by the benchmark scripts: paired timing of two commands, medians and their ratio.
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
