#!/usr/bin/env bash
# Shears: two quick metallic snips, "snip-snip", the second a little higher;
# the ring is short and rolled off so it stays friendly.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

# snip NAME SCALE NOISE_SLOT: blade click, a short inharmonic ring and a "shk" of noise.
snip() {
  local n=$1 k=$2
  tone "$n.click" 0.012 sine "$(calc "1800 * $k")/$(calc "900 * $k")" l
  tone "$n.r1" 0.09 sine "$(calc "2200 * $k")" l
  tone "$n.r2" 0.07 sine "$(calc "3310 * $k")" l
  tone "$n.r3" 0.05 sine "$(calc "4730 * $k")" l
  noise "$n.shk" 0.05 whitenoise "$3" bandpass "$(calc "4200 * $k")" 1q fade l 0 -0 0.05
  mix "$n" "$n.click:0.5" "$n.r1:0.45" "$n.r2:0.3" "$n.r3:0.15" "$n.shk:0.5"
}
snip a 1 0
snip b 1.12 1
place snips 0 a 0.19 b
fx snips snips lowpass 7500
finish snips -3 0.001 0.02
