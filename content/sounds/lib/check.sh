#!/usr/bin/env bash
# Quick objective check of rendered sounds (run by hand, not by the build):
#   bash lib/check.sh DIR_OR_FILES...
# Prints format, length, peak and RMS, and for judging loops the jump from
# the last sample back to the first as a percentile of all sample-to-sample
# jumps in the file (a clean seam sits well below 100).
set -euo pipefail
files=()
for a in "$@"; do
  if [[ -d $a ]]; then files+=("$a"/*.wav); else files+=("$a"); fi
done
printf '%-16s %-12s %6s %5s %6s %6s %6s %s\n' name format secs peak rms first last seam%
for f in "${files[@]}"; do
  fmt=$(sox --i "$f" | awk -F': ' '/^Channels/ { c = $2 } /^Sample Rate/ { r = $2 } /^Precision/ { p = $2 } END { print c "/" r "/" p }')
  sox "$f" -t dat - | awk -v n="$(basename "$f" .wav)" -v fmt="$fmt" '
    NR > 2 { x[m++] = $2 }
    END {
      pk = 0; ss = 0
      for (i = 0; i < m; i++) {
        a = x[i] < 0 ? -x[i] : x[i]; if (a > pk) pk = a; ss += x[i] * x[i]
        if (i > 0) { d[i - 1] = x[i] - x[i - 1]; if (d[i - 1] < 0) d[i - 1] = -d[i - 1] }
      }
      seam = x[m - 1] - x[0]; if (seam < 0) seam = -seam
      below = 0
      for (i = 0; i < m - 1; i++) if (d[i] < seam) below++
      rms = sqrt(ss / m)
      flag = (pk >= 0.8 ? " PEAK!" : "") (rms < 0.02 ? " QUIET!" : "")
      printf "%-16s %-12s %6.2f %5.3f %6.3f %6.3f %6.3f %6.1f%s\n", n, fmt, m / 44100, pk, rms, x[0], x[m - 1], 100 * below / (m - 1), flag
    }'
done
