#!/usr/bin/env bash
# Wheel brush (loop, 1.6 s): quick "tsh-tsh" scrubbing of soft bristles, eight
# strokes per loop, kept below the harsh top end.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

noise bristles 2.1 whitenoise 0 highpass 1500 lowpass 6000 tremolo 5 90
noise body 2.1 pinknoise 1 bandpass 650 1q tremolo 5 60
mix brush bristles:0.45 body:0.55
loop_cut brush loop 1.6 0.25 0.2
finish_loop loop
