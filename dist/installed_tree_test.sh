#!/usr/bin/env bash
# Installs the build into a staging folder as a package would (prefix /usr),
# checks that everything a desktop needs is there, moves the installed tree
# elsewhere and plays a level from it: the binary must find its assets from
# where it is, not from the source tree. Then uninstalls. Usage: BUILD_DIR.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "installed tree: $*" >&2; exit 1; }

# The build's own install manifest (what `make uninstall` removes) is kept as it was.
manifest="$build/install_manifest.txt"
[ ! -f "$manifest" ] || cp "$manifest" "$work/saved-manifest.txt"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
cp "$manifest" "$work/manifest.txt"
if [ -f "$work/saved-manifest.txt" ]; then cp "$work/saved-manifest.txt" "$manifest"; else rm -f "$manifest"; fi
root="$work/stage/usr"
for f in bin/ember-grill share/ember-grill/Levels.csv share/ember-grill/settings.json \
         share/applications/ember-grill.desktop share/metainfo/com.example.embergrill.metainfo.xml \
         share/man/man6/ember-grill.6.gz share/icons/hicolor/scalable/apps/ember-grill.svg \
         share/doc/ember-grill/copyright share/doc/ember-grill/changelog.gz \
         lib/systemd/user/ember-grill-reminder.timer lib/systemd/user/ember-grill-reminder.service; do
  [ -f "$root/$f" ] || fail "$f is missing"
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -s "$root/share/icons/hicolor/${size}x${size}/apps/ember-grill.png" ] || fail "no ${size}px icon"
done
grep -qx 'ExecStart=/usr/bin/ember-grill --remind' "$root/lib/systemd/user/ember-grill-reminder.service" ||
  fail "the reminder's service does not run the installed binary"

# Moved: the binary finds the assets beside it, wherever that is now.
mv "$root" "$work/moved"
out=$(cd / && env -u EMBER_ASSETS_DIR SDL_AUDIODRIVER=dummy "$work/moved/bin/ember-grill" \
      --headless --autoplay --levels 1 --seed 3 --data-dir "$work/data")
echo "$out" | grep -q '"level":1' || fail "no level played: $out"
grep -q "Assets from $work/moved/share/ember-grill\$" "$work/data/ember-grill.log" ||
  fail "assets not read from the moved tree: $(grep 'Assets from' "$work/data/ember-grill.log")"

# Uninstall removes what the install wrote, and the game's own folders.
mv "$work/moved" "$root"
DESTDIR="$work/stage" cmake -DMANIFEST="$work/manifest.txt" -P "$(dirname "$0")/uninstall.cmake" >/dev/null
left=$(find "$work/stage" -type f)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -d "$root/share/ember-grill" ] || fail "share/ember-grill is left after uninstall"
echo "installed tree: complete, plays moved, uninstalls"
