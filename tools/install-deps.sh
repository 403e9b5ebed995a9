#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Quiet when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6sql6-sqlite libsqlite3-dev sqlite3
  libsodium-dev libcurl4-openssl-dev libmariadb-dev libzint-dev
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  fonts-dejavu-core
  breeze-icon-theme libqt6svg6 qt6-translations-l10n
  python3-aiosmtpd openssl  # the SMTP server of the e-mail tests and its certificate
  mariadb-server            # the online service's database of the web upload's tests
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando pacotes: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
