#!/usr/bin/env bash
# Pop-up show: a bubbly upward "bloop" that ends on a little bell, as a panel
# springs open.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone sweep 0.2 sine 330/880 q
tone sweep8 0.2 triangle 660/1760 q
bell ping 0.32 C6
mix bloop sweep:0.75 sweep8:0.12
place show 0 bloop 0.15 ping
finish show
