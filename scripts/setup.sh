#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Quirn needs.
# Only missing packages are installed; safe to run again. --packaging adds the tools that
# scripts/package.sh uses to make and check a Debian package.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  qt6-webengine-dev qt6-webengine-dev-tools libqrencode-dev
  libcurl4-openssl-dev zlib1g-dev libzip-dev libdeflate-dev libcpp-httplib-dev libssl-dev openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libjpeg-dev
  libuchardet-dev libopencc-dev opencc
  epubcheck calibre libmobi-tools fonts-noto-cjk fonts-dejavu-core libqt6svg6 libharfbuzz-dev libfontconfig-dev
  zbar-tools help2man man-db clang libclang-rt-14-dev
  qtkeychain-qt6-dev
)
if [[ "${1:-}" == --packaging ]]; then
  packages+=(dpkg-dev lintian desktop-file-utils appstream)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; else SUDO=; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
