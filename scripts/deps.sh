#!/usr/bin/env bash
# Installs what building, running and testing Tobiuo X needs on Debian 12, when missing.
set -euo pipefail

# scdoc makes the man pages; dpkg-dev and file let cpack find the package's dependencies;
# desktop-file-utils, appstream, man-db and x11-utils check the installed package; clang,
# its sanitizer and fuzzer runtimes and llvm-symbolizer (llvm-14) build and run the
# sanitized suite and the fuzz runs; clang-tidy checks the names in src/.
packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
          libwxgtk3.2-dev libgtk-3-dev libx11-dev libxtst-dev xvfb xauth x11-utils openbox
          fonts-vlgothic xfonts-utils fontconfig python3-pil scdoc dpkg-dev file
          desktop-file-utils appstream man-db time clang clang-tidy libclang-rt-14-dev llvm-14
          acl gettext wx3.2-i18n locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests of the translations run under ja_JP.UTF-8.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
  echo "Making the ja_JP.UTF-8 locale"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
