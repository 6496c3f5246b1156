#!/usr/bin/env bash
# Leaves flying off (one-shot, 1.3 s): a rustle of many tiny crackles over a
# soft whoosh that swells and fades as the pile blows away.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

noise whoosh 1.3 pinknoise 0 bandpass 1100 0.7q fade q 0.25 -0 0.9
noise g0 0.025 whitenoise 1 bandpass 3000 1.5q fade l 0 -0 0.025
noise g1 0.018 whitenoise 2 bandpass 4200 1.5q fade l 0 -0 0.018
noise g2 0.03 whitenoise 3 bandpass 2200 1.5q fade l 0 -0 0.03

# Crackles at fixed pseudo-random times, denser at the start.
rng_seed 11
args=()
for i in $(seq 0 23); do
  rng 0 2
  v=$REPLY
  rng 0 $((300 + i * 35))
  args+=("$(calc "$REPLY / 1000")" "g$v")
done
place rustle "${args[@]}"
mix leaves whoosh:0.35 rustle:6
finish leaves -3 0.01 0.3
