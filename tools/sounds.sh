#!/usr/bin/env bash
# Makes every sound of the game: synthesised with sox, spoken lines with espeak-ng's Indonesian
# voice, all mono 22.05 kHz, peak-normalised to -3 dBFS and encoded as MP3 (decoded by every phone
# browser and by SDL_mixer).
# usage: sounds.sh OUTDIR [NAME...]   (no names: all of them)
set -euo pipefail
out=$1
shift
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

R=22050
# -R: repeatable noise and dither, so the build is deterministic
S() { sox -R -V1 "$@"; }
# syn FILE SYNTH-ARGS... : a mono 16-bit clip from sox's synthesiser
syn() { local f=$1; shift; S -n -r $R -c 1 -b 16 "$f" synth "$@"; }
silence() { S -n -r $R -c 1 -b 16 "$1" trim 0 "$2"; }
# say FILE PITCH SPEED TEXT : Indonesian voice at our rate
say() {
  espeak-ng -v id -p "$2" -s "$3" -w "$1.raw.wav" "$4"
  S "$1.raw.wav" -r $R -c 1 -b 16 "$1" highpass 120 silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
}
# fin NAME WAV [KBPS] : normalise and encode
fin() {
  S "$2" -r $R -c 1 -b 16 "$tmp/$1.final.wav" gain -n -3
  lame --quiet --noreplaygain -m m -b "${3:-32}" "$tmp/$1.final.wav" "$out/$1.mp3"
}

