#!/usr/bin/env bash
# Installs what KNSatis needs on Debian 12, builds it, and runs the program or the tests.
#   ./knsatis.sh run    install, build the program alone and start KNSatis (shop data in ~/.local/share/KNSatis, or in
#                       $KNSATIS_PROGRAM_KLASORU when set)
#   ./knsatis.sh test   install, build and run every test (with a throwaway PostgreSQL server); a
#                       missing server or helper fails the run (a quick local `ctest` may skip
#                       them with KNSATIS_TEST_EKSIKLERI_ATLA=1, and lists them as skipped)
#   ./knsatis.sh build  install and build only
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

BUILD_DIR=${KNSATIS_BUILD_DIR:-build}

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-serialport-dev libqt6sql6-sqlite libqt6sql6-psql
  libgl-dev libxtst-dev
  libsqlite3-dev sqlite3 libpq-dev libzip-dev libcurl4-openssl-dev libxlsxwriter-dev libzint-dev libbenchmark-dev
  postgresql postgresql-client
  fonts-dejavu-core fonts-crosextra-carlito qt6-translations-l10n
)
# The readers the tests open the program's spreadsheets and PDFs with: xlrd, openpyxl, poppler, and
# LibreOffice's spreadsheet program (without its desktop parts) for the conversion check; zbar for
# reading the printed barcode labels back; the desktop file checker for the install test.
TEST_PACKAGES=(socat xvfb xauth openssl python3 python3-aiosmtpd python3-xlrd python3-openpyxl poppler-utils
  zbar-tools libreoffice-calc-nogui desktop-file-utils)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "== installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
  # The server package may start a cluster of its own; the tests use their own throwaway one.
}

# build [TARGET...]: with targets, only those and what they need (starting the program needs only
# the program, not the tests and benchmarks); without, everything.
build() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$BUILD_DIR" -j"$(nproc)" "${targets[@]}"
}

# A throwaway PostgreSQL cluster: a socket in its own folder and 127.0.0.1 on a free port. The
# database tests find it through the KNSATIS_PG_* variables.
PG_DIR=""
pg_start() {
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
  PG_DIR=$(mktemp -d /tmp/knsatis-pg.XXXXXX)
  local run=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres:postgres "$PG_DIR"
    run=(runuser -u postgres --)
  fi
  local port
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  local owner
  owner=$( [ "$(id -u)" -eq 0 ] && echo postgres || id -un )
  "${run[@]}" "$bin/initdb" -D "$PG_DIR/data" -U "$owner" --auth-local=peer --auth-host=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$PG_DIR/initdb.log"
  "${run[@]}" "$bin/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/server.log" -w \
    -o "-k $PG_DIR -p $port -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null
  # The user running the tests gets a role of the same name (peer login, "Windows authentication"),
  # and a password login for the SQL login form.
  local me
  me=$(id -un)
  "${run[@]}" "$bin/psql" -h "$PG_DIR" -p "$port" -U "$owner" -d postgres -qAt \
    -c "DO \$\$BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname='$me') THEN CREATE ROLE \"$me\" LOGIN SUPERUSER; END IF; END\$\$;" \
    -c "CREATE ROLE knsatis LOGIN SUPERUSER PASSWORD 'knsatis';" >/dev/null
  export KNSATIS_PG_SOCKET="$PG_DIR" KNSATIS_PG_PORT="$port" KNSATIS_PG_USER=knsatis KNSATIS_PG_PASSWORD=knsatis
  # The lost-connection test stops and starts this cluster itself.
  export KNSATIS_PG_DIR="$PG_DIR/data" KNSATIS_PG_BIN="$bin"
  echo "== PostgreSQL test server on 127.0.0.1:$port (socket $PG_DIR)"
}
pg_stop() {
  [ -n "$PG_DIR" ] || return 0
  local bin run=()
  bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
  [ "$(id -u)" -eq 0 ] && run=(runuser -u postgres --)
  "${run[@]}" "$bin/pg_ctl" -D "$PG_DIR/data" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$PG_DIR"
}

case "${1:-run}" in
  run)
    install_packages "${PACKAGES[@]}"
    build KNSatis
    # The shop's data lives outside build/, so a rebuild or a deleted build/ never touches it.
    data=${KNSATIS_PROGRAM_KLASORU:-${XDG_DATA_HOME:-$HOME/.local/share}/KNSatis}
    mkdir -p -m 700 "$data"
    if [ -d "$BUILD_DIR/Sets" ] && [ ! -d "$data/Sets" ]; then
      echo "== data of an earlier run is in $BUILD_DIR/: close KNSatis and move its folders into $data" >&2
    fi
    echo "== shop data in $data"
    KNSATIS_PROGRAM_KLASORU="$data" exec "$BUILD_DIR/KNSatis"
    ;;
  build)
    install_packages "${PACKAGES[@]}"
    build
    ;;
  test)
    install_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build
    trap pg_stop EXIT
    pg_start
    # Every server and helper is here: a test that misses one fails rather than skips.
    unset KNSATIS_TEST_EKSIKLERI_ATLA
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: $0 [run|test|build]" >&2
    exit 2
    ;;
esac
