#!/usr/bin/env bash
# Menu music (loop, 19.2 s): a gentler, sing-along tune in C major at 100
# beats a minute for the menus and mini-games, eight bars over C Am F G
# C Am F G: glockenspiel melody, round bass, soft chords and a light beat.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

music_step 0.3
part lead glock 64 "
  G5:2 E5:1 G5:1 C6:2 G5:2
  A5:2 E5:1 A5:1 C6:2 A5:2
  F5:1 G5:1 A5:2 C6:1 A5:1 F5:2
  G5:2 B5:2 D6:2 B5:2
  E6:1 D6:1 C6:2 G5:2 E5:2
  A5:1 B5:1 C6:2 E5:2 A5:2
  F5:2 A5:1 C6:1 G5:2 B5:2
  D6:2 B5:1 G5:1 D5:2 r:2"
part bass bass 64 "
  C3:2 G2:2 C3:2 G2:2
  A2:2 E3:2 A2:2 E3:2
  F2:2 C3:2 F2:2 C3:2
  G2:2 D3:2 G2:2 D3:2
  C3:2 G2:2 C3:2 G2:2
  A2:2 E3:2 A2:2 E3:2
  F2:2 C3:2 F2:2 C3:2
  G2:2 D3:2 G2:2 B2:2"
C=C4+E4+G4 G=B3+D4+G4 Am=C4+E4+A4 F=C4+F4+A4
part chords strum 64 "
  r:2 $C:2 r:2 $C:2   r:2 $Am:2 r:2 $Am:2
  r:2 $F:2 r:2 $F:2   r:2 $G:2 r:2 $G:2
  r:2 $C:2 r:2 $C:2   r:2 $Am:2 r:2 $Am:2
  r:2 $F:2 r:2 $F:2   r:2 $G:2 r:2 $G:2"
part drums drum 64 "$(repeat_tokens 8 'K:1 H:1 r:1 H:1 S:1 H:1 r:1 H:1')"

mix song lead:0.55 bass:0.4 chords:0.3 drums:0.25
music_loop song loop
finish_loop loop
