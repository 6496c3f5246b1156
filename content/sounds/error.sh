#!/usr/bin/env bash
# Error: a gentle, slightly comic "uh-oh", two soft falling notes, never a buzz.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone uh 0.17 triangle 340/320 q
tone oh 0.32 triangle 262/236 h
tone uh1 0.17 sine 340/320 q
tone oh1 0.32 sine 262/236 h
mix a uh:0.6 uh1:0.4
mix b oh:0.6 oh1:0.4
place uhoh 0 a 0.2 b
fx uhoh uhoh lowpass 1800
finish uhoh
