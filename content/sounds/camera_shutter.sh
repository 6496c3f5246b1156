#!/usr/bin/env bash
# Camera shutter for the photo button: a soft mechanical "click-clack" (the
# shutter opening and closing) with a tiny bright "ting" as the photo is taken.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

# clack NAME PITCH NOISE_SLOT: a short knock of filtered noise over a low thump.
clack() {
  local n=$1 k=$2
  noise "$n.n" 0.05 pinknoise "$3" bandpass "$(calc "2600 * $k")" 1.2q fade l 0 -0 0.05
  tone "$n.t" 0.04 sine "$(calc "420 * $k")/$(calc "220 * $k")" l
  mix "$n" "$n.n:0.8" "$n.t:0.5"
}
clack open 1 0
clack shut 0.8 1
tone ting 0.35 sine 2093 h
fx ting ting gain -8
place shutter 0 open 0.09 shut 0.02 ting
fx shutter shutter lowpass 8000 pad 0 0.1 reverb 20 50 30
finish shutter -3 0.001 0.08
