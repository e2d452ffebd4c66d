#!/usr/bin/env bash
# Installs what the suite needs to build, test and run on Debian 12, once:
# packages already present are not fetched again.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev libexpat1-dev libssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-ipafont-mincho fonts-ipafont-gothic
    poppler-utils xvfb xauth locales rsync
    qt6-translations-l10n desktop-file-utils shared-mime-info
)

# rsync: the tests of interrupted saves put a file back with it, as users do.
# scripts/fuzz.sh needs AFL++ (and with it clang); the test suite does not.
if [ "${1:-}" = "--fuzz" ]; then packages+=(afl++); fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number tests run under a German locale (decimal comma) to prove that
# files never depend on the user's locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
    echo "setup: generating the locale de_DE.UTF-8"
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
fi
