#!/usr/bin/env bash
# Gameplay music (loop, 16 s): a bright, bouncy tune in C major at 120 beats a
# minute, eight bars over C G Am F C F G C: plucked toy-piano melody, round
# bass on the beat, soft strummed chords on beats 2 and 4, a light beat.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

music_step 0.25
part lead pluck 64 "
  C5:1 E5:1 G5:2 E5:1 G5:1 C6:2
  B5:2 G5:2 D5:2 G5:2
  A5:1 G5:1 E5:2 C5:1 E5:1 A5:2
  F5:2 A5:2 G5:2 F5:1 E5:1
  E5:1 G5:1 C6:2 D6:1 C6:1 G5:2
  A5:2 C6:2 A5:1 G5:1 F5:2
  G5:1 A5:1 B5:1 G5:1 D6:2 B5:2
  C6:3 G5:1 E5:2 r:2"
part bass bass 64 "
  C3:2 G2:2 C3:2 G2:2
  G2:2 D3:2 G2:2 D3:2
  A2:2 E3:2 A2:2 E3:2
  F2:2 C3:2 F2:2 C3:2
  C3:2 G2:2 C3:2 G2:2
  F2:2 C3:2 F2:2 C3:2
  G2:2 D3:2 G2:2 D3:2
  C3:2 G2:2 C3:2 r:2"
C=C4+E4+G4 G=B3+D4+G4 Am=C4+E4+A4 F=C4+F4+A4
part chords strum 64 "
  r:2 $C:2 r:2 $C:2   r:2 $G:2 r:2 $G:2
  r:2 $Am:2 r:2 $Am:2 r:2 $F:2 r:2 $F:2
  r:2 $C:2 r:2 $C:2   r:2 $F:2 r:2 $F:2
  r:2 $G:2 r:2 $G:2   r:2 $C:2 r:2 $C:2"
part drums drum 64 "$(repeat_tokens 8 'K:1 H:1 S:1 H:1 K:1 H:1 S:1 H:1')"

mix song lead:0.5 bass:0.42 chords:0.3 drums:0.3
music_loop song loop
finish_loop loop
