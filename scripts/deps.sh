#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
  qtbase5-dev qtbase5-dev-tools qttools5-dev-tools libqt5svg5-dev
  libkf5archive-dev libcairo2-dev libpango1.0-dev zlib1g-dev libhunspell-dev hunspell-en-us
  libbenchmark-dev libgsf-1-dev python3-xlrd python3-openpyxl python3-xlwt libxml2-utils
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk xvfb xauth poppler-utils faketime)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
