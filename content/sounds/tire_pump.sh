#!/usr/bin/env bash
# Tyre pump: one pump stroke (the pumping animation restarts it on every
# stroke): a soft piston thump, a "pssht" of air into the tyre and a lighter
# puff as the handle comes back up.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone thump 0.09 sine 130/70 l
noise push 0.28 pinknoise 0 bandpass 2400 0.8q highpass 700 fade q 0.03 -0 0.22
noise back 0.2 whitenoise 1 bandpass 3400 1q lowpass 6000 fade q 0.05 -0 0.15
mix push2 push:1 thump:0.8
place stroke 0 push2 0.38 back
finish stroke
