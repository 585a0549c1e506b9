#!/usr/bin/env bash
# Configures and builds everything into build/ (Release): the preset "normal".
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset normal >/dev/null
cmake --build --preset normal -j "$(nproc)"
