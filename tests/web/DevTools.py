"""A headless Chromium and its DevTools protocol, as far as the web page test needs them."""
import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket  # Debian's python3-websocket


def chromium_command(user_data_dir, extra_flags=()):
    command = [
        shutil.which('chromium') or '/usr/bin/chromium',
        '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
        '--remote-debugging-port=0', '--user-data-dir=' + user_data_dir,
        # Nothing but the page on 127.0.0.1 goes over the network.
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--disable-default-apps', '--disable-extensions', '--disable-domain-reliability',
        '--disable-client-side-phishing-detection', '--disable-breakpad', '--metrics-recording-only',
        '--no-first-run', '--no-default-browser-check', '--no-pings',
        '--disable-features=Translate,MediaRouter,OptimizationHints,AutofillServerCommunication',
        '--window-size=844,390', *extra_flags, 'about:blank',
    ]
    if os.geteuid() == 0:
        command.insert(1, '--no-sandbox')  # Chromium's sandbox refuses to run as root
    return command


class Browser:
    """Starts Chromium with a fresh profile; `page()` connects to its tab."""

    def __init__(self, log_path, extra_flags=()):
        self.user_data_dir = tempfile.mkdtemp(prefix='kestrane-chromium-')
        self.log = open(log_path, 'w')
        self.process = subprocess.Popen(chromium_command(self.user_data_dir, extra_flags),
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.port = self._wait_for_port()

    def _wait_for_port(self):
        active_port = os.path.join(self.user_data_dir, 'DevToolsActivePort')
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f'chromium ended at start (exit code {self.process.returncode}); see {self.log.name}')
            if os.path.exists(active_port):
                with open(active_port) as file:
                    first = file.readline().strip()
                if first.isdigit():
                    return int(first)
            time.sleep(0.1)
        raise RuntimeError('chromium opened no DevTools port within 60 s')

    def page(self):
        with urllib.request.urlopen(f'http://127.0.0.1:{self.port}/json/list') as answer:
            targets = json.load(answer)
        url = next(target['webSocketDebuggerUrl'] for target in targets if target['type'] == 'page')
        return Page(url)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.close()
        shutil.rmtree(self.user_data_dir, ignore_errors=True)


class Page:
    """One tab: commands by name, and the console lines and errors gathered as they come."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.console = []     # (type, text) of every console call, in order
        self.exceptions = []  # uncaught exceptions' descriptions

    def send(self, method, **params):
        self.next_id += 1
        ask = self.next_id
        self.socket.send(json.dumps({'id': ask, 'method': method, 'params': params}))
        while True:
            message = self._receive()
            if message.get('id') == ask:
                if 'error' in message:
                    raise RuntimeError(f'{method}: {message["error"]}')
                return message.get('result', {})

    def _receive(self):
        message = json.loads(self.socket.recv())
        method = message.get('method')
        if method == 'Runtime.consoleAPICalled':
            params = message['params']
            text = ' '.join(str(argument.get('value', argument.get('description', '')))
                            for argument in params['args'])
            self.console.append((params['type'], text))
        elif method == 'Runtime.exceptionThrown':
            details = message['params']['exceptionDetails']
            self.exceptions.append(details.get('exception', {}).get('description', details.get('text')))
        return message

    def pump(self, seconds):
        """Gathers events for a while (the game runs on in real time meanwhile)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.evaluate('0')
            time.sleep(0.05)

    def evaluate(self, expression, awaited=False):
        result = self.send('Runtime.evaluate', expression=expression, returnByValue=True,
                           awaitPromise=awaited)
        if 'exceptionDetails' in result:
            raise RuntimeError(f'{expression}: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def wait_for(self, what, test, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = test()
            if value:
                return value
            self.pump(0.2)
        raise AssertionError(f'waited {seconds} s for {what}; console so far:\n' + self.console_text())

    def console_lines(self, pattern):
        return [text for _, text in self.console if re.search(pattern, text)]

    def console_text(self):
        return '\n'.join(f'[{kind}] {text}' for kind, text in self.console[-60:])

    def screenshot(self, path):
        import base64
        data = self.send('Page.captureScreenshot', format='png')['data']
        with open(path, 'wb') as file:
            file.write(base64.b64decode(data))
        return path

    def touch(self, kind, x, y, finger=1):
        points = [] if kind == 'touchEnd' else [{'x': x, 'y': y, 'id': finger}]
        self.send('Input.dispatchTouchEvent', type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch('touchStart', x, y)
        self.pump(0.15)
        self.touch('touchEnd', x, y)
