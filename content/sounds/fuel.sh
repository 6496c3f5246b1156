#!/usr/bin/env bash
# Gas pump fuel (loop, 2 s): a low liquid flow with round "glug" bubbles at
# fixed, uneven times and pitches.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

pre=0.2
noise flow 2.7 brownnoise 0 lowpass 500 highpass 80 tremolo 7 50

# Glugs stay clear of the first 0.25 s (crossfaded) and the last 0.15 s.
rng_seed 3
args=()
for t in 0.30 0.55 0.85 1.05 1.30 1.60 1.78; do
  rng 220 340
  tone g$t 0.09 sine "$REPLY/$((REPLY * 2))" h
  args+=("$(calc "$pre + $t")" "g$t")
done
place glugs "${args[@]}"
fx glugs glugs lowpass 1200 pad 0 1
mix fuel flow:0.35 glugs:3
loop_cut fuel loop 2 0.25 "$pre"
finish_loop loop
