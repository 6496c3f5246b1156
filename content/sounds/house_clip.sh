#!/usr/bin/env bash
# House clip jingle (5 s, once): the little tune under the game's own short
# films. Two bars and a half at 120 bpm in F major, plucked toy piano over a
# round bass and a light beat, ending on a bright chord with a twinkle.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

music_step 0.25
part lead pluck 16 "
  C5:1 F5:1 A5:1 F5:1  C6:2 A5:2
  Bb5:1 A5:1 G5:1 E5:1  F5:2 C5:2"
part bass bass 16 "
  F2:2 C3:2 F2:2 C3:2
  Bb2:2 F3:2 C3:2 E3:2"
F=C4+F4+A4 Bb=D4+F4+Bb4 C=C4+E4+G4
part chords strum 16 "r:1 $F:1 r:1 $F:1 r:1 $F:1 r:1 $F:1 r:1 $Bb:1 r:1 $Bb:1 r:1 $C:1 r:1 $C:1"
part drums drum 16 "$(repeat_tokens 2 'K:1 H:1 S:1 H:1 K:1 H:1 S:1 H:1')"
mix tune lead:0.55 bass:0.4 chords:0.28 drums:0.25

bell end1 1 F5
bell end2 1 A5
bell end3 1 C6
tone tw 0.7 sine F7 h
fx tw tw tremolo 14 80
mix ending end1:0.35 end2:0.3 end3:0.35 tw:0.12
place clip 0 tune 4 ending
fx clip clip lowpass 7000 pad 0 1
fx clip clip reverb 25 60 40
fx clip clip trim 0 5
finish clip -3 0.004 0.4
