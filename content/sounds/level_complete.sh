#!/usr/bin/env bash
# Level complete (pairs board cleared): a little fanfare, C5 E5 G5 up and a
# bright C major chord that rings out with a sparkle.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

for n in C5 E5 G5; do
  bell "$n" 0.3 "$n"
  gen p$n synth 0.3 pluck ${n%5}4 gain -6 fade q 0.002 fade h 0 -0 0.3
done
bell cc 1 C6
bell ce 1 E6
bell cg 1 G5
gen pc synth 1 pluck C4 gain -6 fade q 0.002 fade h 0 -0 1
gen pg synth 1 pluck G3 gain -6 fade q 0.002 fade h 0 -0 1
mix chord cc:0.4 ce:0.3 cg:0.3 pc:0.25 pg:0.2
tone tw 0.6 sine C7 h
fx tw tw tremolo 16 80
place fanfare 0 C5 0 pC5 0.1 E5 0.1 pE5 0.2 G5 0.2 pG5 0.32 chord 0.4 tw
fx fanfare fanfare lowpass 7000 gain -3 pad 0 0.3 reverb 30 60 40
finish fanfare -3 0.002 0.25
