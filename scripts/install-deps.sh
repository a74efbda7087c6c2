#!/usr/bin/env bash
# Installs every Debian package the program, its build and its tests need.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-webengine-dev qt6-translations-l10n
  libreoffice-calc libreoffice-dev
  chromium
  libx11-dev libxtst-dev libxres-dev
  xvfb xauth
  libgtest-dev googletest
  fonts-noto-cjk xdg-utils
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The front-end libraries of the test forms (React, Vue), from the npm registry as the lock file
# pins them, into the tests' fixtures folder that the loopback server serves; left as they are
# when every package the lock file pins is installed already.
if ! command -v npm >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends nodejs npm
fi
FRAMEWORKS="$(dirname "$0")/../tests/fixtures/frameworks"
if ! node "$(dirname "$0")/lock-installed.js" "$FRAMEWORKS"; then
  (cd "$FRAMEWORKS" && npm ci --no-audit --no-fund)
fi
