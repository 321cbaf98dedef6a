#!/usr/bin/env bash
# Makes the files of this folder, the pictures and sounds with the tools that other people use, and the Collada document
# and the spoiled sounds with scripts of ours, and copies those that a reader must accept into the fuzz seeds. Needs
# python3, opj_compress and opj_decompress (libopenjp2-tools), cjpeg (libjpeg-turbo-progs), oggenc (vorbis-tools) and
# sox.
# The files are kept in git; run this only to change them.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
seeds=$here/../fuzz/inputs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A model with groups of polygons, more than one strip to a group, normals among the positions and controllers that
# are not shown, as exporters write them.
python3 "$here/models.py" "$here/unread.dae"
mkdir -p "$seeds/collada"
cp "$here/unread.dae" "$seeds/collada/seed-unread.dae"
# Faults that the reader refuses, kept with the fuzzers' findings: an accessor of stride 0, and a skin weight on a joint
# that the skin does not name.
sed 's/stride="3"/stride="0"/' "$here/unread.dae" >"$seeds/collada/stride-0.dae"
sed 's|<v>0 0 |<v>1 0 |' "$here/unread.dae" >"$seeds/collada/stray-joint.dae"
# An accessor whose stride is shorter than its three params, and numbers written with a decimal comma and in hex.
sed 's/stride="3"/stride="2"/' "$here/unread.dae" >"$seeds/collada/short-stride.dae"
sed 's/count="24">0 0 0 1 /count="24">0 0 0 1,5 /' "$here/unread.dae" >"$seeds/collada/decimal-comma.dae"
sed 's/count="24">0 0 0 1 /count="24">0 0 0 0x1p3 /' "$here/unread.dae" >"$seeds/collada/hex-number.dae"

# Sounds: chained files whose links differ in pitch, one of them in rate and channels too, and a sound in six
# channels.
sound() {  # file, rate, channels, seconds, pitch, serial number
  sox -D -n -r "$2" -c "$3" -b 16 -e signed-integer -t raw - synth "$4" sine "$5" vol 0.5 |
    oggenc -Q -q 2 --serial "$6" -r -R "$2" -C "$3" -B 16 -o "$1" -
}
sound first.ogg 22050 1 0.5 440 1
sound second.ogg 44100 2 0.5 880 2
sound same.ogg 22050 1 0.5 880 3
sound "$here/six-channels.ogg" 22050 6 0.3 440 4
cat first.ogg second.ogg >"$here/chained.ogg"
cat first.ogg same.ogg >"$here/chained-alike.ogg"
for sound in chained.ogg chained-alike.ogg six-channels.ogg; do cp "$here/$sound" "$seeds/ogg/seed-$sound"; done

# Sounds that a lost page, a faulty copy or a cutting tool has spoiled, made page by page from a whole one by a script of
# ours: three seconds of a tone in noise, which fills pages fast enough that there is a middle one, and two links of
# one serial number, as a tool that numbers every file alike writes them.
sox -R -D -n -r 22050 -c 1 -b 16 -e signed-integer -t raw - synth 3 sine 440 synth 3 whitenoise mix vol 0.4 |
  oggenc -Q -q 2 --serial 5 -r -R 22050 -C 1 -B 16 -o noisy.ogg -
sound short.ogg 22050 1 0.5 440 6
sound high.ogg 22050 1 0.5 880 6
python3 "$here/oggpages.py" lose-page noisy.ogg "$here/lost-page.ogg"
python3 "$here/oggpages.py" cut-middle noisy.ogg "$here/cut-middle.ogg"
python3 "$here/oggpages.py" headers-only short.ogg "$here/headers-only.ogg"
python3 "$here/oggpages.py" damage-packets short.ogg "$here/damaged-packets.ogg"
cat short.ogg high.ogg >"$here/same-serial.ogg"
# Two seconds of the tone in noise whose last page gives no position, or one that runs back before the page before it.
sox -R -D -n -r 22050 -c 1 -b 16 -e signed-integer -t raw - synth 2 sine 440 synth 2 whitenoise mix vol 0.4 |
  oggenc -Q -q 2 --serial 7 -r -R 22050 -C 1 -B 16 -o two-seconds.ogg -
python3 "$here/oggpages.py" unknown-end two-seconds.ogg "$here/unknown-end.ogg"
python3 "$here/oggpages.py" end-runs-back two-seconds.ogg "$here/end-runs-back.ogg"
# And the same whose last page, the one before it, or the third from the end claims far more than it holds, or the two
# before the last do.
for back in 1 2 3 2-and-3; do
  python3 "$here/oggpages.py" "beyond-$back" two-seconds.ogg "$here/beyond-$back.ogg"
done
for sound in unknown-end.ogg end-runs-back.ogg beyond-1.ogg beyond-2.ogg beyond-3.ogg beyond-2-and-3.ogg; do
  cp "$here/$sound" "$seeds/ogg/seed-$sound"
done
# The same with a comment that spans pages, as a tool that keeps a picture in it writes it.
cp two-seconds.ogg "$seeds/ogg/seed-long-comment.ogg"
vorbiscomment -w -t "TITLE=$(python3 -c 'print("a" * 70000)')" "$seeds/ogg/seed-long-comment.ogg"
for sound in lost-page.ogg cut-middle.ogg same-serial.ogg; do cp "$here/$sound" "$seeds/ogg/seed-$sound"; done
# A file joined to itself, and one whose links repeat the first serial number before they change rate and channels.
cat "$here/same-serial.ogg" "$here/same-serial.ogg" >"$seeds/ogg/seed-joined.ogg"
cat "$here/same-serial.ogg" "$here/chained.ogg" >"$seeds/ogg/seed-repeated.ogg"
# These hold nothing that plays, so the reader need only survive them.
for sound in headers-only.ogg damaged-packets.ogg; do cp "$here/$sound" "$seeds/ogg/$sound"; done

