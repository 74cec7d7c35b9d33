#!/usr/bin/env bash
# The Debian package, proven by installing it: builds it (scripts/package.sh),
# checks its contents and metadata, installs it with apt-get (pulling its
# dependencies), runs the installed programs as a user would (the window as
# the menu entry starts it, offscreen, in a fresh home), then purges it and
# checks that nothing of it is left. Needs root or sudo; an installed
# quintrel package is purged.
set -euo pipefail
cd "$(dirname "$0")/.."

app_id=org.quintrel.Quintrel
expected_files=(
  /usr/bin/quintrel
  /usr/bin/quintrel-sim
  "/usr/lib/$(gcc -print-multiarch)/quintrel/quintrel-render.so"
  "/usr/share/applications/$app_id.desktop"
  "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  /usr/share/man/man1/quintrel-sim.1.gz
  "/usr/share/metainfo/$app_id.metainfo.xml"
  /usr/share/quintrel/brackets.txt
)
sample=/usr/share/quintrel/brackets.txt

fail() { echo "test-package: FAILED: $*" >&2; exit 1; }
step() { echo "== $*"; }

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

work=$(mktemp -d)
window_pid=
removed_fonts_wine=
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
# Leaves the machine as it was: no quintrel, and fonts-wine installed by hand
# again if it was removed for the test.
cleanup() {
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null || true
  if installed quintrel; then "${sudo[@]}" apt-get purge -y -qq quintrel >/dev/null || true; fi
  if [ -n "$removed_fonts_wine" ]; then
    "${sudo[@]}" apt-get install -y -qq fonts-wine >/dev/null || true
    "${sudo[@]}" apt-mark manual fonts-wine >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

step "build the package"
package=$(scripts/package.sh | tail -n 1)
version=$(sed -n 's/^project(quintrel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project version in CMakeLists.txt"
arch=$(dpkg --print-architecture)
[ "$(basename "$package")" = "quintrel_${version}_${arch}.deb" ] ||
  fail "package file $package, expected quintrel_${version}_${arch}.deb"
echo "$package: $(stat -c %s "$package") bytes"

step "control fields"
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = quintrel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
for needed in fonts-wine fonts-dejavu-extra libqt6widgets6 libfontconfig1 libcairo2 \
  libpango-1.0-0 libpangocairo-1.0-0 libc6; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed"
done

step "contents: exactly the expected files"
dpkg-deb --contents "$package" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
grep -v '/$' "$work/contents" | sort >"$work/files"
printf '%s\n' "${expected_files[@]}" | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the expected list"
while read -r dir; do
  grep -q "^${dir}" "$work/expected" || fail "the package holds a folder with none of its files: $dir"
done < <(grep '/$' "$work/contents")

step "install with apt-get"
if installed quintrel; then "${sudo[@]}" apt-get purge -y -qq quintrel >/dev/null; fi
# The build installed fonts-wine for the window tests; it is removed first
# (unless another package needs it) so that apt-get has to pull it in.
if installed fonts-wine && "${sudo[@]}" dpkg --remove fonts-wine >/dev/null 2>&1; then
  removed_fonts_wine=yes
fi
"${sudo[@]}" apt-get install -y -qq "$(realpath "$package")"
for dependency in $(sed -e 's/([^)]*)//g' -e 's/,/ /g' <<<"$depends"); do
  installed "$dependency" || fail "dependency $dependency was not installed"
done
[ -z "$removed_fonts_wine" ] || echo "apt-get pulled in fonts-wine"
for file in "${expected_files[@]}"; do [ -f "$file" ] || fail "not installed: $file"; done

step "validate the menu entry and the AppStream metadata"
desktop-file-validate "/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"
grep -q "<release version=\"$version\"" "/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metadata does not name version $version"

step "quintrel-sim"
# Cairo and Pango come with the renderer, which only `picture` loads.
! ldd /usr/bin/quintrel-sim | grep -E 'libcairo|libpango' ||
  fail "quintrel-sim loads the drawing libraries at start-up"
[ "$(/usr/bin/quintrel-sim --version)" = "quintrel-sim $version" ] ||
  fail "quintrel-sim --version printed '$(/usr/bin/quintrel-sim --version 2>&1 || true)'"
(cd "$work" && /usr/bin/quintrel-sim run --bracket "$sample" --state 1 >run.txt) ||
  fail "quintrel-sim run on the sample field"
grep -Eq '^Champion: +[A-Za-z]' "$work/run.txt" || fail "no champion in quintrel-sim's output"
(cd "$work" && /usr/bin/quintrel-sim picture --bracket "$sample" --output bracket.pdf) ||
  fail "quintrel-sim picture on the sample field"
[ "$(head -c 5 "$work/bracket.pdf")" = "%PDF-" ] || fail "quintrel-sim picture wrote no PDF"
# Every option of every --help is in the manual page.
zcat /usr/share/man/man1/quintrel-sim.1.gz | sed 's/\\-/-/g' >"$work/page"
commands=$(/usr/bin/quintrel-sim --help | sed -n '/^Subcommands:/,$s/^  \([a-z][a-z0-9-]*\) .*/\1/p')
[ -n "$commands" ] || fail "quintrel-sim --help lists no subcommands"
for command in "" $commands; do
  # shellcheck disable=SC2086
  for option in $(/usr/bin/quintrel-sim $command --help | grep -oE '^ +-[^ ]+' | tr ',' ' '); do
    grep -qF -- "$option" "$work/page" || fail "the manual page lacks $command $option"
  done
done

step "quintrel --help"
/usr/bin/quintrel --help | grep -q -- "--user-folder" || fail "quintrel --help lacks --user-folder"

step "the window from the menu entry, offscreen, in a fresh home"
exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")
read -ra command <<<"${exec_line//%[fFuUick]/}"
home="$work/home"
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
(cd "$home" && exec env -i HOME="$home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM=offscreen "${command[@]}" >"$work/window.out" 2>"$work/window.err") &
window_pid=$!
sleep 1
kill -0 "$window_pid" 2>/dev/null || fail "the window ended early: $(cat "$work/window.err")"
kill "$window_pid"
wait "$window_pid" || true
window_pid=
[ ! -s "$work/window.err" ] || fail "the window wrote errors: $(cat "$work/window.err")"
cmp "$home/.local/share/quintrel/brackets.txt" "$sample" ||
  fail "the user folder does not hold the sample field"

step "purge"
"${sudo[@]}" apt-get purge -y -qq quintrel
! installed quintrel || fail "quintrel is still installed"
for file in "${expected_files[@]}"; do [ ! -e "$file" ] || fail "left after purge: $file"; done
[ ! -e /usr/share/quintrel ] || fail "left after purge: /usr/share/quintrel"
echo "test-package: the package builds, installs, runs and purges cleanly"
