#!/usr/bin/env bash
# Car start (one-shot, 1.8 s): the starter cranks three times, "rr-rr-rr", then
# the engine catches with a happy "vroom" and settles into a purr.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone crank 0.13 sawtooth 55/80 q
fx crank crank lowpass 600 tremolo 24 70

# The catch: the putting rate and the pitch rise, then ease back.
gen up synth 0.45 sawtooth 45:100 gain -6
gen down synth 0.95 sawtooth 100:60 gain -6 fade h 0 -0 0.95
join vroom up down
fx vroom vroom lowpass 800 tremolo 30 55 fade q 0.04
noise rumble 1.4 brownnoise 0 lowpass 300 highpass 40 fade q 0.05 -0 1
mix catch vroom:0.8 rumble:0.4
place start 0 crank 0.17 crank 0.34 crank 0.5 catch
finish start -3 0.004 0.25
