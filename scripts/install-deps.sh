#!/usr/bin/env bash
# Installs the Debian packages the program, its tests and its tools need,
# only those that are missing. Runs apt-get as root, or through sudo.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n
  fonts-ipafont-gothic fonts-ipafont-mincho
  libgtest-dev libgmock-dev libbenchmark-dev
  libcups2-dev  # the print library hands a finished job to the printer's queue itself
  # The print-server tests run a CUPS daemon of their own; its queue hands
  # each job to its file device through gziptoany (cups-core-drivers).
  cups-daemon cups-core-drivers
  poppler-utils  # pdftoppm: the print test turns the PDF it printed into pages
  # For looking at windows and boxes as a user sees them: a virtual screen,
  # screenshots of it and scripted clicks.
  xvfb xauth xdotool imagemagick x11-apps
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
