#!/usr/bin/env bash
# Draws the agent's icons at five sizes: TrundleAgent.ico, a wheel with its
# centre button, and TrundleAgentPaused.ico, the same wheel in grey under a
# pause sign, and their picture for the README at 16, 24 and 32 pixels. Run
# by hand when the drawing changes (needs imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sizes=(16 24 32 48 64)
convert -size 256x256 xc:none \
  -fill '#3b4252' -draw 'circle 128,128 128,8' \
  -fill '#5e81ac' -draw 'circle 128,128 128,24' \
  -fill '#3b4252' -draw 'circle 128,128 128,82' \
  -fill '#d8dee9' -draw 'circle 128,128 128,92' \
  -fill '#eceff4' -draw 'circle 128,48 128,36' -draw 'circle 208,128 220,128' \
  -draw 'circle 128,208 128,220' -draw 'circle 48,128 36,128' \
  -fill '#bf616a' -draw 'circle 180,76 180,58' \
  "$tmp/wheel.png"
# Grey and lighter, with two bars across the middle that stay apart at 16.
convert "$tmp/wheel.png" -modulate 115,0 \
  -fill '#eceff4' -draw 'roundrectangle 64,40 118,216 14,14' -draw 'roundrectangle 138,40 192,216 14,14' \
  -fill '#2e3440' -draw 'roundrectangle 76,52 106,204 8,8' -draw 'roundrectangle 150,52 180,204 8,8' \
  "$tmp/paused.png"
for name in wheel paused; do
  files=()
  for s in "${sizes[@]}"; do
    convert "$tmp/$name.png" -resize "${s}x${s}" "$tmp/$name-$s.png"
    files+=("$tmp/$name-$s.png")
  done
  out=TrundleAgent.ico
  [ "$name" = wheel ] || out=TrundleAgentPaused.ico
  convert "${files[@]}" "$out"
done
for name in wheel paused; do
  convert -background white "$tmp/$name-16.png" "$tmp/$name-24.png" "$tmp/$name-32.png" \
    -gravity center -extent 40x40 +append "$tmp/$name-row.png"
done
convert -background white "$tmp/wheel-row.png" "$tmp/paused-row.png" -append \
  +repage -flatten -depth 8 -strip ../docs/screenshots/agent-icons.png
