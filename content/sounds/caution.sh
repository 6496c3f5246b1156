#!/usr/bin/env bash
# Caution (hill-drive upgrade without enough coins): a gentle "ding-dong"
# going down, E5 then C5, a friendly hint rather than an alarm.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

bell ding 0.45 E5
bell dong 0.6 C5
place dd 0 ding 0.24 dong
fx dd dd gain -3 pad 0 0.15 reverb 20 60 30
finish dd -3 0.002 0.15
