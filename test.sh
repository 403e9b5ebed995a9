#!/usr/bin/env bash
# Installs what is missing, builds, starts the test servers on the loopback, runs every test,
# stops the servers and exits with ctest's status.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh

# The SMTP server of the e-mail tests, in a temporary folder removed at the end whatever
# happens: a self-signed certificate for STARTTLS and TLS, one user that may log in.
servers=$(mktemp -d)
smtp_pid=""
mariadb_pid=""
stop_servers() {
  for pid in "$smtp_pid" "$mariadb_pid"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$servers"
}
trap stop_servers EXIT

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=localhost" \
  -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
  -keyout "$servers/smtp-key.pem" -out "$servers/smtp-cert.pem" 2>/dev/null
smtp_user="Recepção Salão"
smtp_password="Ç@Senha-Forte9"
mkdir -p "$servers/smtp"
# Debian's python3, where python3-aiosmtpd is installed (not another python on the PATH).
/usr/bin/python3 tests/support/smtp_test_server.py --folder "$servers/smtp" \
  --cert "$servers/smtp-cert.pem" --key "$servers/smtp-key.pem" \
  --user "$smtp_user" --password "$smtp_password" --ready "$servers/smtp-ports.json" \
  >"$servers/smtp.log" 2>&1 &
smtp_pid=$!
for _ in $(seq 1 100); do
  [ -s "$servers/smtp-ports.json" ] && break
  kill -0 "$smtp_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$servers/smtp-ports.json" ]; then
  echo "O servidor SMTP de teste não iniciou:" >&2
  cat "$servers/smtp.log" >&2
  exit 1
fi
port_of() {
  /usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' \
    "$servers/smtp-ports.json" "$1"
}
export TERVIX_TEST_SMTP_PORT=$(port_of starttls)
export TERVIX_TEST_SMTP_TLS_PORT=$(port_of implicit)
export TERVIX_TEST_SMTP_PLAIN_PORT=$(port_of plain)
export TERVIX_TEST_SMTP_FOLDER="$servers/smtp"
export TERVIX_TEST_SMTP_CA="$servers/smtp-cert.pem"
export TERVIX_TEST_SMTP_USER="$smtp_user"
export TERVIX_TEST_SMTP_PASSWORD="$smtp_password"

# The MariaDB server of the web upload's tests, in its own data folder under $servers: TLS
# required (the same throwaway certificate), loopback only, one user who may make the tests'
# databases. Each test makes its own database from the upload's tables script and drops it.
mariadb_dir="$servers/mariadb"
mkdir -p "$mariadb_dir"
db_user_opt=()
if [ "$(id -u)" -eq 0 ]; then db_user_opt=(--user=root); fi
mariadb-install-db --no-defaults "${db_user_opt[@]}" --datadir="$mariadb_dir/data" \
  --auth-root-authentication-method=socket --skip-test-db >"$servers/mariadb-install.log" 2>&1 || {
  echo "O servidor MariaDB de teste não foi preparado:" >&2
  cat "$servers/mariadb-install.log" >&2
  exit 1
}
mariadb_port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# Debian keeps the server in /usr/sbin, which an ordinary user's PATH may lack.
mariadbd_bin=$(command -v mariadbd || echo /usr/sbin/mariadbd)
"$mariadbd_bin" --no-defaults "${db_user_opt[@]}" --datadir="$mariadb_dir/data" \
  --socket="$mariadb_dir/mariadb.sock" --pid-file="$mariadb_dir/mariadb.pid" \
  --bind-address=127.0.0.1 --port="$mariadb_port" --skip-name-resolve --skip-log-bin \
  --ssl-cert="$servers/smtp-cert.pem" --ssl-key="$servers/smtp-key.pem" --require-secure-transport=ON \
  --innodb-buffer-pool-size=32M --innodb-flush-log-at-trx-commit=0 \
  --log-error="$servers/mariadb.log" >/dev/null 2>&1 &
mariadb_pid=$!
mariadb_user="tervix_teste"
mariadb_password="Senha-Ávila 9"
# mariadb-install-db lets the user who made the folder in through the socket.
db_admin=(mariadb --no-defaults --default-character-set=utf8mb4 -S "$mariadb_dir/mariadb.sock" -u "$(id -un)")
for _ in $(seq 1 200); do
  "${db_admin[@]}" -e "SELECT 1" >/dev/null 2>&1 && break
  kill -0 "$mariadb_pid" 2>/dev/null || break
  sleep 0.1
done
if ! "${db_admin[@]}" -e \
  "CREATE USER '$mariadb_user'@'127.0.0.1' IDENTIFIED BY '$mariadb_password';
   GRANT ALL PRIVILEGES ON *.* TO '$mariadb_user'@'127.0.0.1';" 2>"$servers/mariadb-user.log"; then
  echo "O servidor MariaDB de teste não iniciou:" >&2
  cat "$servers/mariadb-user.log" "$servers/mariadb.log" >&2
  exit 1
fi
export TERVIX_TEST_MARIADB_HOST=127.0.0.1
export TERVIX_TEST_MARIADB_PORT="$mariadb_port"
export TERVIX_TEST_MARIADB_USER="$mariadb_user"
export TERVIX_TEST_MARIADB_PASSWORD="$mariadb_password"
export TERVIX_TEST_MARIADB_CA="$servers/smtp-cert.pem"

cd build
export QT_QPA_PLATFORM=offscreen
status=0
ctest --output-on-failure -j"$(nproc)" || status=$?
exit $status
