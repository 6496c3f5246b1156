#!/usr/bin/env bash
# Coin pick-up: the classic bright two-note "bling", B5 then E6, soft square
# tone rounded off with a sine.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

tone b 0.075 square B5 q
tone bs 0.075 sine B5 q
tone e 0.4 square E6 h
tone es 0.4 sine E6 h
mix n1 b:0.35 bs:0.65
mix n2 e:0.35 es:0.65
join bling n1 n2
fx bling bling lowpass 4500
finish bling