# Pictures: a JPEG 2000 file is coded from raw planes, then its colour box is set to the space under test, as the
# encoder takes any three raw planes for luma and chroma. The reference decoder's PNG is what the game must show, with
# every component brought to the full grid. One starts at an odd place of its grid, so that its subsampled chroma does
# not start with its first pixel; one has red, green and blue all subsampled alike; others have samples of 1, 4 and 10
# bits.
python3 "$here/pictures.py" "$work"
code() {  # file, components, sampling, origin, bits, size
  opj_compress -i "${1%.*}.raw" -o "$1" -F "${6:-22,14},$2,${5:-8},u@$3" -mct 0 -n 2 -d "${4:-0,0}" >/dev/null
}
code sycc.jp2 3 1x1:1x1:1x1
code subsampled.j2k 3 1x1:2x2:2x2
code offset.j2k 3 1x1:2x2:2x2 1,1
code esycc.jp2 3 1x1:1x1:1x1
code cmyk.jp2 4 1x1:1x1:1x1:1x1
code unknown.jp2 3 1x1:1x1:1x1
code profile.jp2 3 1x1:1x1:1x1
code rgb-subsampled.jp2 3 2x2:2x2:2x2
code 1-bit.jp2 3 1x1:1x1:1x1 0,0 1
code 4-bit.jp2 3 1x1:1x1:1x1 0,0 4
code 10-bit.j2k 3 1x1:2x2:2x2 0,0 10 24,16
python3 "$here/pictures.py" "$work" --colour-box sycc.jp2=18 esycc.jp2=24 cmyk.jp2=12 unknown.jp2=22 profile.jp2=profile \
  rgb-subsampled.jp2=16 1-bit.jp2=16 4-bit.jp2=16
shown="sycc.jp2 subsampled.j2k offset.j2k esycc.jp2 cmyk.jp2 rgb-subsampled.jp2 1-bit.jp2 4-bit.jp2 10-bit.j2k"
for picture in $shown; do
  opj_decompress -i "$picture" -o "${picture%.*}-reference.png" -upsample >/dev/null
done
cp $shown unknown.jp2 profile.jp2 ./*-reference.png "$here/"
for picture in $shown unknown.jp2 profile.jp2; do cp "$picture" "$seeds/jpeg2000/seed-$picture"; done

# A progressive JPEG whose header claims 16000 by 8000 pixels, far more than its data holds. It is refused, so it is
# kept with the fuzzers' findings rather than their seeds.
cjpeg -progressive -quality 75 -outfile claims-16000x8000.jpg blocks.ppm
python3 "$here/pictures.py" "$work" --claim claims-16000x8000.jpg=16000x8000
cp claims-16000x8000.jpg "$here/"
cp claims-16000x8000.jpg "$seeds/jpeg/claims-16000x8000.jpg"

# JPEG as other encoders write it: in arithmetic coding, with restart markers, and in odd samplings, besides a
# progressive one of more scans than any encoder writes, which is refused.
jpeg() {  # file, options
  cjpeg -quality 80 "${@:2}" -outfile "$1" blocks.ppm
  cp "$1" "$seeds/jpeg/seed-$1"
}
jpeg arithmetic.jpg -arithmetic
jpeg arithmetic-progressive.jpg -arithmetic -progressive
jpeg restarts.jpg -restart 1B
jpeg restarts-progressive.jpg -restart 2 -progressive
jpeg sampled-2x1.jpg -sample 2x1,1x1,1x1
jpeg sampled-1x2.jpg -sample 1x2,1x1,1x1
jpeg sampled-odd.jpg -sample 1x1,2x1,1x2
cjpeg -progressive -quality 75 -outfile many-scans.jpg blocks.ppm
python3 "$here/pictures.py" "$work" --scans many-scans.jpg=150
cp many-scans.jpg "$seeds/jpeg/many-scans.jpg"

# JPEG 2000 as the reference encoder writes it: precincts, quality layers, a region of interest, 16 bits, the
# irreversible colour transform of lossy coding and small tiles, besides five components, one more than a picture shows,
# which is refused.
opj_compress -i 16-bit.raw -o precincts.j2k -F 22,14,3,16,u -n 3 -c '[16,16],[8,8]' >/dev/null
opj_compress -i 16-bit.raw -o layers.jp2 -F 22,14,3,16,u -n 3 -r 40,10,1 >/dev/null
opj_compress -i 16-bit.raw -o region.j2k -F 22,14,3,16,u -n 3 -ROI c=0,U=3 >/dev/null
opj_compress -i 16-bit.raw -o 16-bit.jp2 -F 22,14,3,16,u -n 3 >/dev/null
opj_compress -i 16-bit.raw -o colour-transform.j2k -F 22,14,3,16,u -n 3 -mct 1 -I -r 20 >/dev/null
opj_compress -i 16-bit.raw -o tiles.jp2 -F 22,14,3,16,u -t 8,8 -n 2 >/dev/null
for picture in precincts.j2k layers.jp2 region.j2k 16-bit.jp2 colour-transform.j2k tiles.jp2; do
  cp "$picture" "$seeds/jpeg2000/seed-$picture"
done
opj_compress -i five-components.raw -o five-components.j2k -F 22,14,5,8,u -n 3 >/dev/null
cp five-components.j2k "$seeds/jpeg2000/five-components.j2k"
