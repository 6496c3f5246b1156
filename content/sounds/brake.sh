#!/usr/bin/env bash
# Brake (hill-drive finish, one-shot, 0.9 s): a short, soft tyre squeal that
# slides down in pitch over a gentle skid, rolled off so it never screeches.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone squeal 0.8 sine 1500/1150 q
tone squeal2 0.8 triangle 750/575 q
mix eek squeal:0.6 squeal2:0.4
fx eek eek tremolo 22 35 lowpass 2600 fade q 0.06
noise skid 0.9 pinknoise 0 bandpass 1100 0.9q lowpass 3000 fade q 0.03 -0 0.6
mix brake eek:0.45 skid:0.7
finish brake -3 0.01 0.2
