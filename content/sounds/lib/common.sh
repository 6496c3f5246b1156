# shellcheck shell=bash
# Shared helpers for the sound recipes. A recipe is run as
#   bash NAME.sh OUTPUT.wav
# sources this file, calls snd_begin "$@", builds its layers in $TMP with the
# helpers below and ends with finish (one-shot effects) or finish_loop (loops).
#
# Every intermediate file is 44.1 kHz mono 32-bit float, so layers can be
# stacked without clipping; only the last step writes 16-bit PCM.
# sox runs with -R: its noise generators and dither then use fixed seeds, so a
# recipe renders the same bytes on every build.

set -euo pipefail

SOX=(sox -R -V2)
WORK_FMT=(-r 44100 -c 1 -b 32 -e floating-point)
GEN_FMT=(-r 44100 -c 1)
OUT_FMT=(-r 44100 -c 1 -b 16 -e signed-integer)
readonly RATE=44100

# snd_begin OUTPUT: remember the output path and make a scratch folder.
snd_begin() {
  OUT=${1:?usage: bash recipe.sh OUTPUT.wav}
  TMP=$(mktemp -d)
  trap 'rm -rf "$TMP"' EXIT
}

# calc EXPR: floating-point arithmetic for effect parameters.
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# samples SECONDS: the same length as a whole number of samples.
samples() { awk "BEGIN { printf \"%d\", $1 * $RATE + 0.5 }"; }

# Deterministic pseudo-random numbers (no $RANDOM: builds must be
# reproducible). rng_seed N, then rng MIN MAX leaves an integer in REPLY.
_rng_state=1
rng_seed() { _rng_state=$1; }
rng() {
  _rng_state=$(((_rng_state * 1103515245 + 12345) & 0x7fffffff))
  REPLY=$(($1 + (_rng_state >> 8) % ($2 - $1 + 1)))
}

# gen NAME EFFECT...: render from nothing (synth ...) into $TMP/NAME.wav.
# synth writes at full scale and sox clips anything beyond it inside its
# chain, so callers put a gain right after synth before stacking effects.
gen() {
  local name=$1
  shift
  "${SOX[@]}" "${GEN_FMT[@]}" -n "${WORK_FMT[@]}" "$TMP/$name.wav" "$@"
}

# fx IN OUT EFFECT...: run effects on a layer; IN and OUT may be the same.
fx() {
  local in=$1 out=$2
  shift 2
  "${SOX[@]}" "$TMP/$in.wav" "${WORK_FMT[@]}" "$TMP/.fx.wav" "$@"
  mv "$TMP/.fx.wav" "$TMP/$out.wav"
}

# noise NAME SECONDS COLOUR SLOT EFFECT...: a noise layer. With fixed seeds
# every sox call starts the same noise sequence, so layers that are mixed
# together take different SLOTs (each slot skips ahead by 0.37 s of noise).
noise() {
  local name=$1 dur=$2 colour=$3 slot=$4 skip
  shift 4
  skip=$(calc "$slot * 0.37")
  gen "$name" synth "$(calc "$dur + $skip")" "$colour" gain -6 trim "$skip" "$@"
}

# silence NAME SECONDS
silence() { gen "$1" trim 0 "$2"; }

# delay IN OUT SECONDS: shift a layer later in time (for layering with mix).
delay() { fx "$1" "$2" pad "$3"; }

