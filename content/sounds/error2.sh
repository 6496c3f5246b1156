#!/usr/bin/env bash
# Second error: a rubbery low "bonk" that wobbles as it falls.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone bonk 0.32 sine 240/140 h
tone under 0.32 triangle 120/70 h
mix b bonk:0.7 under:0.3
fx b b tremolo 14 35 lowpass 1500
finish b
