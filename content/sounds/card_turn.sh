#!/usr/bin/env bash
# Pairs: a card turns face up, a soft papery "flip" rising into a small bright
# "pip", short enough to sit under the match and miss sounds.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

noise flick 0.09 pinknoise 0 bandpass 1800 0.9q fade q 0.01 -0 0.07
fx flick flick tremolo 38 40
tone pip 0.12 sine 880/1320 l
tone body 0.08 triangle 440/660 l
mix turn flick:0.8 pip:0.35 body:0.2
finish turn -3 0.003 0.04
