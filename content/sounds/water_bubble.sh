#!/usr/bin/env bash
# Water bubbles (pairs game, on every screen change and dialog): a few round
# bubbles rising, "blub-blub-blub", each a quick upward sine glide.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

rng_seed 5
args=()
t=0
for i in 0 1 2 3 4; do
  rng 480 820
  lo=$REPLY
  rng 45 75
  d=$(calc "$REPLY / 1000")
  tone b$i "$d" sine "$lo/$((lo * 19 / 10))" h
  args+=("$t" "b$i")
  rng 55 95
  t=$(calc "$t + $REPLY / 1000")
done
place bubbles "${args[@]}"
fx bubbles bubbles gain -3 pad 0 0.1 reverb 20 70 20
finish bubbles -3 0.002 0.05
