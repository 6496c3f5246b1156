#!/usr/bin/env bash
# Crack (hill-drive box hit, car smash zone): a short wooden "krk-k" of a few
# dry crackles over a hollow knock.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone knock 0.09 sine 190/110 l
tone knock2 0.07 triangle 380/220 l
noise k0 0.02 whitenoise 0 bandpass 1700 1.3q fade l 0 -0 0.02
noise k1 0.012 whitenoise 1 bandpass 2600 1.3q fade l 0 -0 0.012
noise k2 0.03 pinknoise 2 bandpass 1200 1.1q fade l 0 -0 0.03
mix hit knock:0.6 knock2:0.3 k0:0.6
place crack 0 hit 0.028 k1 0.055 k2 0.1 k1 0.14 k0
fx crack crack lowpass 6000
finish crack -3 0.001 0.04
