#!/usr/bin/env bash
# Smash (hill-drive smash zone, one-shot, 1 s): a soft cartoon "crunch" of
# a tin can being squashed, a boing of a spring popping out, and a few
# tinkles of glass, silly rather than scary.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone thud 0.25 sine 140/55 l
noise crunch 0.3 brownnoise 0 bandpass 900 0.9q fade l 0 -0 0.3
noise crinkle1 0.08 whitenoise 1 bandpass 3200 1.2q fade l 0 -0 0.08
noise crinkle2 0.06 whitenoise 2 bandpass 2400 1.2q fade l 0 -0 0.06
tone boing 0.45 triangle 300/700 l
fx boing boing tremolo 18 70 fade l 0 -0 0.4
bell g1 0.3 E7
bell g2 0.3 B6
mix hit thud:0.8 crunch:0.7 crinkle1:0.4
place bits 0 hit 0.06 crinkle2 0.11 crinkle1 0.3 boing 0.42 g1 0.52 g2
fx bits smash lowpass 7000
finish smash -3 0.002 0.2
