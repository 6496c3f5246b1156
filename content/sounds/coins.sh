#!/usr/bin/env bash
# Coins (daily reward collected): a little cascade of coin clinks that lands
# on a sparkle, like a handful of coins dropping into a jar.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

# clink NAME FREQ: a short metallic strike with an inharmonic partial.
clink() {
  tone "$1.f" 0.25 sine "$2" h
  tone "$1.p" 0.12 sine "$(calc "$2 * 2.76")" l
  tone "$1.s" 0.06 square "$2" l
  mix "$1" "$1.f:0.6" "$1.p:0.25" "$1.s:0.15"
}
clink c1 E6
clink c2 G6
clink c3 A6
clink c4 C7
bell sparkle 0.6 E7
place cascade 0 c1 0.08 c3 0.15 c2 0.24 c4 0.33 c3 0.42 c2 0.52 c4 0.62 sparkle
fx cascade cascade lowpass 7000 gain -3 pad 0 0.3 reverb 30 60 40
finish cascade -3 0.002 0.15
