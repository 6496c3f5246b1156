#!/usr/bin/env bash
# Item switch (hill-drive garage picker, each step to the next car or level):
# a short soft swish that lands on a light tick.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

noise swish 0.18 pinknoise 0 bandpass 1500 0.7q fade q 0.08 -0 0.1
tone tick 0.035 sine 1500/1000 l
place switch 0 swish 0.12 tick
finish switch -3 0.002 0.02
