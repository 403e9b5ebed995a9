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
stop_servers() {
  if [ -n "$smtp_pid" ]; then
    kill "$smtp_pid" 2>/dev/null || true
    wait "$smtp_pid" 2>/dev/null || true
  fi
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

cd build
export QT_QPA_PLATFORM=offscreen
status=0
ctest --output-on-failure -j"$(nproc)" || status=$?
exit $status
