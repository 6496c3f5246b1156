#!/usr/bin/env bash
# Pop-up hide: the show sound turned around, a soft falling "bwoop" as a panel
# tucks itself away.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone sweep 0.22 sine 880/300 q
tone low 0.22 triangle 440/150 q
tone tap 0.06 sine 260/180 l
mix bwoop sweep:0.7 low:0.2
place hide 0 bwoop 0.19 tap
finish hide
