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
  libacl1-dev  # a store replaced whole keeps the access list (ACL) of the one it replaces
  libssl-dev  # libcrypto: the SHA-256 digest that knows a file by its content
  acl  # getfacl and setfacl: the rights tests share a folder through access lists
)
# The tools for looking at windows by hand (a virtual screen, screenshots,
# scripted clicks) are a developer's own: neither the program nor a test
# uses them, so they are not installed here.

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
