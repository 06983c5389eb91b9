#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# when any is missing. Sourced by run.sh and test.sh.
TAVO_PACKAGES=(
  cmake g++ clang make ccache pkg-config
  qt6-base-dev qt6-declarative-dev libqt6opengl6-dev libqt6sql6-sqlite
  libsqlite3-dev libfontconfig-dev
  libgl1-mesa-dri libegl-mesa0 libegl-dev libglu1-mesa-dev
  xvfb xauth fonts-dejavu-core fonts-dejavu-extra
  libgtest-dev libgmock-dev libbenchmark-dev libpolyclipping-dev libboost-dev
  locales poppler-utils
)

tavo_install_deps() {
  local missing=()
  local p
  for p in "${TAVO_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    tavo_apt_install "${missing[@]}"
  fi
  tavo_comma_locale
}

tavo_sudo() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

tavo_apt_install() {
  echo "Installing missing packages: $*"
  export DEBIAN_FRONTEND=noninteractive
  tavo_sudo apt-get update
  tavo_sudo apt-get install -y --no-install-recommends "$@"
}

# The tests check that numbers in files ignore a comma-decimal locale; they
# need one generated.
tavo_comma_locale() {
  if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    return 0
  fi
  echo "Generating the de_DE.UTF-8 locale for the tests"
  tavo_sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | tavo_sudo tee -a /etc/locale.gen >/dev/null
  tavo_sudo locale-gen
}
