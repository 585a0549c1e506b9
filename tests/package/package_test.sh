#!/usr/bin/env bash
# Builds the Debian package from the build folder BUILD, checks its files, installs it with
# apt-get, runs both installed programs, and purges it, checking that nothing of it stays.
#
#   package_test.sh BUILD SOURCE
#
# Exits 77 (skipped) where it cannot run: not root, or no apt-get.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing a package needs root"; exit 77
fi
if ! command -v apt-get >/dev/null; then
  echo "skipped: no apt-get on this system"; exit 77
fi
if dpkg-query -W -f='${Status}' tobiuox 2>/dev/null | grep -q 'installed'; then
  echo "tobiuox is installed already; this test would remove it. Remove it first."; exit 1
fi

work=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" = 1 ]; then
    apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tobiuox >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }
step() { echo "== $*"; }

step "building the package"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/deb/tobiuox_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tobiuox_*.deb"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libpng16-16 libwxgtk3.2-1; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib"
done

step "checking the files in the package"
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/tobiuox.desktop" || fail "desktop entry"
grep -qx 'Exec=tobiuox %f' "$root/usr/share/applications/tobiuox.desktop" || fail "Exec line"
appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "metainfo"
for page in tobiuox tobiuox-cli; do
  file="$root/usr/share/man/man1/$page.1.gz"
  [ -f "$file" ] || fail "no man page $page(1)"
  warnings=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $page(1) warns: $warnings"
  file="$root/usr/share/man/ja/man1/$page.1.gz"
  [ -f "$file" ] || fail "no Japanese man page $page(1)"
  if locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
    warnings=$(LC_ALL=ja_JP.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "Japanese man page $page(1) warns: $warnings"
  fi
done
[ -f "$root/usr/share/locale/ja/LC_MESSAGES/tobiuox.mo" ] || fail "no Japanese catalog"
icons="$root/usr/share/icons/hicolor"
for size in 16 32 48 64 128 256; do
  file "$icons/${size}x${size}/apps/tobiuox.png" | grep -q "PNG image data, $size x $size" ||
    fail "no ${size}x${size} icon"
done
grep -q '<svg' "$icons/scalable/apps/tobiuox.svg" || fail "no scalable icon"
grep -q 'M+ bitmap fonts' "$root/usr/share/doc/tobiuox/copyright" || fail "the font's licence"
zcat "$root/usr/share/doc/tobiuox/changelog.gz" | head -1 |
  grep -qF "tobiuox ($(dpkg-deb -f "$deb" Version))" || fail "the changelog's version"
if command -v lintian >/dev/null; then
  # Warnings are advice; an error is a broken package.
  lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 ||
    { cat "$work/lintian.txt"; fail "lintian finds errors"; }
  grep -v 'running with root privileges' "$work/lintian.txt" || true
else
  echo "lintian is not installed: its check is skipped"
fi

step "installing with apt-get"
# What of the package's paths the system has already (shared folders such as /usr/bin).
paths=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | sed 's,/$,,' | grep -v '^$')
existing=$(while read -r p; do [ -e "$p" ] && echo "$p"; done <<<"$paths" || true)
cd "$work/deb"
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout=300 ./tobiuox_*.deb >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install"; }
[ "$(command -v tobiuox-cli)" = /usr/bin/tobiuox-cli ] || fail "tobiuox-cli is not on the PATH"

step "running the installed tobiuox-cli"
cd "$work"
[ "$(tobiuox-cli --version)" = "$(cat "$source/tests/cases/version/out")" ] || fail "--version"
kana=$(echo konnichiha | tobiuox-cli convert -m romaji | iconv -f CP932 -t UTF-8)
[ "$kana" = "こんにちは" ] || fail "romaji gave '$kana'"
tobiuox-cli render "$source/samples/sample.txt" --opened --scale 2 -o installed.png
"$build/src/cli/tobiuox-cli" render "$source/samples/sample.txt" --opened --scale 2 -o built.png
cmp -s installed.png built.png || fail "the installed tobiuox-cli draws the sample differently"
if locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
  # The catalog where the package put it, whatever prefix the build was configured for.
  message=$(env -u TOBIUOX_LOCALEDIR LANG=ja_JP.UTF-8 tobiuox-cli bogus 2>&1 || true)
  grep -qF "不明なコマンド 'bogus'" <<<"$message" ||
    fail "the installed tobiuox-cli does not speak Japanese: $message"
fi
man -w tobiuox-cli >/dev/null || fail "man does not find tobiuox-cli(1)"

step "starting the installed tobiuox under Xvfb"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" NO_AT_BRIDGE=1 GDK_BACKEND=x11
mkdir -p "$HOME"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  bash "$source/tests/package/window_icon.sh" >"$work/icon.txt" 2>&1 ||
  { cat "$work/icon.txt"; fail "the installed tobiuox"; }
cat "$work/icon.txt"

step "purging"
apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tobiuox >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get purge"; }
installed=0
[ -z "$(dpkg -L tobiuox 2>/dev/null)" ] || fail "dpkg still lists files of tobiuox"
stray=$(while read -r p; do
  [ -e "$p" ] && ! grep -qxF "$p" <<<"$existing" && echo "$p"
done <<<"$paths" || true)
[ -z "$stray" ] || fail "left behind: $stray"
left=$(find /usr -xdev -name '*tobiuox*' 2>/dev/null)
[ -z "$left" ] || fail "left behind: $left"
for cache in /usr/share/applications/mimeinfo.cache /usr/share/icons/hicolor/icon-theme.cache; do
  ! grep -qs tobiuox "$cache" || fail "$cache still names tobiuox"
done
echo "package test passed"
