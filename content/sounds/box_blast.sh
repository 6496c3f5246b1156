#!/usr/bin/env bash
# Box blast (hill-drive box bursts, one-shot, 1.2 s): a round, padded "poof"
# with a soft low thump, and a few confetti twinkles so it feels like fun.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone thump 0.35 sine 110/40 l
noise poof 1 brownnoise 0 lowpass 700 highpass 40 fade q 0.01 -0 0.95
noise puff 0.4 pinknoise 1 bandpass 1400 0.8q fade l 0 -0 0.4
bell t1 0.35 G6
bell t2 0.35 C7
bell t3 0.4 E7
mix boom thump:0.7 poof:0.7 puff:0.35
place twinkles 0.12 t1 0.2 t2 0.3 t3
mix blast boom:1 twinkles:0.25
fx blast blast lowpass 6500
finish blast -3 0.002 0.25
