#!/usr/bin/env bash
# Pairs: a matching pair found, a bright upward "ding-ding", G5 then C6.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

bell g 0.3 G5
bell c 0.5 C6
place ding 0 g 0.09 c
finish ding -3 0.002 0.08
