#!/usr/bin/env bash
# Leaf blower air (loop, 2 s): an airy rush of noise over a gentle fan hum.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

noise rush 2.6 pinknoise 0 highpass 300 lowpass 5500 tremolo 1 12
noise hiss 2.6 whitenoise 1 bandpass 3000 1q lowpass 6000 tremolo 6 20
mix air rush:0.7 hiss:0.2
loop_cut air airloop 2 0.3 0.3

gen fan synth 2.3 sine 150 gain -6 synth 2.3 triangle mix 300 gain -6 lowpass 700 tremolo 1 15
loop_cut fan fanloop 2 0 0.3
mix blower airloop:1 fanloop:0.2
finish_loop blower
