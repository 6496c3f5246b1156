#!/usr/bin/env bash
# Star earned: a sparkly rising chime, C6 E6 G6 C7 in quick steps over a soft
# upward glide, with a twinkle that rings out.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

bell s1 0.5 C6
bell s2 0.5 E6
bell s3 0.5 G6
bell s4 0.8 C7
tone glide 0.3 sine 700/2100 q
tone tw 0.7 sine E7 h
fx tw tw tremolo 18 80 gain -6
place chime 0 glide 0.02 s1 0.08 s2 0.14 s3 0.2 s4 0.3 tw
fx chime chime lowpass 7000 gain -3 pad 0 0.3 reverb 35 50 40
finish chime -3 0.002 0.2
