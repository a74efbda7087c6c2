#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export QTWEBENGINE_DISABLE_SANDBOX=1
# Twice as many test processes as cores: the browser tests spend most of their time waiting for
# the pages' answers and timers, so one a core leaves the machine three quarters idle.
xvfb-run -a -s "-screen 0 1600x1000x24" \
  ctest --test-dir build --output-on-failure -j"$(( $(nproc) * 2 ))" "$@"
