#!/usr/bin/env bash
# Purchase (hill-drive upgrade bought): a cheerful "ka-ching", a soft drawer
# click then a bright coin chord that rings out.
source "$(dirname "$0")/lib/common.sh"
snd_begin "$@"

noise ka 0.04 whitenoise 0 bandpass 2000 1q fade l 0 -0 0.04
tone kb 0.05 sine 600/300 l
mix click ka:0.6 kb:0.4
bell e 0.6 E6
bell g 0.6 G6
bell c 0.6 C7
place ching 0 click 0.07 e 0.1 g 0.13 c
fx ching ching lowpass 7000 gain -3 pad 0 0.2 reverb 25 60 30
finish ching -3 0.002 0.15
