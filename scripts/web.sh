#!/usr/bin/env bash
# Builds the web page into build-web/site/ and serves it at http://127.0.0.1:8000/.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<EOF2
Usage: scripts/web.sh [--build]

Installs what is missing (Debian's emscripten, the page's npm packages from
web/package-lock.json), builds the core in WebAssembly and the page into build-web/site/
(cmake --preset web), and serves that folder at http://127.0.0.1:\${PORT:-8000}/ until
Ctrl+C. The folder is a static site: any static host serves it, and its index.html also
works opened from the disk.

  --build  build only, do not serve.
  --help   this text.
EOF2
}

serve=1
case "${1:-}" in
  "") ;;
  --build) serve=0 ;;
  -h | --help) usage; exit 0 ;;
  *) echo "scripts/web.sh: unknown option: $1" >&2; usage >&2; exit 2 ;;
esac
PORT=${PORT:-8000}

missing=()
command -v emcc >/dev/null || missing+=(emscripten)
command -v npm >/dev/null || missing+=(npm)
command -v cmake >/dev/null || missing+=(cmake)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
  echo "==== installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" = 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
# The page's editor component and bundler, exactly as the lock file says.
if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  echo "==== npm ci (web/)"
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
# Emscripten's JS optimizer needs acorn, which Debian keeps where node does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
echo "==== built build-web/site/"
if [ "$serve" = 1 ]; then
  echo "Serving the page at http://127.0.0.1:$PORT/ (Ctrl+C stops)"
  exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build-web/site
fi
