#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1 and prints the address.

    web-serve.py SITE_DIR [PORT]      (PORT 0 picks a free one)

Only the loopback address: this is for trying the game on this machine and for its test.
A phone on the same network needs a real web server (any static one will do).
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    def end_headers(self):
        # A fresh build must not meet yesterday's wasm in the browser's cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if "-v" in sys.argv:
            super().log_message(fmt, *args)


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    if not args:
        sys.exit("usage: web-serve.py SITE_DIR [PORT]")
    port = int(args[1]) if len(args) > 1 else 8080
    handler = functools.partial(Handler, directory=args[0])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Vetla is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
