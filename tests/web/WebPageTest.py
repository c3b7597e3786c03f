#!/usr/bin/python3
"""The game's web page in a real browser, as a phone would open it.

Builds the browser target (scripts/web.sh --build-only), serves the page on 127.0.0.1, opens it in
headless Chromium with touch emulation and a 844x390 landscape viewport, and through the DevTools
protocol: waits for the first frames (and screenshots them), taps "tap to play" if the browser holds
the sound back, accepts the terms and taps the main menu as a player would, screenshots the driving car, holds the right steering button and reads the steering
lines on the console, turns the phone upright and back, and reloads the page to find the saved
settings and statistics again. Screenshots go to the artifacts folder.

    WebPageTest.py --root CHECKOUT --build BUILD_DIR --artifacts FOLDER
"""
import argparse
import json
import os
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import DevTools  # noqa: E402
from PngPixels import distinct_colours  # noqa: E402

DATA_FOLDER = '/libsdl/Kestrane/Kestrane'
PHONE = dict(width=844, height=390, deviceScaleFactor=1, mobile=True,
             screenOrientation={'type': 'landscapePrimary', 'angle': 90})
RIGHT_BUTTON = (760, 306)  # the right steering button, under the right thumb
TERMS_ACCEPT = (524, 326)  # the terms panel's Accept button (a first start)
MENU_TAP = (422, 150)  # the main menu, above its buttons: tap to play
QUERY = '?seed=5&log-steering'


def build(root, build_dir):
    environment = dict(os.environ, KESTRANE_WEB_BUILD_DIR=build_dir,
                       KESTRANE_JOBS=os.environ.get('KESTRANE_JOBS', '4'))
    started = time.monotonic()
    subprocess.run([os.path.join(root, 'scripts', 'web.sh'), '--build-only'], env=environment, check=True)
    print(f'web build: {time.monotonic() - started:.0f} s', flush=True)
    return os.path.join(build_dir, 'web')


