#!/usr/bin/env bash
# Second car drive (loop, 1 s): a lighter, bouncier "putt-putt" engine, for a
# small car or a scooter. Meant to be pitched by speed like car_drive.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

gen putt synth 1.3 triangle 80 gain -6 synth 1.3 sine mix 160 gain -6 lowpass 700 tremolo 20 80
gen body synth 1.3 square 40 gain -6 lowpass 300
mix engine putt:0.7 body:0.3
loop_cut engine engineloop 1 0 0.3

noise rumble 1.55 brownnoise 0 lowpass 350 highpass 50 tremolo 20 60
loop_cut rumble rumbleloop 1 0.25 0.3
mix drive engineloop:1 rumbleloop:0.3
finish_loop drive