snklik() {
  local d=$tmp/klik; mkdir -p "$d"
  syn "$d/a.wav" 0.04 sine 1900-900 fade q 0.001 0.04 0.035
  syn "$d/b.wav" 0.04 whitenoise highpass 3000 fade q 0.001 0.012 0.011 gain -8
  S -m "$d/a.wav" "$d/b.wav" "$d/k.wav"
  fin snklik "$d/k.wav"
}
snDel() {
  syn "$tmp/del.wav" 0.1 sine 650-280 fade q 0.002 0.1 0.08
  fin snDel "$tmp/del.wav"
}
snclear() {
  syn "$tmp/clear.wav" 0.35 pinknoise band 2200 1600 fade t 0.14 0.35 0.2
  fin snclear "$tmp/clear.wav"
}
snBack() {
  syn "$tmp/back.wav" 0.25 pinknoise band 900 700 fade t 0.03 0.25 0.21
  fin snBack "$tmp/back.wav"
}
snM() {
  syn "$tmp/m.wav" 0.08 sine 380-1300 fade q 0.002 0.08 0.06
  fin snM "$tmp/m.wav"
}
sound0() {
  syn "$tmp/tick.wav" 0.03 square 2600 highpass 1500 fade q 0 0.03 0.028 gain -6
  fin sound0 "$tmp/tick.wav"
}
snTrue() {
  local d=$tmp/true; mkdir -p "$d"
  syn "$d/a.wav" 0.9 sine %19 sine %26 remix - fade q 0.002 0.9 0.85 gain -3
  syn "$d/b.wav" 0.9 sine %24 sine %31 remix - fade q 0.002 0.9 0.85 gain -3 pad 0.11
  S -m "$d/a.wav" "$d/b.wav" "$d/c.wav" trim 0 1.0 reverb 20
  fin snTrue "$d/c.wav"
}
snFalse() {
  syn "$tmp/false.wav" 0.6 square 98 square 104 remix - lowpass 1400 tremolo 12 40 fade q 0.01 0.6 0.1
  fin snFalse "$tmp/false.wav"
}
benar() {
  local d=$tmp/benar; mkdir -p "$d"
  syn "$d/a.wav" 0.08 pluck %7 fade 0 0.08 0.02
  syn "$d/b.wav" 0.52 pluck %3 pluck %7 pluck %10 pluck %15 remix - fade q 0 0.52 0.4
  S "$d/a.wav" "$d/b.wav" "$d/c.wav" reverb 15 trim 0 0.6
  fin benar "$d/c.wav"
}
tanyoramembuktikan() {
  # drum roll, growing, stopping at 3.0 s just before the verdict
  local d=$tmp/roll; mkdir -p "$d"
  syn "$d/a.wav" 3.0 brownnoise lowpass 2500 tremolo 24 95 fade p 2.6 3.0 0.03
  syn "$d/b.wav" 3.0 sine 70 tremolo 24 80 fade p 2.8 3.0 0.03 gain -6
  S -m "$d/a.wav" "$d/b.wav" "$d/c.wav" trim 0 3.0
  fin tanyoramembuktikan "$d/c.wav"
}
empat() {
  # four rising notes, one per row, then the host's line
  local d=$tmp/empat; mkdir -p "$d"
  local i=0
  for s in 3 7 10 15; do
    syn "$d/n$i.wav" 0.11 pluck %$s fade 0 0.11 0.03
    i=$((i + 1))
  done
  S "$d/n0.wav" "$d/n1.wav" "$d/n2.wav" "$d/n3.wav" "$d/j.wav" pad 0 1.6
  say "$d/v.wav" 60 170 "Empat jawaban teratas!"
  S "$d/v.wav" "$d/v2.wav" pad 0.42 reverb 10
  S -m -v 0.8 "$d/j.wav" -v 1 "$d/v2.wav" "$d/c.wav" trim 0 2.1 fade 0 2.1 0.1
  fin empat "$d/c.wav"
}
nyerah() {
  local d=$tmp/nyerah; mkdir -p "$d"
  syn "$d/a.wav" 0.3 sawtooth %-2 lowpass 900 fade 0.02 0.3 0.05
  syn "$d/b.wav" 0.3 sawtooth %-3 lowpass 900 fade 0.02 0.3 0.05
  syn "$d/c.wav" 0.3 sawtooth %-4 lowpass 900 fade 0.02 0.3 0.05
  syn "$d/e.wav" 0.9 sawtooth %-5 lowpass 800 tremolo 6 35 fade 0.02 0.9 0.4
  S "$d/a.wav" "$d/b.wav" "$d/c.wav" "$d/e.wav" "$d/wah.wav"
  say "$d/v.wav" 40 150 "Yah, menyerah"
  S "$d/v.wav" "$d/v2.wav" pitch -150 reverb 10 pad 1.85
  S -m -v 0.8 "$d/wah.wav" -v 1 "$d/v2.wav" "$d/m.wav"
  fin nyerah "$d/m.wav"
}
habis() {
  local d=$tmp/habis; mkdir -p "$d"
  syn "$d/b.wav" 0.55 square 87 square 92 remix - lowpass 1600 fade q 0.01 0.55 0.08
  say "$d/v.wav" 55 165 "Waktu habis!"
  S "$d/v.wav" "$d/v2.wav" reverb 10 pad 0.6
  S -m -v 0.7 "$d/b.wav" -v 1 "$d/v2.wav" "$d/m.wav"
  fin habis "$d/m.wav"
}
fanfare() {
  # FILE : rising brass-like fanfare
  local d=$1.d; mkdir -p "$d"
  syn "$d/a.wav" 0.14 sawtooth %3 sawtooth %7 remix - lowpass 2500 fade 0.01 0.14 0.03
  syn "$d/b.wav" 0.14 sawtooth %7 sawtooth %10 remix - lowpass 2500 fade 0.01 0.14 0.03
  syn "$d/c.wav" 0.7 sawtooth %10 sawtooth %15 sawtooth %19 remix - lowpass 2800 tremolo 7 20 fade 0.01 0.7 0.3
  S "$d/a.wav" "$d/b.wav" "$d/c.wav" "$1" reverb 20
}
snHore() {
  local d=$tmp/hore; mkdir -p "$d"
  fanfare "$d/f.wav"
  say "$d/v.wav" 85 115 "Hore!"
  S "$d/v.wav" "$d/v2.wav" pitch 300 reverb 15 pad 0.3
  S -m -v 0.4 "$d/f.wav" -v 1 "$d/v2.wav" "$d/m.wav"
  fin snHore "$d/m.wav"
}
snYe() {
  local d=$tmp/ye; mkdir -p "$d"
  syn "$d/a.wav" 0.1 pluck %10 fade 0 0.1 0.02
  syn "$d/b.wav" 0.1 pluck %15 fade 0 0.1 0.02
  syn "$d/c.wav" 0.5 pluck %19 pluck %22 remix - fade q 0 0.5 0.4
  S "$d/a.wav" "$d/b.wav" "$d/c.wav" "$d/m.wav" reverb 20 trim 0 0.8
  fin snYe "$d/m.wav"
}
slamatdatang() {
  local d=$tmp/datang; mkdir -p "$d"
  say "$d/v.wav" 60 160 "Selamat datang di Tanyora!"
  S "$d/v.wav" "$d/m.wav" reverb 12 pad 0.05 0.15
  fin slamatdatang "$d/m.wav"
}

