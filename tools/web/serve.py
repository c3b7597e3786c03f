#!/usr/bin/python3
"""Serves the game's web page from a folder on 127.0.0.1 and prints its address.

    serve.py FOLDER [--port N]

Port 8000 by default, or any free port when that one is taken (or with --port 0). Every answer
tells the browser to check back before reusing its copy, so a rebuilt page loads at once.
"""
import argparse
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                      '.js': 'text/javascript'}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):  # quiet: the page's own console says what matters
        pass


def open_server(folder, port):
    handler = functools.partial(PageHandler, directory=folder)
    try:
        return http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    except OSError:
        if port == 0:
            raise
        return http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('folder')
    parser.add_argument('--port', type=int, default=8000)
    arguments = parser.parse_args()
    server = open_server(arguments.folder, arguments.port)
    print(f'http://127.0.0.1:{server.server_address[1]}/index.html', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
