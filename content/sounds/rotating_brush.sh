#!/usr/bin/env bash
# Rotating brush (loop, 2 s): big soft whooshes as the roller turns, the light
# flapping of its strips and a low motor hum.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

# LFO rates make whole cycles in 2 s (tremolo 2 Hz, flaps 16 Hz, flanger
# 0.5 Hz), so the seam joins the same point of each movement.
noise whoosh 2.6 pinknoise 0 bandpass 700 0.8q tremolo 2 95 flanger 0 3 0 71 0.5
noise flaps 2.6 whitenoise 1 highpass 2000 lowpass 5000 tremolo 16 60
mix air whoosh:0.8 flaps:0.1
loop_cut air airloop 2 0.3 0.3

gen hum synth 2.3 sine 100 gain -6 synth 2.3 triangle mix 50 gain -6 lowpass 400 tremolo 2 30
loop_cut hum humloop 2 0 0.3
mix brush airloop:1 humloop:0.35
finish_loop brush
