#!/usr/bin/env bash
# Correct / task completed: a happy C major arpeggio, C5 E5 G5, on bells with
# a plucked string under them; the last note rings a little longer.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

bell c 0.35 C5
bell e 0.35 E5
bell g 0.7 G5
gen pc synth 0.35 pluck C4 fade q 0.002 fade h 0 -0 0.35
gen pe synth 0.35 pluck E4 fade q 0.002 fade h 0 -0 0.35
gen pg synth 0.7 pluck G4 fade q 0.002 fade h 0 -0 0.7
place bells 0 c 0.11 e 0.22 g
place strings 0 pc 0.11 pe 0.22 pg
mix arp bells:1 strings:0.35
fx arp arp lowpass 6000 gain -4 pad 0 0.25 reverb 25 60 30
finish arp
