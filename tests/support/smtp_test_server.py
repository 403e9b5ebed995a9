#!/usr/bin/python3
"""A real SMTP server on the loopback for the e-mail tests, started and stopped by test.sh.

Three listeners, each on a free port:
  starttls  offers STARTTLS and refuses everything before it; login required
  implicit  TLS from the first byte (as on port 465); login required
  plain     offers no encryption at all: a client that sends here has sent in clear

Only one user and password log in (letter case counts); every other login is refused. Each
message received is saved as one JSON file in the messages folder, with its envelope, the user
that logged in, the raw bytes and what Python's own e-mail parser reads in it (decoded headers
and text parts), so the tests check our composing against an independent reader. Every login
attempt is appended to logins.jsonl (user and result, never the password).

When the listeners are up, their ports are written to the --ready file as JSON.
"""

import argparse
import asyncio
import base64
import email
import email.policy
import itertools
import json
import os
import signal
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

counter = itertools.count(1)


def write_json(path, data):
    temp = path + ".tmp"
    with open(temp, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False)
    os.replace(temp, path)


def text(value):
    return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)


class Recorder:
    def __init__(self, folder, name):
        self.folder = folder
        self.name = name

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        parts = []
        for part in message.walk():
            if part.is_multipart():
                continue
            parts.append({
                "content_type": part.get_content_type(),
                "charset": part.get_content_charset(),
                "text": part.get_content(),
            })
        login = getattr(session.auth_data, "login", None)
        record = {
            "listener": self.name,
            "tls": session.ssl is not None or self.name == "implicit",
            "auth_user": text(login) if login is not None else None,
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "headers": {k: str(v) for k, v in message.items()},
            "raw": base64.b64encode(raw).decode("ascii"),
            "parts": parts,
        }
        write_json(os.path.join(self.folder, "messages", "msg-%d-%d.json" % (os.getpid(), next(counter))),
                   record)
        return "250 Message accepted for delivery"


class Authenticator:
    def __init__(self, folder, user, password):
        self.log = os.path.join(folder, "logins.jsonl")
        self.user = user.encode("utf-8")
        self.password = password.encode("utf-8")

    def __call__(self, server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == self.user
              and auth_data.password == self.password)
        login = text(auth_data.login) if isinstance(auth_data, LoginPassword) else None
        with open(self.log, "a", encoding="utf-8") as f:
            f.write(json.dumps({"user": login, "mechanism": mechanism, "accepted": ok}, ensure_ascii=False) + "\n")
        if ok:
            return AuthResult(success=True, auth_data=auth_data)
        return AuthResult(success=False, handled=False)


async def serve(args):
    loop = asyncio.get_running_loop()
    os.makedirs(os.path.join(args.folder, "messages"), exist_ok=True)
    tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    tls.load_cert_chain(args.cert, args.key)
    authenticator = Authenticator(args.folder, args.user, args.password)

    def factory(name, **kwargs):
        return lambda: SMTP(Recorder(args.folder, name), hostname="tervix-test", authenticator=authenticator,
                            auth_required=True, loop=loop, **kwargs)

    listeners = {
        "starttls": (factory("starttls", tls_context=tls, require_starttls=True), None),
        "implicit": (factory("implicit", auth_require_tls=False), tls),
        "plain": (factory("plain", auth_require_tls=False), None),
    }
    servers = []
    ports = {}
    for name, (make, context) in listeners.items():
        server = await loop.create_server(make, host="127.0.0.1", port=0, ssl=context)
        servers.append(server)
        ports[name] = server.sockets[0].getsockname()[1]
    write_json(args.ready, ports)

    stop = asyncio.Event()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, stop.set)
    await stop.wait()
    for server in servers:
        server.close()
        await server.wait_closed()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--ready", required=True)
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
