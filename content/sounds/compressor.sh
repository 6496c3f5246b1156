#!/usr/bin/env bash
# Compressor (loop, 1.6 s), used by the water gun and the polisher: a soft,
# round motor hum that purrs 25 times a second, with a little air hiss.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

# Every frequency makes whole cycles in 1.6 s, so the hum repeats exactly.
gen m1 synth 1.8 sine 110 gain -6
gen m2 synth 1.8 triangle 220 gain -6
gen m3 synth 1.8 sine 330 gain -6
mix motor m1:0.6 m2:0.3 m3:0.1
fx motor motor tremolo 25 30 lowpass 900
loop_cut motor motorloop 1.6 0 0.2

noise hiss 2.1 pinknoise 0 highpass 2000 lowpass 6000 tremolo 5 15
loop_cut hiss hissloop 1.6 0.25 0.2
mix compressor motorloop:1 hissloop:0.25
finish_loop compressor
