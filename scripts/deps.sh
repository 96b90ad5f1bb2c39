#!/usr/bin/env bash
# Installs the Debian packages Vinter needs to build, run and test, only when
# some are missing. Sourced by run.sh and test.sh.
set -euo pipefail

VINTER_PACKAGES=(build-essential cmake ninja-build ccache mold pkg-config
  qt6-base-dev qt6-serialport-dev qt6-translations-l10n libgl-dev
  firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2
  zlib1g-dev libcurl4-openssl-dev qtkeychain-qt6-dev libquazip1-qt6-dev libfreexl-dev
  libgtest-dev libgmock-dev fonts-liberation2 fonts-wine poppler-utils xvfb libsecret-1-0)
VINTER_TEST_PACKAGES=(firebird3.0-server python3 python3-pyftpdlib python3-openssl openssl socat chromium
  python3-openpyxl python3-docx dbus-daemon)

vinter_missing_packages() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$p"
    fi
  done
}

vinter_install_packages() {
  local missing
  missing=$(vinter_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=""
  if [ "$(id -u)" != "0" ]; then sudo="sudo"; fi
  echo "Installing missing packages: $missing"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  # The server package would start its own system service; tests never rely
  # on it, and policy-rc.d keeps it from starting during the install.
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
}

# Tahoma metrics come from the wine fonts; make fontconfig see them.
vinter_setup_fonts() {
  local conf=/etc/fonts/conf.d/99-vinter-wine-fonts.conf
  if [ -d /usr/share/wine/fonts ] && [ ! -f "$conf" ]; then
    local sudo=""
    if [ "$(id -u)" != "0" ]; then sudo="sudo"; fi
    $sudo tee "$conf" >/dev/null <<'XML'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/wine/fonts</dir></fontconfig>
XML
    $sudo fc-cache -f >/dev/null 2>&1 || true
  fi
}
