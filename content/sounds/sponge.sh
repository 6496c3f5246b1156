#!/usr/bin/env bash
# Sponge / wax cloth (loop, 2 s): soft wet rubbing that goes back and forth
# four times, with a small rubbery squeak at each turn.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

pre=0.2
noise rub 2.7 pinknoise 0 bandpass 900 1.2q lowpass 3000 tremolo 2 85
noise squish 2.7 brownnoise 1 lowpass 700 highpass 80 tremolo 2 70

# Squeaks: short triangle glides with a fast flutter, at fixed varied pitches.
rng_seed 7
args=()
for i in 0 1 2 3; do
  rng 900 1150
  lo=$REPLY
  hi=$((lo * 13 / 10))
  tone sq$i 0.11 triangle "$lo/$hi" q
  fx sq$i sq$i tremolo 38 55 lowpass 2600
  args+=("$(calc "$pre + 0.32 + $i * 0.48")" "sq$i")
done
place squeaks "${args[@]}"
fx squeaks squeaks pad 0 2
mix sponge rub:0.5 squish:0.2 squeaks:2
loop_cut sponge loop 2 0.25 "$pre"
finish_loop loop
