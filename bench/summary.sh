#!/usr/bin/env bash
# Prints one table of the comparisons in bench/comparisons.tsv from the JSON files the
# benchmarks wrote (--benchmark_out_format=json, medians of the repetitions): our median, the
# reference's, and the ratio (below 1: ours is faster). A comparison whose benchmark did not
# run, or reported itself skipped, says so instead of a number. The start-up benchmark's own
# table follows when its output file is given.
# Usage: bench/summary.sh COMPARISONS.tsv RESULTS_DIR [STARTUP_OUTPUT]
set -uo pipefail
comparisons=$1 results=$2 startup=${3:-}

# name<TAB>milliseconds, or name<TAB>skipped: message, for every median in the JSON files
# (Google Benchmark writes one "key": value per line; each run ends with its closing brace).
medians=$(awk '
  function ms(v, unit) { return unit == "ns" ? v / 1e6 : unit == "us" ? v / 1e3 : unit == "s" ? v * 1e3 : v }
  function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/^"|"$/, "", line); return line }
  /"run_name":/ { run = value($0) }
  /"aggregate_name":/ { aggregate = value($0) }
  /"cpu_time":/ { cpu = value($0) }
  /"time_unit":/ { unit = value($0) }
  /"error_occurred": true/ { failed = 1 }
  /"error_message":/ { message = value($0) }
  /^ *}/ && run != "" {
    if (failed) print run "\tskipped: " message
    else if (aggregate == "median") printf "%s\t%.3f\n", run, ms(cpu, unit)
    run = aggregate = cpu = unit = message = ""; failed = 0
  }' "$results"/*.json 2>/dev/null)

lookup() { awk -F'\t' -v n="$1" '$1 == n { print $2; exit }' <<<"$medians"; }

echo
echo "Comparisons (medians of 5 repetitions, CPU time in ms; ratio = ours / reference)"
printf '%-44s %12s %12s %7s\n' "comparison" "ours" "reference" "ratio"
while IFS=$'\t' read -r label ours reference; do
  [[ -z "$label" || "$label" == \#* ]] && continue
  a=$(lookup "$ours") b=$(lookup "$reference")
  if [[ -z "$a" || -z "$b" ]]; then
    printf '%-44s %s\n' "$label" "not run (${ours}: ${a:-missing}, ${reference}: ${b:-missing})"
  elif [[ "$a" == skipped* || "$b" == skipped* ]]; then
    printf '%-44s %s\n' "$label" "$([[ "$a" == skipped* ]] && echo "$a" || echo "$b")"
  else
    printf '%-44s %12s %12s %7s\n' "$label" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
  fi
done <"$comparisons"
if [[ -n "$startup" && -s "$startup" ]]; then
  echo
  cat "$startup"
fi
