#!/usr/bin/env bash
# The everyday photo jobs, brivane-batch --jobs 2 against the tools a user would run two at a
# time on 2 cores, in the same run:
#   resize   JPEG to JPEG quality 85 at exactly 1920 x 1440: convert -resize 1920x1440!,
#            vipsthumbnail --size 1920x1440!
#   reencode JPEG to JPEG quality 85 at the same size: convert, vips copy
#   heic     HEIC/HEIF to JPEG quality 90: convert, vips copy
# on the real photographs in PHOTOS (its JPEGs, and its HEIC/HEIF files for the last job) and on
# N generated 12-megapixel JPEGs. Prints the median, fastest and slowest wall time of R runs,
# the total output size, the ratio of vips's and convert's median to each tool's (above 1: the
# tool is faster), the peak resident memory of one run (brivane-batch: the whole process with
# both workers; the others: their largest single process), and the PSNR of each photo Brivane
# resized against ImageMagick's -resize of the whole picture.
#
#   bench/brivane/photo-bench.sh BRIVANE_BATCH [PHOTOS] [N] [R]
set -euo pipefail
batch=${1:?path to brivane-batch}
photos=${2:-$(dirname "$0")/../../../shared/data/photos}
count=${3:-4}
runs=${4:-3}
convert=$(command -v /usr/bin/convert-im6.q16 || command -v convert)
compare=$(command -v /usr/bin/compare-im6.q16 || command -v compare)
vips=$(command -v vips)
vipsthumbnail=$(command -v vipsthumbnail)
export convert vips vipsthumbnail

work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT
mkdir -p "$work/real" "$work/gen" "$work/heic" "$work/out" "$work/ref"

# Links, not copies: the photographs stay where they are.
shopt -s nullglob nocaseglob
for f in "$photos"/*.jpg "$photos"/*.jpeg; do ln -s "$(readlink -f "$f")" "$work/real/"; done
for f in "$photos"/*.heic "$photos"/*.heif; do ln -s "$(readlink -f "$f")" "$work/heic/"; done
shopt -u nocaseglob
echo "Generating $count JPEGs of 4000 x 3000 pixels..."
for i in $(seq 1 "$count"); do
  "$convert" -size 4000x3000 "plasma:fractal" -seed "$i" -quality 90 "$work/gen/photo$i.jpg"
done

profile() {  # name, keep original size (Y/N), quality
  printf '[MYPROFILE]\nJPEGQuality=%s\nKeepEXIF=Y\nResizeKeepOrg=%s\nResizeWidth=1920\nResizeHeight=1440\nOverWrite=N\n' \
    "$3" "$2" > "$work/$1.ini"
}
profile resize N 85
profile reencode Y 85
profile heic Y 90

peer() {  # tool, job, input, output folder
  local base
  base=$4/$(basename "${3%.*}")
  case "$1.$2" in
    convert.resize) "$convert" "$3" -auto-orient -resize '1920x1440!' -quality 85 "$base.jpg" ;;
    convert.reencode) "$convert" "$3" -auto-orient -quality 85 "$base.jpg" ;;
    convert.heic) "$convert" "$3" -quality 90 "$base.jpg" ;;
    vips.resize) "$vipsthumbnail" --size '1920x1440!' -o "$4/%s.jpg[Q=85]" "$3" ;;
    vips.reencode) "$vips" copy "$3" "$base.jpg[Q=85]" ;;
    vips.heic) "$vips" copy "$3" "$base.jpg[Q=90]" ;;
  esac
}
export -f peer

run_tool() {  # tool, job, input folder
  local out=$work/out
  case "$1" in
    brivane) "$batch" --jobs 2 --format jpg --output "$out" --profile "$work/$2.ini" "$3"/* >/dev/null ;;
    *) printf '%s\n' "$3"/* | xargs -P 2 -I{} bash -c 'peer "$0" "$1" "$2" "$3"' "$1" "$2" {} "$out" ;;
  esac
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A med fast slow bytes rss
measure() {  # key, tool, job, input folder
  local times=() start end
  for _ in $(seq 1 "$runs"); do
    rm -rf "$work/out" && mkdir "$work/out"
    start=$(date +%s.%N)
    run_tool "$2" "$3" "$4"
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
  done
  med[$1]=$(printf '%s\n' "${times[@]}" | median)
  fast[$1]=$(printf '%s\n' "${times[@]}" | sort -n | head -n 1)
  slow[$1]=$(printf '%s\n' "${times[@]}" | sort -n | tail -n 1)
  bytes[$1]=$(du -cbL "$work"/out/* | tail -n 1 | cut -f 1)
  rm -rf "$work/out" && mkdir "$work/out"
  /usr/bin/time -f "%M" -o "$work/rss" bash -c "$(declare -f run_tool); work=$work batch=$batch run_tool $2 $3 $4"
  rss[$1]=$(tail -n 1 "$work/rss")
}

echo "brivane-batch --jobs 2, the others two at a time (xargs -P 2); median of $runs runs"
printf '\n%-9s %-5s %-8s %8s %8s %8s %8s %9s %10s %8s\n' job set tool "median s" "min s" "max s" MB "vips/x" "convert/x" "MiB"
for job in resize reencode heic; do
  case $job in
    heic) sets="heic" ;;
    *) sets="real gen" ;;
  esac
  for set in $sets; do
    [ -n "$(ls "$work/$set")" ] || continue
    for tool in brivane convert vips; do
      measure "$job.$set.$tool" "$tool" "$job" "$work/$set"
    done
    for tool in brivane convert vips; do
      k=$job.$set.$tool
      printf '%-9s %-5s %-8s %8.2f %8.2f %8.2f %8.2f %9.2f %10.2f %8.0f\n' "$job" "$set" "$tool" "${med[$k]}" \
        "${fast[$k]}" "${slow[$k]}" "$(echo "${bytes[$k]} / 1000000" | bc -l)" \
        "$(echo "${med[$job.$set.vips]} / ${med[$k]}" | bc -l)" "$(echo "${med[$job.$set.convert]} / ${med[$k]}" | bc -l)" \
        "$(echo "${rss[$k]} / 1024" | bc -l)"
    done
  done
done

echo
echo "PSNR of Brivane's 1920 x 1440 JPEG against convert -auto-orient -resize 1920x1440! of the whole"
echo "picture, both written at quality 100 with the same encoder settings, so that the resize decides:"
printf '[MYPROFILE]\nJPEGQuality=100\nKeepEXIF=Y\nResizeKeepOrg=N\nResizeWidth=1920\nResizeHeight=1440\nOverWrite=N\n' > "$work/q100.ini"
rm -rf "$work/out" && mkdir "$work/out"
"$batch" --jobs 2 --format jpg --output "$work/out" --profile "$work/q100.ini" "$work"/real/* "$work"/gen/* >/dev/null
for f in "$work"/real/* "$work"/gen/*; do
  name=$(basename "${f%.*}")
  "$convert" "$f" -auto-orient -resize '1920x1440!' -quality 100 "$work/ref/$name.jpg"
  psnr=$("$compare" -metric PSNR "$work/out/$name.jpg" "$work/ref/$name.jpg" null: 2>&1 || true)
  printf '  %-28s %s dB\n' "$(basename "$f")" "$psnr"
done
