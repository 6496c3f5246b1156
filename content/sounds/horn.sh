#!/usr/bin/env bash
# Car horn (hill drive): a bright, friendly "beep-beep" on F4 and A4.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

beep() {
  tone "$1.a" "$2" square F4 q
  tone "$1.b" "$2" square A4 q
  tone "$1.c" "$2" sine F5 q
  mix "$1" "$1.a:0.4" "$1.b:0.4" "$1.c:0.2"
  fx "$1" "$1" lowpass 1800 fade q 0.012
}
beep b1 0.14
beep b2 0.3
place horn 0 b1 0.2 b2
finish horn -3 0.005 0.05
