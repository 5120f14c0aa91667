#!/usr/bin/env python3
"""An implicit-TLS SMTP server on 127.0.0.1 for the mail tests.

usage: smtpsunucu.py CERT KEY OUTDIR LOGIN PASSWORD
Prints the port it listens on, then stores every message as OUTDIR/<n>.json: the envelope's
recipients, the decoded headers and each MIME part (content type, file name, payload).
"red@..." recipients are refused; a message to "bozuk@..." gets a garbled reply to its DATA.
"""
import asyncio
import base64
import email
import email.header
import email.policy
import json
import logging
import os
import socket
import ssl
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

cert, key, outdir, login, password = sys.argv[1:6]

# The test reads results from files; the server's own chatter only hides real failures.
logging.disable(logging.CRITICAL)
warnings.filterwarnings("ignore")


def decoded(value):
    return str(email.header.make_header(email.header.decode_header(value))) if value is not None else None


class Handler:
    def __init__(self):
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("red@"):
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if any(a.startswith("bozuk@") for a in envelope.rcpt_tos):
            return "tamam galiba"  # a reply no SMTP client can read
        msg = email.message_from_bytes(envelope.content, policy=email.policy.compat32)
        parts = []
        for part in msg.walk():
            if part.is_multipart():
                continue
            payload = part.get_payload(decode=True) or b""
            parts.append({
                "content_type": part.get("Content-Type", "").split(";")[0].strip(),
                "charset": part.get_content_charset(),
                "filename": part.get_filename(),
                "content_id": part.get("Content-ID"),
                "size": len(payload),
                "text": payload.decode("utf-8", "replace") if part.get_content_maintype() == "text" else None,
                "payload_b64": base64.b64encode(payload[:4096]).decode(),
            })
        raw_headers = envelope.content.split(b"\r\n\r\n", 1)[0].decode("ascii", "replace")
        data = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "from": decoded(msg.get("From")),
            "reply_to": decoded(msg.get("Reply-To")),
            "to": decoded(msg.get("To")),
            "cc": msg.get("Cc"),
            "subject": decoded(msg.get("Subject")),
            "content_type": msg.get("Content-Type"),
            "raw_headers": raw_headers,
            "parts": parts,
        }
        self.count += 1
        tmp = os.path.join(outdir, "%d.tmp" % self.count)
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False)
        os.rename(tmp, os.path.join(outdir, "%d.json" % self.count))
        return "250 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == login.encode() \
        and auth_data.password == password.encode()
    return AuthResult(success=ok, handled=False)


context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)

s = socket.socket()
s.bind(("127.0.0.1", 0))
port = s.getsockname()[1]
s.close()

controller = Controller(Handler(), hostname="127.0.0.1", port=port, ssl_context=context,
                        authenticator=authenticator, auth_require_tls=False, auth_required=True,
                        data_size_limit=64 * 1024 * 1024)
controller.start()
print(port, flush=True)
try:
    sys.stdin.read()  # runs until the test closes our input
finally:
    controller.stop()
