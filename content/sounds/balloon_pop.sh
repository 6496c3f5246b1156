#!/usr/bin/env bash
# Balloon pop: a quick, light "pop" with a rubbery snap, short and not loud.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

noise burst 0.03 whitenoise 0 highpass 700 lowpass 6000 fade l 0 -0 0.03
tone snap 0.06 sine 420/130 l
noise tail 0.15 pinknoise 1 bandpass 1500 1q fade l 0 -0 0.15
mix pop burst:0.7 snap:0.5 tail:0.25
finish pop -3 0.0005 0.03
