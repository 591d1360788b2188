#!/usr/bin/env bash
# A whole book against gzip: runs, in turn and RUNS times, `quirn-cli convert --epub-only`,
# `quirn-cli convert` (EPUB + MOBI) and `gzip -6` on the generated 10.8 MB, 3 000-chapter novel
# and prints the median times and their ratios to gzip's; then the peak memory of `toc` and
# `convert --epub-only` on two generated 300 MB novels, per byte of text.
#   bench/speed.sh [BUILD_DIR] [RUNS]        (default: build, 5; SKIP_LARGE=1 skips the 300 MB text)
# Timings mean little on a busy machine: the load average is printed beside them.
set -euo pipefail

build=${1:-build}
runs=${2:-5}
cli=$build/src/quirn-cli
generate=$build/bench/bench_GenerateNovel
for program in "$cli" "$generate"; do
  [[ -x $program ]] || { echo "missing $program: build quirn-cli and bench_GenerateNovel first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUIRN_INI=$work/Quirn.ini
"$generate" "$work/novel.txt" 72 30

# Prints "wall user+system peak_KB" of one run of the command.
measure() {
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null 2>&1
  awk '{printf "%s %.2f %s\n", $1, $2 + $3, $4}' "$work/time"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

: >"$work/epub" ; : >"$work/both" ; : >"$work/gzip"
for ((i = 0; i < runs; i++)); do
  measure "$cli" convert "$work/novel.txt" --epub-only --no-guess --output-dir "$work/out" >>"$work/epub"
  measure "$cli" convert "$work/novel.txt" --formats epub,mobi --no-guess --output-dir "$work/out" >>"$work/both"
  measure sh -c "gzip -6 -c '$work/novel.txt' >'$work/novel.gz'" >>"$work/gzip"
done

gzipWall=$(cut -d' ' -f1 "$work/gzip" | median)
gzipCpu=$(cut -d' ' -f2 "$work/gzip" | median)
echo "text: $(stat -c %s "$work/novel.txt") bytes, $runs runs each, load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-22s %8s %8s %10s %10s\n' "" "wall s" "cpu s" "wall/gzip" "cpu/gzip"
for name in epub both gzip; do
  wall=$(cut -d' ' -f1 "$work/$name" | median)
  cpu=$(cut -d' ' -f2 "$work/$name" | median)
  label=$([[ $name == epub ]] && echo "convert --epub-only" || ([[ $name == both ]] && echo "convert (EPUB + MOBI)" || echo "gzip -6"))
  printf '%-22s %8.2f %8.2f %10.2f %10.2f\n' "$label" "$wall" "$cpu" "$(echo "$wall / $gzipWall" | bc -l)" \
    "$(echo "$cpu / $gzipCpu" | bc -l)"
done

[[ ${SKIP_LARGE:-0} == 1 ]] && exit 0
rm -f "$work/novel.txt" "$work/novel.gz"
# About 300 MB each: 3 000 chapters of 110 paragraphs of 300 characters, and of 1 000 lines of
# 30 characters between blank lines, where the lines' own cost weighs most beside their text.
for shape in "220 300" "2000 30"; do
  read -r linesPerChapter charactersPerLine <<<"$shape"
  "$generate" "$work/large.txt" "$linesPerChapter" "$charactersPerLine"
  rm -rf "$work/out"
  bytes=$(stat -c %s "$work/large.txt")
  echo "large text, lines of $charactersPerLine characters: $bytes bytes"
  for command in toc convert; do
    args=("$command" "$work/large.txt")
    [[ $command == convert ]] && args+=(--epub-only --no-guess --output-dir "$work/out")
    read -r wall cpu peak < <(measure "$cli" "${args[@]}")
    printf '%-8s peak %8d KB, %.2f bytes per text byte, %s s\n' "$command" "$peak" \
      "$(echo "$peak * 1024 / $bytes" | bc -l)" "$wall"
  done
done
