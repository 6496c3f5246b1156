#!/usr/bin/env bash
# Level locked: a small padded "thunk-clack", like tugging a closed lock.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone thunk 0.1 sine 210/120 l
tone body 0.08 triangle 420/260 l
noise clack 0.015 whitenoise 0 bandpass 2400 1.2q fade l 0 -0 0.015
mix t1 thunk:0.6 body:0.3 clack:0.5
tone thunk2 0.1 sine 180/105 l
mix t2 thunk2:0.6 body:0.25 clack:0.35
place lock 0 t1 0.1 t2
fx lock lock lowpass 5000
finish lock -3 0.001 0.04