# mix OUT IN[:GAIN]...: layer the inputs, each scaled by its gain (default 1).
# Shorter inputs are padded with silence at the end.
mix() {
  local out=$1 spec args=()
  shift
  for spec in "$@"; do
    if [[ $spec == *:* ]]; then
      args+=(-v "${spec#*:}" "$TMP/${spec%%:*}.wav")
    else
      args+=(-v 1 "$TMP/$spec.wav")
    fi
  done
  if (($# == 1)); then
    "${SOX[@]}" "${args[@]}" "${WORK_FMT[@]}" "$TMP/.mix.wav"
  else
    "${SOX[@]}" -m "${args[@]}" "${WORK_FMT[@]}" "$TMP/.mix.wav"
  fi
  mv "$TMP/.mix.wav" "$TMP/$out.wav"
}

# join OUT IN...: play the inputs one after the other.
join() {
  local out=$1 name args=()
  shift
  for name in "$@"; do args+=("$TMP/$name.wav"); done
  if (($# == 1)); then
    cp "${args[0]}" "$TMP/.join.wav"
  else
    "${SOX[@]}" "${args[@]}" "${WORK_FMT[@]}" "$TMP/.join.wav"
  fi
  mv "$TMP/.join.wav" "$TMP/$out.wav"
}

# place OUT SECONDS IN [SECONDS IN]...: layer copies of short sounds at the
# given start times (a tiny sequencer for hits, blips and notes). Each copy is
# scaled by 1/count so overlaps cannot clip; the final normalise restores the
# level.
place() {
  local out=$1 i=0 parts=() gain
  shift
  gain=$(calc "2 / $#")
  while (($# >= 2)); do
    fx "$2" ".place$i" pad "$1"
    parts+=(".place$i:$gain")
    i=$((i + 1))
    shift 2
  done
  mix "$out" "${parts[@]}"
}

# tone NAME SECONDS WAVE FREQ [DECAY]: a note with a 3 ms attack and a
# fade-out of shape DECAY over the whole note: h (default, soft ring-out),
# l (fast, percussive), q (held, then released), t (linear).
# FREQ may be a sweep, A/B (exponential) or A:B (linear). sox 14.4's
# exponential sweep downwards only works for sine (other waves turn into DC),
# so other waves are swept linearly.
tone() {
  local name=$1 dur=$2 wave=$3 freq=$4 decay=${5:-h}
  [[ $wave == sine ]] || freq=${freq//\//:}
  gen "$name" synth "$dur" "$wave" "$freq" gain -6 fade q 0.003 fade "$decay" 0 -0 "$dur"
}

# bell NAME SECONDS FREQ: a bright glockenspiel-like strike: the fundamental
# plus a quieter, faster-fading partial two octaves up.
bell() {
  local name=$1 dur=$2 freq=$3
  tone "$name.f" "$dur" sine "$freq" h
  tone "$name.o" "$(calc "$dur * 0.5")" sine "$(calc "$freq * 4")" l
  tone "$name.t" "$(calc "$dur * 0.7")" triangle "$freq" l
  mix "$name" "$name.f:0.6" "$name.o:0.15" "$name.t:0.25"
}

# finish IN [PEAK_DB] [FADE_IN] [FADE_OUT]: write the one-shot effect to $OUT:
# DC removed, short fades against clicks, normalised to PEAK_DB (default -3).
finish() {
  local in=$1 peak=${2:--3} fin=${3:-0.004} fout=${4:-0.03}
  "${SOX[@]}" "$TMP/$in.wav" "${OUT_FMT[@]}" "$OUT" \
    gain -3 highpass 25 fade q "$fin" -0 "$fout" gain -n "$peak"
}

# loop_cut IN OUT SECONDS [XFADE] [PREROLL] [SHAPE]: make a seamless loop of
# exactly SECONDS from a layer rendered at least PREROLL + SECONDS + XFADE
# long. PREROLL skips filter and reverb start-up. The XFADE seconds that
# follow the loop are faded into its start, so the last sample leads straight
# into the first. SHAPE q (default) keeps noise at even power; t suits
# layers that repeat exactly (tones with whole cycles in the loop), where q
# would swell. XFADE 0 simply cuts (for material that is already periodic).
loop_cut() {
  local in=$1 out=$2 len xf pre shape have
  len=$(samples "$3")
  xf=$(samples "${4:-0.25}")
  pre=$(samples "${5:-0}")
  shape=${6:-q}
  have=$(sox --i -s "$TMP/$in.wav")
  if ((have < pre + len + xf)); then
    echo "loop_cut: $in has $have samples, needs $((pre + len + xf))" >&2
    return 1
  fi
  if ((xf == 0)); then
    fx "$in" "$out" trim "${pre}s" "${len}s"
    return
  fi
  fx "$in" .lc_head trim "${pre}s" "${xf}s" fade "$shape" "${xf}s"
  fx "$in" .lc_tail trim "$((pre + len))s" "${xf}s" fade "$shape" 0 "${xf}s" "${xf}s"
  fx "$in" .lc_body trim "$((pre + xf))s" "$((len - xf))s"
  mix .lc_joint .lc_head .lc_tail
  join "$out" .lc_joint .lc_body
}

# finish_loop IN [PEAK_DB]: write a loop made by loop_cut (or a mix of such
# loops of one length) to $OUT. No fades: they would break the seam.
finish_loop() {
  local in=$1 peak=${2:--3}
  "${SOX[@]}" "$TMP/$in.wav" "${OUT_FMT[@]}" "$OUT" gain -n "$peak"
}

# ---- Music -----------------------------------------------------------------
# A small step sequencer for the music loops. A part is a string of tokens
# NOTE:STEPS, one step being an eighth note (set with music_step); NOTE is a
# note name (C5, F#3, Bb4), several joined by + for a chord, or r for a rest.
# Every note is rendered to exactly its steps, so parts line up sample for
# sample and the loop length is exact.

# note_hz NAME: frequency of a note name, equal temperament, A4 = 440 Hz.
note_hz() {
  awk -v n="$1" 'BEGIN {
    split("9 11 0 2 4 5 7", base, " ")       # A B C D E F G
    l = index("ABCDEFG", substr(n, 1, 1)); s = base[l]; rest = substr(n, 2)
    if (substr(rest, 1, 1) == "#") { s++; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { s--; rest = substr(rest, 2) }
    midi = (rest + 1) * 12 + s
    printf "%.4f", 440 * 2 ^ ((midi - 69) / 12) }'
}

# music_step SECONDS: length of one step (an eighth note).
music_step() { STEP=$(samples "$1"); }

# Voices: voice_NAME OUT HZ SAMPLES renders one note of exactly SAMPLES.
# pluck: a bright plucked toy-piano lead.
voice_pluck() {
  local o=$1 f=$2 n=$3
  gen "$o.p" synth "${n}s" pluck "$f" gain -6 fade q 0.002 fade h 0 -0 "${n}s"
  gen "$o.s" synth "${n}s" sine "$f" gain -6 fade q 0.004 fade h 0 -0 "${n}s"
  gen "$o.o" synth "${n}s" triangle "$(calc "$f * 2")" gain -6 fade q 0.002 fade l 0 -0 "${n}s"
  mix "$o" "$o.p:0.5" "$o.s:0.35" "$o.o:0.15"
  fx "$o" "$o" lowpass 5000
}
# glock: a soft glockenspiel lead.
voice_glock() {
  local o=$1 f=$2 n=$3
  gen "$o.f" synth "${n}s" sine "$f" gain -6 fade q 0.002 fade h 0 -0 "${n}s"
  gen "$o.o" synth "${n}s" sine "$(calc "$f * 4")" gain -6 fade q 0.002 fade l 0 -0 "${n}s"
  gen "$o.t" synth "${n}s" triangle "$f" gain -6 fade q 0.002 fade l 0 -0 "${n}s"
  mix "$o" "$o.f:0.6" "$o.o:0.12" "$o.t:0.28"
}
# bass: a round, slightly plucky bass.
voice_bass() {
  local o=$1 f=$2 n=$3
  gen "$o.t" synth "${n}s" triangle "$f" gain -6 fade q 0.005 fade h 0 -0 "${n}s"
  gen "$o.p" synth "${n}s" pluck "$(calc "$f * 2")" gain -6 fade q 0.003 fade l 0 -0 "${n}s"
  mix "$o" "$o.t:0.8" "$o.p:0.2"
  fx "$o" "$o" lowpass 1200
}
# strum: soft plucked chord tones for the off-beats.
voice_strum() {
  local o=$1 f=$2 n=$3
  gen "$o" synth "${n}s" pluck "$f" 0 0 30 gain -6 fade q 0.003 fade h 0 -0 "${n}s" lowpass 3500
}
# drum: K kick, S soft snare, H closed hat (the NOTE is the drum letter).
voice_drum() {
  local o=$1 d=$2 n=$3 hit h
  case $d in
    K) hit=(0.16 sine 140/45 gain -6 fade q 0.002 fade h 0 -0 0.16) ;;
    S) hit=(0.12 pinknoise gain -6 bandpass 1800 0.8q fade q 0.002 fade l 0 -0 0.12) ;;
    H) hit=(0.035 whitenoise gain -6 highpass 7000 lowpass 12000 fade q 0.001 fade l 0 -0 0.035) ;;
    *) echo "voice_drum: unknown drum $d" >&2; return 1 ;;
  esac
  h=$(samples "${hit[0]}")
  if ((n >= h)); then
    gen "$o" synth "${hit[@]}" pad 0 "$((n - h))s"
  else
    gen "$o" synth "${hit[@]}" trim 0 "${n}s"
  fi
}

# part OUT VOICE STEPS "TOKENS": render a part of exactly STEPS steps.
part() {
  local out=$1 voice=$2 want=$3 tok note len key used=0 files=() n f i
  for tok in $4; do
    note=${tok%%:*}
    len=${tok##*:}
    used=$((used + len))
    key="$voice.${note//[+#]/_}.$len"
    if [[ ! -f $TMP/$key.wav ]]; then
      n=$((len * STEP))
      if [[ $note == r ]]; then
        silence "$key" "${n}s"
      elif [[ $voice == drum ]]; then
        voice_drum "$key" "$note" "$n"
      else
        local chord tones=() g
        IFS=+ read -r -a chord <<<"$note"
        g=$(calc "1 / ${#chord[@]}")
        i=0
        for f in "${chord[@]}"; do
          voice_"$voice" "$key.$i" "$(note_hz "$f")" "$n"
          tones+=("$key.$i:$g")
          i=$((i + 1))
        done
        mix "$key" "${tones[@]}"
      fi
    fi
    files+=("$key")
  done
  if ((used != want)); then
    echo "part $out: $used steps, expected $want" >&2
    return 1
  fi
  join "$out" "${files[@]}"
}

# repeat_tokens N "TOKENS": the tokens N times over (for drum patterns).
repeat_tokens() {
  local i out=""
  for ((i = 0; i < $1; i++)); do out+=" $2"; done
  echo "$out"
}

# music_loop IN OUT: play IN twice through a little room reverb and keep the
# second pass, whose start already carries the reverb tail of the end, so
# the loop wraps without a seam.
music_loop() {
  local len
  len=$(sox --i -s "$TMP/$1.wav")
  fx "$1" .twice gain -4 repeat 1 reverb 22 60 45
  fx .twice "$2" trim "${len}s" "${len}s"
}
