# Sourced by the tests that run under Japanese: makes the ja_JP.UTF-8 locale when the
# system lacks it (root only; scripts/deps.sh makes it too) and fails when it cannot.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
  if [ "$(id -u)" -eq 0 ]; then
    localedef -i ja_JP -f UTF-8 ja_JP.UTF-8 || true
  fi
  if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
    echo "the ja_JP.UTF-8 locale is missing: run scripts/deps.sh as root" >&2
    exit 1
  fi
fi
