#!/usr/bin/env bash
# Car drive (loop, 1 s): a friendly cartoon engine purring along, "brrrm",
# 30 putts a second. The game raises its pitch as the car speeds up, so it
# starts low and round.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

# Whole numbers of cycles in 1 s: the tone layers repeat exactly.
gen saw synth 1.3 sawtooth 60 gain -6 lowpass 520 tremolo 30 65
gen sq synth 1.3 square 90 gain -6 lowpass 350
gen low synth 1.3 sine 30 gain -6
mix engine saw:0.6 sq:0.15 low:0.3
loop_cut engine engineloop 1 0 0.3

noise rumble 1.55 brownnoise 0 lowpass 250 highpass 40 tremolo 30 50
loop_cut rumble rumbleloop 1 0.25 0.3
mix drive engineloop:1 rumbleloop:0.35
# Dense and steady, it would sound far louder than any effect at the same
# peak, and it runs through the whole drive: it stays 9 dB lower.
finish_loop drive -12
