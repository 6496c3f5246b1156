#!/usr/bin/env bash
# Hill-drive engine (loop, 1 s): a deep, smooth engine idle. The drive raises
# its pitch up to about 2.4 times with the gas pedal, so the base sound sits
# low enough to stay pleasant at the top.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

gen saw synth 1.3 sawtooth 40 gain -6 lowpass 300 tremolo 20 55
gen sine synth 1.3 sine 80 gain -6
gen sub synth 1.3 sine 20 gain -6
mix engine saw:0.55 sine:0.25 sub:0.2
loop_cut engine engineloop 1 0 0.3

noise rumble 1.55 brownnoise 0 lowpass 200 highpass 30 tremolo 20 40
loop_cut rumble rumbleloop 1 0.25 0.3
mix drive engineloop:1 rumbleloop:0.3
finish_loop drive
