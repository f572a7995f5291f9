#!/usr/bin/env bash
# Draws the agent's icon, a wheel with its centre button, at four sizes into
# TrundleAgent.ico. Run by hand when the drawing changes (needs imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert -size 256x256 xc:none \
  -fill '#3b4252' -draw 'circle 128,128 128,8' \
  -fill '#5e81ac' -draw 'circle 128,128 128,24' \
  -fill '#3b4252' -draw 'circle 128,128 128,82' \
  -fill '#d8dee9' -draw 'circle 128,128 128,92' \
  -fill '#eceff4' -draw 'circle 128,48 128,36' -draw 'circle 208,128 220,128' \
  -draw 'circle 128,208 128,220' -draw 'circle 48,128 36,128' \
  -fill '#bf616a' -draw 'circle 180,76 180,58' \
  "$tmp/wheel.png"
for s in 16 32 48 64; do
  convert "$tmp/wheel.png" -resize ${s}x${s} "$tmp/wheel-$s.png"
done
convert "$tmp/wheel-16.png" "$tmp/wheel-32.png" "$tmp/wheel-48.png" "$tmp/wheel-64.png" TrundleAgent.ico