# Title tune: 150 bpm, eight bars of eighths (0.2 s each) = 12.8 s. The loop is seamless: the tune
# is rendered twice through the reverb and the second copy is kept, so its start carries the
# reverb tail of its own end.
MELODY="7 10 15 10 7 10 7 3  3 7 12 7 3 7 12 .  12 10 8 12 15 12 8 .  10 . 5 . 10 12 10 5
        7 10 15 10 12 10 7 .  12 . 15 12 7 . 3 7  8 12 15 12 10 14 17 14  15 . 10 . 7 . 3 ."
BASS="-21 -14 -21 -14  -24 -17 -24 -17  -28 -21 -28 -21  -26 -19 -26 -19
      -21 -14 -21 -14  -24 -17 -24 -17  -28 -21 -26 -19  -21 -14 -21 -26"
snawal() {
  local d=$tmp/awal; mkdir -p "$d"
  silence "$d/r8.wav" 0.2
  silence "$d/r4.wav" 0.4
  local mel=() bass=() drum=()
  for s in $MELODY; do
    if [ "$s" = . ]; then mel+=("$d/r8.wav"); continue; fi
    [ -f "$d/m$s.wav" ] || syn "$d/m$s.wav" 0.2 square %$s pluck %$s remix - lowpass 3500 fade q 0.004 0.2 0.15
    mel+=("$d/m$s.wav")
  done
  for s in $BASS; do
    [ -f "$d/b$s.wav" ] || syn "$d/b$s.wav" 0.4 triangle %$s fade q 0.005 0.4 0.2
    bass+=("$d/b$s.wav")
  done
  syn "$d/kick.wav" 0.09 sine 160-45 fade q 0 0.09 0.07 pad 0 0.11
  syn "$d/snare.wav" 0.09 pinknoise lowpass 6000 fade q 0 0.09 0.08 gain -4 pad 0 0.11
  syn "$d/hat.wav" 0.025 whitenoise highpass 7000 fade q 0 0.025 0.02 gain -10 pad 0 0.175
  for ((b = 0; b < 8; b++)); do
    drum+=("$d/kick.wav" "$d/hat.wav" "$d/snare.wav" "$d/hat.wav" "$d/kick.wav" "$d/hat.wav" "$d/snare.wav" "$d/hat.wav")
  done
  S "${mel[@]}" "$d/mel.wav"
  S "${bass[@]}" "$d/bass.wav"
  S "${drum[@]}" "$d/drum.wav"
  S -m -v 0.5 "$d/mel.wav" -v 0.6 "$d/bass.wav" -v 0.7 "$d/drum.wav" "$d/once.wav"
  S "$d/once.wav" "$d/once.wav" "$d/twice.wav" reverb 25 trim 12.8 12.8
  fin snawal "$d/twice.wav" 40
}

ALL=(snklik snDel snclear empat tanyoramembuktikan snTrue snFalse nyerah benar habis snM sound0 snHore
     snYe snBack snawal slamatdatang)
names=("$@")
[ ${#names[@]} -gt 0 ] || names=("${ALL[@]}")
pids=()
for s in "${names[@]}"; do
  declare -F "$s" >/dev/null || { echo "sounds.sh: no recipe for $s" >&2; exit 1; }
  "$s" &
  pids+=($!)
done
fail=0
for p in "${pids[@]}"; do wait "$p" || fail=1; done
[ $fail -eq 0 ] || { echo "sounds.sh: a sound failed" >&2; exit 1; }
