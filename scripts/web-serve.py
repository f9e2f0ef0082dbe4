#!/usr/bin/env python3
"""Serves the web build's folder for a browser: the page, the game and its data.

    web-serve.py SITE_DIR [--host 127.0.0.1] [--port 8080]

127.0.0.1 keeps it to this machine; --host 0.0.0.0 lets a phone on the same
network open http://<this machine's address>:PORT/.
"""
import argparse
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # A rebuilt game must reach the phone, not its cache.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.site)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    shown = args.host
    if args.host == "0.0.0.0":
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
            try:
                probe.connect(("192.0.2.1", 9))  # no packet is sent; this only picks the outward address
                shown = probe.getsockname()[0]
            except OSError:
                shown = "this machine's address"
    print(f"Ovorun: open http://{shown}:{args.port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
