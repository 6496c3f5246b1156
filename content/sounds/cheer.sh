#!/usr/bin/env bash
# Cheer (a new best in the balloon game): two party-horn toots up, a happy
# bell chord and a ripple of small hand claps that fades away.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

# horn NAME FROM TO: a buzzy little party horn that bends up.
horn() {
  tone "$1.s" 0.32 sawtooth "$2:$3" q
  fx "$1.s" "$1" lowpass 2600 tremolo 24 30
}
horn h1 C5 G5
horn h2 E5 C6
bell b1 0.9 C6
bell b2 0.9 E6
bell b3 0.9 G6
mix chord b1:0.4 b2:0.35 b3:0.35

# clap NAME SLOT: one clap, a bright noise snap with a short body.
clap() {
  noise "$1" 0.07 whitenoise "$2" bandpass 1400 0.8q fade l 0 -0 0.07
}
rng_seed 19
claps=()
for i in 0 1 2 3 4 5 6 7 8 9 10 11; do
  clap "c$i" "$i"
  rng 0 60
  claps+=("$(calc "0.55 + $i * 0.085 + $REPLY / 1000")" "c$i")
done
place clapping "${claps[@]}"
fx clapping clapping gain -4
place cheer 0 h1 0.2 h2 0.46 chord 0 clapping
fx cheer cheer lowpass 7500 gain -3 pad 0 0.3 reverb 35 55 45
finish cheer -3 0.003 0.3
