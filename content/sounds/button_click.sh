#!/usr/bin/env bash
# Button click: a soft, rounded "tock" with a tiny bright tick on top, so every
# tap is heard without being sharp.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone body 0.07 sine 1100/620 l
tone wood 0.05 triangle 520/380 l
noise tick 0.012 whitenoise 0 highpass 2500 lowpass 7000 fade l 0 -0 0.012
mix click body:0.7 wood:0.35 tick:0.15
finish click -3 0.001 0.015
