#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# when any is missing. Sourced by run.sh and test.sh.
TAVO_PACKAGES=(
  cmake g++ make ccache pkg-config
  qt6-base-dev qt6-declarative-dev libqt6opengl6-dev libqt6sql6-sqlite
  libsqlite3-dev libfontconfig-dev
  libgl1-mesa-dri libegl-mesa0 libegl-dev libglu1-mesa-dev
  xvfb xauth fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
)

tavo_install_deps() {
  local missing=()
  local p
  for p in "${TAVO_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
