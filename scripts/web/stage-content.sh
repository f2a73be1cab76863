#!/usr/bin/env bash
# Stages the content for the browser from the native build's staged folder:
#   stage-content.sh NATIVE_CONTENT WEB_CONTENT WEB_FONTS
# Sounds become OGG (oggenc, only when a WAV changed), JSON loses its
# indentation, the sound recipes and the input tracks stay behind (tools and
# tests read them, the game does not), and the two DejaVu fonts the text is
# drawn with are cut down to the characters a player can meet, into WEB_FONTS.
set -euo pipefail
src=$1
dst=$2
fonts=$3
mkdir -p "$dst"

# Everything but the clips and the recipes, mirrored (removed files go too).
find "$src" -type f ! -name '*.track' ! -name '*.wav' ! -name '*.sfx' ! -name '*.song' ! -name '*.inc' \
  -printf '%P\n' | sort >"$dst.files"
find "$dst" -type f ! -name '*.ogg' -printf '%P\n' | sort | comm -13 "$dst.files" - |
  while IFS= read -r f; do rm -f -- "$dst/$f"; done
while IFS= read -r f; do
  case "$f" in *.json) continue ;; esac
  mkdir -p "$(dirname "$dst/$f")"
  cmp -s "$src/$f" "$dst/$f" || cp "$src/$f" "$dst/$f"
done <"$dst.files"
# JSON without its indentation: the maps alone are a megabyte pretty-printed.
{ grep '\.json$' "$dst.files" || true; } | python3 "$(dirname "$0")/minify_json.py" "$src" "$dst"
rm -f "$dst.files"

# Sounds: one OGG per clip.
mkdir -p "$dst/sounds"
for ogg in "$dst"/sounds/*.ogg; do
  [ -e "$ogg" ] || continue
  [ -e "$src/sounds/$(basename "${ogg%.ogg}").wav" ] || rm -f -- "$ogg"
done
for wav in "$src"/sounds/*.wav; do
  [ -e "$wav" ] || continue
  ogg="$dst/sounds/$(basename "${wav%.wav}").ogg"
  if [ ! -e "$ogg" ] || [ "$wav" -nt "$ogg" ]; then
    oggenc --quiet --quality 2 --output "$ogg.part" "$wav"
    mv "$ogg.part" "$ogg"
  fi
done

# Fonts: Latin text, punctuation and the few symbols the game's texts could use.
mkdir -p "$fonts"
for face in DejaVuSans DejaVuSans-Bold; do
  in=/usr/share/fonts/truetype/dejavu/$face.ttf
  out=$fonts/$face.ttf
  if [ ! -e "$out" ] || [ "$in" -nt "$out" ]; then
    pyftsubset "$in" --output-file="$out.part" --layout-features='*' \
      --unicodes='U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2605-2606,U+2665,U+2713-2717,U+FFFD' \
      2>/dev/null
    mv "$out.part" "$out"
  fi
done

# The data file is packed when the page links, so a change of content must
# relink it: the link depends on this list, rewritten only when it changes.
{
  (cd "$dst" && find . -type f -printf '%P %s %T@\n' | sort)
  (cd "$fonts" && find . -type f -printf 'fonts/%P %s %T@\n' | sort)
} >"$dst.list.new"
if cmp -s "$dst.list.new" "$dst.list"; then rm -f "$dst.list.new"; else mv "$dst.list.new" "$dst.list"; fi