def serve(page_dir, root):
    sys.path.insert(0, os.path.join(root, 'tools', 'web'))
    import serve as page_server
    server = page_server.open_server(page_dir, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return f'http://127.0.0.1:{server.server_address[1]}/index.html'


def stored_file(page, name):
    """A file of the data folder as IndexedDB holds it (what survives the tab), or None."""
    return page.evaluate(f'''new Promise((resolve, reject) => {{
        const opening = indexedDB.open('/libsdl');
        opening.onerror = () => reject(opening.error);
        opening.onsuccess = () => {{
            const database = opening.result;
            if (!database.objectStoreNames.contains('FILE_DATA')) return resolve(null);
            const reading = database.transaction('FILE_DATA').objectStore('FILE_DATA')
                                    .get('{DATA_FOLDER}/{name}');
            reading.onerror = () => reject(reading.error);
            reading.onsuccess = () => resolve(reading.result && reading.result.contents
                ? new TextDecoder().decode(reading.result.contents) : null);
        }};
    }})''', awaited=True)


def game_file(page, name):
    """A file of the data folder as the game sees it, or None."""
    return page.evaluate(f'''(() => {{ try {{
        return Module.FS.readFile('{DATA_FOLDER}/{name}', {{encoding: 'utf8'}});
    }} catch (missing) {{ return null; }} }})()''')


def saved_world(page):
    """The world of the run, once the game's statistics have reached IndexedDB."""
    page.wait_for('the statistics in IndexedDB', lambda: stored_file(page, 'savegame.json'), 20)
    world = json.loads(stored_file(page, 'savegame.json'))['LastWorld']
    check(world, 'the saved statistics name no world')
    return world


def mute_in_saved_settings(page):
    """Turns the sound off in the saved settings, as the audio switch would, and waits until
    IndexedDB holds it (the game's first start has the sound on)."""
    page.wait_for('the settings in IndexedDB', lambda: stored_file(page, 'gamesettings.json'), 20)
    settings = json.loads(game_file(page, 'gamesettings.json'))
    check(settings['AudioEnable'] is True, f'a first start with the sound off: {settings}')
    settings['AudioEnable'] = False
    page.evaluate(f"""Module.FS.writeFile('{DATA_FOLDER}/gamesettings.json', {json.dumps(json.dumps(settings))});
                      Module.kestraneFlushStorage()""")
    page.wait_for('the muted settings in IndexedDB',
                  lambda: json.loads(stored_file(page, 'gamesettings.json'))['AudioEnable'] is False, 20)


def open_game(page, url, artifacts=None):
    """Loads the page and plays on to the run as a player would: the terms accepted on a first
    start, the main menu tapped. The first screen the game draws is kept as first-frames.png."""
    page.console.clear()
    page.send('Page.navigate', url=url)
    page.wait_for('the first frames', lambda: (page.evaluate('window.kestraneFrames ? kestraneFrames.count : 0') or 0) >= 30, 120)
    if artifacts:
        screenshot(page, artifacts, 'first-frames.png')
    tap_to_play(page, artifacts)
    page.wait_for('the terms or the main menu', lambda: page.console_lines(r'^state: (TOS|MainMenu)$'), 60)
    if page.console_lines(r'^state: TOS$'):
        page.pump(1.5)  # the loading screen fades out
        if artifacts:
            screenshot(page, artifacts, 'terms.png')
        page.tap(*TERMS_ACCEPT)
        page.wait_for('the main menu after the terms', lambda: page.console_lines(r'^state: MainMenu$'), 30)
    page.pump(1.5)
    if artifacts:
        screenshot(page, artifacts, 'main-menu.png')
    page.tap(*MENU_TAP)
    page.wait_for('the run to start (steering: ready)', lambda: page.console_lines(r'^steering: ready$'), 60)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def screenshot(page, artifacts, name, varied=True):
    path = page.screenshot(os.path.join(artifacts, name))
    colours = distinct_colours(path)
    print(f'screenshot {path}: {colours} colours', flush=True)
    if varied:
        check(colours >= 12, f'{name} is nearly blank ({colours} colours)')
    return path


def tap_to_play(page, artifacts):
    """Browsers hold sound back until a gesture: the page offers "tap to play" then."""
    held = page.evaluate("!document.getElementById('tap').classList.contains('hidden')")
    if not held:
        print('sound was not held back: no "tap to play"', flush=True)
        return
    if artifacts:
        screenshot(page, artifacts, 'tap-to-play.png')
    page.tap(PHONE['width'] / 2, PHONE['height'] / 2)
    page.wait_for('"tap to play" to go', lambda: page.evaluate(
        "document.getElementById('tap').classList.contains('hidden')"), 10)


def steer_right(page, artifacts):
    before = len(page.console)
    page.touch('touchStart', *RIGHT_BUTTON)
    page.pump(1.5)
    screenshot(page, artifacts, 'turning-right.png')
    page.touch('touchEnd', *RIGHT_BUTTON)
    page.pump(0.5)
    lines = [text for _, text in page.console[before:] if text.startswith('steering: ')]
    check(lines[:2] == ['steering: Right', 'steering: RightRelease'],
          f'holding the right button gave {lines} on the console')


def follows_rotation(page, artifacts):
    """Turned upright and back, the canvas keeps filling the screen."""
    for width, height, orientation, angle in ((390, 844, 'portraitPrimary', 0), (844, 390, 'landscapePrimary', 90)):
        page.send('Emulation.setDeviceMetricsOverride', **dict(PHONE, width=width, height=height,
                  screenOrientation={'type': orientation, 'angle': angle}))
        page.wait_for(f'the canvas to become {width}x{height}', lambda: page.evaluate(
            f"canvas.width === {width} && canvas.height === {height}"), 10)
        page.pump(0.5)
        if orientation.startswith('portrait'):
            screenshot(page, artifacts, 'upright.png', varied=False)


def frame_times(page):
    stats = json.loads(page.evaluate('JSON.stringify(kestraneFrames)'))
    intervals = sorted(stats['intervals'])
    median = intervals[len(intervals) // 2] if intervals else 0
    print(f'frames: {stats["count"]}, {stats["busyMs"] / max(1, stats["count"]):.2f} ms in the game per frame, '
          f'median interval {median:.1f} ms', flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--root', required=True)
    parser.add_argument('--build', required=True)
    parser.add_argument('--artifacts', required=True)
    parser.add_argument('--no-build', action='store_true', help='use the page already built')
    arguments = parser.parse_args()
    os.makedirs(arguments.artifacts, exist_ok=True)
    page_dir = os.path.join(arguments.build, 'web') if arguments.no_build else build(arguments.root, arguments.build)
    url = serve(page_dir, arguments.root) + QUERY

    browser = DevTools.Browser(os.path.join(arguments.artifacts, 'chromium.log'))
    try:
        page = browser.page()
        page.send('Runtime.enable')
        page.send('Page.enable')
        page.send('Emulation.setDeviceMetricsOverride', **PHONE)
        page.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)

        open_game(page, url, arguments.artifacts)
        check(page.evaluate('navigator.maxTouchPoints') > 0, 'the page sees no touch screen')
        check(page.evaluate("parseFloat(document.getElementById('bar-fill').style.width)") >= 99.9,
              'the progress bar did not reach the end of the download')
        page.pump(1.0)
        screenshot(page, arguments.artifacts, 'driving.png')
        steer_right(page, arguments.artifacts)
        follows_rotation(page, arguments.artifacts)
        frame_times(page)

        first_world = saved_world(page)
        mute_in_saved_settings(page)

        open_game(page, url)  # a reload: the same address, the same seed
        settings = json.loads(game_file(page, 'gamesettings.json'))
        check(settings['AudioEnable'] is False,
              f'after the reload the game has sound on again: it lost its saved settings ({settings})')
        second_world = json.loads(game_file(page, 'savegame.json'))['LastWorld']
        # A fresh start with this seed takes the first world again; the saved statistics make the
        # game choose another world than the last.
        check(second_world and second_world != first_world,
              f'after the reload the game played {second_world!r} again: it did not read its saved statistics')
        screenshot(page, arguments.artifacts, 'after-reload.png')
        check(not page.exceptions, f'the page threw: {page.exceptions}')
        errors = [text for kind, text in page.console if kind == 'error']
        print('console errors:', errors, flush=True)
    finally:
        browser.close()
    print('web page test passed', flush=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
