#!/usr/bin/env bash
# Truck (home screen, one-shot, 2.7 s): a big friendly truck rumbles past and
# gives a cheerful "honk-honk" on a major third.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

gen diesel synth 2.7 sawtooth 38 gain -6 lowpass 260 tremolo 19 50 fade q 0.4 -0 0.9
noise rumble 2.7 brownnoise 0 lowpass 220 highpass 30 fade q 0.4 -0 0.9
mix engine diesel:0.7 rumble:0.4

# honk NAME SECONDS: E-flat 4 and G4 together, soft square, rounded off.
honk() {
  tone "$1.a" "$2" square Eb4 q
  tone "$1.b" "$2" square G4 q
  tone "$1.c" "$2" sine Eb3 q
  mix "$1" "$1.a:0.4" "$1.b:0.4" "$1.c:0.2"
  fx "$1" "$1" lowpass 1500 fade q 0.015
}
honk h1 0.2
honk h2 0.38
place horn 1.1 h1 1.4 h2
mix truck engine:0.9 horn:1
finish truck -3 0.05 0.4
