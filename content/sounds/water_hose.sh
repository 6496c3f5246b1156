#!/usr/bin/env bash
# Water hose (loop, 2 s): a soft spray of filtered noise that swells gently,
# a splashy upper band and a low gurgle underneath.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

# Rendered 0.3 s longer on each side for the loop seam; every tremolo rate
# makes whole cycles in 2 s so the crossfade joins matching swells.
noise spray 2.6 pinknoise 0 highpass 700 lowpass 6500 tremolo 3 20
noise splash 2.6 whitenoise 1 bandpass 2600 1.2q lowpass 6000 tremolo 13 45
noise gurgle 2.6 brownnoise 2 lowpass 450 highpass 60 tremolo 4 60
mix water spray:0.6 splash:0.25 gurgle:0.45
loop_cut water loop 2 0.3 0.3
finish_loop loop
