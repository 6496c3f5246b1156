#!/usr/bin/env bash
# Pairs: not a pair, a soft muted "boop-boop" going down, more shrug than
# scold.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone b1 0.14 triangle A3 q
tone b2 0.22 triangle F3/E3 h
tone s1 0.14 sine A4 q
tone s2 0.22 sine F4/E4 h
mix n1 b1:0.75 s1:0.25
mix n2 b2:0.75 s2:0.25
place boop 0 n1 0.17 n2
fx boop boop lowpass 1400
finish boop
