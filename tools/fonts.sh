#!/usr/bin/env bash
# Subsets each TTF that the manifest names to printable ASCII (all the game draws). Advance widths
# stay as in the source, so the layout metrics taken from the source fonts hold; hinting, kerning
# and layout tables go (the game lays text out itself, without kerning). The font licence goes along.
# usage: fonts.sh MANIFEST OUTDIR
set -euo pipefail
manifest=$1
out=$2
mkdir -p "$out"
/usr/bin/python3 -c '
import json, sys
seen = {}
for name, f in json.load(open(sys.argv[1]))["fonts"].items():
    if seen.setdefault(f["file"], f["source"]) != f["source"]:
        sys.exit("fonts.sh: %s: file %s is already made from %s" % (name, f["file"], seen[f["file"]]))
for file, source in sorted(seen.items()):
    print(source + "\t" + file)
' "$manifest" | while IFS=$'\t' read -r src file; do
  [ -s "$src" ] || { echo "fonts.sh: font source $src is missing (Debian package fonts-lato)" >&2; exit 1; }
  /usr/bin/python3 -m fontTools.subset "$src" --unicodes=U+0020-007E --no-hinting --layout-features= \
    --drop-tables+=GPOS,GSUB,GDEF,kern,DSIG --notdef-outline --output-file="$out/$file.tmp" 2>/dev/null
  mv "$out/$file.tmp" "$out/$file"
done
if [ -f /usr/share/doc/fonts-lato/copyright ]; then
  cp /usr/share/doc/fonts-lato/copyright "$out/LICENSE-Lato.txt"
fi
