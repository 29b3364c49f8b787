#!/usr/bin/env bash
# Fails when an include crosses a layer: game code (every folder of src/ but
# platform/ and app/) may include the C++ standard library and our own headers
# only, never a library's; the platform may include no game folder.
set -euo pipefail
cd "$(dirname "$0")/.."

standard='algorithm|any|array|atomic|bit|bitset|cassert|cctype|cerrno|cfloat|charconv|chrono|cinttypes|climits|cmath|compare|complex|concepts|condition_variable|coroutine|csignal|cstdarg|cstddef|cstdint|cstdio|cstdlib|cstring|ctime|cwchar|cwctype|deque|exception|execution|filesystem|format|forward_list|fstream|functional|future|initializer_list|iomanip|ios|iosfwd|iostream|istream|iterator|limits|list|locale|map|memory|memory_resource|mutex|new|numbers|numeric|optional|ostream|queue|random|ranges|ratio|regex|scoped_allocator|set|shared_mutex|source_location|span|sstream|stack|stdexcept|stop_token|streambuf|string|string_view|system_error|thread|tuple|type_traits|typeindex|typeinfo|unordered_map|unordered_set|utility|valarray|variant|vector|version'
game_folders=$(find src -mindepth 1 -maxdepth 1 -type d ! -name platform ! -name app -printf '%f\n' | sort)
failed=0

report() {
  echo "check-layers: $1" >&2
  failed=1
}

for folder in $game_folders; do
  while IFS= read -r hit; do
    [ -n "$hit" ] && report "$hit: game code includes a library header; reach it through src/platform/"
  done < <(grep -rnE '^\s*#\s*include\s*<' "src/$folder" --include='*.h' --include='*.cpp' |
    grep -vE "#\s*include\s*<($standard)>" || true)
  while IFS= read -r hit; do
    [ -n "$hit" ] && report "$hit: game code includes a header that is not ours"
  done < <(grep -rnE '^\s*#\s*include\s*"' "src/$folder" --include='*.h' --include='*.cpp' |
    while IFS= read -r line; do
      header=$(sed -E 's/.*#\s*include\s*"([^"]+)".*/\1/' <<<"$line")
      [ -f "src/$header" ] || echo "$line"
    done)
done

game_pattern=$(tr '\n' '|' <<<"$game_folders" | sed 's/|$//')
while IFS= read -r hit; do
  [ -n "$hit" ] && report "$hit: the platform includes game code"
done < <(grep -rnE "^\s*#\s*include\s*[<\"](${game_pattern}|app)/" src/platform --include='*.h' --include='*.cpp' || true)

if [ "$failed" -ne 0 ]; then
  echo "check-layers: failed" >&2
  exit 1
fi
echo "check-layers: every include stays in its layer"
