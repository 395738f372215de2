#!/usr/bin/env bash
# Hostile files of normal size handed to the game: remote configurations, level files, a model
# and the ad-unit file, each made here (none is kept in the repository). For each case: the
# game's exit status, its peak memory, how long it ran and the lines it said about the file.
#   bash scripts/hostile_files.sh [game]    (default build/bin/game; build it first)
set -uo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/bin/game}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A copy of the shipped content with level 1 (or a file beside it) replaced.
content() {
  rm -rf "$work/content"
  cp -r content "$work/content"
}

run() {  # run NAME GREP ARGS...: one table row
  local name=$1 pattern=$2
  shift 2
  rm -rf "$work/data"
  mkdir -p "$work/data"
  [[ -n ${CACHE:-} ]] && cp -P "$CACHE" "$work/data/remote_config_cache.json"
  [[ -n ${CACHE_LINK:-} ]] && ln -s remote_config_cache.json "$work/data/remote_config_cache.json"
  local start end status
  start=$(date +%s.%N)
  /usr/bin/time -f %M -o "$work/rss" env WASHER_CONTENT_DIR="${CONTENT_DIR:-$PWD/content}" \
    "$game" --headless --data-dir "$work/data" --consent accept "$@" > "$work/out" 2>&1
  status=$?
  end=$(date +%s.%N)
  local said
  said=$(grep -E "$pattern" "$work/out" | sort -u | head -3 | sed 's/^\[[a-z]*\] //' | cut -c1-160)
  printf '%-34s exit %s  %6s MB  %5.1f s  %s\n' "$name" "$status" \
    "$(($(tail -1 "$work/rss") / 1024))" "$(echo "$end - $start" | bc)" "${said:-(nothing said)}"
}

python3 - "$work" <<'EOF'
import json, struct, sys, zlib
work = sys.argv[1]
def nested(depth):
    return '{"AdsMeta_Android":' + '{"a":' * depth + '1' + '}' * depth + '}'
open(f"{work}/deep.json", "w").write(nested(100000))          # 600 KB, under the 1 MiB limit
open(f"{work}/deep4k.json", "w").write(nested(700))            # 4 KB
open(f"{work}/typo.json", "w").write('{"AdsMeta_Android": {"BannerAd": "1"}}')
def level(surfaces, scenery=()):
    return json.dumps({"name": "Hostile", "start": {"position": [0, 1, -3]},
                       "surfaces": list(surfaces), "scenery": list(scenery)})
quad = lambda i, size: {"name": f"Q{i}", "shape": "quad", "size": size, "position": [0, 1, 4]}
open(f"{work}/vast.json", "w").write(level(quad(i, [100, 100]) for i in range(300)))
open(f"{work}/many.json", "w").write(level(quad(i, [0.2, 0.2]) for i in range(10000)))
open(f"{work}/overlap.json", "w").write(level(quad(i, [40, 40]) for i in range(100)))
open(f"{work}/far.json", "w").write(level([{"name": "Far", "shape": "quad", "position": [3e38, 0, 0]}]))
open(f"{work}/bomb_level.json", "w").write(level([{"name": "Bomb", "shape": "model", "model": "bomb.glb"}]))
# A 4096 x 4096 PNG of one colour (a few tens of KB) named by 120 images of one model.
side = 4096
row = b"\0" + b"\x80\x40\x20\xff" * side
idat = zlib.compress(row * side, 9)
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)) \
    + chunk(b"IDAT", idat) + chunk(b"IEND", b"")
positions = struct.pack("<9f", 0, 0, 0, 1, 0, 0, 0, 1, 0)
uvs = struct.pack("<6f", 0, 0, 1, 0, 0, 1)
binary = positions + uvs
pad = (4 - len(binary) % 4) % 4
binary += b"\0" * pad
image_at = len(binary)
binary += png + b"\0" * ((4 - len(png) % 4) % 4)
doc = {
    "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"mesh": 0, "name": "bomb"}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
    "textures": [{"source": i} for i in range(120)],
    "images": [{"bufferView": 2, "mimeType": "image/png"} for _ in range(120)],
    "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
         "min": [0, 0, 0], "max": [1, 1, 0]},
        {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 36, "byteLength": 24},
                    {"buffer": 0, "byteOffset": image_at, "byteLength": len(png)}],
    "buffers": [{"byteLength": len(binary)}],
}
text = json.dumps(doc).encode()
text += b" " * ((4 - len(text) % 4) % 4)
glb = struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(text) + 8 + len(binary)) \
    + struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(binary), 0x004E4942) + binary
open(f"{work}/bomb.glb", "wb").write(glb)
EOF

echo "hostile files: $game"
rc='remote config|remote-config|cache'
run "config nested 100,000 deep (file)" "$rc" --remote-config "$work/deep.json" --frames 60
run "config nested 700 deep, 4 KB" "$rc" --remote-config "$work/deep4k.json" --frames 60
run "config with a mistyped member" "$rc" --remote-config "$work/typo.json" --frames 60
CACHE=$work/deep.json run "deep cache, --offline" "$rc" --offline --frames 60
CACHE_LINK=1 run "cache a link to itself, --offline" "$rc|Downloading" --offline --until-scene MainMenu --max-seconds 30
content
CONTENT_DIR=$work/content
for level in vast many overlap far; do
  cp "$work/$level.json" "$work/content/levels/level_01.json"
  CONTENT_DIR=$work/content run "level: $level" "level_01|level 1" --scene GamePlay --level 2 --frames 30
done
cp "$work/bomb_level.json" "$work/content/levels/level_01.json"
cp "$work/bomb.glb" "$work/content/models/bomb.glb"
CONTENT_DIR=$work/content run "model: one 4096² PNG named 120 times" "bomb|model" --scene GamePlay --level 2 --frames 30
content
rm "$work/content/levels/level_01.json"
CONTENT_DIR=$work/content run "level_01.json missing" "level" --frames 30
content
echo '{"max": {"sdkKey": 7}}' > "$work/content/ads/ad_units.json"
CONTENT_DIR=$work/content run "broken ad_units.json" "ad_units" --until-scene MainMenu --max-seconds 30
